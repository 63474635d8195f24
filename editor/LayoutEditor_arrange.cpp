// CLayoutEditor: arranging graphics. The members of the selected group
// aligned with each other (AlignGroupHorz, AlignGroupVert) or with a
// reference rectangle (AlignToRect, the align dialog's AlignSelection), the
// selected object aligned with the page (AlignToLayout), members spaced
// evenly (SameSpacing), and the text alignment of a part (JustifyText).
// Every edge and centre is that of the graphic's rotated bounds, and every
// alignment is one undo step.
#include <algorithm>
#include <string>
#include <vector>

#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/TextJustifyAction.h"
#include "editor/actions/VGCoreChange.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/VGAction.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChangeAction.h"
#include "graphics/groups/NormalizeGrp.h"
#include "services/resources/ResourceStrings.h"
#include "text/TextEngine.h"

namespace {

constexpr unsigned kStrAlignVert = 40102;
constexpr unsigned kStrAlign = 40103;
constexpr unsigned kStrDistributeVertical = 40147;
constexpr unsigned kStrDistributeHorizontal = 40148;
// The update that refreshes a graphic's bounds.
constexpr DWORD kUpdateBounds = 1024;

constexpr int kCmdAlignLeft = 231;
constexpr int kCmdAlignCenter = 232;
constexpr int kCmdAlignRight = 233;
constexpr int kCmdFlushLeft = 239;
constexpr int kCmdCenterHorz = 240;
constexpr int kCmdFlushRight = 241;
constexpr int kCmdCenterVert = 242;
constexpr int kCmdFlushTop = 243;
constexpr int kCmdFlushBottom = 244;
constexpr int kCmdCenterOfLayout = 249;
constexpr int kCmdCenterStack = 22014;
constexpr int kCmdAlignTop = 23251;
constexpr int kCmdAlignBottom = 23252;
constexpr int kCmdAlignCenterVert = 23349;

float CenterX(const FRECT& r) { return (r.left + r.right) / 2; }
float CenterY(const FRECT& r) { return (r.top + r.bottom) / 2; }

// The graphics of the layout made from the graphic: those whose source id is
// its own id.
std::vector<CGraphic*> DependantsOf(const CPartEditor& editor, const CBaseGraphic* g) {
  std::vector<CGraphic*> out;
  const CGraphic* part = const_cast<CBaseGraphic*>(g)->GetAsGraphic();
  if (!part || !part->LinkID.IsSet()) return out;
  void* position = nullptr;
  while (CGraphic* d = editor.GetNextGraphic(position))
    if (d != part && d->SourceID == part->LinkID) out.push_back(d);
  return out;
}

// A graphic made from another graphic of the layout moves with its source,
// not on its own.
bool FollowsSource(const CPartEditor& editor, const CBaseGraphic* g) {
  const CGraphic* part = const_cast<CBaseGraphic*>(g)->GetAsGraphic();
  if (!part || !part->SourceID.IsSet()) return false;
  void* position = nullptr;
  while (CGraphic* s = editor.GetNextGraphic(position))
    if (s != part && s->LinkID == part->SourceID) return true;
  return false;
}

// Moves the graphics made from the graphic (outlines, contours, inlines)
// by the offset the graphic moved, each with its own placement action in
// the open undo group.
void MoveMadeFrom(CPartEditor& editor, CBaseGraphic* g, float dx, float dy) {
  std::vector<CBaseGraphic*> parts;
  g->ForEachPart([&parts](CBaseGraphic* p) { parts.push_back(p); });
  CGroup* group = g->GetAsGroup();
  for (CBaseGraphic* p : parts) {
    for (CGraphic* d : DependantsOf(editor, p)) {
      if (group && group->Contains(d)) continue;
      auto* action = new CVGAction("Align", d, false, false, __LINE__, __FILE__);
      d->Translate(dx, dy, 0);
      d->NotifyOwnerEditor(1);
      action->Commit();
    }
  }
}

// Moves the graphic by the offset that brings its rotated bounds where a
// command wants them (a group moves its members), and tells its editor;
// the graphics made from it move along.
void MoveBy(CPartEditor& editor, CBaseGraphic* g, float dx, float dy) {
  if (dx == 0 && dy == 0) return;
  g->Translate(dx, dy, 0);
  g->NotifyOwnerEditor(1);
  MoveMadeFrom(editor, g, dx, dy);
}

// The vertical move that puts the centre of the graphic's rotated bounds
// at y, with the graphics made from it.
void MoveCenterYTo(CPartEditor& editor, CBaseGraphic* g, float y) {
  const float dy = y - CenterY(g->GetRotatedBounds());
  if (dy == 0) return;
  g->SetCenterY(y);
  MoveMadeFrom(editor, g, 0, dy);
}

// The move of a member for an alignment command against the reference;
// false for a command that moves nothing.
bool MoveForCommand(CPartEditor& e, CBaseGraphic* g, int command, const FRECT& ref) {
  const FRECT b = g->GetRotatedBounds();
  switch (command) {
    case kCmdAlignLeft:
      MoveBy(e, g, ref.left - b.left, 0);
      return true;
    case kCmdAlignRight:
      MoveBy(e, g, ref.right - b.right, 0);
      return true;
    case kCmdAlignCenter:
    case kCmdCenterHorz:
      MoveBy(e, g, CenterX(ref) - CenterX(b), 0);
      return true;
    case kCmdAlignTop:
      MoveBy(e, g, 0, ref.top - b.top);
      return true;
    case kCmdAlignBottom:
      MoveBy(e, g, 0, ref.bottom - b.bottom);
      return true;
    case kCmdAlignCenterVert:
    case kCmdCenterVert:
      MoveCenterYTo(e, g, CenterY(ref));
      return true;
    case kCmdCenterStack:
    case kCmdCenterOfLayout:
      MoveBy(e, g, CenterX(ref) - CenterX(b), CenterY(ref) - CenterY(b));
      return true;
    default:
      return false;
  }
}

bool IsText(CBaseGraphic* g) {
  return g && ((g->Type & EO_TEXTLINE) != 0 || CBaseGraphic::TestParaText(g));
}

// The bounds spacing measures a member by: text lines by their text, the
// rest by their rotated bounds.
FRECT SpacingBounds(const CBaseGraphic* g, bool vertical) {
  if (vertical && (g->Type & (EO_TEXTLINE | EO_CHAR))) return g->GetTextRotatedBounds();
  return g->GetRotatedBounds();
}

}  // namespace

