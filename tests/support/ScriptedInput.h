// For tests that drive a window as a user would, through Qt
// Test's mouse and key events on the window's own widget: the widget behind
// a window, and the widget pixel of a point of the window's client area
// (the caller maps layout points to client points through the editor's
// mapping). The events then come through the input translation exactly as
// a user's would.
#pragma once

#include <QPoint>

#include "platform/windows/WinTypes.h"

class QWidget;

// The Qt widget that shows the window; null for an unknown window.
// Only the tests call it; defined in tests/support/probes.
QWidget* ScriptedInputWidget(HWND window);

// The widget pixel of a client point: the client area starts below the
// window's menu band.
// Only the tests call it; defined in tests/support/probes.
QPoint ScriptedInputPoint(HWND window, POINT client);
