// Click selection of the part editor: which graphic a click of the layout
// tool selects, which one lies under the pointer on a hover, and what a
// Shift-click adds to the selection.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/Units.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/HistoryLogging.h"
#include "editor/PartEditor.h"
#include "editor/selection/ExtendSelectionAction.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SelectAction.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kFarAway = 10000000.0;
// The EO2_ bit that keeps a graphic from being caught by its rectangle.
constexpr DWORD kNoBoxSelect = 0x40000000;
// The selection-hit bits a pick clears before it sets its own.
constexpr DWORD kSelectionHitBits = 0x87000;

int g_pickTolerance = 3;

bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : fallback[0] != '0';
}

// A zero scale or x-scale would make the pick's mappings divide by zero.
// The pick works with 1 in its place and gives the stored value back
// afterwards; a damaged graphic is logged once.
class ScaleRepair {
 public:
  // The test of every graphic a pick passes stays inline; the repair is
  // out of line.
  explicit ScaleRepair(CBaseGraphic* graphic) : graphic_(graphic) {
    scale_ = graphic->scale;
    xScale_ = graphic->xScale;
    if (scale_ != 0 && xScale_ != 0) return;
    Repair();
  }
  ~ScaleRepair() {
    if (!repaired_) return;
    graphic_->scale = scale_;
    graphic_->xScale = xScale_;
  }
  ScaleRepair(const ScaleRepair&) = delete;
  ScaleRepair& operator=(const ScaleRepair&) = delete;

 private:
  [[gnu::noinline]] void Repair() {
    static std::set<const CBaseGraphic*> logged;
    if (logged.insert(graphic_).second) {
      char line[400];
      std::snprintf(line, sizeof line, "Pick: '%s' has a zero scale factor", graphic_->Name);
      LogHistoryText(line);
    }
    if (graphic_->scale == 0) graphic_->scale = 1;
    if (graphic_->xScale == 0) graphic_->xScale = 1;
    repaired_ = true;
  }

  CBaseGraphic* graphic_;
  float scale_;
  float xScale_;
  bool repaired_ = false;
};

bool EdgeHit(CGraphic* part, const POINT& p, double& distance) {
  return part->IsPtOnEdge(p.x, p.y, g_pickTolerance, &distance, 0);
}

bool IsPickable(CGraphic* g) {
  if (g->Type & EO_NODRAW) return g->IsDimension() && g->OwnerGroup;
  if (g->Type2 & EO2_NOEDIT) return g->IsDimension() && g->OwnerGroup;
  if (!(g->LayerHasFlag(LF_EDIT) && g->LayerHasFlag(LF_VIEW)))
    return g->IsDimension() && g->OwnerGroup;
  return true;
}

CPartEditTool* AsLayoutTool(CEditTool* tool) { return dynamic_cast<CPartEditTool*>(tool); }

// The highest draw sequence of a candidate (for a group, of its members).
LONG SequenceOf(CBaseGraphic* candidate) {
  if (CGroup* group = candidate->GetAsGroup()) {
    LONG best = 0;
    for (CBaseGraphic* member : group->GetMembers())
      if (member && member->ZOrder > best) best = member->ZOrder;
    return best;
  }
  return candidate->ZOrder;
}


// Every graphic numbered (`ZOrder`) in the order the screen draws it: the
// layers from the last to the first, each in list order, the graphics kept
// on top after all others. The screen painter numbers only what a paint
// reaches, from 1 at each paint, so after a partial repaint its numbers
// disagree between areas (a loop broken out of a letter was numbered below
// the letter's outer loop it lies on); a pick numbers them first. A
// graphic never drawn keeps 0: it wins no pick by its sequence.
void NumberInDrawOrder(CPartEditor& editor) {
  CLayerList* layers = editor.GetLayerList();
  if (!layers) return;
  const int count = layers->GetCount();
  std::vector<std::vector<CGraphic*>> byLayer(static_cast<std::size_t>(std::max(count, 0)));
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    const CLayer* layer = layers->GetLayerById(g->LayerID);
    const int index = layer ? layers->IndexOf(layer) : -1;
    if (index >= 0 && index < count) byLayer[static_cast<std::size_t>(index)].push_back(g);
  }
  LONG sequence = 0;
  std::vector<CGraphic*> onTop;
  for (int i = count - 1; i >= 0; --i)
    for (CGraphic* g : byLayer[static_cast<std::size_t>(i)]) {
      if (g->ZOrder == 0) continue;
      if (g->Flags3 & PF3_FORCETOP)
        onTop.push_back(g);
      else
        g->ZOrder = ++sequence;
    }
  for (CGraphic* g : onTop) g->ZOrder = ++sequence;
}

