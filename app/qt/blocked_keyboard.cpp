/*
 * Paints a keyboard crossed out by a red ring and bar on a transparent square.
 * BlockedKeyboardPicture sets up the image and painter, and the two drawing helpers share that
 * painter, each setting its own pen and brush.
 */
#include "app/qt/blocked_keyboard.h"

#include <QPainter>
#include <QPainterPath>

namespace vekta {
namespace {

constexpr int kSize = 150;

// Three staggered rows of keys and a space bar in a rounded case.
void DrawKeyboard(QPainter& painter) {
  // Centred by hand for a side of 150: 17 + 116 + 17 and 47 + 56 + 47. These numbers do not follow
  // kSize, while the ring does.
  const QRectF body(17, 47, 116, 56);
  painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 3));
  painter.setBrush(QColor(0x50, 0x50, 0x50));
  painter.drawRoundedRect(body, 8, 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
  constexpr double kKey = 9, kPitch = 12;
  for (int row = 0; row < 3; ++row) {
    // Each row starts 4 further right and has one key fewer: 8, 7, 6.
    const double left = body.left() + 9 + row * 4;
    const double top = body.top() + 7 + row * kPitch;
    const int keys = 8 - row;
    for (int k = 0; k < keys; ++k) painter.drawRect(QRectF(left + k * kPitch, top, kKey, kKey));
  }
  painter.drawRect(QRectF(body.left() + 33, body.top() + 7 + 3 * kPitch, 50, kKey - 2));
}

// A ring with a bar from its top left to its bottom right.
void CrossOut(QPainter& painter) {
  const QColor red(0xE0, 0x10, 0x10);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(red, 12));
  painter.drawEllipse(QRectF(10, 10, kSize - 20, kSize - 20));
  // The flat cap ends the bar exactly at its end points.
  painter.setPen(QPen(red, 12, Qt::SolidLine, Qt::FlatCap));
  // Where the diagonal meets the ring: 0.7071 is the cosine of 45 degrees, so the inset is 10 + 65
  // * 0.2929, about 29.
  const double inset = 10 + (kSize - 20) * 0.5 * (1 - 0.7071);
  painter.drawLine(QPointF(inset, inset), QPointF(kSize - inset, kSize - inset));
}

}  // namespace

QImage BlockedKeyboardPicture() {
  QImage picture(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels until it is filled.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The keyboard goes first so that the ring and bar lie over it.
  DrawKeyboard(painter);
  CrossOut(painter);
  return picture;
}

}  // namespace vekta
