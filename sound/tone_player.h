// Playing one tone on the sound device: open, configure, write the synthesised blocks, drain and
// close. The device sits behind a narrow interface so that failing calls can be tried out.
#pragma once

#include <cstdint>

#include "sound/bell_tone.h"
#include "sound/sound_library.h"

namespace vekta {

// The six calls of one playback, in the library's sense of their results (negative: failed).
class PcmDevice {
 public:
  virtual ~PcmDevice() = default;
  virtual int Open() = 0;  // the default device, for playback
  virtual int Configure() = 0;
  virtual long Write(const int16_t* frames, int count) = 0;
  virtual int Recover(int error) = 0;
  virtual void Drain() = 0;
  virtual void Close() = 0;
};

// Through the loaded library; null calls when it is not loaded.
class AlsaDevice final : public PcmDevice {
 public:
  static constexpr unsigned kLatencyUs = 500000;

  explicit AlsaDevice(const SoundLibrary& library) : library_(library) {}
  int Open() override;
  int Configure() override;
  long Write(const int16_t* frames, int count) override;
  int Recover(int error) override;
  void Drain() override;
  void Close() override;

 private:
  const SoundLibrary& library_;
  AlsaPcm* pcm_ = nullptr;
};

// Plays the tone; blocks until it has played. Returns 1 when the device opened and took the
// configuration, else 0. Without a device (no library) it returns 0 at once.
int PlayTone(PcmDevice* device, const ToneRequest& request);

// What the bell worker plays through.
class TonePlayer {
 public:
  virtual ~TonePlayer() = default;
  virtual int Play(const ToneRequest& request) = 0;
};

// The sound library's device while the library is loaded; silence otherwise.
class LibraryTonePlayer final : public TonePlayer {
 public:
  explicit LibraryTonePlayer(const SoundLibrary& library) : library_(library), device_(library) {}
  int Play(const ToneRequest& request) override {
    return PlayTone(library_.Calls() != nullptr ? &device_ : nullptr, request);
  }

 private:
  const SoundLibrary& library_;
  AlsaDevice device_;
};

}  // namespace vekta