// The graphic a pick selects for the graphic it hit: its top group, or the
// graphic itself without one. A temporary selection group that is not the
// current object was left behind when its selection ended without being
// taken apart (a command that only dropped the selection, a redo of Select
// All): it is no group of the user's, so the pick stops below it, at the
// hit graphic's outermost own group. A pick that selects takes such a
// selection apart first (members kept), as ending the selection would have.
CBaseGraphic* PickTarget(CBaseGraphic* hit, const CBaseGraphic* current, bool dissolve) {
  CBaseGraphic* top = CBaseGraphic::GetTopGroup(hit);
  if (!top) return hit;
  CGroup* selection = top->GetAsGroup();
  if (top == current || !selection || !(selection->Type2 & EO2_SELECTION)) return top;
  CBaseGraphic* below = hit;
  for (CBaseGraphic* owner = hit->OwnerGroup; owner && owner != top; owner = owner->OwnerGroup)
    below = owner;
  if (dissolve) selection->DestroySelection();
  return below;
}
}  // namespace

int CPartEditor::GetPickTolerance() { return g_pickTolerance; }

std::vector<CBaseGraphic*> CPartEditor::ClickCandidates(const POINT& p, bool box, bool alt) {
  std::vector<CBaseGraphic*> candidates;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    ScaleRepair repair(g);
    RECT r;
    g->GetEffectDeviceRect(r, 0);
    r.left -= g_pickTolerance;
    r.top -= g_pickTolerance;
    r.right += g_pickTolerance;
    r.bottom += g_pickTolerance;
    if (!IsPickable(g)) continue;
    const bool inside = p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    const bool boxHit = box && inside;
    const bool filled = g->IsFilledInView();
    const bool pip = filled && g->HitTestFill(p.x, p.y);
    double distance = kFarAway;
    const bool edge = EdgeHit(g, p, distance);
    const bool byBox = boxHit && !g->IsParaTextFrame() && !(g->Type2 & kNoBoxSelect);
    if (!((pip && !alt) || byBox || edge)) continue;
    g->Type2 &= ~kSelectionHitBits;
    if (byBox) g->Type2 |= EO2_SEL_BBOX;
    if (g->Vecs && g->Vecs->HasOpenLoops()) {
      g->Type2 |= EO2_SEL_VIP_OPEN;
      TraceMsg("'%s' possibly selected (edge hit - open loops)", g->Name);
    }
    if (edge) {
      g->Type2 |= EO2_SEL_VIP;
      TraceMsg("'%s' possibly selected (edge hit)", g->Name);
    }
    if (pip) {
      g->Type2 |= EO2_SEL_PIP;
      TraceMsg("'%s' possibly selected (PIP)", g->Name);
    }
    CBaseGraphic* top = CBaseGraphic::GetTopGroupCached(g);
    TraceMsg("Candidate selection: %s  (final owner %s)", g->Name, top ? top->Name : "");
    candidates.push_back(g);
  }
  return candidates;
}

CBaseGraphic* CPartEditor::PickAtPoint(const POINT& p) {
  const bool box = SettingOn("Globals.SelectByBBox", "1");
  const std::vector<CBaseGraphic*> candidates = ClickCandidates(p, box, false);
  if (candidates.empty()) return nullptr;
  return LayerSelect(GetTool(), WindowToReal(p.x, p.y), candidates, false, nullptr, true);
}

