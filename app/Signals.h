#pragma once
// SIGINT and SIGTERM take the game's quit path: the handler only raises a flag that the frame
// loop reads, so stored values are written by the main thread as on a normal quit.
namespace app {

void installQuitSignals();
bool quitSignalled();

}  // namespace app
