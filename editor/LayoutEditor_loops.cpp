// CLayoutEditor: Break Into Loops. A graphic becomes one new graphic per
// loop of its vectors, in layout units, optionally with the pieces of one
// colour merged again and the result grouped; the source is deleted, and
// the whole change is one undo step "Break Into Loops".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "bitmaps/ColorDef.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/ProgressSink.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/NormalizePass.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrBreakIntoLoops = 40180;  // "Break Into Loops"
// "Do you want identically colored pieces to be combined?"
constexpr unsigned kStrCombineColours = 16042;
constexpr UINT kCmdBreakIntoLoops = 284;        // IDM_ARRANGE_BREAKINTOLOOPS
constexpr UINT kCmdBreakGroupIntoLoops = 8965;  // IDM_BREAKINTOLOOPS_GROUP
constexpr UINT kCmdBreakIntoOuterLoops = 24723;  // IDM_ARRANGE_BREAKINTOOUTERLOOPS
// The letter split's option that keeps each outer loop with the loops
// inside it.
constexpr DWORD kOuterLoops = 0x2000000;
// The reordering of the source before it is walked.
constexpr int kReorderBeforeBreak = 0x20;
constexpr int kUpdateBounds = 1024;

// Whether the outer box holds the inner one (either may have its top below
// its bottom).
bool Holds(const FRECT& outer, const FRECT& inner) {
  const auto lo = [](float a, float b) { return std::min(a, b); };
  const auto hi = [](float a, float b) { return std::max(a, b); };
  return lo(outer.left, outer.right) <= lo(inner.left, inner.right) &&
         hi(outer.left, outer.right) >= hi(inner.left, inner.right) &&
         lo(outer.bottom, outer.top) <= lo(inner.bottom, inner.top) &&
         hi(outer.bottom, outer.top) >= hi(inner.bottom, inner.top);
}

// A neon housing attached to the element after it, or to the one before.
bool IsHousingToNext(const VEC* v) { return VEC::IsAttachedNext(v); }
bool IsHousingToPrev(const VEC* v) { return VEC::IsAttachedPrev(v); }
bool IsHousing(const VEC& v) { return v.IsAttachedNext() || v.IsAttachedPrev(); }

// The pieces of one colour merged into one new part of the layout, loops in
// nesting order, coloured; the pieces leave the layout. Every step undoable.
CGraphic* MergePieces(CLayoutEditor& editor, const std::vector<CGraphic*>& pieces,
                      COLORREF colour) {
  if (pieces.empty()) return nullptr;
  CGraphic merged;
  pieces.front()->CloneTo(merged, 0);
  merged.ClearVectors();
  merged.Org = FPOINT(0, 0);
  merged.scale = 1;
  if (!merged.Vecs) merged.Vecs = new VECLIST("VEC");
  for (CGraphic* piece : pieces) piece->CopyNormalizedVectors(*merged.Vecs, false);
  merged.ReorderLoops(0, 0);
  CColor6 fill;
  fill.InitFromCOLORREF(colour);
  if (colour != NO_COLORREF) merged.SetFillColor(fill, 0);
  CGraphic* added = editor.AddPartOnLayer(merged, true, false, 0);
  merged.Delete();
  if (!added) return nullptr;
  CGraphic::RecalcBoundsKeepPlace(added);
  for (CGraphic* piece : pieces) editor.DeleteGraphic(piece, false, true);
  added->Regenerate(0, false, true);
  return added;
}

}  // namespace

CGroup* CLayoutEditor::GroupGraphics(const std::vector<CGraphic*>& graphics, bool select) {
  if (select) DeselectObj(GetTool(), true);
  CGroup* group = AddNewGroup(false);
  if (!group) return nullptr;
  group->SetName("Group");
  for (CGraphic* graphic : graphics) {
    if (!graphic) continue;
    CBaseGraphic::SetOwner(graphic, nullptr, true, false);
    group->AddGraphic(graphic, true, true, true);
    // Adding a member fills the group's part list only; each graphic is a
    // direct child too (what the info bar counts, what ungrouping walks).
    CBaseGraphic* child = graphic;
    if (child->OwnerGroup == group && group->EORefs) group->EORefs->AddTail(&child);
  }
  group->NormalizeGroup(0);
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  if (select) SelectGraphic(group);
  return group;
}