bool CPartEditor::SelectAtPoint(WPARAM flags, LPARAM lParam, CBaseGraphic* previous, bool hover,
                                CBaseGraphic** out) {
  const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  const FPOINT P = WindowToReal(p.x, p.y);
  const bool extend = (flags & MK_SHIFT) != 0;
  const bool alt = IsAltKeyDown();
  const bool box = SettingOn("Globals.SelectByBBox", "1") && !alt;
  if (!hover) TraceMsg("selobj");
  // A click on a letter's name label names the letter (at the release).
  if (!hover && letterLabel_.Press(*this, p)) return true;

  if (hover) {
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) {
      ScaleRepair repair(g);
      RECT r;
      g->GetEffectDeviceRect(r, 0);
      r.left -= g_pickTolerance;
      r.top -= g_pickTolerance;
      r.right += g_pickTolerance;
      r.bottom += g_pickTolerance;
      if (!IsPickable(g)) continue;
      const bool inside = p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
      if (box && inside && !CBaseGraphic::IsLocked(g)) {
        if (out) *out = g;
        return true;
      }
    }
  }
  std::vector<CBaseGraphic*> candidates;
  if (!hover) candidates = ClickCandidates(p, box, alt);

  if (candidates.empty() || alt) {
    if (out) *out = nullptr;
    if (hover) return false;
    if (previous && previous->GetAsGroup() && (previous->Type2 & EO2_SELECTION))
      previous->GetAsGroup()->UnGroup(true, true, true);
    DeselectObj(GetTool(), true);
    return false;
  }

  CPartEditTool* tool = AsLayoutTool(GetTool());
  CBaseGraphic* winner = LayerSelect(GetTool(), P, candidates, extend, previous, false);
  if (tool) {
    if (winner) {
      tool->m_ClickPoint = p;
      tool->m_Armed = 1;
    } else {
      tool->m_Armed = 0;
    }
  }
  if (winner) {
    ShowHint(7101);
    if (CBaseGraphic::IsLocked(winner)) {
      if (tool) tool->m_LockedClickPoint = p;
    } else if (out) {
      *out = winner;
    }
  }
  return true;
}

