/*
 * Makes a QLabel act as a button. The enter and leave events swap its background between the two
 * colours through SetBackground, and a left-button release inside the label calls OnClicked. The
 * owner sets OnClicked; while it is empty a click does nothing.
 */
#include "app/qt/manual_button.h"

#include <QMouseEvent>

namespace vekta {

ManualButton::ManualButton(QWidget* parent) : QLabel(QStringLiteral("CREATE PDF\nMANUAL"), parent) {
  setObjectName(QStringLiteral("manualButton"));
  setAlignment(Qt::AlignCenter);
  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(11);
  setFont(font);
  // Without this the label would not fill itself with the palette's Window colour, and
  // SetBackground would show nothing.
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  setContentsMargins(8, 4, 8, 4);
  SetBackground(kColour);
}

void ManualButton::enterEvent(QEnterEvent* event) {
  SetBackground(kHoverColour);
  QLabel::enterEvent(event);
}

void ManualButton::leaveEvent(QEvent* event) {
  SetBackground(kColour);
  QLabel::leaveEvent(event);
}

// Like a button, a press that is dragged off before release does nothing.
void ManualButton::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      OnClicked) {
    OnClicked();
  }
}

void ManualButton::SetBackground(QRgb colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor::fromRgb(colour));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
}

}  // namespace vekta
