// The window's controls and where they sit: the status line on a silver ground, the frame in
// palette colour 0 with the terminal area inside it, and over the terminal area the
// input-blocked picture, the cursor block and the notice box.
#include <QLabel>
#include <QVBoxLayout>

#include "app/qt/blocked_keyboard.h"
#include "app/qt/main_window.h"
#include "app/qt/status_strip.h"
#include "app/qt/terminal_panel.h"
#include "app/window_layout.h"
#include "transfer/qt/snapshot_view.h"

namespace vekta {
namespace {

QWidget* MakeInactiveIndicator(QWidget* panel) {
  auto* picture = new QLabel(panel);
  picture->setObjectName(QStringLiteral("inputBlockedPicture"));
  picture->setPixmap(QPixmap::fromImage(BlockedKeyboardPicture()));
  picture->adjustSize();
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks belong to the panel
  picture->hide();
  return picture;
}

QWidget* MakeNotice(QWidget* panel) {
  constexpr int kSpacing = 20;
  constexpr int kPoints = 16;
  auto* box = new QFrame(panel);
  box->setObjectName(QStringLiteral("noticeBox"));
  box->setFrameShape(QFrame::Panel);
  box->setAutoFillBackground(true);
  auto* text = new QLabel(box);
  text->setObjectName(QStringLiteral("noticeText"));
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(kPoints);
  font.setBold(true);
  text->setFont(font);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // sized around its text
  layout->addWidget(text);
  box->hide();
  return box;
}

}  // namespace

WindowLayout MainWindow::CurrentLayout() const {
  const TextScreen& screen = terminal_->Screen;
  return LayOutWindow(screen.Cols(), screen.Rows(), screen.CellWidth(), screen.CellHeight(),
                      StatusStrip::TextHeight());
}

void MainWindow::LayOutWidgets() {
  SetBackground(this, QColor::fromRgb(kStatusSilver));
  status_ = std::make_unique<StatusStrip>(this, CurrentLayout());

  frame_ = new QWidget(this);
  frame_->setObjectName(QStringLiteral("frame"));
  RecolourFrame();

  panel_ = new TerminalPanel(terminal_->TextPixels, terminal_->Graphics, this);
  panel_->setObjectName(QStringLiteral("terminalArea"));
  inactiveIndicator_ = MakeInactiveIndicator(panel_);
  panel_->CursorBlock()->raise();  // the cursor lies over the pictures
  notice_ = MakeNotice(panel_);
  snapshot_ = new SnapshotView(panel_);
  PlaceTerminalArea();
}

// Everything whose size follows the screen's geometry; the status line's does not. The window
// cannot be resized by hand.
void MainWindow::PlaceTerminalArea() {
  const TextScreen& screen = terminal_->Screen;
  const WindowLayout layout = CurrentLayout();
  frame_->setGeometry(RectOf(layout.Frame));
  panel_->setGeometry(RectOf(layout.TerminalArea));
  panel_->CursorBlock()->setGeometry(0, 0, screen.CellWidth(), screen.CellHeight());
  if (inactiveIndicator_->isVisible()) SetInactiveIndicatorShown(true);
  setFixedSize(layout.Width, layout.Height);
}

}  // namespace vekta
