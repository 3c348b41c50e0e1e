#include "tools/headless/headless_options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>
#include <string_view>

namespace vekta {

const char* const kHeadlessUsage =
    "usage: vektalink-headless --input FILE [options]\n"
    "       vektalink-headless --port PATH --baud N [options]\n"
    "Runs received bytes through the terminal's receive path and prints the screen text,\n"
    "then 'cursor ROW COL'. The input stands for what an online board sent; what the\n"
    "terminal answered is what --replies writes. With --port the bytes come from a serial\n"
    "device instead, and the terminal's answers go to it. An option given more than once\n"
    "keeps its last value.\n"
    "  --input FILE        bytes to receive ('-' for standard input)\n"
    "  --port PATH         serial device to open (read and written until the end)\n"
    "  --baud N            its rate; one the device layer lacks becomes 38400\n"
    "  --framing F         data bits, parity and stop bits, like 8-N-1 (the default)\n"
    "  --seconds S         stop after S seconds (default: when the device goes away)\n"
    "  --send FILE         bytes to send to the device, paced as typing would be\n"
    "  --paste FILE        paste a text file as the window's paste entry does; the run\n"
    "                      ends once the board has echoed it, or fails when the device\n"
    "                      goes away first or nothing moves for 10 seconds\n"
    "  --load FILE         press F11 at the board's prompt and send FILE with XMODEM;\n"
    "                      fails when the board does not start or the transfer does\n"
    "  --save FILE         press F12 at the board's prompt and save the board's program\n"
    "                      in FILE with XMODEM; fails as --load does\n"
    "  --force             let --save overwrite an existing FILE\n"
    "  --cols N --rows N   geometry, 40..160 x 16..60 (default 80 x 24)\n"
    "  --font NAME         terminal font (default Monospace)\n"
    "  --font-px N         font height in pixels (default 16)\n"
    "  --extra-width N     pixels added to the cell width, -39..39\n"
    "  --extra-height N    pixels added to the cell height, -39..39\n"
    "  --png-text F        write the text layer as PNG\n"
    "  --png-graphics F    write the graphics layer as PNG (see-through where black)\n"
    "  --png F             write text and graphics composited as PNG\n"
    "  --replies F         write the bytes the terminal sent back\n"
    "  --diagnostics N     trace 1 the received data or 2 the escape sequences and graphics\n"
    "                      commands (default 0, none)\n"
    "  --trace F           write the trace to F instead of after the screen text\n"
    "  --stats             print bytes, seconds and MB/s of the pipeline alone; with\n"
    "                      --port, the bytes received, seconds and bytes per second\n"
    "Exit status:\n"
    "  0  the run ended as asked: its --seconds were up, or it was interrupted\n"
    "  1  an input could not be read, an output could not be written, the device could\n"
    "     not be opened, or a paste or transfer failed\n"
    "  2  the command line is wrong\n"
    "  3  the device hung up (said on standard error)\n"
    "  4  the device's path went away: the board was unplugged (said on standard error)\n";

namespace {

bool ParseInt(const std::string& text, int lo, int hi, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
    return false;
  out = value;
  return true;
}

// Data bits 5..8, parity N, O or E, stop bits 1 or 2.
bool ValidFraming(const std::string& f) {
  return f.size() == 5 && f[0] >= '5' && f[0] <= '8' && f[1] == '-' &&
         std::string_view("NOE").find(f[2]) != std::string_view::npos && f[3] == '-' &&
         (f[4] == '1' || f[4] == '2');
}

// The last value of each option given with one.
using GivenValues = std::map<std::string, std::string, std::less<>>;

// Refused without --port whatever their values, the defaults included.
constexpr std::string_view kPortOnly[] = {"--baud", "--framing", "--seconds", "--send"};

// The combinations of options that make sense; empty when they do.
std::string CombinationError(const HeadlessOptions& o, const GivenValues& given) {
  if (o.Help) return {};
  if (o.Input.empty() && o.Port.empty()) return "--input FILE is required (try --help)";
  if (!o.Input.empty() && !o.Port.empty()) return "--input and --port exclude each other";
  if (!o.Port.empty() && o.Baud == 0) return "--port needs --baud N";
  if (!o.Port.empty() && !o.Replies.empty()) {
    return "--replies needs --input: with --port the answers go to the device";
  }
  const auto isGiven = [&](std::string_view name) { return given.contains(name); };
  if (o.Port.empty() && std::ranges::any_of(kPortOnly, isGiven)) {
    return "--baud, --framing, --seconds and --send need --port";
  }
  constexpr std::string_view kActions[] = {"--paste", "--load", "--save"};
  for (const std::string_view action : kActions) {
    if (!isGiven(action)) continue;
    const std::string name(action);
    if (o.Port.empty()) return name + " needs --port";
    if (isGiven("--send") || isGiven("--seconds")) {
      return name + " ends the run by itself: leave out --send and --seconds";
    }
  }
  if (std::ranges::count_if(kActions, isGiven) > 1) {
    return "--paste, --load and --save exclude each other";
  }
  if (o.Force && !isGiven("--save")) return "--force needs --save";
  if (!ValidFraming(o.Framing)) {
    return "--framing needs data bits 5..8, parity N, O or E and stop bits 1 or 2, like 8-N-1, "
           "not '" +
           o.Framing + "'";
  }
  if (!o.Trace.empty() && o.Diagnostics == 0) return "--trace F needs --diagnostics 1 or 2";
  return {};
}

// Where the value of each option goes.
class OptionTargets {
 public:
  explicit OptionTargets(HeadlessOptions& o)
      : ints_{
            {"--cols", {&o.Cols, 40, 160}},
            {"--rows", {&o.Rows, 16, 60}},
            {"--font-px", {&o.FontPixels, 4, 200}},
            {"--extra-width", {&o.ExtraWidth, -39, 39}},
            {"--extra-height", {&o.ExtraHeight, -39, 39}},
            {"--diagnostics", {&o.Diagnostics, 0, 2}},
            {"--baud", {&o.Baud, 1, std::numeric_limits<int>::max()}},
            {"--seconds", {&o.Seconds, 1, 86400}},
        },
        texts_{
            {"--input", &o.Input},      {"--png-text", &o.PngText},
            {"--png-graphics", &o.PngGraphics},
            {"--png", &o.PngComposite}, {"--font", &o.FontName},
            {"--replies", &o.Replies},  {"--trace", &o.Trace},
            {"--port", &o.Port},        {"--framing", &o.Framing},
            {"--send", &o.Send},        {"--paste", &o.Paste},
            {"--load", &o.Load},        {"--save", &o.Save},
        } {}

