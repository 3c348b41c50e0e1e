// The shortcut keys that reach past the terminal: the control-string input, the notices, the
// status bar's lamp test and the link's quick toggle.
#include <QInputDialog>
#include <QTime>

#include "app/qt/main_window.h"
#include "app/qt/status_strip.h"
#include "app/shortcut_actions.h"
#include "input/clock_notice.h"
#include "input/control_string.h"

namespace vekta {
namespace {

// Red 166, green 202, blue 240, the same shade as ManualButton::kHoverColour. There is no alpha
// byte; QColor::fromRgb ignores alpha and gives an opaque colour.
constexpr uint32_t kLampTestBlue = 0xA6CAF0;

}  // namespace

// Cancel gives nullopt, while OK on an empty field gives an empty string, so the caller can tell
// them apart.
std::optional<QString> AskControlString(QWidget* parent) {
  const QString prompt =
      QStringLiteral(
          "Enter control codes in Decimal as  /d,  /dd,  or  /ddd.  //  translates "
          "to  /") +
      QString(16, QLatin1Char(' ')) + QStringLiteral("\n ");
  bool ok = false;
  const QString text = QInputDialog::getText(parent, QStringLiteral("Control String Input"), prompt,
                                             QLineEdit::Normal, QString(), &ok);
  if (!ok) return std::nullopt;
  return text;
}

// The terminal gets the command first; only what it does not carry out reaches the switch, and a
// command unknown to both is dropped.
void MainWindow::CarryOutShortcut(KeyUpCommand command) {
  if (CarryOutOnTerminal(*terminal_, command)) return;
  switch (command) {
    case KeyUpCommand::ControlStringInput:
      return OnControlStringInput();
    case KeyUpCommand::DisconnectOrReconnect:
      if (terminal_->Link.Online()) return OnDisconnectCommand();
      return OnConnectCommand(false);
    case KeyUpCommand::ClockNotice:
      return ShowClockNotice();
    case KeyUpCommand::LampTest:
      return ToggleLampTest();
    default:
      return;
  }
}

void MainWindow::OnControlStringInput() {
  std::optional<QString> input;
  {
    // The inner block ends the modal scope once the question is answered, before the string is
    // parsed and sent.
    const ModalDialogScope modal(terminal_->Window);
    input = AskForControlString(this);
  }
  if (!input) return;
  const std::optional<std::string> bytes = ParseControlString(input->toStdString());
  // A string that does not parse sends nothing, not even its valid part.
  if (!bytes) {
    terminal_->Link.RecordLinkError(kErrorControlString, "");
    return;
  }
  terminal_->Keys.SendKeyText(*bytes, EchoForm::KeyUp);
}

void MainWindow::ShowClockNotice() {
  const QTime now = QTime::currentTime();
  ShowNotice(ClockNoticeText(now.hour(), now.minute()), kClockNoticeMs);
}

void MainWindow::ToggleLampTest() {
  // A reference, so the flip changes the flag kept in Window.
  bool& on = terminal_->Window.StatusLampTest;
  on = !on;
  // Only the bar behind the labels changes: they are its siblings, with backgrounds of their own.
  SetBackground(status_->Bar(), QColor::fromRgb(on ? kLampTestBlue : kStatusSilver));
}

}  // namespace vekta
