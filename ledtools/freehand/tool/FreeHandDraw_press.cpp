// The freehand tool's left-button press: a fixed chain of tests decides
// what the press starts (the measuring line, a knife-line end, a power
// supply, the power-supply mode, a green-module insert, another letter or
// a rubber band, a selection, a drag, a rotation by a module end, a run
// along the guide nodes the cursor passed) and the first test that takes
// it ends the handler. The drag itself is the mouse move's, its undo step
// the release's.
#include <algorithm>
#include <cmath>

#include "core/DeveloperMode.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/LetterLabelClick.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/layoutcache/LEDLayoutCache.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "ledtools/freehand/tool/HandToolHelpers.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Timers.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"

using handtool::Step;

namespace {

// Screen pixels, turned into layout units at each hit test, so the reach on screen stays the same
// at every zoom.
constexpr float kEdgePixels = 6.0f;
constexpr float kEndPixels = 6.0f;
// A module end is a handle only while the module is drawn longer than this.
constexpr float kEndHandleMinPixels = 25.0f;
constexpr double kNoDistance = 10000000.0;
constexpr DWORD kNodeCovered = VT_NODE_USED;

}  // namespace

// ---- Conversions.

float CRudevUvedTool::PixelsToLayout(float pixels) const {
  // Without an editor there is no zoom to apply, and the pixel count is returned as it is.
  return m_pEditor ? m_pEditor->WindowToRealLength(pixels) : pixels;
}

// Never returns 0, so the hit test can divide by it; a missing letter or a zero scale counts as 1.
float CRudevUvedTool::LetterScale() const {
  return m_pLetter && m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f;
}

FPOINT CRudevUvedTool::LayoutToLetter(const FPOINT& point) const {
  if (!m_pLetter) return point;
  FPOINT out;
  return m_pLetter->LayoutToLocalInto(point, out);
}

// The mouse message's key flags carry Shift and Ctrl but not Alt, so Alt is asked for here. The
// high bit means the key is down.
bool CRudevUvedTool::IsAltDown() const { return (GetKeyState(VK_MENU) & 0x8000) != 0; }

// ---- Selection helpers.

bool CRudevUvedTool::IsInSelection(const CLEDModule* module) const {
  return std::find(m_Selection.begin(), m_Selection.end(), module) != m_Selection.end();
}

void CRudevUvedTool::SelectModule(CLEDModule* module) {
  m_pCurModule = module;
  OnSelectedModuleChanged(true);
}

void CRudevUvedTool::CollectLEDGraphics() {
  // Emptied first, so the list ends up empty, not outdated, when the editor is not a CPartEditor.
  m_LEDGraphics.RemoveAll();
  if (auto* layout = dynamic_cast<CPartEditor*>(m_pEditor))
    CollectLEDGraphicsForTool(*layout, m_LEDGraphics);
}

void CRudevUvedTool::DeselectAllLEDGraphics() {
  for (int i = 0; i < m_PSGraphics.GetSize(); ++i)
    if (CGraphic* g = CBaseGraphic::GetAsPartSafe(m_PSGraphics.GetAt(i)))
      if (g->LEDParams.Runs) g->LEDParams.Runs->SetModulesSelected(false);
  if (m_pLetter && m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs->SetModulesSelected(false);
}

// Selects the modules from m_pRangeAnchor to the given one, both included and in either order.
// Both must be in the same run; otherwise the selection stays as it is.
void CRudevUvedTool::SelectModuleRange(CLEDModule* module) {
  CLEDRun* run = CLEDModule::GetRun(module);
  if (!run || !m_pRangeAnchor || !run->ContainsModule(m_pRangeAnchor)) return;
  run->SetModulesSelected(false);
  const int a = run->IndexOfModule(m_pRangeAnchor);
  const int b = run->IndexOfModule(module);
  for (int i = std::min(a, b); i <= std::max(a, b); ++i) run->GetModule(i)->SetSelected(true);
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor)) UpdateAllPowerSupplies(*parts, true);
}

// These are plain pointers into the runs and would dangle once their modules are deleted.
// m_pCurModule and m_Selection are not cleared here.
void CRudevUvedTool::ForgetHoverModules() {
  m_pHoverModule = m_pGreenModule = m_pRangeTarget = m_pRangeAnchor = nullptr;
  m_pRotationPivot = m_pModuleBeforeHit = m_pModuleAfterHit = nullptr;
  m_RangePreview.clear();
}