  bool Knows(const std::string& name) const {
    return ints_.contains(name) || texts_.contains(name);
  }

  // False, with error set, for a number that is none or out of its range.
  bool Store(const std::string& name, const std::string& value, std::string& error) const {
    if (texts_.contains(name)) {
      *texts_.at(name) = value;
      return true;
    }
    const IntOption& range = ints_.at(name);
    if (ParseInt(value, range.lo, range.hi, *range.target)) return true;
    error = name + " needs a whole number from " + std::to_string(range.lo) + " to " +
            std::to_string(range.hi) + ", not '" + value + "'";
    return false;
  }

 private:
  struct IntOption {
    int* target;
    int lo, hi;
  };
  const std::map<std::string, IntOption> ints_;
  const std::map<std::string, std::string*> texts_;
};

}  // namespace

std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
  HeadlessOptions o;
  const OptionTargets targets(o);
  GivenValues given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--stats" || arg == "--force") {
      (arg == "--stats" ? o.Stats : o.Force) = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      o.Help = true;
      continue;
    }
    if (!targets.Knows(arg)) {
      error = "unknown argument '" + arg + "' (try --help)";
      return std::nullopt;
    }
    if (i + 1 == args.size() || args[i + 1].empty()) {
      error = "missing value after " + arg;
      return std::nullopt;
    }
    given[arg] = args[++i];
  }
  for (const auto& [name, value] : given) {
    if (!targets.Store(name, value, error)) return std::nullopt;
  }
  error = CombinationError(o, given);
  if (!error.empty()) return std::nullopt;
  return o;
}

}  // namespace vekta
