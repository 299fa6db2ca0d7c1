#include "app/Signals.h"

#include <csignal>

namespace app {

namespace {
volatile std::sig_atomic_t signalled = 0;
extern "C" void onQuitSignal(int) { signalled = 1; }
}  // namespace

void installQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalled() { return signalled != 0; }

}  // namespace app