// ---- The module hit test.

CLEDModule* CRudevUvedTool::HitTestModule(CGraphic* letter, const FPOINT& point, WPARAM flags) {
  // Returns the module under the point and leaves the details in members: m_HitCode, the
  // neighbours of an edge hit, and m_pGreenModule for a near miss. This early return leaves those
  // members unchanged.
  if (!letter || !letter->LEDParams.Runs) return nullptr;
  FPOINT local;
  letter->LayoutToLocalInto(point, local);
  // Edge and near distances are measured in the letter's own coordinates. The end distance stays
  // in layout units, because the module ends are converted to layout points before the comparison.
  const float edgeTol = letter->LayoutToLocalLength(PixelsToLayout(kEdgePixels));
  const float nearTol = letter->LayoutToLocalLength(m_Module.Width);
  const float endTol = PixelsToLayout(kEndPixels);
  // Rounded down before the comparison with the minimum: a module drawn 25.9 pixels long counts as
  // 25 and gets no end handles.
  const float screenLength =
      m_pEditor ? std::floor(m_pEditor->RealToWindowLengthF(m_Module.Length)) : m_Module.Length;
  m_HitCode = kHitNone;
  const CLEDModulePtrList modules = letter->LEDParams.Runs->GetModuleList();
  if (modules.empty()) return nullptr;
  double bestEdge = kNoDistance;
  double bestCentre = kNoDistance;
  m_pGreenModule = nullptr;
  CLEDModule* edgeModule = nullptr;
  CLEDModule* centreModule = nullptr;
  CLEDModule* nearModule = nullptr;
  const bool shift = (flags & kKeyShift) != 0;
  for (std::size_t k = 0; k < modules.size(); ++k) {
    CLEDModule* m = modules[k];
    const FRECT bounds = m->GetOutlineBounds();
    if (handtool::InRect(bounds, local)) {
      const FPOINT c((bounds.left + bounds.right) * 0.5f, (bounds.bottom + bounds.top) * 0.5f);
      const double d = c.DistanceTo(local);
      // Outline bounds of neighbouring modules can overlap, so the module whose centre is closest
      // to the point wins.
      if (d < bestCentre) {
        bestCentre = d;
        centreModule = m;
      }
    }
    // An end hit returns at once and so beats edge and centre hits found on earlier modules. The
    // back end is tested before the front, and m_pGreenModule stays null.
    if (screenLength > kEndHandleMinPixels) {
      if (CBaseGraphic::GetLayoutPoint(letter, m->GetBackPoint()).DistanceTo(point) < endTol) {
        m_HitCode = kHitBackEnd;
        return m;
      }
      if (CBaseGraphic::GetLayoutPoint(letter, m->GetFrontPoint()).DistanceTo(point) < endTol) {
        m_HitCode = kHitFrontEnd;
        return m;
      }
    }
    FPOINT corners[4];
    int edge = -1;
    double edgeDistance = edgeTol;
    if (m->GetScaledCorners(1.0f, 1.0f, corners)) {
      // Edge i runs from corner i-1 to corner i % 4, so edge 4 closes the shape from corner 3 back
      // to corner 0. The number 1 to 4 becomes the hit code.
      for (int i = 1; i <= 4; ++i) {
        const double d = handtool::SegmentDistance(local, corners[i - 1], corners[i % 4]);
        if (d < edgeDistance) {
          edgeDistance = d;
          edge = i;
        }
      }
    }
    if (edge >= 0 && edgeDistance < bestEdge) {
      m_pModuleAfterHit = k + 1 < modules.size() ? modules[k + 1] : nullptr;
      // The list holds the modules of all runs in a row, so the entry before a run's first module
      // belongs to another run and is not taken as a neighbour.
      m_pModuleBeforeHit = (m->IsRunStart() || k == 0) ? nullptr : modules[k - 1];
      m_HitCode = edge;
      edgeModule = m;
      bestEdge = edgeDistance;
    } else if (edge < 0 && !shift && m->Length > 0 && m->Width > 0) {
      // The factors enlarge the module by nearTol on each side: with a scaled length of 40 and
      // nearTol 10, fx is (40 + 20) / 40 = 1.5. The check for positive sizes above keeps the
      // division valid.
      const float fx = (m->Length / LetterScale() + 2 * nearTol) / (m->Length / LetterScale());
      const float fy = (m->Width / LetterScale() + 2 * nearTol) / (m->Width / LetterScale());
      if (m->ContainsPoint(local.x, local.y, fx, fy)) nearModule = m;
    }
  }
  // A near module counts only when nothing was hit directly. An edge hit goes before a centre hit,
  // and a centre hit alone leaves m_HitCode at kHitNone.
  if (!edgeModule && !centreModule) m_pGreenModule = nearModule;
  return edgeModule ? edgeModule : centreModule;
}