bool CompareRotatedTopDescending(const CBaseGraphic* a, const CBaseGraphic* b) {
  return a->GetRotatedBounds().top > b->GetRotatedBounds().top;
}

bool CompareRotatedLeftAscending(const CBaseGraphic* a, const CBaseGraphic* b) {
  return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
}

void CLayoutEditor::JustifyText(int alignment) {
  JustifyGraphicText(GetCurrentObject(), alignment, true);
}

void CLayoutEditor::JustifyGraphicText(CBaseGraphic* graphic, int alignment, bool redraw) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  if (!part) return;
  if (redraw) DrawSelectionHandles(part, this, 0, true);
  auto* action = new CTextJustifyAction(part);
  SetTextAlignmentKeepingPosition(part, alignment);
  action->Commit();
  if (redraw) {
    DrawSelectionHandles(part, this, 0, true);
    DrawSelInfo(*this, part, part, true, false, 0);
  }
}

void CLayoutEditor::AlignGroupHorz(int mode) {
  CGroup* group = CBaseGraphic::GetAsGroupSafe(GetCurrentObject());
  if (!group) return;
  DrawSelectionHandles(group, this, 0, true);
  group->Update(0, 0);
  group->UpdateEffects(0, 0);
  if (!(group->Type & EO_CHARGROUP)) {
    group->Update(kUpdateBounds, 0);
    group->AlignMembers(mode);
    group->Update(kUpdateBounds, 0);
    // The members' drawn outlines go where the members went, so that the
    // group's frame, measured from them, follows the members now.
    group->ForEachPart([](CBaseGraphic* member) {
      CGraphic* part = member->GetAsPart();
      if (part && part->Nodes) part->Nodes->SetTransformFromGraphic(*part, 0);
    });
    group->RecalcBounds(true, true, false, true, false);
    group->UpdateEffects(1, 0);
  }
  // The marks came off above: the group is selected again with its new
  // frame, without taking them off a second time.
  SelectGraphic(group, false, false, 0, 0, 0, false, true);
}

