// The one window of the program. Builds the status line and the terminal area from the
// application object, runs the window tick on its timer, shows what the tick decides, offers
// the command menu, and starts and ends the program.
#pragma once

#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

#include "app/app_settings.h"
#include "app/clear_reset.h"
#include "app/geometry_choice.h"
#include "app/qt/about_box.h"
#include "app/qt/font_dialog.h"
#include "app/qt/program_file_dialog.h"
#include "app/qt/size_dialog.h"
#include "app/qt/wait_enter_released.h"
#include "app/terminal.h"
#include "app/terminal_window.h"
#include "app/transfer_tick.h"
#include "app/window_layout.h"
#include "input/qt/key_lock_query.h"
#include "screen/qt/palette_editor.h"
#include "screen/qt/qt_glyph_rasterizer.h"

class QMenu;

namespace vekta {

class TerminalPanel;
class StatusStrip;

enum class PasteSource { Clipboard, TextFile };

QString ChooseLogFile(QWidget* parent);
// The control-string input's line; nothing when cancelled.
std::optional<QString> AskControlString(QWidget* parent);
class SnapshotView;

class MainWindow final : public QWidget, public WindowTickView, public TransferView {
  Q_OBJECT

 public:
  static constexpr int kTransferIntervalMs = 300;

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  Terminal& State() { return *terminal_; }
  TerminalPanel& Panel() { return *panel_; }
  StatusStrip& Status() { return *status_; }
  QWidget& InactiveIndicator() { return *inactiveIndicator_; }
  QWidget& Notice() { return *notice_; }
  // The transfer and error timers count as running while the settled tick carries them.
  bool TimersRunning() const {
    return receiveTimer_.isActive() &&
           (carried_ || (transferTimer_.isActive() && linkErrorTimer_.isActive()));
  }

  void OnApplicationActivated();
  void OnApplicationDeactivated();
  void OnReceiveTick();

  // Serial link (main_window_link.cpp). CONNECT without a sender is the quick reconnect.
  static constexpr int kLinkErrorIntervalMs = 300;
  void OnConnectCommand(bool withSender);
  void OnDisconnectCommand();
  void OnLinkErrorTick();
  bool ErrorTimerRunning() const { return linkErrorTimer_.isActive(); }

  // Transfers (main_window_transfer.cpp); the paste commands are also the shortcuts' to call.
  void OnTransferTick();
  // Bytes arrived while a transfer or paste runs (posted from the worker's thread).
  void OnDataArrived();
  // Brings a settled window tick back to its full pace.
  void StirReceiveTick();
  // Whether the settled tick's beat is doing the transfer and error timers' work.
  bool QuietTimersCarried() const { return carried_; }
  int ReceiveInterval() const { return receiveTimer_.interval(); }
  void OnPasteCommand(PasteSource source);
  void OnCancelPasteCommand();
  int TransferInterval() const { return transferTimer_.interval(); }
  ProgramFileQuestion AskForProgramFile = ChooseProgramFile;

  // TransferView
  std::optional<std::string> ChooseLoadFile() override;
  std::optional<std::string> ChooseSaveFile() override;
  void ShowMessage(const std::string& text) override;

  // WindowTickView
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
  // Centred on the terminal area for some milliseconds; a new notice restarts the countdown.
  void ShowNotice(const std::string& text, int ms);
  void SetLabelText(StatusLabel label, const std::string& text) override;
  void SetLabelColour(StatusLabel label, uint32_t rgb) override;
  void SetLabelShown(StatusLabel label, bool shown) override;
  void SetCaptionAndTitle(const std::string& caption, const std::string& title) override;

  // Colours (main_window_colours.cpp): new colours apply to what is drawn from now on; only the
  // frame takes its colour at once.
  void OnFontColourCommand(int choice);
  void OnDimModeCommand(int mode);
  void OnPaletteEditorCommand();
  // Shows the editor modally; replaceable so that tests answer it directly.
  std::function<int(PaletteEditor&)> RunPaletteEditor = [](PaletteEditor& e) { return e.exec(); };

  // Logging and the snapshot view (main_window_capture.cpp).
  void OnStartLogCommand();
  void OnStopLogCommand();
  void OnSnapshotCommand();
  void CloseSnapshot();
  bool SnapshotShown() const;
  // Asks for the log file's name (empty: cancelled); replaceable so that tests answer it.
  std::function<QString(QWidget*)> AskForLogFile = ChooseLogFile;