CGroup* CLayoutEditor::BreakIntoLoops(CGraphic* graphic, bool makeGroup, bool isDependant,
                                      bool askCombine, bool selectGroup, bool reorderFirst,
                                      bool withUndo) {
  CActivityLog::Global().AddText("CLayoutEditor::BreakIntoLoops");
  if (!graphic) return nullptr;
  const char* name = GetResString(kStrBreakIntoLoops);

  // An image fill belongs to the whole outline: the graphic is only
  // wrapped into a group.
  if (graphic->Blender && graphic->Blender->HasImage()) {
    std::optional<CActionGroupScope> scope;
    if (withUndo) scope.emplace(name, __LINE__, __FILE__);
    CGroup* group = AddNewGroup(false);
    if (!group) return nullptr;
    group->AddGraphic(graphic, withUndo, true, true);
    if (withUndo) CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
    return group;
  }

  std::optional<CActionGroupScope> scope;
  COVDeepAction* action = nullptr;
  if (withUndo) {
    scope.emplace(name, __LINE__, __FILE__);
    action = new COVDeepAction(name, graphic, false, 0, __LINE__, __FILE__);
  }
  CBusyScope busy;
  TraceMsg("BreakIntoLoops(%s): %d vecs", graphic->Name, graphic->GetVectorCount());

  // Under a stretch or slant arcs are no longer circular; as Beziers they
  // map exactly.
  if (graphic->IsDistorted() && graphic->Vecs) graphic->Vecs->ArcsToBeziers(VECLIST::kLinesKeep);

  const bool colourVectors = (graphic->Flags3 & PF3_COLORVEC) != 0;
  bool combine = true;
  if (colourVectors && askCombine &&
      AppMessageBox(GetResString(kStrCombineColours), nullptr, MB_YESNO | MB_ICONQUESTION) == IDNO)
    combine = false;

  if (!graphic->IsNeon() && !graphic->HasColorVecs() && reorderFirst)
    graphic->ReorderLoops(kReorderBeforeBreak, 0);
  if (action) action->Commit();

  CGraphics* dependants = nullptr;
  if (isDependant || graphic->IsLED() || graphic->IsNeon())
    dependants = CollectLinked(graphic, nullptr, true);

  // The walk: each pass makes one piece, ending at the end of a loop.
  std::vector<CGraphic*> results;
  CNormalizePass pass;
  const bool full = graphic->NeedsFullNormalize();
  const STROKE& sourceStroke = graphic->GetActiveStrokeRecord();
  int number = 1;
  VEC* e = graphic->Vecs ? graphic->Vecs->GetFirst() : nullptr;
  while (e) {
    CGraphic piece;
    piece.StartPiece(this);
    piece.SetFillColor(graphic->GetFillColor(), 0);
    piece.GetActiveStrokeRecord() = sourceStroke;
    piece.GetActiveStrokeRecord().Width = sourceStroke.Width * graphic->scale;
    piece.NeonParams.nNeonTubeDiameter = graphic->NeonParams.nNeonTubeDiameter;
    piece.NeonParams.DiameterIndex = graphic->NeonParams.DiameterIndex;
    piece.NeonParams.nGenerationCount = graphic->NeonParams.nGenerationCount;
    if (graphic->LEDParams.Module) piece.AssignLEDModule(graphic->LEDParams.Module);
    piece.LEDParams.Flags = graphic->LEDParams.Flags;
    piece.LEDParams.RunGapUsed = graphic->LEDParams.RunGapUsed;
    char pieceName[300];
    std::snprintf(pieceName, sizeof pieceName, "Loop %d", number);
    piece.SetName(pieceName);
    if (!piece.Vecs) piece.Vecs = new VECLIST("VEC");

    COLORREF colour = NO_COLORREF;
    bool ends = false;
    while (e && !ends) {
      VEC* n = graphic->Vecs->GetNext(e);
      // A letter's marker (its origin and width) is no part of an outline,
      // and marked as an end it would no longer read as a marker.
      const bool marker = e->IsNewPart();
      if (e->HasNewColor()) colour = e->GetColor();
      if (e->IsEnd() && !IsHousingToNext(e) && !IsHousingToPrev(n)) {
        if (n && n->IsEnd()) {
          // A loop end followed by an end that starts nothing: one loop.
          if (n->IsStart())
            ends = true;
          else
            e->flags &= ~VT_END;
        } else {
          ends = true;
        }
      }
      if (VEC::IsStart(n)) {
        if (!marker) e->flags |= VT_END;
        ends = true;
      }
      if (!IsHousing(*e) && !e->IsEmpty() && !marker) {
        if (full)
          graphic->NormalizeVec(*e, *piece.Vecs, pass, false, false);
        else
          graphic->NormalizeVecPlain(*e, *piece.Vecs, pass, false, false);
      }
      e = n;
    }

    if (piece.Vecs->GetCount() == 0) {
      piece.Delete();
      continue;
    }
    TraceMsg("%ld vectors", static_cast<long>(piece.Vecs->GetCount()));
    ++number;
    CGraphic::StripColorVecs(&piece);
    if (colour != NO_COLORREF) {
      CColor6 c;
      c.InitFromCOLORREF(colour);
      piece.SetFillColor(c, 0);
      piece.GetActiveStrokeRecord().Color = c;
    }
    piece.Vecs->GetLast()->flags |= VT_END;
    // The pieces take the source's place in the drawing order, on its
    // layer, in the order of the loops, except that a piece goes before the
    // first piece made already that it holds: a counter is drawn over the
    // outer loop round it, as in the letter, and a click inside it takes it.
    CGraphic* added = nullptr;
    int place = GetZOrderIndex(graphic, false);
    if (place > 0 && graphic->GetLayer()) {
      const FRECT own = piece.Vecs->GetBounds();
      for (CGraphic* made : results)
        if (Holds(own, made->GetRotatedBounds()))
          place = std::min(place, GetZOrderIndex(made, false));
      piece.LayerID = graphic->LayerID;
      added = InsertPartAtZOrder(piece, place - 1, graphic->GetLayer(), withUndo, true);
    } else {
      added = AddPartOnLayer(piece, withUndo, true, 0);
    }
    piece.Delete();
    if (!added) continue;
    added->ReorderLoops(0, 0);
    results.push_back(added);
    CGraphic::RecalcBoundsKeepPlace(added);
    added->Regenerate(0, false, true);
    added->Update(kUpdateBounds, 0);
  }

  // Pieces of one colour merged again, colour by colour.
  if (colourVectors && combine) {
    std::vector<CGraphic*> remaining = results;
    results.clear();
    while (!remaining.empty()) {
      for (CGraphic* p : remaining) CGraphic::StripColorVecs(p);
      const COLORREF colour = remaining.front()->GetFillRGB();
      std::vector<CGraphic*> same, other;
      for (CGraphic* p : remaining) (p->GetFillRGB() == colour ? same : other).push_back(p);
      if (same.size() == 1)
        results.push_back(same.front());
      else if (CGraphic* merged = MergePieces(*this, same, colour))
        results.push_back(merged);
      remaining = other;
    }
  }

  CGroup* group = nullptr;
  if (makeGroup && !results.empty()) group = GroupGraphics(results, selectGroup);
  DeleteGraphic(graphic, false, true, 0, true, true);

  if (dependants) {
    for (int i = 0; i < dependants->GetSize(); ++i) {
      CGraphic* dependant = CBaseGraphic::GetAsGraphicSafe(dependants->GetAt(i));
      if (dependant && dependant->GetVectorCount() > 0)
        BreakIntoLoops(dependant, false, true, true, selectGroup, true, withUndo);
    }
    delete dependants;
  }
  return group;
}

