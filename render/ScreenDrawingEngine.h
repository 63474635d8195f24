// Screen drawing: DrawToScreen draws a device rectangle of the whole layout
// into the editor's current device context (during a paint the memory DC
// of its display buffer), layer by layer, through the current drawing
// engine. While a long paint runs, what is drawn so far is copied to the
// request's progress DC every "Globals.RefreshTimeout" milliseconds, so the
// picture builds up on the window. User-interface thread only.
#pragma once

#include "render/DrawRequest.h"
#include "render/StandardDrawingEngine.h"

class CGraphic;
class CEditorLink;

// The command the pending-contour timer sends, and the timer's id and
// period.
constexpr UINT kCmdUpdateGroupContours = 23196;
constexpr UINT_PTR kGroupContourTimerId = 2000;
constexpr UINT kGroupContourTimerPeriod = 2000;

// The counters of the last paint (reset at the start of each).
struct SCREENDRAWSTATS {
  int passes = 0;
  int objects = 0;      // graphics handed to the engine
  int failedDraws = 0;  // of them, those the engine did not draw
  int onTop = 0;        // drawn after every layer
  DWORD paintMs = 0;
  int progressCopies = 0;  // copies made to the progress DC
};
// Only the tests call it; defined in tests/support/probes.
const SCREENDRAWSTATS& GetScreenDrawStats();

namespace screen_draw_internals {
// The figures of the last paint.
extern SCREENDRAWSTATS& g_stats;
}  // namespace screen_draw_internals

// Draws the request's rectangle of the editor's layout. Answers 0 without
// drawing while the layout is rendered into a bitmap
// (IsScreenDrawingSuspended) or without an editor, else 1.
int DrawToScreen(CEditorLink* editor, const DRAWREQUEST& request);

// What the painters draw over an LED graphic once the engine drew it, in
// this order: the wires between its modules, the modules, its density
// label and the leads from its runs to their power supplies. On a device
// (a printer, or the picture of a printed page or a metafile) the modules
// are drawn through GDI, every wire is computed afresh and none is left
// out as off the screen, and the selection marks of modules are left out.
struct LEDOVERLAY {
  bool wires = false;
  bool modules = false;
  bool densityLabel = false;
  bool supplyLeads = false;
  bool device = false;
  // Device pixels per screen pixel of the density label.
  float labelScale = 1.0f;
};
// The screen's: the wires while "Globals.ShowConnectingWires" is on, the
// modules while "Globals.DrawLEDModulesOnDemand" is on, the label while
// "Globals.ShowDensityAndLettersForAll" is on and the leads while
// "Globals.ShowPowerSupplyWires" is on.
LEDOVERLAY ScreenLEDOverlay();
// Draws the overlay's parts over the graphic; nothing for a graphic that
// is not an LED graphic with modules (the leads: without runs).
void DrawLEDOverlay(CGraphic& graphic, HDC dc, const LEDOVERLAY& overlay);
