// The input-blocked picture: a keyboard crossed out by a red ring with a bar, telling the user that
// typing does not reach the terminal right now. Its background is see-through.
#pragma once

#include <QImage>

namespace vekta {

QImage BlockedKeyboardPicture();  // 150 x 150

}  // namespace vekta
