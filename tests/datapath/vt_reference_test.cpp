// Random streams through our receive path and through libvterm, a VT emulator written
// elsewhere; after every chunk the screen text, the cursor and the replies must agree.
//
// The generator avoids the cases where the two legitimately differ:
// - anything but a printable character right after the cursor reached the pending-wrap state:
//   pending wrap is a column of its own here, a flag on the last column there;
// - HT that would pass the last column: ours enters the pending-wrap column (or beyond, with a
//   width that is not a multiple of 8), libvterm stops on the last column;
// - HT over non-blank cells: ours writes spaces over them, libvterm only moves;
// - origin mode, character sets and every other unsupported sequence: we print them, libvterm
//   swallows them;
// - CSI A and B while a scroll region smaller than the screen is set: libvterm ignores the
//   margins there;
// - CSI @ and P with the cursor outside the scroll region: libvterm ignores them there;
// - ESC D and ESC E below the scroll region, ESC M above it: ours scrolls the region, libvterm
//   moves the cursor;
// - a scroll region we ignore: libvterm sets a one-row region and resets an upside-down one to
//   the full screen;
// - ESC 8 without an unrestored ESC 7: ours restores a saved cursor once, libvterm again;
// - control characters or CAN inside a sequence: ours ends the sequence and shows it, libvterm
//   carries out the control or cancels;
// - DEL, SO, SI and bytes from 0x80: DEL is a glyph here, SO and SI shift character sets there,
//   high bytes are glyphs here and C1 controls there;
// - DLE: it starts a graphics command here.
// Our side is the escape interpreter alone, its output put on the screen. ENQ is sent: only our
// receive loop answers it, so here, as in libvterm, it is just another ignored control.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/datapath/vt_rig.h"

namespace vekta {
namespace {

// libvterm with its screen layer, in 8-bit mode.
class Reference {
 public:
  Reference(int cols, int rows) : vt_(vterm_new(rows, cols)), rows_(rows), cols_(cols) {
    vterm_set_utf8(vt_, 0);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Reference() { vterm_free(vt_); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  void Write(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  std::string Text() const {
    std::string text;
    for (int row = 0; row < rows_; ++row) {
      std::string line;
      for (int col = 0; col < cols_; ++col) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, {row, col}, &cell);
        line += cell.chars[0] == 0 ? ' ' : static_cast<char>(cell.chars[0]);
      }
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\n";
    }
    return text;
  }

  std::pair<int, int> Cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
  }

  std::string TakeOutput() {
    std::string out;
    char chunk[256];
    while (const size_t n = vterm_output_read(vt_, chunk, sizeof chunk)) out.append(chunk, n);
    return out;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, cols_;
};

// Tokens from the subset both sides agree on, chosen in view of our terminal's state.
class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  std::string Token(const testing::VtRig& ours) {
    const TextScreen& s = ours.Screen;
    if (s.CursorCol() > s.Cols()) return Printable();
    const int pick = Between(0, 9);
    if (pick < 4) return Printable();
    if (pick < 6) return Control(s);
    if (pick < 7) return EscapeFunction(s, ours.Vt);
    return ControlSequence(s);
  }

 private:
  std::string Printable() {
    std::string text(static_cast<size_t>(Between(1, 12)), ' ');
    for (char& c : text) c = static_cast<char>(Between(0x20, 0x7E));
    return text;
  }

  std::string Control(const TextScreen& s) {
    static const std::string kMoving = "\r\n\v\f\a\b";
    static const std::string kIgnored = std::string("\0\x01\x02\x03\x04\x05\x06\x11\x12\x13", 10) +
                                        "\x14\x15\x16\x17\x18\x19\x1A\x1C\x1D\x1E\x1F";
    const int pick = Between(0, 8);
    if (pick < 6) return std::string(1, kMoving[pick]);
    if (pick == 6) return TabAgreed(s) ? "\t" : "\r\n";
    return std::string(1, kIgnored[Between(0, static_cast<int>(kIgnored.size()) - 1)]);
  }

  // The tab stops inside the line and only skips blank cells.
  static bool TabAgreed(const TextScreen& s) {
    const int stop = (s.CursorCol() - 1) / 8 * 8 + 9;
    if (stop > s.Cols()) return false;
    for (int col = s.CursorCol(); col < stop; ++col) {
      if (s.MirrorAt(col, s.CursorRow()) != ' ') return false;
    }
    return true;
  }

  std::string EscapeFunction(const TextScreen& s, const VtInterpreter& vt) {
    std::string functions = "7";
    if (vt.SavedCursor()) functions += '8';
    if (s.CursorRow() <= s.ScrollBottom()) functions += "DE";
    if (s.CursorRow() >= s.ScrollTop()) functions += 'M';
    return std::string("\x1b") + functions[Between(0, static_cast<int>(functions.size()) - 1)];
  }

