#include "tools/cutting/CookieCut.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "geometry/weld/WeldContext.h"
#include "geometry/weld/WeldScale.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "tools/cutting/SelfIntersections.h"

namespace {

constexpr const char* kSource = "CookieCut";
// Outline flags of the trap operations.
constexpr std::uint64_t kInsetOutline = 0x100000;
constexpr std::uint64_t kSpreadOutline = 0x200;

// Welds the list in place; false when the weld threw or the drawing lies
// beyond the weld's integer range (the list is then as the weld left it,
// and the caller throws it away).
bool WeldChecked(VECLIST& list, DWORD flags, VECLIST* setAside, bool progress) {
  CWeldScale scale;
  const FRECT bounds = list.GetBounds();
  scale.ChooseFor(bounds);
  if (!bounds.IsInverted() && !scale.Fits(bounds)) return false;
  try {
    list.WeldVectors(flags, setAside, 0, progress ? TRUE : FALSE);
  } catch (const std::exception& e) {
    TraceMsg("Cookie cut weld failed: %s", e.what());
    return false;
  }
  return true;
}

void ReportFailedWeld(const CGraphic* graphic) {
  const std::string text = FormatTemp(TranslateText("The cut of '%s' could not be completed; it "
                                                    "keeps its outline."),
                                      graphic ? graphic->Name : "");
  AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

// Every loop of the list reversed.
void ReverseEveryLoop(VECLIST& list) {
  std::vector<VEC*> starts;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->IsStart()) starts.push_back(v);
  for (VEC* start : starts) list.ReverseLoop(start);
}

// The turn between two directions, folded into 0..180 degrees.
double TurnDegrees(const FPOINT& a, const FPOINT& b, const FPOINT& c) {
  const double d1 = std::atan2(b.y - a.y, b.x - a.x);
  const double d2 = std::atan2(c.y - b.y, c.x - b.x);
  double turn = std::fabs(d2 - d1) * 180.0 / kPi;
  while (turn > 360) turn -= 360;
  return turn > 180 ? 360 - turn : turn;
}

// The first two members of a group, in the order of the editor's list.
bool TwoMembers(const CPartEditor& editor, CBaseGraphic* group, CGraphic*& dough,
                CGraphic*& cutter) {
  auto* g = dynamic_cast<CGroup*>(group);
  if (!g) return false;
  const std::vector<CBaseGraphic*> members = g->GetMembers();
  if (members.size() < 2) return false;
  dough = members[0]->GetAsPart();
  cutter = members[1]->GetAsPart();
  if (!dough || !cutter) return false;
  if (GraphicListIndex(editor, cutter) < GraphicListIndex(editor, dough)) std::swap(dough, cutter);
  return true;
}

// The members checked (with warnings) and, when they pass, put in nesting
// order.
void CheckAndReorder(CGraphic* graphic, const char* context) {
  if (CheckGraphicSelfIntersections(graphic, true, context)) graphic->ReorderLoops(0, 0);
}

}  // namespace

// out gets a less b: both put in nesting order, b's loops reversed, the
// two welded. False when the weld failed.
bool CookieCutLists(VECLIST& a, VECLIST& b, VECLIST& out) {
  out.RemoveAll();
  out.AppendList(&a);
  out.ReorderLoops(nullptr, 0, nullptr, nullptr);
  VECLIST cut("VEC");
  cut.AppendList(&b);
  cut.ReorderLoops(nullptr, 0, nullptr, nullptr);
  ReverseEveryLoop(cut);
  out.AppendList(&cut);
  return WeldChecked(out, WELD_SINGLE_SEGMENT | WELD_DROP_INNER, nullptr, false);
}

int GraphicListIndex(const CPartEditor& editor, const CBaseGraphic* graphic) {
  if (!graphic) return -1;
  void* position = nullptr;
  int index = 0;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (g == graphic) return index;
    ++index;
  }
  return -1;
}

