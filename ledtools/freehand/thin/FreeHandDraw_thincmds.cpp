// The freehand LED tool's commands of the thin strokes, slices, run
// conversion and appending, and the poly-radar display. Each row logs its
// command and calls one operation.
#include "core/DeveloperMode.h"
#include "core/logs/ActivityLog.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

// Maps a command id to one operation of the tool and tells the caller by the result whether the id
// was known: 0 for a handled id, also when there was nothing to do, and 1 for an unknown one.
void LogCommand(const char* name) { CActivityLog::Global().LogCommand(name); }

}  // namespace

LRESULT CRudevUvedTool::OnThinStrokeCommand(UINT id) {
  switch (id) {
    case kCmdAddSlice:
      LogCommand("IDPB_RUDEVUVED_ADD_SLICE");
      AddSlice();
      return 0;
    case kCmdShowDensitySegments:
      LogCommand("IDPB_RUDEVUVED_SHOW_DENSITY_SEGMENTS");
      m_ShowDensitySegments = m_ShowDensitySegments ? 0 : 1;
      Redraw();
      return 0;
    case kCmdClearDensitySegments:
      LogCommand("IDPB_FREEHAND_CLEAR_ALL_DENSITY_SEGMENTS");
      // Without a letter the entry in the log is the command's sole effect.
      if (m_pLetter) {
        DeleteDensitySegments(m_DensityDisplay.m_Segments);
        Repaint();
      }
      return 0;
    case kCmdPopulateThinStrokes:
      LogCommand("IDPB_RUDEVUVED_POPULATE_UNPOPULATED_STROKES");
      FindThinStrokes(true, true);
      Redraw();
      return 0;
    case kCmdConvertToCenteredRun:
      LogCommand("IDPB_RUDEVUVED_CONVERT_TO_CENTERED_RUN");
      ConvertCenteredDoubleRunToSingle(m_pCurRun);
      Redraw();
      return 0;
    case kCmdAppendModule:
      LogCommand("IDPB_RUDEVUVED_APPEND_MODULE (G)");
      AppendModuleToRun();
      return 0;
    case kCmdTogglePolyRadar:
      // Outside developer mode the command counts as handled but changes nothing; neither
      // poly-radar command is logged.
      if (!IsDeveloperMode()) return 0;
      m_PolyRadarOn = m_PolyRadarOn ? 0 : 1;
      // Switching off needs a repaint alone; UpdatePolyRadars runs when the display comes on.
      if (m_PolyRadarOn) UpdatePolyRadars(nullptr);
      Repaint();
      return 0;
    case kCmdPolyRadarOn:
      if (!IsDeveloperMode()) return 0;
      m_PolyRadarOn = 1;
      UpdatePolyRadars(nullptr);
      Repaint();
      return 0;
    default:
      return 1;
  }
}
