// CLayoutEditor: layout-wide clean-up of imported artwork. A fill-only and
// a stroke-only copy of one outline merge into one graphic; repeated
// graphics and repeated loops go. Outlines are compared in layout units;
// only graphics (loops) whose bounds agree within the tolerance can be
// equal, so a sort on the bounds picks the pairs to compare, and they are
// taken in the order of the pairwise scan.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "editor/page/FindClipGroupsAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "editor/tools/EditTool.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "render/DrawFlags.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"

namespace {

constexpr double kCompareTolerance = 0.002;
// The blend kind that is one colour throughout.
constexpr LONG kFlatBlendKind = 7;
const char* const kDuplicatesGroup = "Remove Duplicate Loops";

// The box of the end points of the elements from first up to and including
// the first loop end after it when oneLoop, else through the list's end.
FRECT EndPointBox(VECLIST& list, VEC* first, bool oneLoop) {
  FRECT box;
  bool any = false;
  for (VEC* v = first; v; v = list.GetNext(v)) {
    if (!any) {
      box.InitLBRT(v->end.x, v->end.y, v->end.x, v->end.y);
      any = true;
    } else {
      box.left = std::min(box.left, v->end.x);
      box.right = std::max(box.right, v->end.x);
      box.top = std::min(box.top, v->end.y);
      box.bottom = std::max(box.bottom, v->end.y);
    }
    if (oneLoop && v->IsEnd()) break;
  }
  return box;
}

bool HasDrawable(CGraphic* g) {
  if (!g->Vecs) return false;
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
    if (v->flags & (VT_LINE | VT_ARC | VT_START)) return true;
  return false;
}

// The graphics of the layout in list order with their outlines in layout
// units; a graphic without elements (a text, an image) takes no part, so
// two of them are never taken for repeats of each other.
struct Outline {
  CGraphic* graphic;
  std::unique_ptr<VECLIST> vecs;
  FRECT box;
  bool gone = false;
};

}  // namespace

