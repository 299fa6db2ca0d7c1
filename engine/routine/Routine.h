#pragma once
// The routine type and its waits live with the component that hosts them, in
// engine/core/Routine.h; this path stays for the code that has always included it from here.
// The scheduler that runs routines is Routines.h.
#include "engine/core/Routine.h"
