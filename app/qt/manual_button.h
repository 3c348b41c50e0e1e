// The label that acts as the About box's button for writing out the manual: it lights up
// while the pointer is over it and answers a click.
#pragma once

#include <QLabel>
#include <functional>

namespace vekta {

class ManualButton final : public QLabel {
 public:
  static constexpr QRgb kColour = qRgb(192, 220, 192);
  static constexpr QRgb kHoverColour = qRgb(166, 202, 240);

  explicit ManualButton(QWidget* parent = nullptr);

  std::function<void()> OnClicked;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetBackground(QRgb colour);
};

}  // namespace vekta