  // A number, sometimes left out or 0, now and then past the screen's edge.
  std::string Number(int max) {
    const int pick = Between(0, 9);
    if (pick == 0) return "";
    if (pick == 1) return "0";
    return std::to_string(Between(1, max + 3));
  }

  std::string ControlSequence(const TextScreen& s) {
    const bool fullRegion = s.ScrollTop() == 1 && s.ScrollBottom() == s.Rows();
    const bool inRegion = s.CursorRow() >= s.ScrollTop() && s.CursorRow() <= s.ScrollBottom();
    const std::string csi = "\x1b[";
    switch (Between(0, 11)) {
      case 0:
        return csi + Number(s.Rows()) + (fullRegion ? "AB"[Between(0, 1)] : 'H');
      case 1:
        return csi + Number(s.Cols()) + "CD"[Between(0, 1)];
      case 2:
        return csi + Number(s.Rows()) + ";" + Number(s.Cols()) + "Hf"[Between(0, 1)];
      case 3:
        return csi + Number(s.Rows()) + "Hf"[Between(0, 1)];
      case 4:
        return csi + EraseMode() + "JK"[Between(0, 1)];
      case 5:
        return csi + Number(s.Rows()) + "LM"[Between(0, 1)];
      case 6:
        return csi + Number(s.Cols()) + (inRegion ? "@PX"[Between(0, 2)] : 'X');
      case 7:
        return csi + Mode() + "hl"[Between(0, 1)];
      case 8:
        return csi + Rendition() + "m";
      case 9:
        return csi + "6n";
      case 10:
        return csi + Region(s) + "r";
      default:
        return csi + "H";
    }
  }

  std::string EraseMode() { return std::vector<std::string>{"", "0", "1", "2"}[Between(0, 3)]; }

  std::string Mode() {
    return std::vector<std::string>{"4", "?25", "?9", "?1000", "?1006", "?1015"}[Between(0, 5)];
  }

  std::string Rendition() {
    std::string list;
    for (int n = Between(0, 4); n > 0; --n) {
      if (!list.empty()) list += ";";
      list += Between(0, 5) == 0 ? "" : std::to_string(Between(0, 49));
    }
    return list;
  }

  // Empty, or two fields that make a region of at least two rows once clamped.
  std::string Region(const TextScreen& s) {
    if (Between(0, 3) == 0) return "";
    const int top = Between(0, s.Rows() - 1);
    const int bottom = Between(std::max(top, 1) + 1, s.Rows() + 3);
    return (top == 1 && Between(0, 1) == 0 ? "" : std::to_string(top)) + ";" +
           std::to_string(bottom);
  }

  std::mt19937 random_;
};

std::string Printed(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "<%02X>", byte);
      text += code;
    }
  }
  return text;
}

TEST(VtReference, RandomStreamsAgreeWithLibvterm) {
  constexpr int kStreams = 150, kChunks = 80;
  for (uint32_t seed = 1; seed <= kStreams; ++seed) {
    Generator generator(seed);
    const int cols = generator.Between(ScreenGeometry::kMinCols, ScreenGeometry::kMaxCols);
    const int rows = generator.Between(ScreenGeometry::kMinRows, ScreenGeometry::kMaxRows);
    testing::VtRig ours(cols, rows);
    const TextScreen& s = ours.Screen;
    Reference reference(cols, rows);
    std::string history;
    for (int chunk = 0; chunk < kChunks; ++chunk) {
      std::string bytes;
      for (int n = generator.Between(1, 8); n > 0; --n) {
        const std::string token = generator.Token(ours);
        ours.Receive(token);
        bytes += token;
      }
      reference.Write(bytes);
      history += bytes;
      const auto [row, col] = reference.Cursor();
      const bool same = ours.Display.Text() == reference.Text() && s.CursorRow() == row &&
                        std::min(s.CursorCol(), cols) == col &&
                        ours.Rings->TakeSent() == reference.TakeOutput();
      if (!same) {
        ADD_FAILURE() << "stream " << seed << " (" << cols << " x " << rows << "), chunk " << chunk
                      << ": " << Printed(bytes) << "\nours: cursor " << s.CursorRow() << " "
                      << s.CursorCol() << "\n"
                      << ours.Display.Text() << "libvterm: cursor " << row << " " << col << "\n"
                      << reference.Text() << "stream so far: " << Printed(history);
        break;
      }
    }
  }
}

}  // namespace
}  // namespace vekta
