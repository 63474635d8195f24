// CLayoutEditor: the drawing order. The layout's graphic list is the order
// graphics are drawn in within their layer (the head at the back); these
// commands move a part or a group's graphics to the front or back, or one
// step, keeping a graphic beside the dependants linked to its neighbours.
// Every move is a CLayoutMoveOVAction inside the command's undo group.
#include <algorithm>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "platform/dialogs/MessageBox.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrVerticalShift = 40145;
constexpr unsigned kStrToTop = 40149;
constexpr unsigned kStrToBottom = 40150;
constexpr unsigned kStrAskTopLayer = 16036;
constexpr unsigned kStrAskBottomLayer = 16037;

// The neighbour of an item without moving the list's cursor, which a walk
// under way may be using.
CGraphic* Neighbour(LIST* list, const CBaseGraphic* graphic, bool next) {
  // An item that is not in this list has no neighbour here, so callers read null either as the end
  // of the list or as an item that is not in it.
  if (!list || !graphic || !list->Contains(const_cast<CBaseGraphic*>(graphic))) return nullptr;
  void* cursor = list->GetCurrent();
  void* item = const_cast<CBaseGraphic*>(graphic);
  void* found = next ? list->GetNext(item) : list->GetPrev(item);
  list->SetCurrent(cursor);
  return static_cast<CGraphic*>(found);
}

// A group or a null pointer has no link of its own and answers with a default LINKID.
LINKID OwnLinkOf(const CBaseGraphic* g) {
  const CGraphic* part = g ? const_cast<CBaseGraphic*>(g)->GetAsGraphic() : nullptr;
  return part ? part->LinkID : LINKID();
}

bool DependsOn(const CGraphic* g, const CGraphic* source) {
  // The source's link must be set before the two are compared; otherwise a graphic without a
  // source could match any graphic without a link.
  return g && source && source->LinkID.IsSet() && g->SourceID == source->LinkID;
}

// The layer a part goes to when it is to be the top (or bottom) object:
// the first (last) layer that is shown, can be current and is not kept on
// top; else the first (last) layer.
CLayer* EdgeLayer(CLayerList* layers, bool top) {
  if (!layers || layers->GetCount() == 0) return nullptr;
  const int n = layers->GetCount();
  // Index 0 is the topmost layer, so the search for the bottom runs backwards: with three layers
  // it tries 2, 1, 0.
  for (int k = 0; k < n; ++k) {
    CLayer* layer = layers->GetAt(top ? k : n - 1 - k);
    if (layer && layer->HasFlag(LF_VIEW) && layer->HasFlag(LF_CANBEACTIVE) &&
        !layer->HasFlag(LF_ALWAYSONTOP))
      return layer;
  }
  return layers->GetAt(top ? 0 : n - 1);
}

}  // namespace

CGraphic* CPartEditor::GetPrevGraphic(const CBaseGraphic* graphic) const {
  return Neighbour(graphics_, graphic, false);
}

CGraphic* CPartEditor::GetNextGraphic(const CBaseGraphic* graphic) const {
  return Neighbour(GetGraphicList(), graphic, true);
}

LINKID CLayoutEditor::GetSourceLinkId(const CBaseGraphic* graphic) {
  const CGraphic* part = graphic ? const_cast<CBaseGraphic*>(graphic)->GetAsGraphic() : nullptr;
  return part ? part->SourceID : LINKID();
}

// Passes over the graphic's own dependants that follow it directly. With the list P, p1, p2, Q,
// where p1 and p2 have P as their source, the answer for P is Q. It is null when only dependants
// follow.
CGraphic* CLayoutEditor::GetNextSkippingDependants(const CGraphic* graphic) const {
  CGraphic* next = GetNextGraphic(graphic);
  while (next && DependsOn(next, graphic)) next = GetNextGraphic(next);
  return next;
}

CGraphic* CLayoutEditor::GetPrevSkippingDependants(const CGraphic* graphic) const {
  CGraphic* previous = GetPrevGraphic(graphic);
  while (previous && DependsOn(previous, graphic)) previous = GetPrevGraphic(previous);
  return previous;
}

// Tells whether the graphic stands inside a run of linked graphics that belongs to others. It
// needs a neighbour on both sides, so at either end of the list the answer is false.
bool CLayoutEditor::IsLinkedToNeighbours(const CBaseGraphic* graphic) const {
  const CGraphic* p = GetPrevGraphic(graphic);
  const CGraphic* n = GetNextGraphic(graphic);
  if (!p || !n) return false;
  const LINKID sg = GetSourceLinkId(graphic), sp = GetSourceLinkId(p), sn = GetSourceLinkId(n);
  // Its source differs from the sources of both neighbours, as when it stands between two
  // dependants of another graphic.
  if (!(sg == sp) && !(sg == sn)) return true;
  // The previous graphic is the source of the next one. If p has link 5 and n has source 5, a
  // graphic with another source separates the two. The line below tests the same case with the
  // source behind.
  if (!(sg == sn) && OwnLinkOf(p) == sn) return true;
  if (!(sg == sp) && OwnLinkOf(n) == sp) return true;
  return false;
}

