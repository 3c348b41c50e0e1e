// Stand-ins for the sound device and the tone player, recording what the bell asked of them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sound/tone_player.h"

namespace vekta {

class RecordingDevice final : public PcmDevice {
 public:
  int OpenResult = 0;
  int ConfigureResult = 0;
  std::vector<long> WriteResults;  // by write; past its end a write takes everything
  int RecoverResult = 0;

  std::vector<std::vector<int16_t>> Writes;
  std::vector<int> Recovered;  // the errors handed to recovery
  int Drains = 0;
  int Closes = 0;

  int Open() override { return OpenResult; }
  int Configure() override { return ConfigureResult; }
  long Write(const int16_t* frames, int count) override {
    Writes.emplace_back(frames, frames + count);
    const size_t i = Writes.size() - 1;
    return i < WriteResults.size() ? WriteResults[i] : count;
  }
  int Recover(int error) override {
    Recovered.push_back(error);
    return RecoverResult;
  }
  void Drain() override { ++Drains; }
  void Close() override { ++Closes; }

  std::vector<int16_t> AllFrames() const {
    std::vector<int16_t> all;
    for (const auto& w : Writes) all.insert(all.end(), w.begin(), w.end());
    return all;
  }
};

}  // namespace vekta
