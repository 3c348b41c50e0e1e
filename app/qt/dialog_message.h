// The message box a dialog shows when it refuses a choice.
#pragma once

#include <string>

class QWidget;

namespace vekta {

// The text breaks its lines with CR, as every message of the program does.
void ShowDialogMessage(QWidget* parent, const std::string& text);

}  // namespace vekta
