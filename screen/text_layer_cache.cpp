#include "screen/text_layer_cache.h"

#include <algorithm>

namespace vekta {
namespace {

// Each channel of entry c goes from fill to glyph by c / 255 of the way, rounded to the nearest
// step away from the fill. The division is a multiplication and a shift, exact for every value
// that can occur: a ramp is made for each new colour pair, and a storm of pairs makes hundreds at
// once.
void FillRamp(std::array<uint32_t, 256>& ramp, uint32_t fill, uint32_t glyph) {
  ramp.fill(0xFF000000u);
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t f = fill >> shift & 0xFF, g = glyph >> shift & 0xFF;
    const uint32_t distance = g >= f ? g - f : f - g;
    for (uint32_t c = 0; c < 256; ++c) {
      const uint32_t step = ((distance * c + 127) * 32897u) >> 23;  // (distance * c + 127) / 255
      ramp[c] |= (g >= f ? f + step : f - step) << shift;
    }
  }
}

constexpr size_t kNoEntry = ~size_t{0};

}  // namespace

void CellCache::Reset(size_t cellPixels) {
  cellPixels_ = cellPixels;
  schemes_.clear();
  schemes_.reserve(kMaxSchemes);
  schemeUsed_.clear();
  schemePins_ = {};
  schemeHand_ = 0;
  index_.clear();
  capacity_ = std::max<size_t>(kBudget / (std::max<size_t>(cellPixels, 1) * sizeof(uint32_t)), 1);
  // The block only grows: nearly every cell size fills the same budget, so a new geometry (or a
  // font) allocates nothing and writes nothing here.
  if (capacity_ * cellPixels > blockPixels_) {
    blockPixels_ = capacity_ * cellPixels;
    pixels_ = MakeLargePageArray<uint32_t>(blockPixels_);
  }
  slots_.clear();
  slotUsed_.clear();
  slotPins_ = {};
  slotHand_ = 0;
}

void CellCache::BeginBatch() {
  if (++lastBatch_ == 0) ++lastBatch_;  // 0 means no batch
  schemePins_.Begin(lastBatch_);
  slotPins_.Begin(lastBatch_);
}

void CellCache::EndBatch() {
  schemePins_.Begin(0);
  slotPins_.Begin(0);
}

// Moves the hand to the first entry neither used since the hand last passed it nor pinned, and
// takes the use marks off the entries it passes on the way. Two rounds find one unless every
// entry is pinned.
size_t CellCache::ClockVictim(std::vector<uint8_t>& used, size_t& hand, const Pins& pins) {
  if (pins.All()) return kNoEntry;
  for (size_t passed = 0; passed < 2 * used.size(); ++passed) {
    const size_t entry = hand;
    hand = (hand + 1) % used.size();
    if (pins.Pinned(entry)) continue;
    if (!used[entry]) return entry;
    used[entry] = 0;
  }
  return kNoEntry;
}

int CellCache::SchemeOf(uint64_t key, uint32_t fill, uint32_t glyph) {
  if (const auto found = index_.find(key); found != index_.end()) {
    schemeUsed_[found->second] = 1;
    schemePins_.Pin(found->second);
    return found->second;
  }
  const int scheme = NewScheme(key);
  if (scheme < 0) return scheme;
  FillRamp(schemes_[scheme].ramp, fill, glyph);
  return scheme;
}

int CellCache::NewScheme(uint64_t key) {
  int scheme;
  if (schemes_.size() < kMaxSchemes) {
    scheme = static_cast<int>(schemes_.size());
    schemes_.emplace_back();
    schemeUsed_.push_back(0);
    schemePins_.batchOf.push_back(0);
  } else {
    const size_t victim = ClockVictim(schemeUsed_, schemeHand_, schemePins_);
    if (victim == kNoEntry) return -1;
    scheme = static_cast<int>(victim);
    DropCells(schemes_[scheme]);
    index_.erase(schemes_[scheme].key);
  }
  Scheme& s = schemes_[scheme];
  s.key = key;
  s.cell.fill(-1);
  s.painted.reset();
  index_.emplace(key, scheme);
  schemePins_.Pin(scheme);
  return scheme;
}

void CellCache::DropCells(const Scheme& scheme) {
  for (const int32_t slot : scheme.cell) {
    if (slot < 0) continue;
    slots_[slot] = Slot{};
    slotUsed_[slot] = 0;
  }
}

const uint32_t* CellCache::Ready(int scheme, uint8_t byte) {
  const int32_t slot = schemes_[scheme].cell[byte];
  if (slot < 0) return nullptr;
  slotUsed_[slot] = 1;
  slotPins_.Pin(slot);
  return &pixels_[slot * cellPixels_];
}

uint32_t* CellCache::MakeReady(int scheme, uint8_t byte) {
  Scheme& s = schemes_[scheme];
  if (!s.painted[byte]) {
    s.painted[byte] = true;
    return nullptr;
  }
  const size_t slot = FreeSlot();
  if (slot == kNoEntry) return nullptr;  // the glyph stays painted: its next paint tries again
  slotPins_.Pin(slot);
  if (const Slot old = slots_[slot]; old.scheme >= 0) schemes_[old.scheme].cell[old.byte] = -1;
  slots_[slot] = Slot{scheme, byte};
  s.cell[byte] = static_cast<int32_t>(slot);
  return &pixels_[slot * cellPixels_];
}

// Slots never handed out are taken in order, just ahead of the hand, so the slot table grows
// only as far as cells are made; once it is full the hand goes round.
size_t CellCache::FreeSlot() {
  if (slots_.size() < capacity_) {
    slots_.emplace_back();
    slotUsed_.push_back(0);
    slotPins_.batchOf.push_back(0);
    slotHand_ = slots_.size() % capacity_;
    return slots_.size() - 1;
  }
  // A new cell starts unmarked: in a storm of new cells the hand takes those first.
  return ClockVictim(slotUsed_, slotHand_, slotPins_);
}

bool CellCache::Holds(uint64_t key, uint8_t byte) const {
  const auto found = index_.find(key);
  return found != index_.end() && schemes_[found->second].cell[byte] >= 0;
}

}  // namespace vekta
