// The snapshot view: a frozen, read-only copy of the screen's text laid over the terminal area,
// in which the user selects text and copies it with ctrl-C while the terminal goes on behind it.
#pragma once

#include <QPlainTextEdit>

#include "screen/text_screen.h"

namespace vekta {

class SnapshotView final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit SnapshotView(QWidget* terminalArea);

  // Sized to the text grid, in the terminal's font without styles.
  void Open(const TextScreen& screen, const QFont& terminalFont);
  void Close();
};

}  // namespace vekta
