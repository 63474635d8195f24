// The layout editor's display buffers and the render state a redraw tests.
// The buffers are 32-bit DIB surfaces of the work window's client size,
// made by CLayoutEditor::CreateDisplayBuffers and kept between redraws:
//
//   g_Display          the window picture: the layout, then the tool's marks
//   g_DEDisplay        the direct-edit picture: the layout with the edited
//                      graphic drawn over it
//   g_InitialDEDisplay the layout without the edited graphic, taken when a
//                      direct edit starts
//   g_BelowDisplay     the base picture screen drawing copies in first when
//                      the below-image option is on
//   g_NTDisplay        the layout without tool marks, refreshed by every paint
//   g_ToolDisplay      scratch: g_NTDisplay plus the tool's marks
//   g_TransScratch, g_FeatherScratch, g_AlphaScratch  blend-cache scratches
//   g_ClipScratch, g_ClipScratch0  the engine's clip scratch pair, only for
//                      engines that ask for it
//
// The objects live for the whole run; their pixels only while made.
// User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"
#include "render/DIBRenderSurface.h"

class CBaseGraphic;

extern CDIBRenderSurface g_Display;
extern CDIBRenderSurface g_DEDisplay;
extern CDIBRenderSurface g_InitialDEDisplay;
extern CDIBRenderSurface g_BelowDisplay;
extern CDIBRenderSurface g_NTDisplay;
extern CDIBRenderSurface g_ToolDisplay;
extern CDIBRenderSurface g_TransScratch;
extern CDIBRenderSurface g_FeatherScratch;
extern CDIBRenderSurface g_AlphaScratch;
extern CDIBRenderSurface g_ClipScratch;
extern CDIBRenderSurface g_ClipScratch0;

// The window DC the last redraw saved.
extern HDC g_WindowDC;

// Set once when the part editor closes: no redraw at all from then on.
extern bool g_bEditorClosing;
// Set while an undo or redo of several steps runs: no redraw meanwhile.
extern bool g_bMultiStepUndo;

// How often CreateDisplayBuffers ran.
extern int g_DisplayBufferCreations;
// Only the tests call it; defined in tests/support/probes.
int GetDisplayBufferCreations();
