// Form1: the one window of the program. Builds the terminal area from the application object,
// runs the receive loop on its timer and shows what the loop decides.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/qt/wait_enter_released.h"
#include "app/terminal.h"
#include "input/qt/key_lock_query.h"
#include "screen/qt/qt_glyph_rasterizer.h"

namespace vekta {

class TerminalPanel;

class MainWindow final : public QWidget, public ReceiveLoopView {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  Terminal& State() { return *terminal_; }
  TerminalPanel& Panel() { return *panel_; }
  bool TimersRunning() const { return timer1_.isActive(); }

  void ApplicationPropertiesActivate();
  void ApplicationPropertiesDeactivate();
  void Timer1Timer();

  // Serial link (main_window_link.cpp). CONNECT without a sender is the quick reconnect.
  static constexpr int kTimer4IntervalMs = 300;
  void MenuItem1AClick(bool withSender);
  void MenuItem1BClick();
  void Timer4Timer();
  bool ErrorTimerRunning() const { return timer4_.isActive(); }

  // ReceiveLoopView
  void SetWindowAlpha(int alpha) override;
  void EndFade() override;
  bool LettersUpperCase() override;
  void SetCursorBlockColour(uint32_t rgb) override;
  void SetCursorBlockVisible(bool visible) override;
  void MoveCursorBlock(int x, int y) override;
  void SetBusyPointer(bool busy) override;
  void DiscardConsoleInput() override;
  void SetInactiveIndicatorShown(bool shown) override;
  void HideNotice() override;

  // Key preview, clicks on the terminal area and the wheel (main_window_input.cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void CentreOnWorkArea();
  void InstallInputHandlers();
  bool OwnsReceiver(QObject* receiver) const;
  bool KeyEvent(QKeyEvent& event);
  bool MouseEvent(QObject* receiver, QMouseEvent& event);
  bool WheelEvent(QWheelEvent& event);
  void StartLink();
  void StopLink();
  void InstallLinkMenu();

  QtGlyphRasterizer rasterizer_;
  std::unique_ptr<Terminal> terminal_;
  TerminalPanel* panel_ = nullptr;
  QTimer timer1_;
  QTimer timer4_;
  std::unique_ptr<EnterKeyWatch> enterKeys_;
  bool firstActivation_ = true;
  KeyLockQuery keyLocks_;
};

}  // namespace vekta