// ---- The module drag.

void CRudevUvedTool::BeginModuleDrag(const FPOINT& localPoint) {
  if (!m_pCurModule) return;
  m_DraggingSelection = 1;
  m_DragStartModule.Assign(*m_pCurModule);
  m_DragStartModule.Run = m_pCurModule->Run;
  // The distance from the module's position to the grabbed point. Subtracting it from a later
  // cursor point keeps the same spot of the module under the cursor.
  m_GrabOffset = FPOINT(localPoint.x - m_pCurModule->x, localPoint.y - m_pCurModule->y);
  m_DragOrigin = localPoint;
  m_pCurRun = m_pCurModule->GetRun();
  // The grabbed first module of a longer run becomes its end: the run is
  // drawn on from the module being dragged.
  m_DragReversed = 0;
  // Destroys an action left from an earlier drag, so a drag that reverses nothing starts without
  // one.
  m_pDragAction.reset();
  if (m_pCurRun && m_pCurRun->GetModuleCount() > 1 && m_pCurModule->IsRunStart() && m_pLetter) {
    // The reversal is part of the drag's undo step.
    m_pDragAction =
        std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Move LED Module", 0);
    m_pCurRun->Reverse();
    // The copy is taken again after the reversal, so that it shows the module in the state in
    // which the drag starts.
    m_DragStartModule.Assign(*m_pCurModule);
    m_DragReversed = 1;
  }
  if (m_pLetter && m_pEditor) m_pCurModule->DrawMarks(m_pLetter);
}

// ---- The press.

