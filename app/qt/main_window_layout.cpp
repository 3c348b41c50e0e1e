// Form1's controls and where they sit: the status line on a silver ground, the frame Shape1 in
// palette colour 0 with the terminal area Panel1 inside it, and over the terminal area the
// input-blocked picture Image3, the cursor block and the notice box Panel2.
#include <QLabel>
#include <QVBoxLayout>

#include "app/qt/blocked_keyboard.h"
#include "app/qt/main_window.h"
#include "app/qt/status_strip.h"
#include "app/qt/terminal_panel.h"
#include "app/window_layout.h"

namespace vekta {
namespace {

QWidget* MakeInactiveIndicator(QWidget* panel) {
  auto* image3 = new QLabel(panel);
  image3->setObjectName(QStringLiteral("Image3"));
  image3->setPixmap(QPixmap::fromImage(BlockedKeyboardPicture()));
  image3->adjustSize();
  image3->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks belong to the panel
  image3->hide();
  return image3;
}

QWidget* MakeNotice(QWidget* panel) {
  constexpr int kSpacing = 20;
  constexpr int kPoints = 16;
  auto* panel2 = new QFrame(panel);
  panel2->setObjectName(QStringLiteral("Panel2"));
  panel2->setFrameShape(QFrame::Panel);
  panel2->setAutoFillBackground(true);
  auto* label9 = new QLabel(panel2);
  label9->setObjectName(QStringLiteral("Label9"));
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(kPoints);
  font.setBold(true);
  label9->setFont(font);
  auto* layout = new QVBoxLayout(panel2);
  layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // sized around its text
  layout->addWidget(label9);
  panel2->hide();
  return panel2;
}

}  // namespace

void MainWindow::LayOutForm() {
  const TextScreen& screen = terminal_->Screen;
  const WindowLayout layout = LayOutWindow(screen.Cols(), screen.Rows(), screen.CellWidth(),
                                           screen.CellHeight(), StatusStrip::TextHeight());
  SetBackground(this, QColor::fromRgb(kStatusSilver));
  status_ = std::make_unique<StatusStrip>(this, layout);

  auto* shape1 = new QWidget(this);
  shape1->setObjectName(QStringLiteral("Shape1"));
  shape1->setGeometry(RectOf(layout.Shape1));
  SetBackground(shape1, QColor::fromRgb(PixelOf(screen.Palette[0])));

  panel_ = new TerminalPanel(terminal_->TextPixels, terminal_->Graphics, this);
  panel_->setObjectName(QStringLiteral("Panel1"));
  panel_->setGeometry(RectOf(layout.Panel1));
  inactiveIndicator_ = MakeInactiveIndicator(panel_);
  panel_->CursorBlock()->setGeometry(0, 0, screen.CellWidth(), screen.CellHeight());
  panel_->CursorBlock()->raise();  // the cursor lies over the pictures
  notice_ = MakeNotice(panel_);

  setFixedSize(layout.Width, layout.Height);
}

}  // namespace vekta