std::vector<std::pair<int, int>> CLayoutEditor::PairsOfAgreeingBounds(
    const std::vector<FRECT>& boxes, double tolerance) {
  std::vector<int> byLeft(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) byLeft[i] = static_cast<int>(i);
  std::stable_sort(byLeft.begin(), byLeft.end(),
                   [&boxes](int a, int b) { return boxes[a].left < boxes[b].left; });
  const auto agree = [tolerance](const FRECT& a, const FRECT& b) {
    return std::fabs(a.left - b.left) <= tolerance && std::fabs(a.right - b.right) <= tolerance &&
           std::fabs(a.top - b.top) <= tolerance && std::fabs(a.bottom - b.bottom) <= tolerance;
  };
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t k = 0; k < byLeft.size(); ++k) {
    const int i = byLeft[k];
    for (std::size_t m = k + 1; m < byLeft.size(); ++m) {
      const int j = byLeft[m];
      if (boxes[j].left - boxes[i].left > tolerance) break;
      if (agree(boxes[i], boxes[j])) pairs.emplace_back(std::min(i, j), std::max(i, j));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

namespace {

std::vector<Outline> CollectOutlines(CLayoutEditor& editor) {
  std::vector<Outline> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    auto vecs = std::make_unique<VECLIST>("VEC");
    if (g->Vecs) g->CopyNormalizedVectors(*vecs, false);
    if (!vecs->GetFirst()) continue;
    const FRECT box = EndPointBox(*vecs, vecs->GetFirst(), false);
    out.push_back(Outline{g, std::move(vecs), box});
  }
  return out;
}

std::vector<std::pair<int, int>> CandidatePairs(const std::vector<Outline>& outlines) {
  std::vector<FRECT> boxes;
  boxes.reserve(outlines.size());
  for (const Outline& o : outlines) boxes.push_back(o.box);
  return CLayoutEditor::PairsOfAgreeingBounds(boxes, kCompareTolerance);
}

// Equal outlines within the tolerance whose loops also end at the same
// elements: a loop that ends early is never a repeat of a closed one.
bool SameOutline(Outline& a, Outline& b, int mode) {
  std::string difference;
  (void)mode;  // every caller compares the same way
  if (!a.vecs->Compare(b.vecs.get(), false, &difference, kCompareTolerance, true)) {
    TraceMsg("Compare: %s", difference.c_str());
    return false;
  }
  for (VEC *p = a.vecs->GetFirst(), *q = b.vecs->GetFirst(); p && q;
       p = a.vecs->GetNext(p), q = b.vecs->GetNext(q))
    if (p->IsEnd() != q->IsEnd()) {
      TraceMsg("Compare: loop end difference");
      return false;
    }
  return true;
}

// One loop of the duplicate-loop pass: where it lies in its graphic and in
// the list of every loop in layout units.
struct LoopRecord {
  CGraphic* graphic;
  VEC* start;        // in the graphic's own list
  VEC* normalized;   // in the combined list
  int nodes;         // the start node through the first loop end
  FRECT box;
  bool removed = false;
};

int CountLoopNodes(VECLIST& list, VEC* start) {
  int n = 0;
  for (VEC* v = start; v; v = list.GetNext(v)) {
    ++n;
    if (v->IsEnd()) break;
  }
  return n;
}

}  // namespace

int CLayoutEditor::RemoveDuplicates(int mode, bool countOnly, bool clearFill, bool clearStroke,
                                    bool ownUndoGroup) {
  ownUndoGroup = ownUndoGroup && !countOnly;
  if (ownUndoGroup) StartActionGroup(kDuplicatesGroup, __LINE__, __FILE__);
  std::vector<Outline> outlines = CollectOutlines(*this);
  int count = 0;
  for (const auto& [i, j] : CandidatePairs(outlines)) {
    Outline& a = outlines[i];
    Outline& b = outlines[j];
    if (a.gone || b.gone || !SameOutline(a, b, mode)) continue;
    // A counted repeat takes no further part, so counting answers what a
    // real run removes.
    ++count;
    b.gone = true;
    if (countOnly) continue;
    COVDeepAction* action =
        ownUndoGroup
            ? new COVDeepAction("Remove Duplicate", a.graphic, false, 0, __LINE__, __FILE__)
            : nullptr;
    if (clearFill) a.graphic->ClearFill();
    if (clearStroke) a.graphic->ClearStroke();
    if (action) action->Commit();
    DeleteGraphic(b.graphic, false, ownUndoGroup);
  }
  if (!countOnly) {
    // Every loop of every remaining graphic, in layout units, in one list
    // that the loop comparison walks.
    CGraphic all;
    all.Vecs = new VECLIST("VEC");
    std::vector<LoopRecord> loops;
    for (Outline& o : outlines) {
      if (o.gone) continue;
      VEC* own = o.graphic->Vecs->GetFirst();
      for (VEC* v = o.vecs->GetFirst(); v; v = o.vecs->GetNext(v)) {
        while (own && !own->IsStart()) own = o.graphic->Vecs->GetNext(own);
        VEC* copy = all.Vecs->AddVec(*v);
        if (v->IsStart() && own) {
          loops.push_back(LoopRecord{o.graphic, own, copy, 0, FRECT()});
          own = o.graphic->Vecs->GetNext(own);
        }
      }
    }
    std::vector<FRECT> boxes;
    for (LoopRecord& r : loops) {
      r.nodes = CountLoopNodes(*all.Vecs, r.normalized);
      r.box = EndPointBox(*all.Vecs, r.normalized, true);
      boxes.push_back(r.box);
    }
    std::vector<CGraphic*> touched;
    for (const auto& [i, j] : PairsOfAgreeingBounds(boxes, kCompareTolerance)) {
      LoopRecord& r = loops[i];
      LoopRecord& s = loops[j];
      if (r.removed || s.removed || r.nodes != s.nodes) continue;
      std::string difference;
      if (!all.CompareLoops(r.normalized, s.normalized, kCompareTolerance, true, &difference))
        continue;
      COVDeepAction* action =
          ownUndoGroup ? new COVDeepAction("Remove Loop", s.graphic, false, 0, __LINE__, __FILE__)
                       : nullptr;
      s.graphic->Vecs->DeleteLoop(s.start, true);
      s.graphic->FlagRegen(0, 0, 0, 0);
      s.removed = true;
      if (action) action->Commit();
      if (std::find(touched.begin(), touched.end(), s.graphic) == touched.end())
        touched.push_back(s.graphic);
    }
    // A graphic that lost every loop to its repeats goes too.
    for (CGraphic* g : touched)
      if (!HasDrawable(g)) DeleteGraphic(g, false, ownUndoGroup);
  }
  if (ownUndoGroup) StopActionGroup(__LINE__, __FILE__);
  return count;
}

void CLayoutEditor::ConvertFlatBlends() {
  CActionGroupScope scope("Convert Flat Blends", __LINE__, __FILE__);
  int converted = 0;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (!g->Blender || g->Blender->GetGradientType() == 0) continue;
    TraceMsg("(%s) Blend gradient type = %d", g->Name, static_cast<int>(g->Blender->GetGradientType()));
    if (g->Blender->GetGradientType() != kFlatBlendKind) continue;
    if (g->Blender->GetTransType() != 0) {
      // A transparency makes the blend more than one colour.
      TraceMsg("Flat blend, trans type %d", static_cast<int>(g->Blender->GetTransType()));
      continue;
    }
    ++converted;
    const CColor6 color = g->Blender->GetStartColor();
    TraceMsg("Converting flat blend to fill of %s", color.Format(false).c_str());
    auto* action = new COVDeepAction("Convert Flat Blend", g, false, 0, __LINE__, __FILE__);
    g->SetFillColor(color, 0);
    g->DeleteBlender();
    g->FlagRegen(0, 0, 0, 0);
    action->Commit();
  }
  AppMessageBox(FormatTemp("%d flat blends converted", converted), nullptr,
                MB_OK | MB_ICONINFORMATION);
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
}