int MergeNearlyCollinearLines(VECLIST* list, double angle) {
  if (!list) return 0;
  int removed = 0;
  // One pass over each loop: a removed line makes its successor the middle
  // of the next test, so every test moves the walk forward.
  VEC* start = nullptr;
  FPOINT before;  // the start of the first of the three lines
  VEC* first = nullptr;
  VEC* middle = nullptr;
  for (VEC* v = list->GetFirst(); v; v = list->GetNext(v)) {
    if (v->IsStart()) {
      start = v;
      first = middle = nullptr;
      continue;
    }
    if (!start || !(v->flags & VT_LINE) || (v->flags & (VT_ARC | VT_BEZIER))) {
      first = middle = nullptr;
      if (start) before = v->end;
      continue;
    }
    if (!first) {
      first = v;
      before = list->GetPrev(v) ? list->GetPrev(v)->end : v->end;
      continue;
    }
    if (!middle) {
      middle = v;
      continue;
    }
    // first runs before -> first->end, middle first->end -> middle->end, v
    // middle->end -> v->end.
    if (!(middle->flags & VT_END) && TurnDegrees(before, first->end, middle->end) < angle &&
        TurnDegrees(first->end, middle->end, v->end) < angle) {
      list->DeleteVec(middle, 0);
      ++removed;
      middle = v;
      continue;
    }
    before = first->end;
    first = middle;
    middle = v;
  }
  return removed;
}

bool CookieCut(CGraphic* dough, CGraphic* cutter, DWORD flags, VECLIST* weldOut, bool finish,
               bool warn) {
  if (!dough || !cutter || !dough->Vecs || !cutter->Vecs) return false;
  VECLIST q("VEC");
  if (!(flags & kCookieCutNoTangency)) {
    ForceTangencyOnList(dough->Vecs, 0.5, 1);
    ForceTangencyOnList(cutter->Vecs, 0.5, 1);
  }
  MergeNearlyCollinearLines(dough->Vecs);
  MergeNearlyCollinearLines(cutter->Vecs);
  // The loops are put in order whatever the check says.
  CheckGraphicSelfIntersections(dough, warn, "Cookie Cut Dough Pre-processing");
  dough->ReorderLoops(0, 0);
  CheckGraphicSelfIntersections(cutter, warn, "Cookie Cutter Pre-processing");
  cutter->ReorderLoops(0, 0);
  // With the cutter's loops reversed the weld keeps the dough's area
  // outside the cutter.
  cutter->ReverseAllLoops();
  cutter->CopyNormalizedVectors(q, false);
  dough->CopyNormalizedVectors(q, false);
  if (!WeldChecked(q, flags | WELD_DROP_INNER, weldOut, warn)) {
    ReportFailedWeld(dough);
    return false;
  }
  dough->SetVectors(&q, false, true, true);
  if (finish) dough->FlagRegen(0, 0, 0, 0);
  return true;
}

CGraphic* CookieCutGroup(CPartEditor& editor, CBaseGraphic* group, DWORD flags, double amount) {
  CGraphic* dough = nullptr;
  CGraphic* cutter = nullptr;
  if (!TwoMembers(editor, group, dough, cutter)) return nullptr;
  ForceTangencyOnList(dough->Vecs, 3.0, 1);
  ForceTangencyOnList(cutter->Vecs, 3.0, 1);
  CheckAndReorder(dough, "Cookie Cutter Dough");
  CheckAndReorder(cutter, "Cookie Cutter");
  const COLORREF fill = dough->GetFillRGB();
  if (flags & kCookieCutKeepCutter) {
    CGraphic copy(*cutter, 0);
    CBaseGraphic::SetOwnerLink(&copy, nullptr);
    editor.AddPart(copy, true, false, 0);
  }
  if (flags & kCookieCutInsetCutter) {
    const double inset = amount / (cutter->scale != 0 ? cutter->scale : 1.0f);
    TraceMsg("inlining cutter by %g", inset);
    auto* deep = new COVDeepAction("Cookie Cut", cutter, false, 0, __LINE__, kSource);
    if (cutter->Vecs) {
      // The outline frees its input: it is given a copy.
      VECLIST* input = cutter->Vecs->Clone();
      VECLIST* outline =
          input->OutlineVectors(-inset, kInsetOutline, nullptr, 0, nullptr, 0, 0, nullptr, 0);
      if (outline) {
        cutter->SetVectors(outline, false, true, true);
        VECLIST::Destroy(outline);
      }
    }
    CGraphic::RecalcBoundsKeepPlace(cutter);
    cutter->ClearGeneratedVectors();
    deep->Commit();
  }
  const int doughIndex = GraphicListIndex(editor, dough);
  cutter->ReverseAllLoops();
  CGraphic* result = editor.CombineObjects(group, NZ_DELETESOURCE | NZ_UNDO, false, false);
  if (!result || !result->Vecs) return result;
  auto* deep = new COVDeepAction("Cookie Cut", result, false, 0, __LINE__, kSource);
  CGraphic::RecalcBoundsKeepPlace(result);
  if (!WeldChecked(*result->Vecs, 0x10001, nullptr, true)) {
    deep->Commit();
    ReportFailedWeld(result);
    return result;
  }
  result->OnVectorPathChanged(0);
  CGraphic::RecalcBoundsKeepPlace(result);
  result->SetFillColor(CColor6("", "", fill), 0);
  result->FlagRegen(0, 0, 0, 0);
  deep->Commit();
  if (flags & kCookieCutInsetCutter) {
    // The result takes the dough's place in the drawing order.
    void* position = nullptr;
    int index = 0;
    CGraphic* anchor = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      if (index++ == doughIndex) anchor = g;
    }
    if (anchor && anchor != result) editor.MoveGraphicAfter(result, anchor);
  }
  editor.DBUpdate(kRedrawAll, nullptr);
  editor.RecalcLayout(false, true);
  return result;
}

