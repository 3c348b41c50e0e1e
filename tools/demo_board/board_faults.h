// Faults the demo board can be told to make in its transfers, for tests and curious users.
#pragma once

namespace vekta {

struct BoardFaults {
  int DropEvery = 0;     // every k-th block is lost once: a receiver NAKs it, a sender skips it
  int CorruptEvery = 0;  // every k-th block goes (or is taken) once with a wrong checksum
  int LateMs = 0;        // every answer to a block comes this much later
  int SilentAfter = 0;   // after this many blocks the board stops answering (0: never)

  // Whether the fault that hits every `every`-th block hits this one.
  static bool Hits(int every, int block) { return every > 0 && block % every == 0; }
};

}  // namespace vekta
