#include "app/Signals.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {
volatile std::sig_atomic_t signalled = 0;
extern "C" void onQuitSignal(int) { signalled = 1; }
}  // namespace

void installQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: the signal interrupts the driver's blocking read of its input.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

bool quitSignalled() { return signalled != 0; }

}  // namespace app