int ChokeByCookieCut(CPartEditor& editor, CBaseGraphic* group, double amount, DWORD flags) {
  CookieCutGroup(editor, group, flags | kCookieCutKeepCutter | kCookieCutInsetCutter, amount);
  return 1;
}

int SpreadCutterOutline(CPartEditor& editor, CBaseGraphic* group, double amount) {
  CGraphic* dough = nullptr;
  CGraphic* cutter = nullptr;
  if (!TwoMembers(editor, group, dough, cutter)) return 0;
  CheckAndReorder(dough, "Spread Dough");
  CheckAndReorder(cutter, "Spread Cutter");
  const COLORREF fill = dough->GetFillRGB();
  // The work copies: S the cutter, T the dough, both in layout units.
  CGraphic spread(*cutter, 0);
  VECLIST doughList("VEC");
  VECLIST cutterList("VEC");
  dough->CopyNormalizedVectors(doughList, false);
  cutter->CopyNormalizedVectors(cutterList, false);

  cutter->ReverseAllLoops();
  CGraphic* combined = editor.CombineObjects(group, NZ_DELETESOURCE | NZ_UNDO, false, false);
  if (combined && combined->Vecs) {
    auto* deep = new COVDeepAction("Spread", combined, false, 0, __LINE__, kSource);
    if (WeldChecked(*combined->Vecs, 0x14001, nullptr, true)) combined->OnVectorPathChanged(0);
    CGraphic::RecalcBoundsKeepPlace(combined);
    combined->SetFillColor(CColor6("", "", fill), 0);
    combined->FlagRegen(0, 0, 0, 0);
    deep->Commit();
  }

  TraceMsg("Outline cutter by %g", amount);
  VECLIST* grown =
      cutterList.OutlineVectors(amount, kSpreadOutline, nullptr, 0, nullptr, 0, 0, nullptr, 0);
  if (!grown) return 0;
  // The grown outline where it lies on the dough (the grown outline less
  // what of it lies off the dough), then joined with the cutter itself.
  VECLIST offDough("VEC");
  bool sound = CookieCutLists(*grown, doughList, offDough);
  VECLIST common("VEC");
  if (sound) sound = CookieCutLists(*grown, offDough, common);
  VECLIST::Destroy(grown);
  if (sound) {
    cutterList.AppendList(&common);
    sound = WeldChecked(cutterList, 0x10001, nullptr, true);
  }
  if (!sound) {
    ReportFailedWeld(&spread);
    return 0;
  }
  spread.ResetTransform();
  spread.Org = FPOINT(0, 0);
  spread.SetVectors(&cutterList, false, true, false);
  spread.SetName("Spread");
  CGraphic::RecalcBoundsKeepPlace(&spread);
  spread.FlagRegen(0, 0, 0, 0);
  CBaseGraphic::SetOwnerLink(&spread, nullptr);
  editor.AddPart(spread, true, false, 0);
  editor.DBUpdate(kRedrawAll, nullptr);
  editor.RecalcLayout(false, true);
  return 0;
}
