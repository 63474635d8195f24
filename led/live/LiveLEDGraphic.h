// The live LED preview of a graphic: its own copy of the face's cells (in
// its LED data), the lights attached to it, and its drawing. The graphic
// shows the preview while its `Flags5` bit PF5_LIVE_LED_PREVIEW is set.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CGraphic;
struct CLEDData;
class CRealWnd;
class LEDCellArray;
class LEDLight;

// `Flags5` bit: the graphic shows its live LED preview.
constexpr DWORD PF5_LIVE_LED_PREVIEW = 0x20000;
// `Flags5` bit: the graphic carries the LEDs of a graphic that shows the
// preview (its dependant update refreshes that preview).
constexpr DWORD PF5_LIVE_LED_MODULES = 0x40000;

// The graphic's own cell copy := the cells (size, depth and every cell in
// order); made empty first when the graphic has none.
void SetGraphicCells(CLEDData& data, const LEDCellArray& cells);
// Attaches every light of the list, in order, to the cells and the graphic
// (LEDLight::Attach); when the data has no module record yet, the first
// light's database module becomes it. Nothing for an empty list.
void AttachGraphicLights(CLEDData& data, const std::vector<LEDLight*>& lights,
                         const LEDCellArray& cells, CGraphic* graphic);
// Every cached light of the graphic: its marker, module outline and LEDs.
void DrawGraphicLights(CGraphic& graphic, HDC dc, const CRealWnd& window);
// The graphic holding the modules that light the graphic's preview: null
// when the graphic has placed modules of its own, else the LED letter its
// source link names (the letter a face copy of "Add LED Preview" shows).
CGraphic* LiveLEDPreviewModules(CGraphic& graphic);
// The graphic's cells as filled squares in their colours and, with lights,
// DrawGraphicLights. A graphic with the preview flag whose grid was never
// built (a layout read from a file) has its preview made first
// (UpdateLiveLED, lit by LiveLEDPreviewModules); nothing for a graphic
// without the flag.
void DrawLiveLEDPreview(CGraphic& graphic, HDC dc, bool withLights);
// The screen drawing's display switch of the live lights: while it is on
// (and in the diagnostic mode), a later pass of the screen drawing draws
// every live LED graphic with its lights. The live LED tool turns it on
// when it ends, so the lights placed stay in view.
void SetLiveLightsShown(bool on);
bool AreLiveLightsShown();
