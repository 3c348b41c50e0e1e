#include "tools/demo_board/board_session.h"

#include <cctype>
#include <optional>

#include "tools/demo_board/board_commands.h"
#include "tools/demo_board/board_prompt.h"
#include "tools/demo_board/board_xmodem.h"
#include "tools/demo_board/graphics_demo.h"

namespace vekta {
namespace {

constexpr std::string_view kBanner = "\r\nVektalink demo board\r\nType HELP for what it knows.\r\n";
constexpr int kReadSliceMs = 100;
constexpr int kLayerReplyMs = 1000;

std::string Upper(std::string_view text) {
  std::string upper;
  for (const char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

BoardSession::BoardSession(int master, const std::atomic<bool>& stop, BoardFaults faults)
    : stop_(stop), line_(master, &stop), faults_(faults) {}

// A terminal flushes the line when it opens the device, which throws the greeting away: the
// board greets again then, so a terminal that connects finds the banner and the prompt.
void BoardSession::Run() {
  line_.ReportFlushes();
  Greet();
  while (!stop_) {
    if (const std::optional<uint8_t> byte = line_.ReadByte(kReadSliceMs)) {
      Take(static_cast<char>(*byte));
    }
    if (line_.TakeFlush() && !screen_) Greet();
  }
}

void BoardSession::Greet() {
  line_.Write(kBanner);
  Prompt();
}

void BoardSession::Take(char byte) {
  if (screen_) return Edit(byte);
  const LineEditor::Step step = editor_.Feed(byte);
  if (!step.Echo.empty()) line_.Write(step.Echo);
  if (step.Line) Command(*step.Line);
  if (step.Sequence) Sequence(*step.Sequence);
}

void BoardSession::Command(const std::string& line) {
  const std::string upper = Upper(line);
  if (upper == "XMODEM RECEIVE") {
    Receive();
  } else if (upper == "XMODEM SEND") {
    Send();
  } else if (upper == "GRAPHICS") {
    Draw();
  } else if (upper == "EDIT") {
    line_.Write(screen_.emplace(program_).Open());
    return;  // the prompt comes back when the editor is left
  } else if (!program_.Enter(line)) {
    const std::optional<std::string> answer = TextCommand(line, program_);
    if (answer) {
      line_.Write(*answer);
    } else if (line.find_first_not_of(' ') != std::string::npos) {
      line_.Write("?SYNTAX ERROR\r\n");
    }
  }
  Prompt();
}

// F11 and F12 type the transfer commands, as a board's own keys would.
void BoardSession::Sequence(const std::string& sequence) {
  if (sequence == kLoadKey) {
    if (AnswerLoadPrompt(line_)) Receive();
    Prompt();
  } else if (sequence == kSaveKey) {
    line_.Write(kSaveEcho);
    Send();
    Prompt();
  }
}

void BoardSession::Receive() {
  const std::optional<std::string> text = ReceiveByXmodem(line_, faults_);
  if (text) program_.Load(*text);
  line_.Write(text ? "\r\nLOADED\r\n" : "\r\nLOAD FAILED\r\n");
}

void BoardSession::Send() {
  const bool sent = SendByXmodem(line_, program_.Listing(), faults_);
  line_.Write(sent ? "\r\nSAVED\r\n" : "\r\nSAVE FAILED\r\n");
}

void BoardSession::Edit(char byte) {
  line_.Write(screen_->Key(byte));
  if (!screen_->Closed()) return;
  line_.Write(screen_->Close(program_));
  screen_.reset();
  Prompt();
}

// Asks for the layer size first, so that the picture fits whatever font and size the terminal has.
void BoardSession::Draw() {
  line_.Write(kLayerSizeQuery);
  std::string reply;
  while (const std::optional<uint8_t> byte = line_.ReadByte(kLayerReplyMs)) {
    if (*byte == '\r') break;
    reply += static_cast<char>(*byte);
  }
  line_.Write(GraphicsPicture(ParseLayerSize(reply).value_or(kUsualLayer)));
}

void BoardSession::Prompt() {
  line_.Write("> ");
}

}  // namespace vekta
