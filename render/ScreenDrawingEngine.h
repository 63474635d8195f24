// Screen drawing: DrawToScreen draws a device rectangle of the whole layout
// into the editor's current device context (during a paint the memory DC
// of its display buffer), layer by layer, through the current drawing
// engine. While a long paint runs, what is drawn so far is copied to the
// request's progress DC every "Globals.RefreshTimeout" milliseconds, so the
// picture builds up on the window. CScreenDrawingEngine wraps the same
// call as its DrawLayout operation. User-interface thread only.
#pragma once

#include "render/DrawRequest.h"
#include "render/StandardDrawingEngine.h"

class CGraphic;
class CPartEditor;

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
const SCREENDRAWSTATS& GetScreenDrawStats();

// Draws the request's rectangle of the editor's layout. Answers 0 without
// drawing while the layout is rendered into a bitmap
// (IsScreenDrawingSuspended) or without an editor, else 1.
int DrawToScreen(CPartEditor* editor, const DRAWREQUEST& request);

// What every painter draws over an LED graphic once the engine drew it:
// the wires between its modules (with the marks of selected modules)
// while "Globals.ShowConnectingWires" is on, then the modules while
// "Globals.DrawLEDModulesOnDemand" is on. Nothing for other graphics.
void DrawLEDModulesAndWires(CGraphic& graphic, HDC dc);
// The density label of an LED graphic (CGraphic::DrawLEDDensityLabel)
// while "Globals.ShowDensityAndLettersForAll" is on; the screen painters
// call it right after DrawLEDModulesAndWires. Nothing for other graphics.
void DrawLEDDensityLabelIfShown(CGraphic& graphic, HDC dc);
// The leads from the graphic's runs to their power supplies
// (CLEDData::DrawPowerSupplyWires) while "Globals.ShowPowerSupplyWires" is
// on.
void DrawPowerSupplyLeads(CGraphic& graphic, HDC dc);

class CScreenDrawingEngine : public CStandardDrawingEngine {
 public:
  // DrawToScreen with flags 0 and no progress DC.
  int DrawLayout(CPartEditor* editor, RECT rect);
};
