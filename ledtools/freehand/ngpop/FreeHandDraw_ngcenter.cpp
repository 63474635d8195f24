// The next-generation population of the freehand LED tool: the
// populate-all loop over the letters' centre paths (BuildNGCenterPath,
// nextgen/).
#include <cmath>
#include <vector>

#include "core/BottomProgress.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PopulateBusyScope.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw.cpp";
constexpr double kPi = 3.14159265358979323846;
// The symmetrical strategy cuts strokes at bends above this (45 degrees).
constexpr double kBendAngle = 0.7853981635;

}  // namespace

void CRudevUvedTool::NGPopulateAllLetters(bool repopulate, bool symmetrical, bool autoJoin,
                                          bool serifs, bool openCentrePath) {
  if (!m_pLetter) return;
  StartActionGroup("Populate All", __LINE__, kSourceFile);
  LogMemoryUsage("CRudevUvedTool::NGPopulateAllLetters");
  std::vector<CGraphic*> letters;
  for (int i = 0; i < m_Letters.GetSize(); ++i)
    letters.push_back(CBaseGraphic::GetAsPartSafe(m_Letters.GetAt(i)));
  m_pCurRun = nullptr;
  {
    PopulateBusyScope busy(*this);
    SetProgressRange(static_cast<int>(letters.size()));
    int done = 0;
    for (CGraphic* letter : letters) {
      if (!letter) continue;
      // Without repopulate a letter that holds modules keeps them.
      if (!repopulate && HasLEDModules(letter)) {
        SetProgressPos(++done);
        continue;
      }
      if (PollCancel()) break;
      if (letter != m_pLetter) SetNewChannel(letter, false, false, 0, false, true, false);
      // The letter's modules go as a step of their own, so that Undo brings
      // them back.
      if (repopulate) ClearModules(false, true, nullptr);
      BuildNGCenterPath();
      if (PollCancel()) break;
      if (ApplyCachedLetter()) {
        SetProgressPos(++done);
        continue;
      }
      m_AutoFindCount = 0;
      const DWORD flags = kPopFiltering | kPopDepthChecked | (autoJoin ? kPopAutoJoin : 0) |
                          (serifs ? kPopSerifs : 0) | (openCentrePath ? kPopOpenCentrePath : 0);
      if (symmetrical)
        PopulateLetter_Symmetrical(kBendAngle, flags, 0, false);
      else
        PopulateLetter_Round(MagNode(), 1, flags);
      SetProgressPos(++done);
      if (m_CancelRequested || PollCancel()) break;
    }
    StopActionGroup(__LINE__, kSourceFile, true);
    AutoSave();
    RefreshLetterStats();
  }
  Redraw();
}
