// The layer's own routines that programs call by their Windows names through
// EXTERNAL "user", "kernel" and "gdi": message boxes and beeps, system
// metrics and colours, window text, showing, moving and enabling windows,
// sending and posting messages, the focus, the tick count, profile strings
// and starting programs.
#pragma once

// Enters them in the built-in modules' tables (once is enough; again
// changes nothing).
void RegisterSystemRoutines();
