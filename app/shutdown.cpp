/*
 * Runs the closing steps once, in a fixed order, on the calling thread. The fade and the wait for
 * bells keep pumping events, so handlers can still run after the port step and must cope with
 * that.
 */
#include "app/shutdown.h"

#include <algorithm>
#include <utility>

namespace vekta {
namespace {

void RunStep(const std::function<void()>& step) {
  // Calling an empty std::function would throw.
  if (step) step();
}

}  // namespace

Shutdown::Shutdown(ShutdownParts parts, Clock clock, EventPump pump)
    : p_(parts), clock_(std::move(clock)), pump_(std::move(pump)) {}

void Shutdown::Run(const ShutdownSteps& steps, int alpha) {
  p_.Screen.StopLogging();
  p_.Link.LinkState.store(kOffline, std::memory_order_release);
  p_.Trace.SetMode(kDiagnosticsOff);
  RunStep(steps.WriteSettings);
  RunStep(steps.CloseLog);
  RunStep(steps.ClosePort);
  p_.Link.AppQuitting = true;
  FadeOut(steps, alpha);
  WaitForBells();
  RunStep(steps.UnloadSoundLibrary);
  if (steps.Sleep) steps.Sleep(kSoundUnloadMs);
}

void Shutdown::PumpFor(int ms) {
  const int64_t start = clock_();
  do {
    pump_();
  } while (clock_() - start <= ms);
}

// From full opacity: 22 steps of at least 16 ms.
void Shutdown::FadeOut(const ShutdownSteps& steps, int alpha) {
  while (alpha > 0) {
    // From 255, 21 steps lead to 3, and the limit makes the last one 0 instead of -9.
    alpha = std::max(alpha - kFadeStep, 0);
    if (steps.SetWindowAlpha) steps.SetWindowAlpha(alpha);
    PumpFor(kFadeStepMs);
  }
}

void Shutdown::WaitForBells() {
  // The time limit keeps a bell that never finishes from holding up the exit.
  const int64_t start = clock_();
  while (p_.Bells.Pending() != 0 && clock_() - start < kBellWaitMs) pump_();
}

}  // namespace vekta
