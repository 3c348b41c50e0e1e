/*
 * Plays one tone from start to end on a PCM device: open, configure, write synthesized blocks,
 * drain, close. AlsaDevice passes these steps to the sound library, which must be loaded by then,
 * since Calls() is used without a null check.
 */
#include "sound/tone_player.h"

#include <algorithm>
#include <array>

namespace vekta {

int AlsaDevice::Open() {
  pcm_ = nullptr;
  return library_.Calls()->Open(&pcm_, "default", kAlsaStreamPlayback, 0);
}

int AlsaDevice::Configure() {
  return library_.Calls()->SetParams(pcm_, kAlsaFormatS16Le, kAlsaAccessRwInterleaved, 1, kToneRate,
                                     1, kLatencyUs);
}

long AlsaDevice::Write(const int16_t* frames, int count) {
  return library_.Calls()->Writei(pcm_, frames, static_cast<unsigned long>(count));
}

int AlsaDevice::Recover(int error) {
  return library_.Calls()->Recover(pcm_, error, 0);
}

void AlsaDevice::Drain() {
  library_.Calls()->Drain(pcm_);
}

void AlsaDevice::Close() {
  library_.Calls()->Close(pcm_);
  pcm_ = nullptr;
}

namespace {

// A failed write is recovered once and not repeated; when the recovery fails too, the rest of
// the tone is given up.
void WriteBlocks(PcmDevice& device, ToneSynth& synth) {
  std::array<int16_t, ToneSynth::kBlockFrames> block;
  while (!synth.Done()) {
    // A 205 ms tone leaves 240 frames for its second block; 2400 are written, the rest being zeros
    // from FillBlock.
    const int count = std::max(synth.FillBlock(block.data()), ToneSynth::kMinWriteFrames);
    const long written = device.Write(block.data(), count);
    if (written < 0 && device.Recover(static_cast<int>(written)) < 0) return;
  }
}

}  // namespace

int PlayTone(PcmDevice* device, const ToneRequest& request) {
  if (device == nullptr || device->Open() < 0) return 0;
  if (device->Configure() < 0) {
    device->Close();
    return 0;
  }
  ToneSynth synth(FoldedIntoRange(request));
  WriteBlocks(*device, synth);
  // Draining waits until the queued frames have sounded; closing at once would cut them off. The
  // result is 1 even when WriteBlocks gave up early.
  device->Drain();
  device->Close();
  return 1;
}

}  // namespace vekta