namespace {
// The commands OnBreakIntoLoopsCommand takes, beside its switch.
const bool kOnBreakIntoLoopsCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnBreakIntoLoopsCommand",
     {24723, 284, 8965},
     [](CLayoutEditor& e, UINT c) { return e.OnBreakIntoLoopsCommand(c); }});
}  // namespace

int CLayoutEditor::OnBreakIntoLoopsCommand(UINT command) {
  if (command != kCmdBreakIntoLoops && command != kCmdBreakGroupIntoLoops &&
      command != kCmdBreakIntoOuterLoops)
    return 0;
  CActivityLog::Global().LogCommand(command == kCmdBreakIntoLoops ? "IDM_ARRANGE_BREAKINTOLOOPS"
                                    : command == kCmdBreakGroupIntoLoops
                                        ? "IDM_BREAKINTOLOOPS_GROUP"
                                        : "IDM_ARRANGE_BREAKINTOOUTERLOOPS");
  CBaseGraphic* current = GetCurrentObject();
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current)) {
    ResetEditTool(false);
    DeselectObj(GetTool(), false);
    if (command == kCmdBreakIntoOuterLoops) {
      // One piece per outer loop with its holes, the part deleted.
      CGraphic::BreakIntoLetters(part, true, nullptr, nullptr, nullptr, nullptr, kOuterLoops);
    } else {
      CGroup* group =
          BreakIntoLoops(part, command == kCmdBreakGroupIntoLoops, false, true, true, true, true);
      if (group && command == kCmdBreakGroupIntoLoops) group->Update(kUpdateBounds, 0);
    }
    NoSelection();
  } else if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current);
             group && command != kCmdBreakGroupIntoLoops) {
    // A group breaks into its members.
    group->UnGroup(true, true, true);
  }
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  return 1;
}