void CLayoutEditor::AlignGroupVert(int command) {
  CGroup* group = CBaseGraphic::GetAsGroupSafe(GetCurrentObject());
  if (!group) return;
  const std::string name = GetResString(kStrAlignVert);
  CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
  CGroupChangeAction::Record(name.c_str(), group);
  DrawSelectionHandles(group, this, 0, true);
  group->Update(kUpdateBounds, 0);
  // The reference is taken before anything moves, so members already
  // level stay where they are.
  const FRECT ref = group->GetRotatedBounds();
  group->UpdateGroup(false, false);
  group->RebuildChildren(true);
  for (CBaseGraphic* member : group->GetChildren()) {
    if (!(member->Type & (EO_PART | EO_GROUP)) || FollowsSource(*this, member)) continue;
    auto* action = new CVGAction("Align", member, false, false, __LINE__, __FILE__);
    MoveForCommand(*this, member, command, ref);
    action->Commit();
    if (CGroup* nested = member->GetAsGroup()) nested->UpdateGroup(false, true);
  }
  group->RecalcBounds(true, true, false, true, false);
  CGroupChangeAction::Record(name.c_str(), group);
  group->Update(kUpdateBounds, 0);
  group->UpdateEffects(1, 0);
  DrawSelInfo(*this, group, group, true, false, 0);
  scope.Stop(__LINE__, __FILE__);
  // The tool takes the group again with its new frame.
  SelectGraphic(group);
}

void CLayoutEditor::AlignToLayout(short command) {
  CBaseGraphic* object = GetCurrentObject();
  if (!object) return;
  object->Update(kUpdateBounds, 0);
  const char* name = "Align";
  switch (command) {
    case kCmdFlushLeft:
      name = "Align Flush Left";
      break;
    case kCmdCenterHorz:
      name = "Align Horz Center";
      break;
    case kCmdFlushRight:
      name = "Align Flush Right";
      break;
    case kCmdCenterVert:
      name = "Align Vert Center";
      break;
    case kCmdFlushTop:
      name = "Align Top";
      break;
    case kCmdFlushBottom:
      name = "Align Bottom";
      break;
    case kCmdCenterOfLayout:
      name = "Align to Center of Layout";
      break;
    default:
      break;
  }
  const FRECT page = GetPageRect();
  const FRECT b = object->GetRotatedBounds();
  CActionGroupScope scope(name, __LINE__, __FILE__);
  // A part's move is a change of its core; a group's moves its members,
  // whose placements the action keeps.
  CAction* action = nullptr;
  if (object->GetAsGroup())
    action = new CVGAction(name, object, false, true, __LINE__, __FILE__);
  else
    action = new CVGCoreChange(name, object, false, __LINE__, __FILE__);
  switch (command) {
    case kCmdFlushLeft:
      MoveBy(*this, object, page.left - b.left, 0);
      break;
    case kCmdFlushRight:
      MoveBy(*this, object, page.right - b.right, 0);
      break;
    case kCmdFlushTop:
      MoveBy(*this, object, 0, page.top - b.top);
      break;
    case kCmdFlushBottom:
      MoveBy(*this, object, 0, page.bottom - b.bottom);
      break;
    default:
      MoveForCommand(*this, object, command, page);
      break;
  }
  action->Commit();
  if (object->GetAsGroup()) NormalizeGrp(object, 0);
  scope.Stop(__LINE__, __FILE__);
  object->Update(kUpdateBounds, 0);
  object->UpdateEffects(1, 0);
  DrawSelInfo(*this, object, object, true, false, 0);
}

