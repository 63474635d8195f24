// Tooltips: the one tooltip window of the program, shown beside a point of
// a window's client area with a text, as the system's tooltip control shows
// the text a bar gives it (TTN_NEEDTEXT). An empty text hides it. Platform
// layer only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// Shows the text for the window at the client point (the tip appears just
// below it); an empty text or an unknown window hides the tip.
void ShowToolTipText(HWND window, POINT client, const char* text);
void HideToolTip();
// The text shown now; empty when hidden.
// Only the tests call it; defined in tests/support/probes.
std::string CurrentToolTipText();

// The tip a control shows by itself while the mouse rests on it (the
// system's tooltip control with the control registered as a tool); an
// empty text removes it. GetControlToolTip answers the tip set.
void SetControlToolTip(HWND control, const char* text);
// Only the tests call it; defined in tests/support/probes.
std::string GetControlToolTip(HWND control);
