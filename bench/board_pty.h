// The board's side of a pseudo-terminal for a terminal program that opens the slave by its path.
// The bench keeps a slave descriptor of its own that it never reads, to see through it how much
// the terminal has yet to take.
#pragma once

#include <termios.h>

#include <functional>
#include <string>

namespace vekta::bench {

struct FloodTimes {
  double takenSeconds = -1;     // until every byte left the device's input queue
  double answeredSeconds = -1;  // until the reply to a cursor report asked for after the stream,
                                // if it came within 10 s of the device being empty
};

class BoardPty {
 public:
  // The slave starts raw at 9600 baud, which no terminal here asks for, so that a change shows
  // the terminal has set the line up.
  BoardPty();
  ~BoardPty();
  BoardPty(const BoardPty&) = delete;
  BoardPty& operator=(const BoardPty&) = delete;

  bool Ok() const { return slave_ >= 0; }
  const std::string& Path() const { return path_; }
  bool SetUp() const;
  // Writes the stream as fast as it is taken, then asks for the cursor position, while draining
  // whatever comes back; gives up after limitSeconds or once stillRunning says no.
  FloodTimes Flood(const std::string& stream, double limitSeconds,
                   const std::function<bool()>& stillRunning);

 private:
  int Waiting() const;
  termios Attributes() const;

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  termios initial_{};
};

}  // namespace vekta::bench
