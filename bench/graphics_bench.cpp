// Throughput of graphics commands through the whole receive path (Terminal::ReceiveAll): a
// stream of many small lines, plots, scrolls and clears, on the default layer and on a large
// one, so that a command that costs a pass over the layer would show as a drop; and FILL.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "tests/support/fakes.h"

namespace vekta {
namespace {

constexpr size_t kStreamBytes = 8 << 20;

struct Stream {
  std::string Bytes;
  long Commands = 0;
};

// Commands whose coordinates lie within `reach` pixels right of and below a random point of
// the layer: small ones for a short reach, layer-wide ones for a reach as large as the layer.
Stream Commands(int width, int height, int reach) {
  std::mt19937 random(2024);
  int ox = 0, oy = 0;
  auto x = [&] { return std::to_string(ox + static_cast<int>(random() % reach)); };
  auto y = [&] { return std::to_string(oy + static_cast<int>(random() % reach)); };
  auto shift = [&] { return std::to_string(static_cast<int>(random() % 7) - 3); };
  Stream s;
  auto add = [&](const std::string& command) {
    s.Bytes += "\x10" + command + "\r\n";
    ++s.Commands;
  };
  while (s.Bytes.size() < kStreamBytes) {
    ox = static_cast<int>(random() % std::max(width - reach, 1));
    oy = static_cast<int>(random() % std::max(height - reach, 1));
    const std::string x1 = x(), y1 = y(), x2 = x(), y2 = y();
    switch (random() % 8) {
      case 0: {
        const std::string r = std::to_string(random() % 256), g = std::to_string(random() % 256);
        add("I " + r + " " + g + " 90 " + std::to_string(1 + random() % 3));
        break;
      }
      case 1:
      case 2:
        add("L " + x1 + " " + y1 + " " + x2 + "," + y2);
        break;
      case 3:  // a short path from a point of its own
        add("M " + x1 + " " + y1);
        add("D " + x2 + " " + y2);
        add("D " + x1 + " " + y2);
        break;
      case 4:
        add("P " + x1 + " " + y1);
        break;
      case 5: {
        const std::string dx = shift(), dy = shift();
        add("SCROLL " + x1 + " " + y1 + " " + x2 + " " + y2 + " " + dx + " " + dy);
        break;
      }
      case 6:
        add("C " + x1 + " " + y1 + " " + x2 + " " + y2);
        break;
      default:
        add("M " + x1 + " " + y1);
        break;
    }
  }
  return s;
}

double SecondsToReceive(Terminal& t, const std::string& bytes) {
  const auto start = std::chrono::steady_clock::now();
  t.ReceiveAll(bytes);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(const char* name, int cols, int rows, int cellWidth, int cellHeight, int reach) {
  testing::TestTerminal t;
  t.T->ApplyGeometry({cols, rows, cellWidth, cellHeight});
  const int width = t.T->Graphics.Width(), height = t.T->Graphics.Height();
  const Stream s = Commands(width, height, reach > 0 ? reach : std::max(width, height));
  const double seconds = SecondsToReceive(*t.T, s.Bytes);
  std::printf("%-34s %5d x %-5d %6.1f MB/s %9.0f commands/s\n", name, width, height,
              static_cast<double>(s.Bytes.size()) / seconds / 1e6,
              static_cast<double>(s.Commands) / seconds);
}

// FILL of the whole layer, empty and as a comb of one-pixel channels (many runs at once).
void RunFill(int cols, int rows, int cellWidth, int cellHeight) {
  testing::TestTerminal t;
  t.T->ApplyGeometry({cols, rows, cellWidth, cellHeight});
  const int width = t.T->Graphics.Width(), height = t.T->Graphics.Height();
  const double empty = SecondsToReceive(*t.T,
                                        "\x10"
                                        "F 0 0\r");
  std::string comb =
      "\x10"
      "C 0 0 99999 99999\r";
  for (int x = 1; x < width; x += 2) {
    comb +=
        "\x10"
        "L " +
        std::to_string(x) + " 0 " + std::to_string(x) + " " + std::to_string(height - 2) + "\r";
  }
  t.T->ReceiveAll(comb);
  const double channels = SecondsToReceive(*t.T,
                                           "\x10"
                                           "F 0 0\r");
  std::printf("FILL %5d x %-5d %6.1f ms empty, %6.1f ms as a comb\n", width, height, empty * 1e3,
              channels * 1e3);
}

}  // namespace
}  // namespace vekta

int main() {
  using vekta::Run;
  // Reach 0: the whole layer.
  Run("small commands, 80 x 24 of 8 x 16", 80, 24, 8, 16, 48);
  Run("small commands, 160 x 60 of 16 x 32", 160, 60, 16, 32, 48);
  Run("layer-wide, 80 x 24 of 8 x 16", 80, 24, 8, 16, 0);
  Run("layer-wide, 160 x 60 of 16 x 32", 160, 60, 16, 32, 0);
  vekta::RunFill(80, 24, 8, 16);
  vekta::RunFill(160, 60, 16, 32);
  return 0;
}
