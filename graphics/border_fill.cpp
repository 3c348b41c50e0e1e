// A scan-line fill. Each run of fillable pixels is filled whole; the row beyond it, in the
// direction the fill came from, is queued to be scanned, and the row behind it only where the
// run reaches past the run it was found from. The queue is first-in first-out, so it holds
// about one wave front of runs (one run per open channel of the region), not a trail of every
// run passed. Its capacity is fixed: a run that does not fit is dropped, and once the queue is
// empty a sweep over the filled rectangle finds the fillable pixels next to filled ones and
// fills on from there, as often as needed. That keeps memory fixed on the largest layer even
// for a maze of a region, at the price of a sweep in that rare case.
//
// Filled pixels have to be told apart from the border during the fill (they share its colour
// in the end), so they are first given a marker value that no stored pixel can have (alpha 1;
// stored pixels have alpha 0 or 255) and turned into the ink at the end.
#include "graphics/border_fill.h"

#include <algorithm>
#include <deque>

namespace vekta {
namespace {

constexpr uint32_t kMarkerAlpha = 0x01000000u;

// Columns X0..X1 of row Y still to scan, found from a run in row Y - Dy (Dy 0: a seed pixel).
struct PendingRun {
  int Y, X0, X1, Dy;
};

class Filler {
 public:
  Filler(PixelGrid grid, uint32_t ink, size_t maxPending)
      : grid_(grid),
        ink_(ink),
        marker_((ink & 0xFFFFFFu) | kMarkerAlpha),
        maxPending_(maxPending) {}

  PixelRect Run(int x, int y) {
    if (x < 0 || x >= grid_.Width || y < 0 || y >= grid_.Height || !Fillable(Row(y)[x])) return {};
    FillFrom(x, y);
    while (dropped_) {
      dropped_ = false;
      Sweep();
    }
    Finish();
    return filled_;
  }

 private:
  uint32_t* Row(int y) const { return grid_.Pixels + static_cast<size_t>(y) * grid_.Width; }
  bool Fillable(uint32_t pixel) const { return pixel != ink_ && pixel != marker_; }

  void Queue(int y, int x0, int x1, int dy) {
    if (y < 0 || y >= grid_.Height || x0 > x1) return;
    if (pending_.size() >= maxPending_) {
      dropped_ = true;
      return;
    }
    pending_.push_back({y, x0, x1, dy});
  }

  void FillFrom(int x, int y) {
    Queue(y, x, x, 0);
    while (!pending_.empty()) {
      const PendingRun run = pending_.front();
      pending_.pop_front();
      Scan(run);
    }
  }

  void Scan(const PendingRun& run) {
    uint32_t* row = Row(run.Y);
    for (int x = run.X0; x <= run.X1; ++x) {
      if (!Fillable(row[x])) continue;
      int left = x, right = x;
      while (left > 0 && Fillable(row[left - 1])) --left;
      while (right < grid_.Width - 1 && Fillable(row[right + 1])) ++right;
      std::fill(row + left, row + right + 1, marker_);
      filled_ = filled_.United({left, run.Y, right + 1, run.Y + 1});
      QueueNeighbours(run, left, right);
      x = right;
    }
  }

  // The row ahead in full; the row behind only beyond the run this one was found from.
  void QueueNeighbours(const PendingRun& from, int left, int right) {
    if (from.Dy == 0) {
      Queue(from.Y - 1, left, right, -1);
      Queue(from.Y + 1, left, right, 1);
      return;
    }
    Queue(from.Y + from.Dy, left, right, from.Dy);
    Queue(from.Y - from.Dy, left, from.X0 - 1, -from.Dy);
    Queue(from.Y - from.Dy, from.X1 + 1, right, -from.Dy);
  }

  bool NextToFilled(int x, int y) const {
    return (x > 0 && Row(y)[x - 1] == marker_) ||
           (x < grid_.Width - 1 && Row(y)[x + 1] == marker_) ||
           (y > 0 && Row(y - 1)[x] == marker_) ||
           (y < grid_.Height - 1 && Row(y + 1)[x] == marker_);
  }

  void Sweep() {
    const PixelRect area =
        PixelRect{filled_.Left - 1, filled_.Top - 1, filled_.Right + 1, filled_.Bottom + 1}
            .Intersected({0, 0, grid_.Width, grid_.Height});
    for (int y = area.Top; y < area.Bottom; ++y) {
      for (int x = area.Left; x < area.Right; ++x) {
        if (Fillable(Row(y)[x]) && NextToFilled(x, y)) FillFrom(x, y);
      }
    }
  }

  void Finish() {
    for (int y = filled_.Top; y < filled_.Bottom; ++y) {
      uint32_t* row = Row(y);
      std::replace(row + filled_.Left, row + filled_.Right, marker_, ink_);
    }
  }

  PixelGrid grid_;
  uint32_t ink_, marker_;
  size_t maxPending_;
  std::deque<PendingRun> pending_;
  bool dropped_ = false;
  PixelRect filled_;
};

}  // namespace

PixelRect BorderFill(PixelGrid grid, int x, int y, uint32_t ink, size_t maxPendingRuns) {
  return Filler(grid, ink, std::max<size_t>(maxPendingRuns, 1)).Run(x, y);
}

}  // namespace vekta