bool CLayoutEditor::MustKeepMoving(const CBaseGraphic* graphic) const {
  const CGraphic* p = GetPrevGraphic(graphic);
  const CGraphic* n = GetNextGraphic(graphic);
  if (!p || !n) return false;
  if (IsLinkedToNeighbours(graphic)) return true;
  // Two neighbours of one group would be split by a graphic left here. The null test keeps two
  // ungrouped neighbours from counting as a common group.
  return p->OwnerGroup && p->OwnerGroup == n->OwnerGroup;
}

// One member at the tail is enough; the others may stand further back.
bool CLayoutEditor::IsGroupAtTop(CGroup* group) const {
  bool found = false;
  if (group)
    group->ForEachPart([&](CBaseGraphic* p) {
      // Contains is asked first because GetNextGraphic also returns null for a part outside the
      // list, which would then pass for the last one.
      if (GetGraphicList() && GetGraphicList()->Contains(p) && !GetNextGraphic(p)) found = true;
    });
  return found;
}

bool CLayoutEditor::IsGroupAtBottom(CGroup* group) const {
  bool found = false;
  if (group)
    group->ForEachPart([&](CBaseGraphic* p) {
      if (GetGraphicList() && GetGraphicList()->Contains(p) && !GetPrevGraphic(p)) found = true;
    });
  return found;
}

// Collects the group's parts that are in the list, each once, and sorts them by their place in a
// snapshot of it, back to front. StepGraphicsInOrder relies on this order.
std::vector<CBaseGraphic*> CLayoutEditor::GraphicsInDrawingOrder(CGroup* group) const {
  std::vector<CBaseGraphic*> out;
  if (!group || !GetGraphicList()) return out;
  std::vector<void*> order;
  GetGraphicList()->ToPointerVector(order);
  group->ForEachPart([&](CBaseGraphic* p) {
    if (GetGraphicList()->Contains(p) && std::find(out.begin(), out.end(), p) == out.end())
      out.push_back(p);
  });
  auto index = [&order](const CBaseGraphic* g) {
    return std::find(order.begin(), order.end(), static_cast<const void*>(g)) - order.begin();
  };
  std::sort(out.begin(), out.end(),
            [&](const CBaseGraphic* a, const CBaseGraphic* b) { return index(a) < index(b); });
  return out;
}

// Moves each graphic one place, towards the tail for a direction of 1 or more, else towards the
// head. The vector must be in drawing order, because its first or last entry decides whether there
// is room; if not, nothing moves and the answer is false.
bool CLayoutEditor::StepGraphicsInOrder(const std::vector<CBaseGraphic*>& graphics, int direction,
                                        bool recordUndo) {
  if (graphics.empty() || !GetGraphicList()) return false;
  if (direction < 1) {
    if (!GetPrevGraphic(graphics.front())) return false;
    for (CBaseGraphic* g : graphics) {
      CGraphic* p = GetPrevGraphic(g);
      if (!p) continue;
      auto* action = recordUndo ? new CLayoutMoveOVAction(g, "Move Down") : nullptr;
      // MoveItemAfter puts its first argument behind the second, so going down it is the neighbour
      // that is moved to just after g.
      GetGraphicList()->MoveItemAfter(p, g);
      g->Update(0, 0);
      p->Update(0, 0);
      if (action) action->Commit();
    }
    return true;
  }
  if (!GetNextGraphic(graphics.back())) return false;
  // The frontmost goes first. With A B C D and the graphics B and C, C passes D, then B passes D,
  // giving A D B C. Starting with B would swap B and C and then swap them back.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    CBaseGraphic* g = *it;
    CGraphic* n = GetNextGraphic(g);
    if (!n) continue;
    auto* action = recordUndo ? new CLayoutMoveOVAction(g, "Move Up") : nullptr;
    GetGraphicList()->MoveItemAfter(g, n);
    g->Update(0, 0);
    n->Update(0, 0);
    if (action) action->Commit();
  }
  return true;
}

int CLayoutEditor::ShiftGroupInZOrder(CGroup* group, bool up) {
  const std::string name = GetResString(kStrVerticalShift);
  CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
  if (GetGraphicCount() > 1) StepGraphicsInOrder(GraphicsInDrawingOrder(group), up ? 1 : 0, true);
  scope.Stop(__LINE__, __FILE__);
  return 0;
}

