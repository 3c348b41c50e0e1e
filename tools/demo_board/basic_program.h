// The board's program memory: numbered lines, kept in order of their numbers.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vekta {

class BasicProgram {
 public:
  // A line that starts with a number is stored (a number alone deletes the line); false for
  // any other line, which is a command.
  bool Enter(std::string_view line);
  // Each line as "number text", ended by CR LF: what LIST prints and a save sends.
  std::string Listing() const;
  // Lines ended by CR, LF or both, as a load brings them; the NUL fill and unnumbered lines
  // are dropped.
  void Load(std::string_view text);
  void Clear() { lines_.clear(); }

  const std::map<int, std::string>& Lines() const { return lines_; }

 private:
  std::map<int, std::string> lines_;
};

}  // namespace vekta
