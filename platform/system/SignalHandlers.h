// The process's handler of floating-point exception signals.
#pragma once

// Receives the signal number and its sub-code (the kind of arithmetic fault).
using FloatingPointSignalHandler = void (*)(int signal, int subCode);

// Installs the handler for the floating-point exception signal; installing
// again replaces it. False when the system refused.
bool InstallFloatingPointSignalHandler(FloatingPointSignalHandler handler);

// Gives the floating-point exception signal its default action again (the
// process ends when the signal comes).
void RestoreDefaultFloatingPointSignal();