// Counts through the layers from the bottom one up, and within each in list order. With a and c on
// the top layer, b on the bottom one and the list a, b, c, the positions are b 1, a 2, c 3. A
// graphic that is not found gets 0; total receives the full count.
int CLayoutEditor::DrawingPosition(const CBaseGraphic* graphic, int* total) const {
  int count = 0, position = 0;
  CLayerList* layers = CPartEditor::GetLayerList();
  const int n = layers ? layers->GetCount() : 0;
  for (int k = n - 1; k >= 0; --k) {
    const CLayer* layer = layers->GetAt(k);
    void* walk = nullptr;
    while (CGraphic* g = GetNextGraphic(walk)) {
      if (CBaseGraphic::GetLayerOf(g) != layer) continue;
      ++count;
      if (g == graphic) position = count;
    }
  }
  if (total) *total = count;
  return position;
}

void CLayoutEditor::MoveToEdge(bool top) {
  ResetEditTool(false);
  CBaseGraphic* current = GetCurrentObject();
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current)) {
    const std::string name = GetResString(top ? kStrToTop : kStrToBottom);
    CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
    auto* action = new CLayoutMoveOVAction(part, top ? "To Top" : "To Bottom");
    if (top)
      GetGraphicList()->MoveToTail(part);
    else
      GetGraphicList()->MoveToHead(part);
    action->Commit();
    int total = 0;
    const int position = DrawingPosition(part, &total);
    // The list move orders the part only within its layer. A part at the tail of the list but on a
    // lower layer still has graphics of higher layers over it, so the user is asked about changing
    // the layer. The move is already committed and stays if the answer is no.
    if (top ? position != total : position != 1) {
      if (AppMessageBox(GetResString(top ? kStrAskTopLayer : kStrAskBottomLayer), nullptr,
                        MB_YESNO | MB_ICONWARNING) == IDYES) {
        if (CLayer* layer = EdgeLayer(CPartEditor::GetLayerList(), top))
          part->SetLayer(layer, 1, 1);
        DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      }
    }
    scope.Stop(__LINE__, __FILE__);
    part->UpdateAllDynamicEffects(false);
    part->Update(0, 0);
  } else if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current)) {
    const std::string name = GetResString(top ? kStrToTop : kStrToBottom);
    CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
    // Each step moves the group's graphics by one place; the list's length
    // bounds the steps.
    for (int steps = GetGraphicCount(); steps > 0; --steps) {
      // The group moves as a formation and stops when its leading member reaches the edge, so
      // graphics standing between its members can remain there.
      if (top ? IsGroupAtTop(group) : IsGroupAtBottom(group)) break;
      ShiftGroupInZOrder(group, top);
    }
    scope.Stop(__LINE__, __FILE__);
    group->UpdateEffects(1, 0);
  } else {
    return;
  }
  ReorderEffectDependants();
  UpdateLayersPanel(true);
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
}

// Returns 1 when the command is dealt with, which includes having nothing selected or no neighbour
// to pass.
int CLayoutEditor::MoveOneStep(bool up) {
  CBaseGraphic* current = GetCurrentObject();
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current)) {
    CGraphic* n = up ? GetNextSkippingDependants(part) : GetPrevSkippingDependants(part);
    if (n) {
      // Down: the part's own effect graphics (bevel pieces, outline rings,
      // dynamic shadow) stand in their places beside it first, so that the
      // step passes a neighbour and not one of them.
      if (!up) part->RestackDependants();
      // One action spans the whole loop below, so passing several graphics is undone as a single
      // move.
      auto* action = new CLayoutMoveOVAction(part, up ? "Move Up" : "Move Down");
      // Goes on until the part no longer separates linked or grouped graphics. Moving P up in P,
      // X, x1, x2, Y, where x1 and x2 have X as their source and P and Y have none, it passes X,
      // x1 and x2 and stops before Y.
      do {
        if (up)
          GetGraphicList()->MoveItemAfter(part, n);
        else
          GetGraphicList()->MoveItemAfter(n, part);
        n->Update(0, 0);
        n = up ? GetNextGraphic(part) : GetPrevGraphic(part);
      } while (n && MustKeepMoving(part));
      action->Commit();
      part->UpdateAllDynamicEffects(false);
      part->Update(0, 0);
    }
  } else if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current)) {
    // A group already at the edge leaves the command to the rest of the
    // chain.
    if (up ? IsGroupAtTop(group) : IsGroupAtBottom(group)) return 0;
    ShiftGroupInZOrder(group, up);
    group->UpdateEffects(1, 0);
  }
  ReorderEffectDependants();
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  UpdateLayersPanel(true);
  return 1;
}
