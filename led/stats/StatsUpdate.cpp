/*
 * Decides when the statistics texts are rebuilt and keeps the summary in step with the layout. A
 * refresh first updates the summary and then, with automatic update on, calls RequestStatsUpdate,
 * which sets the pending flag and posts one command. NoteLEDStatisticsUpdated stores the figures
 * that RefreshLEDStatisticsAfterEdit compares with, so that an update's own edits do not start
 * another. The flag, the figures and the window pointer are plain globals without a lock.
 */
#include "led/stats/StatsUpdate.h"

#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDRunLabels.h"
#include "led/stats/LEDSummary.h"
#include "led/stats/LEDSummaryDlg.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "led/stats/StatsUpdateInternals.h"

namespace stats_update_internals {

bool g_statsUpdatePending = false;

}  // namespace stats_update_internals

using stats_update_internals::g_statsUpdatePending;

namespace {

// Not owned. It must be set back to null before the window is destroyed, because RefreshSummary
// calls through it.
CLEDSummaryDlg* g_summaryWindow = nullptr;

struct LEDFigures {
  int letters = 0;
  int modules = 0;
  double watts = 0;
  bool operator==(const LEDFigures&) const = default;
};
LEDFigures g_lastFigures;

LEDFigures FiguresOf(CEditorLink& editor) {
  LEDFigures figures;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    const CLEDRuns* runs = g->LEDParams.Runs;
    // A graphic without runs is no LED letter and stays out of the count.
    if (!runs || runs->GetCount() == 0) continue;
    ++figures.letters;
    figures.modules += runs->GetModuleCount();
    figures.watts += runs->GetTotalWatts();
  }
  return figures;
}

}  // namespace

void RequestStatsUpdate() {
  if (g_statsUpdatePending) return;
  CEditorLink* editor = CEditorLink::GetCurrent();
  // Tested before the mark is set; a mark without a posted command would block later requests.
  if (!editor) return;
  g_statsUpdatePending = true;
  editor->PostEditorCommand(IDM_LED_UPDATE_STATS);
}

void ClearStatsUpdatePending() { g_statsUpdatePending = false; }

namespace {

// The summary, and with it the run labels, follows the layout: through the
// open window, else whenever labels are shown or held (so that none points
// at a graphic that changed).
void RefreshSummary() {
  GetLEDRunLabels().Invalidate();
  if (g_summaryWindow)
    g_summaryWindow->FillSummaryList();
  else if (Globals.ShowLEDNumbers != 0 || GetLEDRunLabels().GetCount() > 0)
    GetLEDSummary().BuildLEDSummary(false);
}

}  // namespace

void RefreshLEDStatistics() {
  if (IsRenderingForOutput()) return;
  RefreshSummary();
  if (Globals.LEDInfoAutoUpdate != 0) RequestStatsUpdate();
}

void RefreshLEDStatisticsAfterEdit(CEditorLink& editor) {
  if (IsRenderingForOutput()) return;
  const LEDFigures figures = FiguresOf(editor);
  // Equal totals do not prove that nothing moved, so the labels and the summary follow even here.
  // A change from 40 to 42 modules goes on to the request below; a next edit that stays at 42 ends
  // here.
  if (figures == g_lastFigures) {
    RefreshSummary();
    return;
  }
  g_lastFigures = figures;
  RefreshLEDStatistics();
}

void NoteLEDStatisticsUpdated(CEditorLink& editor) { g_lastFigures = FiguresOf(editor); }

void SetLEDSummaryWindow(CLEDSummaryDlg* window) { g_summaryWindow = window; }

CLEDSummaryDlg* GetLEDSummaryWindow() { return g_summaryWindow; }
