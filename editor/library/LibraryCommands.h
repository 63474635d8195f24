// The program library's links of the layout editor's command chain: the
// outline, measuring and neon-tube commands (the OffsetOutline step), and
// the library's services for editors. Each handler logs the command's name
// to the activity log before it acts and answers 1 when it took the
// command, 0 to pass it on. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CPartEditor;

constexpr UINT kCmdMakeNeonTube = 165;
constexpr UINT kCmdToolsMeasure = 22018;
constexpr int kMeasureToolId = 20;
constexpr UINT kCmdDigitize = 226;
constexpr UINT kCmdDigitizerSetup = 1269;

// "IDM_OFFSET" (154, 167), "IDM_INOUTLINE" (208), "IDM_TOOLS_OUTLINE"
// (1525), "IDM_INLINE" (24220) start the outline tool in its kind unless
// it is already current; "IDM_TOOLS_MEASURE" (22018) the measure tool.
LRESULT HandleOutlineCommands(CPartEditor* editor, UINT command, CBaseGraphic* graphic);
// "IDM_DIGITIZE" (226) starts the tablet digitizing tool on the current
// tablet driver (or tells the user to choose one), "IDM_DIGSETUP" (1269)
// runs the current driver's set-up and the driver items of the Digitize
// menu (2000 and up) choose a driver.
LRESULT HandleDigitizerCommands(CPartEditor* editor, UINT command, CBaseGraphic* graphic);
// Greys "IDM_DIGSETUP" without a chosen tablet and checks the chosen
// tablet's item; the tablet count.
int UpdateDigitizerMenu(HMENU menu);
// "IDM_LINEFILTER" (316) merges the current part's collinear lines;
// "IDM_SHOWVECHANDLES" (1274) switches the node markers. Both pass the
// command on (0) after acting, as the vectorizing commands of the chain do;
// the commands of other subsystems' dialogs and tools pass on untouched.
LRESULT HandleVectorizeCommands(CPartEditor* editor, UINT command, CBaseGraphic* graphic);
// Moves the graphic's vectors by (dx, dy), scales them by the factor about
// the origin, lets the bounds follow and flags the graphic for
// regeneration.
void TranslateScaleGraphic(CGraphic* graphic, float dx, float dy, float factor);
// Puts the three handlers in their steps of the layout command chain.
void InstallLibraryCommands();
