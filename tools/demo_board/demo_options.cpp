/*
 * Parses the arguments left to right into a DemoOptions, with a table that maps each numeric
 * option to the field it fills, so a new numeric option needs only a table entry and a usage line.
 * The first bad argument sets error and discards everything parsed so far; a repeated option keeps
 * its last value.
 */
#include "tools/demo_board/demo_options.h"

#include <charconv>
#include <map>

namespace vekta {

const char* const kDemoUsage =
    "usage: vektalink-demo-board [options]\n"
    "Plays a BASIC board on a new pseudo-terminal and prints the device's path.\n"
    "  --link PATH        also make PATH a symlink to the device\n"
    "  --drop K           every K-th XMODEM block is lost once\n"
    "  --corrupt K        every K-th XMODEM block has a wrong checksum once\n"
    "  --late MS          every answer to a block comes MS ms late\n"
    "  --silent-after N   stop answering after N blocks\n"
    "  --hang-up-after S  close the device after S seconds\n"
    "  --help             show this\n";

namespace {

// The pointers lead into o, so the map may be used only while that same object is alive.
std::map<std::string, int*> NumberTargets(DemoOptions& o) {
  return {{"--drop", &o.Faults.DropEvery},
          {"--corrupt", &o.Faults.CorruptEvery},
          {"--late", &o.Faults.LateMs},
          {"--silent-after", &o.Faults.SilentAfter},
          {"--hang-up-after", &o.HangUpAfterSeconds}};
}

// target may already be overwritten when this returns false, as with "12x"; the caller then drops
// the whole set.
bool StoreNumber(const std::string& value, int& target) {
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), target);
  return error == std::errc{} && end == value.data() + value.size() && target >= 0;
}

}  // namespace

std::optional<DemoOptions> ParseDemoOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  DemoOptions o;
  const std::map<std::string, int*> numbers = NumberTargets(o);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.Help = true;
      continue;
    }
    const auto number = numbers.find(arg);
    // Past this check number is a valid entry unless arg is "--link", which the dereference below
    // relies on.
    if (arg != "--link" && number == numbers.end()) {
      error = "unknown argument '" + arg + "' (try --help)";
      return std::nullopt;
    }
    if (i + 1 == args.size() || args[i + 1].empty()) {
      error = "missing value after " + arg;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (arg == "--link") {
      o.Link = value;
    } else if (!StoreNumber(value, *number->second)) {
      error = arg + " needs a number of 0 or more, not '" + value + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace vekta
