// Loading the sound library: all six entry points or silence, and a missing library is no error.
#include "sound/sound_library.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sound/tone_player.h"

namespace vekta {
namespace {

// Used twice: to leave out one name at a time, and to count how many were asked for.
const char* const kEntryPoints[] = {"snd_pcm_open",    "snd_pcm_set_params", "snd_pcm_writei",
                                    "snd_pcm_recover", "snd_pcm_drain",      "snd_pcm_close"};

// Only its address is used, as an entry point that is not null. Its signature is not that of the
// real functions, so the test with all six never plays a tone.
int Dummy() {
  return 0;
}

// A library that has every entry point but `missing`.
struct FakeLibrary {
  std::string missing;
  int opens = 0;
  int closes = 0;
  std::set<std::string> asked;

  LibraryLoader Loader() {
    // The fake itself serves as the handle, and the loader keeps its address, so the fake must
    // outlive the library built on it.
    return {[this](const char*) -> void* {
              ++opens;
              return this;
            },
            [this](void*, const char* symbol) -> void* {
              // Noted before the answer, so the missing name counts as asked for too; the set
              // folds repeated lookups into one.
              asked.insert(symbol);
              return symbol == missing ? nullptr : reinterpret_cast<void*>(&Dummy);
            },
            [this](void*) { ++closes; }};
  }
};

TEST(SoundLibrary, AMissingLibraryLeavesTheBellSilent) {
  SoundLibrary library;
  EXPECT_FALSE(library.Load("libvekta-no-such-sound.so.2"));
  EXPECT_EQ(library.Calls(), nullptr);
  LibraryTonePlayer player(library);
  EXPECT_EQ(player.Play({440, 100, 50, true}), 0);
}

TEST(SoundLibrary, AllSixEntryPointsOrNone) {
  for (const char* missing : kEntryPoints) {
    FakeLibrary fake;
    fake.missing = missing;
    {
      SoundLibrary library(fake.Loader());
      EXPECT_FALSE(library.Load()) << "without " << missing;
      EXPECT_EQ(library.Calls(), nullptr) << "without " << missing;
      EXPECT_EQ(LibraryTonePlayer(library).Play({440, 100, 50, true}), 0);
    }
    // Checked after the inner block has destroyed the library, so each open must be matched by a
    // close even though loading failed.
    EXPECT_EQ(fake.closes, fake.opens) << "released again without " << missing;
  }
  FakeLibrary complete;
  SoundLibrary library(complete.Loader());
  EXPECT_TRUE(library.Load());
  ASSERT_NE(library.Calls(), nullptr);
  EXPECT_EQ(complete.asked.size(), std::size(kEntryPoints));
  library.Unload();
  EXPECT_EQ(library.Calls(), nullptr);
  // The library still exists here, so the close came from Unload and not from its destructor.
  EXPECT_EQ(complete.closes, 1);
}

}  // namespace
}  // namespace vekta
