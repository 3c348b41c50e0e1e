// The colours of the text layer's cells: for each colour pair and font style (a scheme), a ramp
// from fill to glyph colour by coverage, and the ready cells of the glyphs it paints often.
// A scheme costs two kilobytes, so thousands fit; ready cells live in one block of fixed size,
// and a cell becomes ready on its second paint, so a stream that shows each colour once pays for
// no cell it never reuses. When the block or the scheme table is full, a clock hand picks what
// goes: whatever was used since the hand last passed is spared, so a busy scheme keeps its cells
// through any storm of new ones.
// While a batch of cells is gathered to be drawn together, the ramps and ready cells it reads are
// pinned: the hands pass them by, so that nothing the batch will read is written over before it
// is drawn.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/large_pages.h"

namespace vekta {

class CellCache {
 public:
  static constexpr size_t kBudget = size_t{24} << 20;  // bytes of ready cells
  static constexpr size_t kMaxSchemes = 2048;

  // Forgets everything; cells are now `cellPixels` pixels.
  void Reset(size_t cellPixels);

  // The scheme of `key`, made with the ramp from `fill` to `glyph` if it is new; -1 when it is
  // new and every scheme is pinned. Valid until the next call.
  int SchemeOf(uint64_t key, uint32_t fill, uint32_t glyph);
  const uint32_t* Ramp(int scheme) const { return schemes_[scheme].ramp.data(); }

  // The ready cell of `byte`, or null.
  const uint32_t* Ready(int scheme, uint8_t byte);
  // Room for the ready cell of `byte`, for the caller to fill, on the glyph's second paint in
  // the scheme; null on its first, or when every slot is pinned.
  uint32_t* MakeReady(int scheme, uint8_t byte);

  // From now on, every scheme and ready cell looked up stays until EndBatch.
  void BeginBatch();
  void EndBatch();

  // Whether `key` has a ready cell for `byte`.
  bool Holds(uint64_t key, uint8_t byte) const;

 private:
  struct Scheme {
    uint64_t key;
    std::array<uint32_t, 256> ramp;
    std::array<int32_t, 256> cell;  // slot of the ready cell, or -1
    std::bitset<256> painted;
  };
  struct Slot {
    int32_t scheme = -1;  // -1: free
    uint8_t byte = 0;
  };

  int NewScheme(uint64_t key);
  void DropCells(const Scheme& scheme);
  size_t FreeSlot();
  // The entries of a table that the current batch pins.
  struct Pins {
    std::vector<uint32_t> batchOf;  // the batch that last pinned each entry
    uint32_t batch = 0;             // the current batch; 0 between batches
    size_t count = 0;               // entries the current batch pins
    bool Pinned(size_t entry) const { return batch != 0 && batchOf[entry] == batch; }
    bool All() const { return batch != 0 && count == batchOf.size(); }
    void Pin(size_t entry) {
      if (batch == 0 || batchOf[entry] == batch) return;
      batchOf[entry] = batch;
      ++count;
    }
    void Begin(uint32_t b) {
      batch = b;
      count = 0;
    }
  };
  static size_t ClockVictim(std::vector<uint8_t>& used, size_t& hand, const Pins& pins);

  size_t cellPixels_ = 0;
  std::vector<Scheme> schemes_;
  std::vector<uint8_t> schemeUsed_;
  Pins schemePins_;
  size_t schemeHand_ = 0;
  std::unordered_map<uint64_t, int> index_;
  LargePageArray<uint32_t> pixels_;  // not zeroed: a slot is written before it is read
  size_t blockPixels_ = 0;
  size_t capacity_ = 0;      // slots that fit in the budget at this cell size
  std::vector<Slot> slots_;  // the slots handed out so far
  std::vector<uint8_t> slotUsed_;
  Pins slotPins_;
  size_t slotHand_ = 0;
  uint32_t lastBatch_ = 0;
};

}  // namespace vekta