LRESULT CRudevUvedTool::LButtonDownStep(WPARAM flags, LPARAM lParam) {
  // The tick count wraps to 0 after about 49.7 days of uptime; 1 is stored in place of such a
  // zero.
  m_IntervalStart = m_LastMouseTick = GetTickCount() ? GetTickCount() : 1;
  RegisterFreehandIdleHandler();
  if (m_BusyCount > 0 || !m_pLetter) return 0;
  if (CBaseGraphic::IsLocked(m_pLetter)) return 0;
  const POINT pixel{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  m_MoveCount = 0;
  if (m_pEditor) m_CursorPoint = m_pEditor->WindowToReal(pixel.x, pixel.y);
  m_SnapFlags = 0;
  m_PressPoint = m_CursorPoint;
  m_PressHeading = m_Module.GetForwardAngle();
  m_ModuleTemplate.Assign(m_Module);
  // With the capture set, the moves and the release reach this window even when the cursor leaves
  // it during the drag.
  if (m_pEditor && m_pEditor->GetWindow()) SetCapture(m_pEditor->GetWindow());
  const bool alt = IsAltDown();
  const bool ctrl = (flags & kKeyCtrl) != 0;
  const bool shift = (flags & kKeyShift) != 0;
  // Alt cancels Shift in this member, while the local shift stays true. The tests below differ in
  // which of the two they use.
  m_ShiftAtPress = shift && !alt ? 1 : 0;
  m_CenterPoints.clear();
  m_CenterPoints.reserve(200);
  // Runs ahead of the whole chain because later tests need its side results, m_HitCode and
  // m_pGreenModule, as well as the module.
  CLEDModule* hit = HitTestModule(m_pLetter, m_CursorPoint, flags);
  if (m_pCurModule) m_pCurRun = m_pCurModule->GetRun();
  CollectLEDGraphics();
  const FPOINT local = LayoutToLetter(m_CursorPoint);
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);

  // The letter's name label: a press there names the letter, in the dialog
  // at the label's top-left corner plus (5, 5).
  RECT label;
  if (parts && m_pLetter->NameLabelHolds(pixel, label)) {
    // The capture must be given up before the dialog opens, or mouse input would keep going to the
    // editor window.
    ReleaseCapture();
    if (CLetterLabelClick::EditName(*parts, *m_pLetter, POINT{label.left + 5, label.top + 5}))
      RefreshLetterStats();
    Redraw();
    return 0;
  }

  // The measuring line.
  if (m_MeasureState != 0) {
    if (ctrl) {
      FPOINT a, b;
      // With Ctrl the line takes both ends from the stroke at the cursor. If none are found, the
      // state stays unchanged, but the press is still used up.
      if (FindStrokeNodes(a, b, m_CursorCopy.x, m_CursorCopy.y, -2.2)) {
        m_MeasureStart = a;
        m_MeasureEnd = b;
        m_MeasureState = 1;
      }
    } else {
      m_MeasureState = 2;
      m_MeasureStart = m_CursorCopy;
    }
    Redraw();
    return 0;
  }
  // A knife-line end under the cursor now follows it.
  if (m_KnifeLineGrab == 1 || m_KnifeLineGrab == 2) {
    if (std::vector<KNIFELINE>* lines = KnifeLinesOfLetter())
      if (m_GrabbedKnifeLine >= 0 && m_GrabbedKnifeLine < static_cast<int>(lines->size()))
        m_GrabbedKnifeOld = (*lines)[static_cast<std::size_t>(m_GrabbedKnifeLine)];
    m_KnifeLineGrab += 2;
    return 0;
  }
  // A placed power supply under the cursor.
  if (parts) {
    std::vector<CGraphic*> supplies;
    CollectPowerSupplyGraphics(*parts, supplies);
    for (CGraphic* supply : supplies) {
      const FRECT box = GetPowerSupplyAnchorBox(*supply);
      // Either the anchor box or the rotated bounds will do. The first supply in the list that
      // holds the point takes the press.
      if (!handtool::InRect(box, m_CursorPoint) &&
          !handtool::InRect(supply->GetRotatedBounds(), m_CursorPoint))
        continue;
      Step("Select power supply");
      m_ClickAddArmed = 0;
      SelectPowerSupplyGraphic(*parts, supply);
      m_pPSDragGraphic = supply;
      m_PSDragPixel = pixel;
      m_DraggingPS = 1;
      if (m_pCurRun && (shift || ctrl || alt)) {
        // Ctrl alone takes the current run off its supply, and Shift alone adds it to the one just
        // selected. Both together, or Alt alone, leave the run as it is.
        if (ctrl && !shift) {
          m_pCurRun->PowerSupply = CLEDPowerSupply();
        } else if (shift && !ctrl) {
          AddRunToSelectedPS(m_pCurRun, m_pCurModule);
        }
      }
      UpdateAllPowerSupplies(*parts, true);
      Redraw();
      return 0;
    }
  }
  // The power-supply mode: runs join or leave the selected supply.
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar(); bar && bar->GetPowerSupplyMode()) {
    Step("PS Mode button down");
    if (hit && hit->GetRun()) {
      if (ctrl) {
        hit->GetRun()->SetModulesSelected(false);
        hit->SetSelected(true);
        // Ctrl reduces the run's selection to this module and makes it the anchor that a later
        // Shift press extends from.
        m_pRangeAnchor = hit;
      } else if (m_ShiftAtPress && m_pRangeAnchor) {
        // A plain press works as a switch: a run linked to a supply loses its link, an unlinked
        // one joins the selected supply.
        SelectModuleRange(hit);
      } else if (hit->GetRun()->PowerSupply.Link.IsSet()) {
        hit->GetRun()->PowerSupply = CLEDPowerSupply();
      } else {
        AddRunToSelectedPS(hit->GetRun(), hit);
      }
    } else if (!hit) {
      m_PSBoxSelecting = 1;
      m_PSBoxWithCtrl = ctrl ? 1 : 0;
      m_PSGraphics.RemoveAll();
      for (int i = 0; i < m_LEDGraphics.GetSize(); ++i) m_PSGraphics.Add(m_LEDGraphics.GetAt(i));
      m_PSBoxStart = m_CursorPoint;
      m_PSBox = handtool::Spanned(m_CursorPoint, m_CursorPoint);
    }
    if (parts) UpdateAllPowerSupplies(*parts, true);
    Redraw();
    return 0;
  }
  // A Shift press skips this block even outside the letter, so it can still reach the guide-node
  // and parallel-line tests further down.
  if (!hit && !m_ShiftAtPress) {
    if (m_pGreenModule) {
      Step("Green module click / button down");
      CLEDRun* run = m_pGreenModule->GetRun();
      CLEDModule* next = run ? run->GetNextModule(m_pGreenModule) : nullptr;
      // The new module goes between two existing ones. On the last module of a run nothing is
      // inserted, yet the press is used up.
      if (next) InsertModuleBetween(m_pGreenModule, next);
      m_ClickAddArmed = 0;
      Redraw();
      return 0;
    }
    // The test uses the letter's bounding rectangle, so a press in a hole or beside a stroke still
    // counts as inside.
    if (!handtool::InRect(m_LetterBounds, m_CursorPoint)) {
      Step("Clicking outside current letter");
      CBaseGraphic* picked =
          parts ? parts->HitTestGraphics(pixel.x, pixel.y, CPartEditor::kHitNoGroups, 0xFFFFFFFF)
                : nullptr;
      CGraphic* other = CBaseGraphic::GetAsPartSafe(picked);
      if (other && other != m_pLetter && other->Vecs && other->IsLED()) {
        // A graphic made from the current letter (its glow, its shadow) is
        // part of it: no change of letter.
        if (m_pLetter && other->DependsOn(m_pLetter->GraphicID)) return 0;
        // Settings and layout must be stored while the old letter is still current; SetNewChannel
        // then switches to the other one, and the cached layout is applied to that.
        StoreChannelSettings();
        if (m_pLetter && m_pLetter->LEDParams.Runs && Globals.UseLEDCaching)
          GetLEDLayoutCache().StoreLetter(m_pLetter, false);
        SetNewChannel(other, false, false, 0, true, false, false);
        if (Globals.UseLEDCaching) ApplyCachedLetter();
        m_DraggingSelection = 0;
        m_SwallowRelease = 1;
      } else {
        m_BoxSelecting = 1;
        m_BoxStart = m_CursorPoint;
        m_SelectionBox = handtool::Spanned(m_CursorPoint, m_CursorPoint);
      }
      if (ClickParallelLines(shift, ctrl)) m_ClickAddArmed = m_DrawDragStarted = 0;
      return 0;
    }
  }
  // Inside the letter.
  m_ClickAddArmed = 1;
  m_DrawDragStarted = 0;
  // Edge and centre hits are treated alike here; just the two end codes go on to the rotation at
  // the bottom.
  if (!hit || (m_HitCode != kHitBackEnd && m_HitCode != kHitFrontEnd)) {
    if (m_CopyPending) {
      Step("Complete selection copy");
      CommitSelectionCopy();
      m_CopyPending = 0;
    } else if (m_ShiftAtPress && hit && !m_pCurModule && !m_RangePreview.empty()) {
      Step("Clear selection");
      DeselectAllLEDGraphics();
      // The old flags are cleared first, then the preview is copied and flagged, so the list and
      // the modules' own flags agree. The preview may be emptied only after the copy.
      m_Selection = m_RangePreview;
      for (CLEDModule* m : m_Selection) m->SetSelected(true);
      m_ClickAddArmed = 0;
      m_pCurModule = nullptr;
      m_RangePreview.clear();
      RefreshLetterStats();
      Redraw();
    } else if (m_ShiftAtPress && hit && m_pCurModule) {
      Step("Shift click");
      CLEDRun* run = m_pCurModule->GetRun();
      // Within one run, Shift selects everything between the current module and the hit one:
      // indexes 6 and 2 give modules 2 to 6. Across two runs it tries to join them instead.
      if (run && run == hit->GetRun()) {
        Step("Make new selection");
        const int a = run->IndexOfModule(m_pCurModule);
        const int b = run->IndexOfModule(hit);
        m_Selection.clear();
        for (int i = std::min(a, b); i <= std::max(a, b); ++i) {
          CLEDModule* m = run->GetModule(i);
          m->SetSelected(true);
          m_Selection.push_back(m);
        }
        m_RangePreview.clear();
        RefreshLetterStats();
        m_pCurModule = nullptr;
      } else if (m_pLetter && m_pLetter->LEDParams.Runs &&
                 m_pLetter->LEDParams.Runs->GetCount() > 0 && hit != m_pCurModule) {
        Step("Join runs");
        if (AutoJoinRuns(m_pCurModule, hit, true, false)) {
          // Only a successful join moves the current module to the hit one; after a failed join it
          // stays where it was.
          SelectModule(hit);
          RefreshLetterStats();
        }
      }
      m_pRangeTarget = nullptr;
      m_ClickAddArmed = 0;
      Redraw();
    } else if (hit) {
      if (HasSelection() && IsInSelection(hit)) {
        // One start position per selected module, in the order of m_Selection, so the two lists
        // can be read side by side. Returning here keeps the selection whole, where the code below
        // would reduce it to one module.
        m_DragStartPositions.clear();
        for (CLEDModule* m : m_Selection) m_DragStartPositions.emplace_back(m->x, m->y);
        m_DragOrigin = local;
        m_DraggingSelection = 1;
        return 0;
      }
      DeselectAll(true);
      Step("Select new module");
      SelectModule(hit);
      m_NodeTrail.clear();
      BeginModuleDrag(local);
    } else {
      // Five nodes are the minimum because the fifth gives the direction of the walk below. The
      // trail must also have begun on the current stroke.
      if (m_ShiftAtPress && m_NodeTrail.size() >= 5 &&
          m_NodeTrail.front().strokeOrd == m_CurrentStroke) {
        const auto find = [this](const MagNode& node) {
          for (std::size_t i = 0; i < OrigClearanceInline.size(); ++i)
            if (OrigClearanceInline[i] == node) return static_cast<int>(i);
          return -1;
        };
        const int u = find(m_NodeTrail.front());
        const int v = find(m_NodeTrail[4]);
        const int w = find(m_NodeTrail.back());
        if (u >= 0 && v >= 0 && w >= 0) {
          // The direction comes from the first and fifth nodes: found at 20 and 24, the walk goes
          // up; at 24 and 20, down. It ends at the trail's last node or at the end of the list,
          // without wrapping around.
          const int step = v < u ? -1 : 1;
          for (int i = u;; i += step) {
            const MagNode& node = OrigClearanceInline[static_cast<std::size_t>(i)];
            // Nodes already marked as used add no point, so the new run is built from the free
            // ones alone.
            if (!(node.flags & kNodeCovered)) m_CenterPoints.emplace_back(node.x, node.y);
            if (i == w || i + step < 0 || i + step >= static_cast<int>(OrigClearanceInline.size()))
              break;
          }
          CreateRunFromPoints(false, m_CurrentStroke, 1.0f, 0, 1, 0);
          if (m_pCurRun) m_pCurModule = m_pCurRun->GetLastModule();
          OnSelectedModuleChanged(false);
          m_NodeTrail.clear();
          m_ClickAddArmed = 0;
        }
        // Reached even when a trail node was not found in the list; then no run is made and the
        // trail is kept.
        return 1;
      }
      // Guide lines come last, so a module hit or a usable node trail goes before a line at the
      // same place.
      if (ClickParallelLines(shift, ctrl)) {
        m_ClickAddArmed = m_DrawDragStarted = 0;
        return 0;
      }
      m_DraggingSelection = 0;
    }
    return m_DraggingSelection ? 1 : 0;
  }
  // A module end: the module turns about its other end.
  const bool multi = HasSelection() && IsInSelection(hit);
  // An end of a module outside the selection makes that module current and prepares it like a
  // drag. An end inside the selection turns all selected modules, and the current module stays the
  // same.
  if (!multi) {
    SelectModule(hit);
    BeginModuleDrag(local);
  }
  // Set for a multi rotation only; null marks the rotation of a single module.
  m_pRotationPivot = multi ? hit : nullptr;
  m_Rotating = 1;
  if (multi) {
    Step("Begin multi rotation");
    m_RotationCopies.clear();
    // Copies by value in selection order, which keep each module's state from before the turn.
    for (CLEDModule* m : m_Selection) m_RotationCopies.emplace_back(*m);
  } else {
    Step("Begin single rotation");
    // Taken after BeginModuleDrag, which may have reversed the run, so the copy matches the module
    // as the rotation finds it.
    m_RotationStartModule.Assign(*hit);
  }
  // Kept apart because the next hit test overwrites m_HitCode, while the rotation must remember
  // which end was grabbed.
  m_RotationHitCode = m_HitCode;
  return 1;
}
