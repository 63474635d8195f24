// The program's scanner connection over the scanner session: the scanning
// library is set up once and kept for the rest of the run (a second
// acquisition does not set it up again), the chosen source is opened, its
// scan dialog is shown, and everything is closed again in order. Each
// refused step reports its failure in words. User-interface thread only;
// one connection at a time.
//
// States: manager closed -> (TwainOpenDSM) manager open -> (TwainOpenDS)
// source open -> (TwainEnableDS) scan dialog shown and accepted -> scans
// -> (TwainDisableDS) -> (TwainCloseDS) source closed -> (TwainCloseDSM)
// manager closed. TwainCloseAll runs the last three steps from any state.
#pragma once

#include <string>

#include "platform/system/ScannerSession.h"
#include "platform/windows/WinTypes.h"

// Keeps the program's identity and its main window.
void TwainSetIdentity(const ScannerIdentity& identity, HWND window);
// Opens the manager (setting the scanning library up on first use); the
// manager state, 1 when open.
int TwainOpenDSM();
// Closes the manager; the library stays set up for the next acquisition.
// The manager state after the attempt.
int TwainCloseDSM();
int TwainIsDSMOpen();
int TwainIsDSOpen();
// Opens the source of that name (empty: the first one); the source state
// after the attempt.
int TwainOpenDS(const std::string& source);
void TwainCloseDS();
// Shows the source's scan dialog; 1 when the user chose OK, 0 for Cancel
// or a failure (failures are reported).
int TwainEnableDS();
void TwainDisableDS();
// TwainDisableDS, TwainCloseDS and TwainCloseDSM; the manager state.
int TwainCloseAll();
// Shows the last failure in a message box owned by the window; its result.
int TwainReportError(HWND window);
// The text TwainReportError shows for the last failure.
std::string TwainErrorText();
// The session of the open manager, or null.
ScannerSession* TwainSession();
