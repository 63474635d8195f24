// Open centre paths of a letter: the letter's open vector paths become the
// tool's guide nodes, split where they turn sharply, so that the
// symmetrical and the single-line population can follow them; a letter is
// populated from them, and its runs can be turned back into such paths.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "led/library/AutoPopRun.h"
#include "led/library/LibraryManagerLink.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/windows/MessageQueue.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw_openpaths.cpp";
constexpr double kSharpTurn = 1.0471975513333334;  // 60 degrees
constexpr float kNodeStepFactor = 0.003f;
// The letter's LED option bit of a population along open paths.
constexpr DWORD kLEDOptionOpenPaths = 256;

// The loops of the elements from each VT_START to its VT_END whose end
// point differs from their start point.
std::vector<VEC> CollectOpenLoops(VECLIST& list) {
  std::vector<VEC> open;
  std::vector<VEC> loop;
  auto flush = [&]() {
    if (loop.size() >= 2 && loop.front().end != loop.back().end)
      open.insert(open.end(), loop.begin(), loop.end());
    loop.clear();
  };
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) flush();
    if (!v->IsStart() && loop.empty()) continue;  // elements outside a loop
    loop.push_back(*v);
    if (v->IsEnd()) flush();
  }
  flush();
  return open;
}

}  // namespace

bool CRudevUvedTool::IsSharpTurn(const std::vector<VEC>& elements, int b, double limit,
                                 double& inAngle, double& outAngle) {
  if (b < 2 || b >= static_cast<int>(elements.size())) return false;
  if (elements[b - 1].IsStart() || elements[b].IsStart()) return false;
  inAngle = elements[b - 1].GetEndTangent(&elements[b - 2]);
  outAngle = elements[b - 1].GetStartTangentOfNext(&elements[b]);
  return std::fabs(AngleDifference(inAngle, outAngle)) > limit;
}

void CRudevUvedTool::BuildGuideNodesFromVectors(CMagNodeArray& out, VECLIST& list,
                                                const FRECT& bounds, float factor) {
  (void)bounds;
  FRECT nodeBounds;
  out.InitNodes(&nodeBounds, list, factor, true);
}

CMagNodeArray& CRudevUvedTool::CalcVectorCenterPaths(CMagNodeArray& out) {
  out.clear();
  if (!m_pLetter || !m_pLetter->Vecs) return out;
  std::vector<VEC> elements = CollectOpenLoops(*m_pLetter->Vecs);
  if (elements.empty()) return out;
  // Split at every sharp corner: the element before it ends the path and a
  // new path starts at its end point.
  for (size_t b = 1; b < elements.size(); ++b) {
    double in = 0, outAngle = 0;
    if (!IsSharpTurn(elements, static_cast<int>(b), kSharpTurn, in, outAngle)) continue;
    elements[b - 1].flags |= VT_END | VT_SHARP_TURN;
    // The corner shown in the diagnostic mode.
    if (m_pEditor && IsDeveloperMode()) m_pEditor->MarkPoint(LetterToLayout(elements[b - 1].end));
    VEC start(VT_START | VT_SHARP_TURN, elements[b - 1].end.x, elements[b - 1].end.y);
    elements.insert(elements.begin() + static_cast<long>(b), start);
    ++b;
  }
  VECLIST list("VEC");
  for (const VEC& v : elements) list.AddVec(v);
  if (IsDeveloperMode()) {
    std::string dump = "open paths with VT_SHARP_TURN flags\r\n";
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) dump += VEC::Dump(v, true);
    WriteLog("slp-vector-center.log", dump.c_str());
  }
  const FRECT bounds = m_pLetter->ComputeTrueBounds(false, false, false);
  m_StepLength = kNodeStepFactor * std::max(bounds.Width(), bounds.Height());
  BuildGuideNodesFromVectors(out, list, bounds, kNodeStepFactor);
  ClearVectorList(list);
  return out;
}

void CRudevUvedTool::PopulateOpenPaths() {
  if (!m_pLetter) return;
  CMagNodeArray nodes;
  CalcVectorCenterPaths(nodes);
  ClearanceInline = nodes;
  OrigClearanceInline = nodes;
  PopulateLetter_Symmetrical(0.7853981635, Globals.PFAutoJoin ? 6 : 4, 0, true);
  m_pLetter->Flags3 |= PF3_LED;
  m_pLetter->LEDParams.Flags |= kLEDOptionOpenPaths;
  Redraw();
}

