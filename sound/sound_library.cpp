/*
 * Opens the sound library through a replaceable loader and resolves its entry points by name. Load
 * keeps the handle only when each lookup succeeds, and Unload undoes a full or a partial load, so
 * after Load Calls() is either null or complete. Function pointers taken from it must not be
 * called after Unload.
 */
#include "sound/sound_library.h"

#include <dlfcn.h>

#include <utility>

namespace vekta {
namespace {

template <typename Function>
bool Find(const LibraryLoader& loader, void* handle, const char* name, Function& entry) {
  entry = reinterpret_cast<Function>(loader.Symbol(handle, name));
  return entry != nullptr;
}

}  // namespace

LibraryLoader SystemLoader() {
  // RTLD_NOW makes unresolved functions fail the open here rather than in the middle of a tone.
  return {[](const char* file) { return dlopen(file, RTLD_NOW | RTLD_LOCAL); },
          [](void* handle, const char* symbol) { return dlsym(handle, symbol); },
          [](void* handle) { dlclose(handle); }};
}

SoundLibrary::SoundLibrary(LibraryLoader loader) : loader_(std::move(loader)) {}

bool SoundLibrary::Load(const std::string& file) {
  Unload();
  handle_ = loader_.Open(file.c_str());
  if (handle_ == nullptr) return false;
  if (FindEntryPoints()) return true;
  Unload();
  return false;
}

bool SoundLibrary::FindEntryPoints() {
  return Find(loader_, handle_, "snd_pcm_open", calls_.Open) &&
         Find(loader_, handle_, "snd_pcm_set_params", calls_.SetParams) &&
         Find(loader_, handle_, "snd_pcm_writei", calls_.Writei) &&
         Find(loader_, handle_, "snd_pcm_recover", calls_.Recover) &&
         Find(loader_, handle_, "snd_pcm_drain", calls_.Drain) &&
         Find(loader_, handle_, "snd_pcm_close", calls_.Close);
}

// The library keeps the configuration it parsed for every later open; once it goes, nothing
// could reach that memory any more, so it is handed back first.
void SoundLibrary::Unload() {
  // Open is looked up first, so with a handle it is null only when that very lookup failed.
  if (handle_ != nullptr && calls_.Open != nullptr) {
    int (*freeConfiguration)() = nullptr;
    if (Find(loader_, handle_, "snd_config_update_free_global", freeConfiguration)) {
      freeConfiguration();
    }
  }
  if (handle_ != nullptr) loader_.Close(handle_);
  handle_ = nullptr;
  // These pointers lead into the closed library; with both fields reset, a second Unload does
  // nothing.
  calls_ = {};
}

}  // namespace vekta
