// The selection marks over the work window and the selection information
// in the info bar. The marks are XOR drawings (R2_NOTXORPEN frames,
// DSTINVERT squares): drawing them a second time erases them, so a change
// of the selection erases the old marks, changes the selection and draws
// the new ones.
//
// InstallSelectionDisplay puts the marks and the information into the
// selection hooks of SelectGraphic. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CPartEditor;

// Toggles the marks of the graphic in the editor's window: the eight frame
// handles (squares of 8 - shrink pixels), with origin the origin mark, the
// letter marks of a text line and the alignment marks. Nothing for a null
// graphic or editor, a hidden graphic, one marked without soft shadow, or
// while the undo history undoes or redoes.
void DrawSelectionHandles(CBaseGraphic* graphic, CPartEditor* editor, int shrink, bool origin);

// Rebuilds the selection summary of the graphic (kind, counts, position
// and size) in the info bar's first field and the colour text in its
// second; with notify (and not quiet) the property bars hear of the shown
// graphic.
void DrawSelInfo(CPartEditor& editor, CBaseGraphic* graphic, CBaseGraphic* shown, bool notify,
                 bool quiet, int barFlag);
// The summary text alone (what DrawSelInfo writes into the first field).
// Empty for "Unknown object type" kinds.
std::string SelectionSummary(CBaseGraphic* graphic, CBaseGraphic* shown);

// The fill and stroke text of a part in the info bar's second field; for a
// part whose blend record holds pixels, led by the red, green, blue and
// alpha of the pixel under the cursor in the current part editor's window.
void ShowColorInfo(CBaseGraphic* graphic);
// That text for a pointer at a window pixel of the editor (null: no
// pointer, so no pixel values).
std::string ColorInfoText(CBaseGraphic* graphic, CPartEditor* editor, const POINT* pointer);

// A part that needs transparency handling, or that has a blend image, and
// is no photo mask.
bool IsTransparentBitmap(CBaseGraphic* graphic);
bool IsBlendBitmap(CBaseGraphic* graphic);
// True when the graphic's point-in-polygon cache holds entries.
bool HasPIPCache(CBaseGraphic* graphic);

// Installs the marks and the information into the selection hooks.
void InstallSelectionDisplay();