void CRudevUvedTool::PopulateOpenPathsAllLetters(UINT id) {
  StartActionGroup("Pop Open Paths", __LINE__, kSourceFile);
  std::vector<CGraphic*> letters;
  for (int i = 0; i < m_Letters.GetSize(); ++i)
    if (CGraphic* letter = CBaseGraphic::GetAsPartSafe(m_Letters.GetAt(i)))
      letters.push_back(letter);
  m_CancelFlag = 0;
  CLibraryManagerLink::CancelFlag() = 0;
  bool stopped = false;
  const size_t limit = id == kCmdOpenPathPopManager ? 10000 : letters.size();
  for (size_t i = 0; i < letters.size() && i < limit; ++i) {
    // The library manager's Cancel is taken between letters.
    if (CLibraryManagerLink::GetWindow() && CLibraryManagerLink::PumpAndTestCancel(300)) {
      stopped = true;
      break;
    }
    CGraphic* letter = letters[i];
    const CLEDRuns* runs = letter->LEDParams.Runs;
    if (runs && runs->GetModuleCount() > 0) continue;
    if (letter != m_pLetter) SetNewChannel(letter, false, false, 0, false, true, false);
    auto step = std::make_unique<COVDeepAction>("Populate Open Paths", letter, false, 0, __LINE__,
                                                kSourceFile);
    PopulateOpenPaths();
    if (m_CancelFlag || CLibraryManagerLink::CancelFlag()) {
      stopped = true;
      break;  // the started step is dropped
    }
    // The library manager's batch shows each letter as it is done.
    if (id == kCmdOpenPathPopManager)
      if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pEditor))
        if (HWND frame = layout->GetMainFrameWindow())
          ::SendMessage(frame, kMsgLibraryLetterPopulated, 0, 0);
    step.release()->Commit();
  }
  StopActionGroup(__LINE__, kSourceFile, false);
  // The library manager and the scale-to-sizes dialog take the batch's
  // end through the view.
  if (!m_pEditor) return;
  if (id == kCmdOpenPathPopSizes)
    m_pEditor->PostCommand(kCmdScaleSizesNextStep);
  else
    m_pEditor->PostCommand(stopped ? CAutoPopRun::kCmdPopulationCancelled
                                   : CAutoPopRun::kCmdPopulationFinished);
}

void CRudevUvedTool::ConvertToCenteredRun() {
  if (!m_pLetter) return;
  SelectAllModules();
  if (m_Selection.empty()) return;
  auto action = std::make_unique<COVDeepAction>("Convert to Centered Run", m_pLetter, false, 0,
                                                __LINE__, kSourceFile);
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  if (!m_pLetter->Vecs) m_pLetter->Vecs = new VECLIST();
  VECLIST& vecs = *m_pLetter->Vecs;
  for (int r = 0; runs && r < runs->GetCount(); ++r) {
    CLEDRun* run = runs->GetAt(r);
    if (!run || run->GetModuleCount() == 0) continue;
    std::vector<CLEDModule*> modules;
    for (int i = 0; i < run->GetModuleCount(); ++i) modules.push_back(run->GetModule(i));
    std::vector<BEZ> segments;
    double rotation = modules.front()->GetForwardAngle();
    if (CalcBezierPathFromModules(segments, modules, rotation, false) <= 0 || segments.empty())
      continue;
    vecs.AddVec(VEC(VT_START, segments.front().p0.x, segments.front().p0.y));
    for (const BEZ& s : segments) {
      VEC element;
      element.SetBezier(s.p1, s.p2, s.p3);
      vecs.AddVec(element);
    }
    if (VEC* last = vecs.GetLast()) last->flags |= VT_END;
  }
  // The modules go with the step, without a question of their own.
  if (runs) runs->DeleteAll();
  m_Selection.clear();
  m_pCurModule = nullptr;
  m_pCurRun = nullptr;
  m_pLetter->Flags3 &= ~PF3_LED;
  m_pLetter->FlagRegen(0, 0, 0, 0);
  action.release()->Commit();
  Redraw();
}
