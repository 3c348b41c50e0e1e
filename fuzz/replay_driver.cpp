// Stands in for libFuzzer where it is not available: feeds the files named on the command line
// (every file of a directory named there, such as a seed corpus), then a fixed series of
// pseudo-random inputs, to the target.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Replay(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::filesystem::is_directory(argv[i])) {
      Replay(argv[i]);
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(argv[i])) Replay(entry.path());
  }
  std::mt19937 random(20261216);
  for (int run = 0; run < 2000; ++run) {
    std::vector<uint8_t> bytes(random() % 4096);
    // Mostly small values and a few favourite bytes, so that control sequences form often.
    for (auto& b : bytes) {
      const unsigned pick = random() % 8;
      b = pick < 3   ? static_cast<uint8_t>(random() % 128)
          : pick < 6 ? "\x1b[;0123456789?\r\n\x10 -,"[random() % 19]
                     : static_cast<uint8_t>(random());
    }
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  return 0;
}