// ---- Coincident loops.

namespace {

constexpr float kCoincidentTolerance = 0.001f;

bool SameOutline(CGraphic& a, CGraphic& b) {
  if (!a.Vecs || !b.Vecs || a.Vecs->GetCount() != b.Vecs->GetCount() || a.Vecs->GetCount() == 0)
    return false;
  VEC* u = a.Vecs->GetFirst();
  VEC* v = b.Vecs->GetFirst();
  for (; u && v; u = a.Vecs->GetNext(u), v = b.Vecs->GetNext(v)) {
    if ((u->flags & 0xFFFF) != (v->flags & 0xFFFF)) return false;
    const FPOINT p = a.LocalToLayoutPoint(u->end.x, u->end.y);
    const FPOINT q = b.LocalToLayoutPoint(v->end.x, v->end.y);
    if (std::fabs(p.x - q.x) > kCoincidentTolerance || std::fabs(p.y - q.y) > kCoincidentTolerance)
      return false;
  }
  return true;
}

}  // namespace

int CLayoutEditor::CombineCoincidentLoops(bool testOnly) {
  std::vector<CGraphic*> graphics;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g->Vecs) graphics.push_back(g);
  std::vector<CGraphic*> copies;
  for (std::size_t j = 1; j < graphics.size(); ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (std::find(copies.begin(), copies.end(), graphics[i]) == copies.end() &&
          SameOutline(*graphics[i], *graphics[j])) {
        copies.push_back(graphics[j]);
        break;
      }
  if (testOnly || copies.empty()) return static_cast<int>(copies.size());
  CActionGroupScope scope("Combine Coincident Loops", __LINE__, "LayoutEditor");
  for (CGraphic* copy : copies) DeleteGraphic(copy, true, true);
  scope.Stop(__LINE__, "LayoutEditor");
  return static_cast<int>(copies.size());
}