void CLayoutEditor::UngroupAll(bool includeClipGroups) {
  std::vector<CGroup*> groups;
  void* position = nullptr;
  while (CGroup* g = GetNextGroup(position)) groups.push_back(g);
  if (!includeClipGroups &&
      std::any_of(groups.begin(), groups.end(), [](CGroup* g) { return g->IsDirectClipGroup(); }) &&
      AppMessageBox("There are clipping groups in this layout. Do you want to ungroup them also?",
                    nullptr, MB_YESNO | MB_ICONWARNING) == IDYES)
    includeClipGroups = true;
  {
    CActionGroupScope scope("Ungroup All", __LINE__, __FILE__);
    CBottomProgress progress("Ungroup All", static_cast<int>(groups.size()));
    // Undo and redo past either marker work out again which groups clip.
    new CFindClipGroupsAction(this);
    int step = 0;
    for (CGroup* g : groups) {
      if (!includeClipGroups && g->IsDirectClipGroup())
        TraceMsg("Ungroup: skipping");
      else
        g->UnGroup(false, false, false);
      progress.SetPos(++step);
    }
    new CFindClipGroupsAction(this);
    OnGraphicsChanged(0);
    NoSelection();
    int left = 0;
    position = nullptr;
    while (GetNextGroup(position)) ++left;
    TraceMsg("Ungroup: %d groups left", left);
  }
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
}

namespace {

constexpr int kCmdChangeCase = 23108;
constexpr int kCmdSmallCaps = 23110;
constexpr int kCmdLowerCase = 23113;
constexpr int kCmdUpperCase = 23114;
constexpr int kCmdCapitalized = 23115;
constexpr int kCmdSentenceCase = 23658;
// The text tool, during which Change Case keeps the tool.
constexpr int kTextToolType = 73;
constexpr DWORD kUpdateBounds = 1024;

// Upper-case text has no small letter, lower-case text no capital.
bool HasCode(const char* text, bool (*test)(int)) {
  for (const char* p = text; *p; ++p)
    if (test(static_cast<unsigned char>(*p))) return true;
  return false;
}
bool IsSmall(int code) { return UpperCaseCode(code) != code; }
bool IsCapital(int code) { return LowerCaseCode(code) != code; }

}  // namespace

void CLayoutEditor::ChangeCase(int command) {
  CBaseGraphic* current = GetCurrentObject();
  if (!current) return;
  if (!CEditTool::HasType(m_pTool, kTextToolType)) ResetEditTool(false);
  CActionGroupScope scope("Change Case", __LINE__, __FILE__);
  CGroup* group = current->GetAsGroup();
  if (group) {
    group->Update(kUpdateBounds, 0);
    group->NormalizeGroup(1);
    group->RebuildChildren(false);
  }
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(current, position)) ChangeCaseOf(part, command);
  if (group) {
    group->Update(kUpdateBounds, 0);
    group->RecalcBounds(true, true, false, true, false);
    group->Update(kUpdateBounds, 0);
  }
  current->UpdateEffects(0, 0);
}

void CLayoutEditor::ChangeCaseOf(CBaseGraphic* graphic, int command) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  CTextEngine* engine = CBaseGraphic::GetTextEngine(graphic);
  // Only a text's name is its text: another part keeps its name.
  if (!part || !engine || !CBaseGraphic::IsTextOrParaPart(part, false)) return;
  auto* action = new COVDeepAction("Change Case", part, false, 0, __LINE__, __FILE__);
  part->Update(0, 0);
  switch (command) {
    case kCmdChangeCase:
      if (part->Flags2 & PF2_SMALLCAPS)
        engine->MakeUpperCase(part);
      else if (!HasCode(part->Name, &IsSmall))
        engine->MakeLowerCase(part);
      else if (part->ParaText || !HasCode(part->Name, &IsCapital))
        engine->CapitalizeWords(part);
      else
        engine->ToggleSmallCaps(part);
      break;
    case kCmdSmallCaps:
      engine->ToggleSmallCaps(part);
      break;
    case kCmdLowerCase:
      engine->MakeLowerCase(part);
      break;
    case kCmdUpperCase:
      engine->MakeUpperCase(part);
      break;
    case kCmdCapitalized:
      engine->CapitalizeWords(part);
      break;
    case kCmdSentenceCase:
      engine->CapitalizeFirst(part);
      break;
    default:
      break;
  }
  engine->Regenerate(part);
  part->UpdateWithEffects(0);
  action->Commit();
}
