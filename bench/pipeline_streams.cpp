/*
 * Builds reproducible terminal input from random printable characters and escape sequences. Each
 * stream function makes its own Writer, appends whole lines, frames or scrolling rounds until the
 * size limit is reached, then takes the string cut to exactly that size. The cut can therefore
 * fall inside an escape sequence.
 */
#include "bench/pipeline_streams.h"

#include <random>

namespace vekta::bench {
namespace {

const char kWords[] =
    "PRINT GOTO FOR NEXT IF THEN LET DIM INPUT RETURN GOSUB END REM 10 20 "
    "A$ X Y=X*2+1 \"HELLO, WORLD\" : ; ( ) <> ";

class Writer {
 public:
  explicit Writer(size_t limit) : limit_(limit) { out_.reserve(limit + 256); }
  bool Full() const { return out_.size() >= limit_; }
  // The loops test Full only between rounds, so the text usually overshoots and is trimmed here.
  // The string is moved out, which leaves the writer spent.
  std::string Take() {
    out_.resize(limit_);
    return std::move(out_);
  }
  void Put(const std::string& s) { out_ += s; }
  void Esc(const std::string& s) { out_ += "\x1b" + s; }
  void Text(size_t n) {
    // Draws single characters, not words; the minus one keeps the terminating NUL out of the
    // stream.
    for (size_t i = 0; i < n; ++i) out_ += kWords[random_() % (sizeof kWords - 1)];
  }
  // Gives 0 to n - 1; n must not be zero.
  unsigned Pick(unsigned n) { return random_() % n; }

 private:
  size_t limit_;
  std::string out_;
  // The fixed seed starts every stream from the same random sequence, so runs are comparable.
  std::mt19937 random_{12345};
};

}  // namespace

std::string PlainTextStream(StreamShape shape) {
  Writer w(shape.Bytes);
  while (!w.Full()) {
    w.Text(20 + w.Pick(59));
    w.Put("\r\n");
  }
  return w.Take();
}

std::string EditorStream(StreamShape shape) {
  Writer w(shape.Bytes);
  const unsigned textRows = static_cast<unsigned>(shape.Rows) - 1;
  const unsigned width = static_cast<unsigned>(shape.Cols);
  while (!w.Full()) {
    w.Esc("[H");
    if (w.Pick(4) == 0) w.Esc("[2J");
    for (unsigned row = 1; row <= textRows; ++row) {
      w.Esc("[" + std::to_string(row) + ";1H");
      w.Esc(w.Pick(3) == 0 ? "[7m" : "[0m");
      // Needs more than 20 columns, as the subtraction is unsigned. At 80 columns this writes 10
      // to 69 characters, so no row wraps.
      w.Text(10 + w.Pick(width - 20));
      w.Esc("[K");
    }
    w.Esc("[" + std::to_string(shape.Rows) + ";1H");
    w.Esc("[0;30;47m");
    w.Text(width - 10);
    w.Esc("[0m");
    w.Esc("[" + std::to_string(1 + w.Pick(textRows)) + ";" + std::to_string(1 + w.Pick(width)) +
          "H");
  }
  return w.Take();
}

std::string ColourStream(StreamShape shape) {
  Writer w(shape.Bytes);
  while (!w.Full()) {
    for (int i = 0; i < shape.Cols - 2; ++i) {
      if (w.Pick(10) != 0) w.Esc("[" + std::to_string(30 + w.Pick(8)) + "m");
      w.Text(1);
    }
    w.Esc("[0m");
    w.Put("\r\n");
  }
  return w.Take();
}

std::string ScrollRegionStream(StreamShape shape) {
  Writer w(shape.Bytes);
  while (!w.Full()) {
    const int top = 2 + static_cast<int>(w.Pick(6));
    // With 24 rows, top is 2 to 7 and bottom 16 to 23, so the first and last rows stay outside the
    // region.
    const int bottom = shape.Rows - 8 + static_cast<int>(w.Pick(8));
    w.Esc("[" + std::to_string(top) + ";" + std::to_string(bottom) + "r");
    w.Esc("[" + std::to_string(bottom) + ";1H");
    for (int i = 0; i < 20; ++i) {
      w.Text(20 + w.Pick(50));
      switch (w.Pick(5)) {
        case 0:
          w.Esc("D");
          break;
        case 1:
          w.Esc("M");
          break;
        case 2:
          w.Esc("[L");
          break;
        case 3:
          w.Esc("[M");
          break;
        default:
          w.Put("\r\n");
          break;
      }
      // Index and reverse index keep the column, so without this the next text would start where
      // the last ended.
      w.Put("\r");
    }
  }
  w.Esc("[r");
  return w.Take();
}

std::string EveryPairStream(StreamShape shape) {
  Writer w(shape.Bytes);
  const char* const styles[] = {"1", "2", "4", "7"};
  auto colour = [&](unsigned normal, unsigned bright) {
    const unsigned pick = w.Pick(16);
    // A pick of 3 gives foreground 33, a pick of 11 gives 93.
    return std::to_string(pick < 8 ? normal + pick : bright + pick - 8);
  };
  while (!w.Full()) {
    for (int i = 0; i < shape.Cols - 2; ++i) {
      // The leading 0 clears the previous rendition; mix 5 then adds 1 and 4.
      std::string sgr = "[0";
      const unsigned mix = w.Pick(16);
      for (unsigned s = 0; s < 4; ++s) {
        if (mix >> s & 1) sgr += std::string(";") + styles[s];
      }
      sgr += ";" + colour(30, 90) + ";" + colour(40, 100) + "m";
      w.Esc(sgr);
      w.Text(1);
    }
    w.Esc("[0m");
    w.Put("\r\n");
  }
  return w.Take();
}

}  // namespace vekta::bench
