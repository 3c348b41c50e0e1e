/*
 * Fills a text widget with the screen's text as it stands at the moment of opening, and covers the
 * terminal grid with it. The constructor does the lasting setup once and ends in the closed state.
 * Open and Close then switch between the two states, and each Open takes size, font and text
 * afresh.
 */
#include "transfer/qt/snapshot_view.h"

#include "transfer/snapshot_text.h"

namespace vekta {
namespace {

constexpr QSize kHiddenSize(94, 90);
constexpr QRgb kSilver = 0xFFC0C0C0;

}  // namespace

SnapshotView::SnapshotView(QWidget* terminalArea) : QPlainTextEdit(terminalArea) {
  setObjectName(QStringLiteral("snapshotView"));
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFrameShape(QFrame::NoFrame);
  setToolTip(
      QStringLiteral(" Select the text you want to copy using the mouse, \n"
                     " then press control-C to copy it to the clipboard. \n"
                     " When finished, press ENTER to exit this view. "));
  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor::fromRgb(kSilver));
  colours.setColor(QPalette::Text, Qt::black);
  setPalette(colours);
  Close();
}

void SnapshotView::Open(const TextScreen& screen, const QFont& terminalFont) {
  QFont font = terminalFont;
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  setFont(font);
  // Qt's default margin would push the text off the character cells it covers.
  document()->setDocumentMargin(0);
  setGeometry(0, 0, screen.CellWidth() * screen.Cols(), screen.CellHeight() * screen.Rows());
  // Bytes from 128 up are shown as the Latin-1 characters the board's font most likely meant.
  setPlainText(QString::fromLatin1(SnapshotText(screen)));
  // A disabled widget cannot take the focus, so this has to come before setFocus.
  setEnabled(true);
  show();
  raise();
  setFocus();
}

void SnapshotView::Close() {
  clear();
  setEnabled(false);
  hide();
  resize(kHiddenSize);
}

}  // namespace vekta