CBaseGraphic* CPartEditor::LayerSelect(CEditTool* tool, const FPOINT& point,
                                       const std::vector<CBaseGraphic*>& candidates, bool extend,
                                       CBaseGraphic* previous, bool testOnly) {
  TraceMsg("CPartEditor::LayerSelect");
  CBaseGraphic* best = nullptr;
  double bestDistance = kFarAway;
  LONG bestSeq = 0;
  double d = kFarAway;
  bool groupEdgeWin = false;

  if (candidates.size() == 1) {
    best = candidates.front();
  } else if (candidates.size() > 1) {
    TraceMsg("LayerSelect.1 (%d graphics)", static_cast<int>(candidates.size()));
    NumberInDrawOrder(*this);
    const POINT p = RealToWindow(point);
    for (CBaseGraphic* c : candidates) {
      TraceMsg("LayerSelect.Checking (%s,%d vecs)", c->Name, c->GetVectorCount());
      if (CGraphic* part = c->GetAsPart()) {
        const LONG seq = part->ZOrder;
        const bool note = part->TextNote != nullptr;
        if (!note && EdgeHit(part, p, d) && bestDistance > d && bestSeq < seq &&
            CBaseGraphic::GetSelectScore(best, static_cast<float>(bestDistance)) <=
                CBaseGraphic::GetSelectScore(part, static_cast<float>(d))) {
          best = part;
          bestDistance = d;
          bestSeq = seq;
        }
        if ((note || HasPIPCache(part)) && part->IsFilledInView() && part->HitTestFill(p.x, p.y) &&
            bestSeq < seq) {
          best = part;
          bestDistance = d;
          bestSeq = seq;
        }
      } else if (CGroup* group = c->GetAsGroup()) {
        TraceMsg("LayerSelect.group");
        group->RewindMembers();
        while (CBaseGraphic* member = group->GetNextMemberOrFirst()) {
          CGraphic* m = member->GetAsPart();
          if (!m) continue;
          TraceMsg("LayerSelect.Checking pPart");
          if (!(m->Flags6 & PF6_RASTERIZE_GRAD) && EdgeHit(m, p, d) && bestDistance > d) {
            best = group;
            bestDistance = d;
            bestSeq = m->ZOrder;
            groupEdgeWin = true;
            TraceMsg("LayerSelect (): %s wins by IsPointOnPolyPolygonEdgeDev ()", group->Name);
          }
          if (!groupEdgeWin && m->HitTestFill(p.x, p.y) && bestSeq < m->ZOrder) {
            best = group;
            bestDistance = d;
            bestSeq = m->ZOrder;
            TraceMsg("(group) LayerSelect (): %s wins by PIP", group->Name);
            TraceMsg("LayerSelect (): %s is closest %s", group->Name, FormatLength(d, 0, -1));
          }
        }
      }
    }
    if (!best) {
      TraceMsg("LayerSelect.2");
      LONG highest = 0;
      for (CBaseGraphic* c : candidates) {
        const LONG seq = SequenceOf(c);
        if (seq > highest) {
          highest = seq;
          best = c;
        }
      }
    }
  }

  if (best) {
    hitGraphic_ = CBaseGraphic::ToGraphic(best);
    best = PickTarget(best, current_, !testOnly);
    if (CGroup* group = best->GetAsGroup()) {
      group->RebuildMemberList(false);
      group->RecalcBounds(true, true, false, true, false);
    }
    TraceMsg(
        "LayerSelect (): got winner (%s) - score %f", best->Name,
        static_cast<double>(CBaseGraphic::GetSelectScore(best, static_cast<float>(bestDistance))));
    if (testOnly) return best;
    if (extend) {
      if (CBaseGraphic* group = ExtendSelection(best, previous)) return group;
    }
    CPartEditTool* layoutTool = AsLayoutTool(tool);
    if (layoutTool && SettingOn("Globals.ShowDottedSelect", "1")) {
      // The dotted highlight itself is drawn by the screen drawing once it
      // has the highlight pass; the tool remembers that one is due.
      layoutTool->m_Highlight = 1;
    }
    CActionRecorder::Global().Add(new CSelectAction(best, previous));
    // The click took the current object's marks off already.
    if (best != current_) {
      SelectGraphic(best, false, false, 0, 0, 1, false, true);
    } else {
      DrawSelectionHandles(current_, this, 0, true);
    }
    return best;
  }

  if (testOnly) return nullptr;
  NoSelection();
  if (candidates.empty() && current_) {
    CActionRecorder::Global().Add(new CSelectAction(nullptr, nullptr));
    DeselectObj(tool, true);
  } else if (!candidates.empty()) {
    AppMessageBeep(MB_OK);
  }
  return nullptr;
}

CBaseGraphic* CPartEditor::ExtendSelection(CBaseGraphic* winner, CBaseGraphic* previous) {
  if (!previous || winner == previous) return nullptr;
  CGroup* group = nullptr;
  CAction* step = nullptr;
  CGroup* previousGroup = previous->GetAsGroup();
  CGroup* winnerGroup = winner->GetAsGroup();
  const bool previousIsSelection = previousGroup && (previous->Type2 & EO2_SELECTION);
  const bool winnerIsSelection = winnerGroup && (winner->Type2 & EO2_SELECTION);
  bool newGroup = false;
  if (previous->GetAsPart() ||
      (previousGroup && winnerGroup && !previousIsSelection && !winnerIsSelection)) {
    group = AddNewGroup(true);
    if (!group) return nullptr;
    CBaseGraphic::AttachGraphic(group, previous, false, false, true, false);
    newGroup = true;
  } else if (previousGroup) {
    group = previousGroup;
    step = new CExtendSelectionAction(group);
  } else {
    return nullptr;
  }
  CBaseGraphic::AttachGraphic(group, winner, false, false, true, false);
  group->Rebuild(true);
  bool allText = group->HasMembers();
  for (CBaseGraphic* member : group->GetChildren())
    if (!(member->Type & EO_TEXTLINE)) allText = false;
  if (allText)
    group->Type |= EO_TEXTGROUP;
  else
    group->Type &= ~EO_TEXTGROUP;
  group->RecalcBounds(true, true, false, true, false);
  if (newGroup) step = new CAddGroupOrSelectionAction(group);
  step->Commit();
  CActionRecorder::Global().Add(step);
  group->UpdateContours(0, 0);
  group->RecalcBounds(true, true, false, true, false);
  SelectGraphic(group, false, false, 0, 0, 1, false, true);
  if (group->FindClipMember(nullptr, false)) group->Update(1024, 0);
  UpdateLayersPanel(true);
  return group;
}

