// The statistics refresh that the LED code calls whenever LED data of the
// layout change, and the one deferred update of the statistics texts: while
// "Globals.LEDInfoAutoUpdate" is on, the first refresh marks an update
// pending and posts the current layout editor the command 24416
// "Create/Update Statistics (F6)"; later refreshes post nothing until the
// variable-text update has cleared the mark, so a burst of LED edits gives
// one update. The program's LED summary window, when one is open, is
// refilled at every refresh. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLEDSummaryDlg;
class CEditorLink;

// "Create/Update Statistics (F6)", the command the deferred update posts.
constexpr UINT IDM_LED_UPDATE_STATS = 24416;

// Unless a request is pending already, marks one pending and posts the
// current layout editor the command 24416. Nothing without an editor.
void RequestStatsUpdate();
// Only the tests call it; defined in tests/support/probes.
bool IsStatsUpdatePending();
// Called when the variable texts have been rebuilt.
void ClearStatsUpdatePending();

// The run labels invalidated, the open summary window refilled and, with
// "Globals.LEDInfoAutoUpdate" on, one update requested. Nothing while the
// layout is rendered for output.
void RefreshLEDStatistics();
// After an edit of the layout (the editor's list refresh): the labels and
// the summary window follow, and the update is requested only when the
// LED letters' figures (letters, modules, watts) differ from those of the
// last update, so that the update's own changes request none.
void RefreshLEDStatisticsAfterEdit(CEditorLink& editor);
// Records the figures the last update showed.
void NoteLEDStatisticsUpdated(CEditorLink& editor);

// The program's one summary window (the summary tab of the side bar); null
// while there is none. The window registers and unregisters itself.
void SetLEDSummaryWindow(CLEDSummaryDlg* window);
CLEDSummaryDlg* GetLEDSummaryWindow();
