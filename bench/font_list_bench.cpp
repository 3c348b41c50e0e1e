// How long the font dialog takes to list the fonts installed on this machine, measuring every
// family as the dialog does, and how long its longest slice keeps the window from its events.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/font_dialog_rules.h"
#include "app/qt/font_preview.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  constexpr int kFamiliesPerSlice = 4;  // as the dialog measures them
  const auto start = Clock::now();
  const std::vector<std::string> families = vekta::SystemFontFamilies();
  vekta::FontListing listing(families, "");
  Clock::duration longest{};
  while (!listing.Done()) {
    const auto sliceStart = Clock::now();
    listing.Next(kFamiliesPerSlice, vekta::QtTextWidth);
    longest = std::max(longest, Clock::now() - sliceStart);
  }
  std::printf("%zu families, %d monospaced: %.1f ms in all, longest slice %.2f ms\n",
              families.size(), listing.Count(), ms(Clock::now() - start), ms(longest));
  return 0;
}