// ---- Picking graphics and vector elements.
//
// Picking runs in two stages: the area tests collect candidates cheaply,
// then the vector distance decides. The area test and the vector test are
// the ones below; the click selection's candidates (SelectAtPoint) pass the
// same pickability test.

namespace {

// Whether the graphic's own area (its bounds in its own units) holds the
// layout point; a zero scale is repaired for the test.
bool AreaHolds(CBaseGraphic* graphic, const FPOINT& point) {
  ScaleRepair repair(graphic);
  return graphic->HitTestPoint(point);
}

// The nearest element of the part within the tolerance (own units), with
// its distance; null when none is that near.
VEC* NearestVector(CGraphic* part, const FPOINT& point, double tolerance, double* distance,
                   int* index, int* code = nullptr) {
  if (!part->Vecs || part->Vecs->GetCount() == 0) return nullptr;
  ScaleRepair repair(part);
  double d = kFarAway;
  int hitCode = 0;
  VEC* hit = part->HitTestVector(point, tolerance, &hitCode, 0, &d, 0, nullptr);
  if (!hit || d > tolerance) return nullptr;
  if (distance) *distance = d;
  if (code) *code = hitCode;
  if (index) *index = part->Vecs->GetIndex(hit);
  return hit;
}

bool IsTextInGroup(CGraphic* g) {
  return g->OwnerGroup && ((g->Type & EO_TEXTLINE) || g->ParaText != nullptr);
}

}  // namespace

double CPartEditor::GetHitDistance(const CGraphic* part, bool wide) const {
  const int pixels = wide ? Globals.VecProx : g_pickTolerance;
  return part->PixelsToLocalDistance(static_cast<float>(pixels), *this);
}

CBaseGraphic* CPartEditor::HitTestGraphics(int x, int y, DWORD flags, DWORD eoMask) {
  if (GetGraphicCount() == 0) return nullptr;
  const FPOINT P = WindowToReal(x, y);
  int count = 0;
  auto offer = [&](CBaseGraphic* g) {
    if (count < kMaxHitCandidates) hitCandidates_[count++] = g;
  };
  if (!(flags & kHitNoGroups)) {
    void* position = nullptr;
    while (CGroup* group = GetNextGroup(position)) {
      if (count >= kMaxHitCandidates) break;
      if (AreaHolds(group, P)) offer(group);
    }
  }
  const bool atOnce = (flags & kHitVectorsAtOnce) != 0;
  void* position = nullptr;
  while (count < kMaxHitCandidates) {
    CGraphic* g = GetNextGraphic(position);
    if (!g) break;
    // The cheap tests first: the pickability test asks the layer.
    if ((flags & kHitParaTextInGroups) && IsTextInGroup(g)) {
      if (!IsPickable(g)) continue;
      if (atOnce) {
        if (NearestVector(g, P, GetHitDistance(g, false), nullptr, nullptr)) return g;
      } else if (AreaHolds(g, P)) {
        offer(g);
      }
      continue;
    }
    if (g->OwnerGroup) {
      // A member competes only when groups are not offered themselves.
      if ((flags & kHitNoGroups) && AreaHolds(g, P) && IsPickable(g)) offer(g);
      continue;
    }
    if (!(g->Type & eoMask)) continue;
    if (atOnce) {
      if (IsPickable(g) && NearestVector(g, P, GetHitDistance(g, false), nullptr, nullptr))
        return g;
      continue;
    }
    if (AreaHolds(g, P) && IsPickable(g)) offer(g);
  }
  return PickNearestGraphic(P, hitCandidates_, count);
}