  // Asks for the control string of alt-7; replaceable so that tests answer it.
  std::function<std::optional<QString>(QWidget*)> AskForControlString = AskControlString;

  // The command menu (main_window_menu.cpp).
  QMenu& CommandMenu() { return *commandMenu_; }
  void OnCommandMenuAboutToShow();
  void OpenCommandMenuAtPointer();
  void OnClearResetCommand(ClearResetEntry entry);
  void OnDiagnosticsCommand(int mode);
  void Exit();
  // The About box (main_window_about.cpp), shown modally; replaceable so that tests answer it.
  void OnAboutCommand();
  std::function<int(AboutBox&)> RunAboutBox = [](AboutBox& box) { return box.exec(); };

  // The geometry change (main_window_geometry.cpp): the room the monitor leaves for the text
  // area, the records the font and size dialogs are handed, and what they confirm, applied and
  // followed by a reset. Refused, with a notice, while a paste or transfer runs (false).
  TextRoom MeasureRoom() const;
  FontChoice CurrentFontChoice() const;
  SizeChoice CurrentSizeChoice() const;
  bool ChangeGeometry(const FontChoice& choice);
  bool ChangeGeometry(const SizeChoice& choice);
  // The "screen font" and "screen size" entries: the dialog shown modally, then what it
  // confirms applied. The runners are replaceable so that tests answer the dialogs directly.
  void OnScreenFontCommand();
  void OnScreenSizeCommand();
  std::function<int(FontDialog&)> RunFontDialog = [](FontDialog& d) { return d.exec(); };
  std::function<int(ScreenSizeDialog&)> RunScreenSizeDialog = [](ScreenSizeDialog& d) {
    return d.exec();
  };

  // Key preview, clicks on the terminal area and the wheel (main_window_input.cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Start-up and shutdown (main_window_lifecycle.cpp).
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  // The settings file (main_window_settings.cpp).
  void ReadSettings();
  void WriteSettings();
  void ApplyFont();
  WindowLayout CurrentLayout() const;
  void LayOutWidgets();
  void PlaceTerminalArea();
  bool RefuseGeometryChange();
  void ApplyGeometryChange();
  bool Confirmed(const std::function<int()>& runDialog);
  void CentreOnWorkArea();
  void BuildCommandMenu();
  void AddColourEntries();
  void RecolourFrame();
  void OnFirstActivation();
  void ShutDown();
  void InstallInputHandlers();
  bool OwnsReceiver(QObject* receiver) const;
  bool KeyEvent(QKeyEvent& event);
  bool MouseEvent(QObject* receiver, QMouseEvent& event);
  bool WheelEvent(QWheelEvent& event);
  void StartLink();
  std::string ChosenFileText();
  void ListenForArrivals();
  void CarryQuietTimers(int untilNextBeat);
  void ReleaseQuietTimers();
  void CarryOut(KeyUpCommand command);
  void OnVolumeKey(int steps);
  // The other shortcut keys (main_window_shortcuts.cpp).
  void CarryOutShortcut(KeyUpCommand command);
  void OnControlStringInput();
  void ShowClockNotice();
  void ToggleLampTest();

  // Read by the worker's thread until it has stopped, which is when the terminal goes.
  std::atomic<bool> arrivalsWanted_{false};
  std::atomic<bool> arrivalPosted_{false};
  std::atomic<bool> tickSettled_{false};
  QtGlyphRasterizer rasterizer_;
  std::unique_ptr<Terminal> terminal_;
  std::unique_ptr<TerminalWindow> window_;
  std::unique_ptr<TransferTick> transfers_;
  QWidget* frame_ = nullptr;
  TerminalPanel* panel_ = nullptr;
  SnapshotView* snapshot_ = nullptr;
  std::unique_ptr<StatusStrip> status_;
  QWidget* inactiveIndicator_ = nullptr;
  QWidget* notice_ = nullptr;
  QMenu* commandMenu_ = nullptr;
  QTimer receiveTimer_;
  QTimer transferTimer_;
  QTimer linkErrorTimer_;
  bool carried_ = false;
  int64_t lastCarried_ = 0;
  std::unique_ptr<EnterKeyWatch> enterKeys_;
  bool firstActivation_ = true;
  bool destroyed_ = false;
  KeyLockQuery keyLocks_;
  std::string settingsPath_;
  // What the settings file holds; the cell adjustments and the glyph placement live only here.
  AppSettings settings_;
};

}  // namespace vekta
