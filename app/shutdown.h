// The end of the program, in its order: nothing more is logged, sent or traced,
// the settings are saved, the log and the port are closed, the worker threads are told to stop,
// the window fades out, bells already requested may finish, and the sound library goes.
// Steps of features that do not exist yet are empty and skipped.
#pragma once

#include <functional>

#include "base/clock.h"
#include "datapath/traces.h"
#include "screen/text_screen.h"
#include "serial/serial_link.h"
#include "sound/bell_requests.h"

namespace vekta {

struct ShutdownSteps {
  std::function<void()> WriteSettings;
  std::function<void()> CloseLog;  // flush and close; errors are ignored
  std::function<void()> ClosePort;
  std::function<void(int alpha)> SetWindowAlpha;
  std::function<void()> UnloadSoundLibrary;
  std::function<void(int ms)> Sleep;
};

// What the end silences and waits for.
struct ShutdownParts {
  TextScreen& Screen;
  SerialLink& Link;
  DiagnosticTrace& Trace;
  const BellRequests& Bells;
};

class Shutdown {
 public:
  static constexpr int kFadeStep = 12;
  static constexpr int kFadeStepMs = 15;  // each step lasts longer than this
  static constexpr int kBellWaitMs = 1000;
  static constexpr int kSoundUnloadMs = 100;

  Shutdown(ShutdownParts parts, Clock clock, EventPump pump);

  // alpha: the window's opacity now (0 when it is not shown: no fade).
  void Run(const ShutdownSteps& steps, int alpha);

 private:
  void PumpFor(int ms);
  void FadeOut(const ShutdownSteps& steps, int alpha);
  void WaitForBells();

  ShutdownParts p_;
  Clock clock_;
  EventPump pump_;
};

}  // namespace vekta