CBaseGraphic* CPartEditor::PickNearestGraphic(const FPOINT& point, CBaseGraphic* const* candidates,
                                              int count) {
  if (!candidates || count <= 0) return nullptr;
  if (count == 1) return candidates[0];
  const double snap = GetSnapDistance();
  auto near = [&](CGraphic* part) {
    return NearestVector(part, point, part->LayoutToLocalDistance(static_cast<float>(snap)),
                         nullptr, nullptr) != nullptr;
  };
  for (int i = 0; i < count; ++i) {
    CBaseGraphic* c = candidates[i];
    if (!c) continue;
    if (CGraphic* part = c->GetAsPart()) {
      if (near(part)) return part;
    } else if (CGroup* group = c->GetAsGroup()) {
      bool hit = false;
      ForEachPartOf(group, [&](CGraphic* member) { hit = hit || near(member); });
      if (hit) return group;
    }
  }
  return nullptr;
}

VEC* CPartEditor::GetSelectedVector(CGraphic** slot, const FPOINT& point, int* index, HDC dc,
                                    DWORD flags, int* pickType) {
  double best = kFarAway;
  CGraphic* bestGraphic = nullptr;
  VEC* bestElement = nullptr;
  CGraphic* const slotGraphic = slot ? *slot : nullptr;
  if ((flags & kVecSlotOnly) && !slotGraphic) return nullptr;
  const POINT p = RealToWindow(point);
  // First stage: the graphics whose grown device bounds hold the point.
  // The marks live in this list only, so no graphic keeps one afterwards.
  std::vector<CGraphic*> marked;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if ((flags & kVecSlotOnly) && g != slotGraphic) continue;
    if (!IsPickable(g) || !g->Vecs || g->Vecs->GetCount() == 0) continue;
    ScaleRepair repair(g);
    const FRECT b = g->GetRotatedBounds();
    const POINT a = RealToWindow(FPOINT(b.left, b.top));
    const POINT c = RealToWindow(FPOINT(b.right, b.bottom));
    const LONG left = std::min(a.x, c.x) - g_pickTolerance;
    const LONG right = std::max(a.x, c.x) + g_pickTolerance;
    const LONG top = std::min(a.y, c.y) - g_pickTolerance;
    const LONG bottom = std::max(a.y, c.y) + g_pickTolerance;
    if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom) marked.push_back(g);
  }
  if (marked.empty()) return nullptr;
  // Second stage: the nearest element within each graphic's hit distance.
  for (CGraphic* g : marked) {
    double d = kFarAway;
    int at = -1;
    int code = 0;
    VEC* hit = NearestVector(g, point, GetHitDistance(g, (flags & kVecWideTolerance) != 0), &d,
                             &at, &code);
    if (!hit) continue;
    TraceMsg("GetSelectedVector(): vector hit, dist = %f", d);
    const bool admitted = !(vectorFilter_ & 0x200) || !(g->Type & EO_TEXTLINE) || g->IsNeon();
    if (d < best && admitted) {
      best = d;
      bestGraphic = g;
      bestElement = hit;
      if (index) *index = at;
      if (pickType) *pickType = code;
    }
  }
  if (bestGraphic && slot && !(flags & kVecLeaveSlot)) {
    if (bestGraphic != slotGraphic) {
      if ((GetViewFlags() & kViewShowNodeMarkers) && dc) {
        if (slotGraphic && CGraphic::IsValidGraphic(slotGraphic))
          slotGraphic->DrawNodeMarkers(false, DSTINVERT);
        bestGraphic->DrawNodeMarkers(false, DSTINVERT);
      }
      *slot = bestGraphic;
    }
  }
  return bestElement;
}
