#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal) take the game's quit path: the handler only
// raises a flag that the frame loop reads, so stored values are written by the main thread as on
// a normal quit. SIGPIPE is ignored: a closed output is a failed write that the driver sees and
// ends on, not a death that skips the quit.
namespace app {

void installQuitSignals();
bool quitSignalled();

}  // namespace app