void CLayoutEditor::AlignMembersToRect(const std::vector<CBaseGraphic*>& members, int command,
                                       const FRECT& ref) {
  for (CBaseGraphic* member : members) {
    if (FollowsSource(*this, member)) continue;
    const FRECT b = member->GetRotatedBounds();
    CGraphic* part = member->GetAsPart();
    // A part's whole state is kept (its text alignment may change too); a
    // group's placements.
    CAction* action =
        part ? static_cast<CAction*>(new COVDeepAction("Align", part, false, 0, __LINE__, __FILE__))
             : new CVGAction("Align", member, false, false, __LINE__, __FILE__);
    if (part && IsText(part) && command >= kCmdAlignLeft && command <= kCmdAlignRight) {
      SetTextAlignmentKeepingPosition(part, command - kCmdAlignLeft);
    }
    if (command == kCmdCenterOfLayout) {
      // The rotated bounds centred on the reference, through the origin.
      const float dx = member->Org.x - b.left;
      const float dy = member->Org.y - b.bottom;
      const float x = CenterX(ref) - (b.right - b.left) / 2 + dx;
      const float y = CenterY(ref) - (b.top - b.bottom) / 2 + dy;
      MoveBy(*this, member, x - member->Org.x, y - member->Org.y);
    } else if (command != kCmdCenterStack) {
      MoveForCommand(*this, member, command, ref);
    }
    action->Commit();
  }
}

void CLayoutEditor::AlignToRect(int command, const FRECT& ref) {
  CGroup* group = CBaseGraphic::GetAsGroupSafe(GetCurrentObject());
  if (!group) return;
  const std::string name = GetResString(kStrAlign);
  CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
  CGroupChangeAction::Record(name.c_str(), group);
  group->UpdateGroup(false, false);
  group->Update(kUpdateBounds, 0);
  group->RebuildChildren(true);
  AlignMembersToRect(group->GetChildren(), command, ref);
  group->RecalcBounds(true, true, false, true, false);
  CGroupChangeAction::Record(name.c_str(), group);
  DrawSelInfo(*this, group, group, true, false, 0);
  scope.Stop(__LINE__, __FILE__);
  group->Update(kUpdateBounds, 0);
  group->UpdateEffects(1, 0);
  SelectGraphic(group);
}

void CLayoutEditor::AlignSelection(int command, const FRECT& ref) {
  CBaseGraphic* object = GetCurrentObject();
  if (!object) return;
  if (object->GetAsGroup()) {
    AlignToRect(command, ref);
    return;
  }
  // A single part is its own member.
  const std::string name = GetResString(kStrAlign);
  CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
  AlignMembersToRect({object}, command, ref);
  object->Update(kUpdateBounds, 0);
  DrawSelInfo(*this, object, object, true, false, 0);
  scope.Stop(__LINE__, __FILE__);
}

FRECT CLayoutEditor::GetPageRect() const {
  FRECT page;
  page.InitLBRT(0, 0, m_PageWidth, m_PageHeight);
  return page;
}

void CLayoutEditor::SameSpacing(CGroup* group, bool vertical) {
  if (!group) return;
  group->RecalcBounds(true, true, false, true, false);
  const FRECT r = group->GetRotatedBounds();
  const std::string name =
      GetResString(vertical ? kStrDistributeVertical : kStrDistributeHorizontal);
  CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
  group->RebuildChildren(true);
  std::vector<CBaseGraphic*> members;
  for (CBaseGraphic* m : group->GetChildren())
    if (!FollowsSource(*this, m)) members.push_back(m);
  float sum = 0;
  for (CBaseGraphic* m : members) {
    const FRECT b = SpacingBounds(m, vertical);
    sum += vertical ? b.top - b.bottom : b.right - b.left;
  }
  if (members.size() >= 2) {
    std::stable_sort(members.begin(), members.end(),
                     vertical ? CompareRotatedTopDescending : CompareRotatedLeftAscending);
    const float extent = vertical ? r.top - r.bottom : r.right - r.left;
    const float gap = (extent - sum) / static_cast<float>(members.size() - 1);
    for (std::size_t i = 1; i < members.size(); ++i) {
      CBaseGraphic* m = members[i];
      const FRECT previous = SpacingBounds(members[i - 1], vertical);
      m->Update(kUpdateBounds, 0);
      auto* action = new CVGAction(vertical ? "Same Spacing Vert" : "Same Spacing Horz", m, false,
                                   false, __LINE__, __FILE__);
      const FRECT b = SpacingBounds(m, vertical);
      if (vertical)
        MoveBy(*this, m, 0, (previous.bottom - gap) - b.top);
      else
        MoveBy(*this, m, (previous.right + gap) - b.left, 0);
      action->Commit();
      m->Update(kUpdateBounds, 0);
    }
  }
  group->RecalcBounds(true, true, false, true, false);
  scope.Stop(__LINE__, __FILE__);
}
