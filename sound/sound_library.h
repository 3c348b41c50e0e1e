// The sound library, opened at run time so that a machine without it still runs the terminal,
// silently. Only its six PCM entry points are used; the bell needs all of them or none.
#pragma once

#include <functional>
#include <string>

namespace vekta {

// The few library types and values the bell uses, declared here instead of taken from the
// library's headers, which need not be installed.
struct AlsaPcm;
using AlsaFrames = long;
inline constexpr int kAlsaStreamPlayback = 0;
inline constexpr int kAlsaFormatS16Le = 2;
inline constexpr int kAlsaAccessRwInterleaved = 3;

struct AlsaEntryPoints {
  int (*Open)(AlsaPcm** pcm, const char* name, int stream, int mode) = nullptr;
  int (*SetParams)(AlsaPcm* pcm, int format, int access, unsigned channels, unsigned rate,
                   int softResample, unsigned latencyUs) = nullptr;
  AlsaFrames (*Writei)(AlsaPcm* pcm, const void* buffer, unsigned long frames) = nullptr;
  int (*Recover)(AlsaPcm* pcm, int error, int silent) = nullptr;
  int (*Drain)(AlsaPcm* pcm) = nullptr;
  int (*Close)(AlsaPcm* pcm) = nullptr;
};

// How a shared library is opened, searched and closed; dlopen and its kin unless a test says
// otherwise.
struct LibraryLoader {
  std::function<void*(const char* file)> Open;
  std::function<void*(void* handle, const char* symbol)> Symbol;
  std::function<void(void* handle)> Close;
};
LibraryLoader SystemLoader();

class SoundLibrary {
 public:
  static constexpr const char* kFileName = "libasound.so.2";

  explicit SoundLibrary(LibraryLoader loader = SystemLoader());
  ~SoundLibrary() { Unload(); }
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // True when the library opened with all six entry points; otherwise it is released again.
  bool Load(const std::string& file = kFileName);
  void Unload();
  // Null while not loaded.
  const AlsaEntryPoints* Calls() const { return handle_ != nullptr ? &calls_ : nullptr; }

 private:
  bool FindEntryPoints();

  LibraryLoader loader_;
  void* handle_ = nullptr;
  AlsaEntryPoints calls_;
};

}  // namespace vekta
