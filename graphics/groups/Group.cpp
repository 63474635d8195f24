/*
 * Makes a set of graphics behave as one graphic. Owner links decide who belongs to a group;
 * PartRefs (the graphics) and EORefs (the items that name its ID as owner) are lists derived from
 * them, refilled by walking the editor. A move, scale or slant set on the group stays there until
 * NormalizeMembers or NormalizeGroup bakes it into the members and resets it, after which the
 * frame is taken from their bounds. The virtual operations go to the members through EachMember
 * and combine the answers, so they see the lists as last rebuilt unless they rebuild first.
 */
#include "graphics/groups/Group.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>

#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/GroupCoreChange.h"
#include "graphics/groups/MeasuredGroupFrame.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/host/EditorLink.h"

namespace {


// A plain minimum and maximum of the edges.
void IncludeRect(FRECT& target, const FRECT& r) {
  // Starting from an inverted rectangle, the first box included replaces all four edges. The y
  // axis points up: bottom is the minimum, top the maximum.
  target.left = std::min(target.left, r.left);
  target.bottom = std::min(target.bottom, r.bottom);
  target.right = std::max(target.right, r.right);
  target.top = std::max(target.top, r.top);
}

bool IsZero(const FRECT& r) { return !FRECT::IsSet(r.left, r.top, r.right, r.bottom); }

// The position goes into Org and the box itself starts at 0. A rectangle from (2, 3) to (7, 5)
// gives Org (2, 3), Actual (0, 0) to (5, 2) and Size 5 by 2.
void SetFrame(CBaseGraphic& g, const FRECT& r) {
  g.Actual.InitLBRT(0, 0, r.Width(), r.Height());
  g.Org = FPOINT(r.left, r.bottom);
  g.Size = {r.Width(), r.Height()};
}

// The frame a normalisation leaves: the members' ink box, the transform
// reset. A group of single characters keeps its origin off the ink corner
// by the offset it had (the characters' boxes' corner), scaled with them,
// so that its origin and its members stay where they were.
void SetNormalizedFrame(CGroup& g, const FRECT& ink) {
  if (!(g.Type & EO_CHARGROUP)) {
    SetFrame(g, ink);
    return;
  }
  // Must run before the transform is reset, as it reads the scales. With Actual.left 1, scale 2
  // and xScale 1.5, dx is 3; ink starting at 10 then puts Org.x at 7, and Org.x plus Actual.left
  // is 10 again. The vertical offset takes no xScale, which stretches the width only.
  const float dx = g.Actual.left * g.scale * g.xScale;
  const float dy = g.Actual.bottom * g.scale;
  g.Org = FPOINT(ink.left - dx, ink.bottom - dy);
  g.Actual.InitLBRT(dx, dy, dx + ink.Width(), dy + ink.Height());
  g.Size = {ink.Width(), ink.Height()};
}

GroupMemberRecord RecordOf(CBaseGraphic* g) {
  GroupMemberRecord r;
  r.Graphic = g;
  r.Corners[0] = g->GetBottomLeft();
  r.Corners[1] = g->GetTopLeft();
  r.Corners[2] = g->GetTopRight();
  r.Corners[3] = g->GetBottomRight();
  return r;
}

LIST* NewRefList(const char* name) {
  return CreateList(sizeof(CBaseGraphic*), name, __FILE__, __LINE__);
}

// The list's items are pointers, so it is handed the address of one; readers cast an item back to
// CBaseGraphic** for that reason. A missing list drops the entry silently.
void AppendRef(LIST* list, CBaseGraphic* graphic) {
  if (list) list->AddTail(&graphic);
}

}  // namespace

// Walks with PeekNext, which takes its place from the item passed in and not from the list's own
// cursor, so walks can be nested. The functor must not remove the current item, because the next
// step starts from it; loops that change the list go over GetMembers' copy instead.
template <class F>
void CGroup::EachMember(F&& f) const {
  if (!PartRefs) return;
  for (void* item = PartRefs->PeekNext(nullptr); item; item = PartRefs->PeekNext(item))
    f(*static_cast<CBaseGraphic**>(item));
}

// With no member to ask, "any" gives false and "all" gives true; the same holds with ledOnly when
// no member is an LED graphic. The predicate runs for every member that passes the filter, even
// once the answer is settled.
template <class F>
bool CGroup::AnyOrAllMembers(bool bAny, bool ledOnly, F&& holds) const {
  bool any = false, all = true;
  EachMember([&](CBaseGraphic* m) {
    if (ledOnly && !m->IsLED()) return;
    const bool h = holds(m);
    any = any || h;
    all = all && h;
  });
  return bAny ? any : all;
}

CGroup::CGroup()
    : PartRefs(nullptr),
      EORefs(nullptr),
      pEditor(nullptr),
      Flags(0),
      ID(0),
      bExpanded(1),
      nTotalVectors(0) {
  RasterOffset = {0, 0};
}

// Copies the list pointers and not the lists, so the new group looks at the source's lists until
// MakeOwnLists gives it its own. The ownership flag is not taken over, as two owners would free
// the same lists.
CGroup::CGroup(const CGroup& other) : CBaseGraphic(other) {
  InitPart = other.InitPart;
  TrueBounds = other.TrueBounds;
  PartRefs = other.PartRefs;
  EORefs = other.EORefs;
  pEditor = other.pEditor;
  Flags = other.Flags;
  ID = other.ID;
  bExpanded = other.bExpanded;
  CachedRWBounds = other.CachedRWBounds;
  MemberRecords = other.MemberRecords;
  nTotalVectors = other.nTotalVectors;
}

CGroup& CGroup::operator=(const CGroup& other) {
  if (this == &other) return *this;
  CBaseGraphic::operator=(other);
  InitPart = other.InitPart;
  TrueBounds = other.TrueBounds;
  // A group that owns its lists keeps them: taking over another object's
  // lists would free them twice or leak its own.
  if (!ownsLists_) {
    PartRefs = other.PartRefs;
    EORefs = other.EORefs;
  }
  pEditor = other.pEditor;
  Flags = other.Flags;
  ID = other.ID;
  bExpanded = other.bExpanded;
  CachedRWBounds = other.CachedRWBounds;
  MemberRecords = other.MemberRecords;
  nTotalVectors = other.nTotalVectors;
  return *this;
}

CGroup::~CGroup() { FreeOwnLists(); }

// Puts a saved state back while the group goes on using its present lists, whether it owns them or
// not. The state's list pointers may belong to another object, so both are saved before the
// assignment and written back after it.
void CGroup::RestoreState(const CGroup& state) {
  if (this == &state) return;
  LIST* partRefs = PartRefs;
  LIST* eoRefs = EORefs;
  *this = state;
  PartRefs = partRefs;
  EORefs = eoRefs;
}

// Overwrites both pointers without freeing what they pointed to: after ConstructInto's copy that
// is the source's pair of lists, which must stay with the source.
void CGroup::MakeOwnLists() {
  PartRefs = NewRefList("LPPARTREF");
  EORefs = NewRefList("LPEOREF");
  ownsLists_ = true;
}

void CGroup::FreeOwnLists() {
  // Borrowed lists are left to their owner. The flag is cleared at the end, so a second call does
  // nothing.
  if (!ownsLists_) return;
  PartRefs = LIST::Destroy(PartRefs);
  EORefs = LIST::Destroy(EORefs);
  ownsLists_ = false;
}

// Refills one shared group at each call and returns it, so the result must be copied before the
// next call. A given graphic lends its base part, placement and style included; without one the
// group gets an origin of 1e7 and a size of -1 as a frame not yet set.
CGroup* MakeGroupTemplate(const CBaseGraphic* graphic) {
  static CGroup* templateGroup = [] {
    static CGroup group;
    return &group;
  }();
  CGroup& t = *templateGroup;
  if (graphic) {
    t.CBaseGraphic::operator=(*graphic);
  } else {
    CBaseGraphic base;
    base.InitBase("Group", EO_GROUP, nullptr);
    t.CBaseGraphic::operator=(base);
    t.Org = FPOINT(1e7f, 1e7f);
    t.Size = {-1, -1};
  }
  // Inverted on purpose: left and bottom lie at 1e7, right and top at 0.
  t.InitPart.InitLBRT(1e7f, 1e7f, 0, 0);
  t.TrueBounds = FRECT();
  t.Flags = 0;
  t.CachedRWBounds = FRECT();
  CEditorLink* editor = CEditorLink::GetCurrent();
  // An ID of 0 means none in the member searches, so a group made without an editor gets 1.
  t.ID = editor ? editor->GetNextGroupID() : 1;
  t.RasterOffset = {0, 0};
  t.pEditor = editor;
  t.bExpanded = 1;
  t.MemberRecords.clear();
  t.nTotalVectors = 0;
  return templateGroup;
}

CGroup* CGroup::CopyConstructFrom(void* storage, const CBaseGraphic* graphic) {
  return ConstructInto(storage, *MakeGroupTemplate(graphic));
}

// Builds in the given storage, which must be large enough and aligned for a CGroup, or on the heap
// when storage is null.
CGroup* CGroup::ConstructInto(void* storage, const CGroup& source) {
  CGroup* group = storage ? new (storage) CGroup(source) : new CGroup(source);
  // Each new group gets two fresh empty lists of its own.
  group->MakeOwnLists();
  return group;
}

CEditorLink* CGroup::Editor() const { return pEditor ? pEditor : CEditorLink::GetCurrent(); }

int CGroup::GetMemberCount() const { return PartRefs ? PartRefs->GetCount() : 0; }

CBaseGraphic* CGroup::GetFirstMember() const {
  void* item = PartRefs ? PartRefs->PeekNext(nullptr) : nullptr;
  return item ? *static_cast<CBaseGraphic**>(item) : nullptr;
}

int CGroup::RewindMembers() { return PartRefs ? PartRefs->Rewind() : 0; }

// Moves the list's own cursor, which RewindMembers sets back. All callers share that cursor, so
// two loops over one group must not both use it; NextMember keeps the place with the caller.
CBaseGraphic* CGroup::GetNextMemberOrFirst() {
  void* item = PartRefs ? PartRefs->Next() : nullptr;
  return item ? *static_cast<CBaseGraphic**>(item) : nullptr;
}

// Start with a null position. At the end position is null again, so one more call would begin at
// the first member.
CBaseGraphic* CGroup::NextMember(void*& position) {
  if (!PartRefs) return position = nullptr, nullptr;
  position = PartRefs->PeekNext(position);
  return position ? *static_cast<CBaseGraphic**>(position) : nullptr;
}

CBaseGraphic* CGroup::NextChild(void*& position) const {
  if (!EORefs) return position = nullptr, nullptr;
  position = EORefs->PeekNext(position);
  return position ? *static_cast<CBaseGraphic**>(position) : nullptr;
}

int CGroup::GetChildCount() const { return EORefs ? EORefs->GetCount() : 0; }

int CGroup::RebuildAndCountChildren() {
  Rebuild(true);
  return GetChildCount();
}

int CGroup::RebuildAndCount() {
  Rebuild(true);
  return GetMemberCount();
}

// An empty rectangle stands for "no cache", which is why other methods drop the cache by assigning
// FRECT(). Bounds 10 wide and 0 high therefore count as not cached and are computed at each
// request.
bool CGroup::HasCachedRWBounds() const {
  return CachedRWBounds.Width() != 0 && CachedRWBounds.Height() != 0;
}

std::vector<CBaseGraphic*> CGroup::GetMembers() const {
  std::vector<CBaseGraphic*> out;
  EachMember([&out](CBaseGraphic* m) { out.push_back(m); });
  return out;
}

std::vector<CBaseGraphic*> CGroup::GetChildren() const {
  std::vector<CBaseGraphic*> out;
  void* position = nullptr;
  while (CBaseGraphic* child = NextChild(position)) out.push_back(child);
  return out;
}

// True only when this group and every group above it are expanded; the functor's false ends the
// walk at the first collapsed one.
bool CGroup::IsExpandedToTop() const {
  if (!bExpanded) return false;
  bool expanded = true;
  WalkOwnerChain(this, [&expanded](CBaseGraphic* owner) {
    CGroup* group = owner->GetAsGroup();
    if (group && !group->bExpanded) expanded = false;
    return expanded;
  });
  return expanded;
}

CLayer* CGroup::GetFirstMemberLayer() {
  RewindMembers();
  CBaseGraphic* first = GetFirstMember();
  return first ? first->GetLayer() : nullptr;
}

// Goes by the owner chain, so it also finds groups, which Contains does not look for among the
// listed graphics.
bool CGroup::ContainsNested(const CBaseGraphic* graphic) const { return IsOwnedBy(graphic, this); }

// Appends the editor's groups that lie below this one, skipping those already in the vector. The
// count returned includes entries that were there before the call.
int CGroup::CollectNestedGroups(std::vector<CGroup*>& out) const {
  CEditorLink* editor = Editor();
  if (!editor) return static_cast<int>(out.size());
  void* position = nullptr;
  while (CGroup* group = editor->GetNextGroup(position))
    if (group != this && ContainsNested(group) &&
        std::find(out.begin(), out.end(), group) == out.end())
      out.push_back(group);
  return static_cast<int>(out.size());
}

// Adds the nested groups to the set and, with reset, empties their TrueBounds so that
// NormalizeGroup can gather new ones. The result is the size of the whole set.
int CGroup::ResetNestedTrueBounds(std::set<CGroup*>& out, bool reset) const {
  std::vector<CGroup*> nested;
  CollectNestedGroups(nested);
  for (CGroup* group : nested) {
    if (reset) group->TrueBounds = FRECT();
    out.insert(group);
  }
  return static_cast<int>(out.size());
}

// Gives the first clipping member in list order, or with directOnly the first one this group owns
// itself. A temporary selection never has one, and out is written only on success.
bool CGroup::FindClipMember(CBaseGraphic** out, bool directOnly) {
  if (Type2 & EO2_SELECTION) return false;
  CBaseGraphic* found = nullptr;
  EachMember([&](CBaseGraphic* m) {
    if (!found && m->HasActiveClipPath() && (!directOnly || m->OwnerGroup == this)) found = m;
  });
  if (found && out) *out = found;
  return found != nullptr;
}

// Appends without a test for duplicates. With grow false, InitPart and Org stay as they are, but
// Actual is widened all the same, which is why RebuildMemberList saves it and puts it back.
void CGroup::AddGraphic(CBaseGraphic* graphic, bool undo, bool grow, bool setOwner) {
  if (!graphic) return;
  if (!PartRefs) MakeOwnLists();
  AppendRef(PartRefs, graphic);
  const FRECT b = graphic->GetRotatedBounds();
  if (grow) InitPart.Union(b);
  if (setOwner) SetOwner(graphic, this, undo, false);
  Actual.Union(b);
  Size = {InitPart.Width(), InitPart.Height()};
  if (grow) Org = FPOINT(InitPart.left, InitPart.bottom);
  CachedRWBounds = FRECT();
}

void CGroup::ClearMemberLists() {
  if (!PartRefs || !EORefs) MakeOwnLists();
  PartRefs->RemoveAll();
  EORefs->RemoveAll();
  // The clip flag, the records and the vector total are built up member by member in
  // TakeRebuiltMember, so they must start from nothing together with the lists.
  Flags &= ~GROUPF_CLIP_MEMBER;
  MemberRecords.clear();
  nTotalVectors = 0;
}

void CGroup::TakeRebuiltMember(CGraphic* graphic, bool normalise) {
  nTotalVectors += graphic->GetVectorCount();
  AddGraphic(graphic, false, normalise, true);
  MemberRecords.push_back(RecordOf(graphic));
  // Asked after AddGraphic has set the owner. A clipping graphic owned by a nested group does not
  // set this group's flag.
  if (graphic->HasActiveClipPath() && graphic->OwnerGroup == this) Flags |= GROUPF_CLIP_MEMBER;
  // Taken after the owner is set: a graphic found only through its owner
  // links gets this group's id there.
  if (ID != 0 && graphic->dwOwnerID == ID) AppendRef(EORefs, graphic);
}

// Lists the editor's graphics whose top owner is this group or whose owner id is its ID. PartRefs
// can thus hold graphics from nested groups, while EORefs takes only graphics and groups that
// carry this very ID. The old lists play no part, and without an editor both stay empty. An ID of
// 0 is never compared, or graphics without an owner would match it.
void CGroup::RebuildMemberList(bool normalise) {
  ClearMemberLists();
  CEditorLink* editor = Editor();
  if (!editor) return;
  // Without normalising, the list is all that changes: the frame is kept.
  const FRECT frame = Actual;
  void* position = nullptr;
  while (CGraphic* graphic = editor->GetNextGraphic(position))
    if (FindTopOwner(graphic) == this || (ID != 0 && graphic->dwOwnerID == ID))
      TakeRebuiltMember(graphic, normalise);
  position = nullptr;
  while (CGroup* group = editor->GetNextGroup(position))
    if (group != this && ID != 0 && group->dwOwnerID == ID) AppendRef(EORefs, group);
  // Taking the members grew the frame from its corner, which is the
  // origin now: the members are normalised about that corner, with no
  // characters' offset left from the frame before.
  if (normalise) {
    Actual.InitLBRT(0, 0, InitPart.Width(), InitPart.Height());
    NormalizeMembers();
  } else {
    Actual = frame;
  }
}

void CGroup::RebuildMemberLists(const CEditorLink& editor, const std::vector<CGroup*>& groups) {
  // Rebuilding the groups one after another would walk the graphics once
  // per group. Taking a graphic into a group can change its own owner link
  // (its owner id, or the group it points at) and nothing else's, so the
  // groups that would take it are found graphic by graphic: from the
  // groups not yet passed, in the order given, the first whose id is the
  // graphic's owner id or that is its top owner, asked again after each
  // group has taken it.
  std::vector<CGroup*> walked;
  // Both maps lead to positions in walked. A group given twice has two positions, and several may
  // share an ID, so each key keeps a vector.
  std::unordered_map<const CBaseGraphic*, std::vector<std::size_t>> byGroup;
  std::unordered_map<DWORD, std::vector<std::size_t>> byId;
  for (CGroup* group : groups) {
    if (!group) continue;
    group->ClearMemberLists();
    CEditorLink* own = group->Editor();
    if (own == &editor) {
      byGroup[group].push_back(walked.size());
      if (group->ID != 0) byId[group->ID].push_back(walked.size());
      walked.push_back(group);
    } else if (own) {
      // Another editor's graphics cannot be this editor's members.
      group->RebuildMemberList(false);
    }
  }
  if (walked.empty()) return;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // The positions were pushed in rising order, so a binary search finds the first one at or after
  // from.
  const auto firstFrom = [](const std::vector<std::size_t>& at, std::size_t from) {
    const auto it = std::lower_bound(at.begin(), at.end(), from);
    return it == at.end() ? kNone : *it;
  };
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    // For walked groups A, B, C and a graphic with B's ID and top owner C, the first round takes
    // min(2, 1) = 1, so B gets it and from becomes 2. If its links stay the same, C gets it next,
    // from becomes 3 and the loop ends. As from grows each round, no position takes a graphic
    // twice.
    for (std::size_t from = 0;;) {
      std::size_t next = kNone;
      if (CBaseGraphic* top = FindTopOwner(graphic)) {
        const auto it = byGroup.find(top);
        if (it != byGroup.end()) next = firstFrom(it->second, from);
      }
      if (graphic->dwOwnerID != 0) {
        const auto it = byId.find(graphic->dwOwnerID);
        if (it != byId.end()) next = std::min(next, firstFrom(it->second, from));
      }
      if (next == kNone) break;
      walked[next]->TakeRebuiltMember(graphic, false);
      from = next + 1;
    }
  }
  position = nullptr;
  // Groups come after all graphics, which gives EORefs the same order as RebuildMemberList. A
  // group is never listed as its own child.
  while (CGroup* child = editor.GetNextGroup(position)) {
    if (child->dwOwnerID == 0) continue;
    const auto it = byId.find(child->dwOwnerID);
    if (it == byId.end()) continue;
    for (const std::size_t at : it->second)
      if (walked[at] != child) AppendRef(walked[at]->EORefs, child);
  }
}

int CGroup::Rebuild(bool normalise) {
  RebuildMemberList(normalise);
  // The flags follow the members just listed before the frame is set: a
  // group that only now gained its members (a new group, Select All) would
  // otherwise keep the frame of a group of characters, its origin at the
  // text boxes' corner, and its next update would move the members by the
  // difference to their ink box.
  UpdateTextGroupFlags();
  // The second argument must stay false: with rebuild set, RecalcBounds would call Rebuild again
  // without end.
  if (normalise) RecalcBounds(true, false, false, true, false);
  RewindMembers();
  return GetMemberCount();
}

// Brings the frame and the text flags up to date from the members already listed, without walking
// the editor, so items that joined or left since the last rebuild go unnoticed.
int CGroup::RebuildKeepMembers(bool normalise) {
  if (normalise) {
    // Sets InitPart, which ApplyGroupTransform uses as the reference for each member, so it has to
    // come before NormalizeMembers.
    UnionMemberBounds();
    NormalizeMembers();
    RecalcBounds(true, false, false, true, false);
  }
  UpdateTextGroupFlags();
  RewindMembers();
  return GetMemberCount();
}

int CGroup::RebuildChildren(bool normalise) {
  Rebuild(normalise);
  if (EORefs) EORefs->Rewind();
  return GetChildCount();
}

// Each flag is set when all members are of the kind and cleared otherwise. A group with no members
// gets both, since 0 equals 0, so the flags have to be worked out again as soon as it gains some.
DWORD CGroup::UpdateTextGroupFlags() {
  int members = 0, chars = 0, texts = 0;
  EachMember([&](CBaseGraphic* m) {
    ++members;
    if (m->Type & EO_CHAR) ++chars;
    if ((m->Type & EO_TEXTLINE) || m->IsParaText(0)) ++texts;
  });
  if (chars == members)
    Type |= EO_CHARGROUP;
  else
    Type &= ~EO_CHARGROUP;
  if (texts == members)
    Type |= EO_TEXTGROUP;
  else
    Type &= ~EO_TEXTGROUP;
  return Type;
}

// Replaces InitPart and leaves the frame (Org, Size, Actual) alone.
FRECT CGroup::UnionMemberBounds() {
  FRECT u;
  EachMember([&u](CBaseGraphic* m) { u.Union(m->GetDistortedRWBounds()); });
  InitPart = u;
  return u;
}

// Carries the group's placement over to one member. With InitPart's corner at (10, 20), Org (100,
// 200), scale 2, xScale 1.5 and no rotation, a member at (14, 23) is (4, 3) from the corner, goes
// to (108, 206) and, stretched about Org.x, ends at (112, 206). It adds to the member's own angles
// and scales, so the group's transform must be reset once all members have had it.
void CGroup::ApplyGroupTransform(CBaseGraphic* member) const {
  if (!member) return;
  const FRECT& r = InitPart;
  // The horizontal reference follows the alignment: the right edge, the middle, or else the left
  // edge of InitPart.
  float reference = r.left;
  if (Type & EO_RIGHT)
    reference = r.right;
  else if (Type & EO_CENTERED)
    reference = (r.left + r.right) / 2;
  // The origin of a group of single characters lies off its ink corner by
  // the frame's offset; the members are placed about that point.
  float bottom = r.bottom;
  if (Type & EO_CHARGROUP) {
    if (!(Type & (EO_RIGHT | EO_CENTERED))) reference -= Actual.left;
    bottom -= Actual.bottom;
  }
  FPOINT p(member->Org.x - reference, member->Org.y - bottom);
  p.x = p.x * scale + Org.x;
  p.y = p.y * scale + Org.y;
  p.x = Org.x + (p.x - Org.x) * xScale;
  member->Org = RotatePoint(p);
  // A fixed-size member moves and turns with the group but keeps its own scale.
  if (!HasPF3Flags(member, PF3_FIXEDSIZE)) {
    member->scale *= scale;
    member->xScale *= xScale;
  }
  member->Rotation += Rotation;
  member->Italic += Italic;
  member->Shear += Shear;
  // A group ObjType of 0 leaves the member's own in place.
  if (ObjType != 0) member->ObjType = ObjType;
}

// Bakes the transform into every member and takes the new frame from their rotated boxes. InitPart
// must be current on entry.
void CGroup::NormalizeMembers() {
  RewindMembers();
  FRECT u;
  EachMember([&](CBaseGraphic* m) {
    ApplyGroupTransform(m);
    u.Union(m->GetRotatedBounds());
  });
  Size = {u.Width(), u.Height()};
  Org = FPOINT(u.left, u.bottom);
  // Resets only after the last member was placed, as each of them reads the group's scale, angles
  // and origin. Without it the next normalisation would apply the transform again.
  CBaseGraphic::ResetTransform();
  InitPart = u;
  Actual.InitLBRT(0, 0, u.Width(), u.Height());
}

// Takes the frame from the members' bounds. The result tells whether a rebuild found members, so
// without rebuild it is always false, even when the frame changed.
bool CGroup::RecalcBounds(bool reset, bool rebuild, bool keepMembers, bool charFrame,
                          bool dependants) {
  int count = 0;
  if (rebuild) count = keepMembers ? RebuildKeepMembers(true) : Rebuild(true);
  // Read before anything is reset: this is the base that a group of single characters measures its
  // frame from when the members' boxes are not taken below.
  FRECT w = GetBaseBounds();
  FRECT u;
  MemberRecords.clear();
  if (RewindMembers()) {
    // A group of single characters has its origin at the corner of the
    // characters' boxes, taken from the members each time, so that a
    // second frame in a row does not slide it to the ink corner.
    if (reset && charFrame && (Type & EO_CHARGROUP)) {
      FRECT boxes;
      EachMember([&boxes](CBaseGraphic* m) { boxes.Union(m->GetRotatedBounds()); });
      if (!IsZero(boxes)) w = boxes;
    }
    std::vector<GroupMemberRecord> records;
    if (dependants) {
      // The frame covers what the group's dynamic effects generate; the
      // set is the same whichever member asks, so it is taken once.
      CGraphics deps;
      // In this branch no member records are made, so MemberRecords ends up empty.
      GetAllDynDeps(deps, 0, 0, 0);
      for (int i = 0; i < deps.GetSize(); ++i) {
        FRECT r;
        u.Union(deps.GetAt(i)->CalcTrueBounds(r, 1, 1, 0, 0));
      }
    } else {
      EachMember([&](CBaseGraphic* m) {
        const FRECT r = m->GetDistortedRWBounds();
        // A member with a zero box keeps its record, but the box does not count towards the frame.
        records.emplace_back(m, r);
        if (!IsZero(r)) u.Union(r);
      });
    }
    SetGroupFrameFromMembers(*this, u, w, reset, charFrame, std::move(records));
    return count > 0;
  }
  // Without members the whole frame goes to zero, so no stale box of former members remains.
  Actual = FRECT();
  InitPart = FRECT();
  Size = {0, 0};
  CachedRWBounds = FRECT();
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->UpdateClipGroupFlag();
  return count > 0;
}

// Shared last step of a frame update: u is the members' box and base the corner a character group
// hangs from. With base at (10, 5) and u from (11, 6) to (20, 9), such a group gets Actual from
// (1, 1) to (10, 4), while another group gets Org (11, 6) and a box starting at 0.
void SetGroupFrameFromMembers(CGroup& group, const FRECT& u, const FRECT& base, bool reset,
                              bool charFrame, std::vector<GroupMemberRecord> records) {
  group.MemberRecords = std::move(records);
  group.InitPart = u;
  if (reset) group.ResetTransform();
  // Org is a left bottom corner from here on; with an alignment flag left set, ApplyGroupTransform
  // would measure from the right edge or the middle.
  group.Type &= ~(EO_CENTERED | EO_RIGHT);
  if (charFrame && (group.Type & EO_CHARGROUP)) {
    if (reset) group.Org = FPOINT(base.left, base.bottom);
    group.Actual.left = u.left - base.left;
    group.Actual.top = u.top - base.bottom;
    group.Actual.right = u.right - base.left;
    group.Actual.bottom = u.bottom - base.bottom;
  } else {
    SetFrame(group, u);
  }
  group.CachedRWBounds = FRECT();
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->UpdateClipGroupFlag();
}

// Bakes the transform into the members and gives this group and each nested one a new frame.
// TrueBounds serves as the collecting box: emptied first, widened by each member's box, then
// copied to InitPart. Bit 0x10000000 of flags records undo steps, and counter, when given, grows
// by one for each member moved.
void CGroup::NormalizeGroup(DWORD flags, int* counter) {
  CFunctionTimer timer("CGroup::NormalizeGroup", nullptr);
  const bool undo = (flags & 0x10000000) != 0;
  TrueBounds = FRECT();
  // The groups touched, in a fixed order (this one first), each once.
  std::vector<CGroup*> touched{this};
  std::set<CGroup*> nested;
  ResetNestedTrueBounds(nested, true);
  for (CGroup* g : nested)
    if (g != this) touched.push_back(g);
  RewindMembers();
  // Goes over a copy of the member list. Members without an owner group are neither moved nor
  // measured.
  for (CBaseGraphic* m : GetMembers()) {
    if (!m->OwnerGroup) continue;
    CGraphic* part = m->GetAsPart();
    // Made before the member changes and committed after, so that the action can hold both states.
    COVDeepAction* action =
        undo && part ? new COVDeepAction("DistortPart", part, false, 0, __LINE__, __FILE__)
                     : nullptr;
    ApplyGroupTransform(m);
    if (action) action->Commit();
    // Measured after the transform, so the groups collect the members' new places.
    const FRECT b = m->GetDistortedRWBounds();
    if (counter) ++*counter;
    // Returning true carries the walk on to the top, so a member in a nested group widens that
    // group's box as well as this one's.
    WalkOwnerChain(m, [&b](CBaseGraphic* owner) {
      if (CGroup* g = owner->GetAsGroup()) g->TrueBounds.Union(b);
      return true;
    });
  }
  for (CGroup* g : touched) {
    CGroupCoreChange* action = undo ? new CGroupCoreChange(g) : nullptr;
    g->InitPart = g->TrueBounds;
    // Comes before ResetTransform because a character group's offset is still scaled by the old
    // transform here.
    SetNormalizedFrame(*g, g->InitPart);
    g->ResetTransform();
    g->Type &= ~(EO_CENTERED | EO_RIGHT);
    if (action) action->Commit();
  }
}

bool CGroup::AddMemberAndRebuild(CBaseGraphic* graphic) {
  if (graphic) SetOwner(graphic, nullptr, true, false);
  RebuildMemberList(true);
  return false;
}

// Replaces the vector's contents. With rebuild set it also normalises, so the members and the
// frame may change.
void CGroup::CollectChildren(std::vector<CBaseGraphic*>& out, bool rebuild) {
  if (rebuild) RebuildChildren(true);
  out = GetChildren();
}

void CGroup::RelinkChildren() {
  for (CBaseGraphic* child : GetChildren()) SetOwnerLink(child, this);
}

void CGroup::DestroySelection() {
  TraceMsg("CGroup::DestroySelection");
  DestroyGroup(true, true);
}

void CGroup::FlagRegenMembers(int a, int b, const CBaseGraphic* excluded, int c) {
  RewindMembers();
  EachMember([&](CBaseGraphic* m) {
    if (m != excluded) m->FlagRegen(a, b, 0, c);
  });
}

// Counts names of exactly one character: "A" and "7" count, "AB" and an empty name do not.
int CGroup::CountLetterMembers(int* memberCount) {
  int letters = 0, members = 0;
  EachMember([&](CBaseGraphic* m) {
    ++members;
    if (m->Name[0] && !m->Name[1]) ++letters;
  });
  if (memberCount) *memberCount = members;
  return letters;
}

// ---- virtual operations ----

FRECT CGroup::GetDistortedRWBounds() {
  // A group without members returns the inverted rectangle unchanged, which callers must not take
  // for a real box.
  FRECT b = FRECT::Inverted();
  EachMember([&b](CBaseGraphic* m) { IncludeRect(b, m->GetDistortedRWBounds()); });
  return b;
}

void CGroup::SetForceXORDraw() {
  EachMember([](CBaseGraphic* m) { m->SetForceXORDraw(); });
}

void CGroup::ClearForceXORDraw() {
  RebuildKeepMembers(true);
  EachMember([](CBaseGraphic* m) { m->ClearForceXORDraw(); });
}

void CGroup::Translate(float dx, float dy, int) {
  TraceMsgUngated("CGroup::Translate.1");
  // Bakes a pending transform in first, so that dx and dy are plain layout distances and no later
  // normalisation scales them.
  RebuildKeepMembers(true);
  TraceMsgUngated("CGroup::Translate.2");
  EachMember([dx, dy](CBaseGraphic* m) {
    m->Org.x += dx;
    m->Org.y += dy;
  });
  auto offset = [dx, dy](FRECT& r) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  };
  for (CBaseGraphic* child : GetChildren())
    if (CGroup* g = child->GetAsGroup()) offset(g->Actual);
  offset(Actual);
  TraceMsgUngated("CGroup::Translate.3");
  TraceMsgUngated("CGroup::Translate.4");
}

bool CGroup::HasPaintedMembers(int option) {
  // A question that changes state: it rebuilds the lists and normalises the members before asking
  // them. Once one member says yes, the rest are not asked.
  Rebuild(true);
  bool any = false;
  EachMember([&](CBaseGraphic* m) { any = any || m->HasPaintedMembers(option); });
  return any;
}

int CGroup::SetEOFlags(DWORD mask, bool on) {
  // The lists are renewed first, so the flags reach members that joined since the last rebuild.
  // The mask goes to the members' Type, not to the group's.
  Rebuild(true);
  EachMember([mask, on](CBaseGraphic* m) {
    if (on)
      m->Type |= mask;
    else
      m->Type &= ~mask;
  });
  return 0;
}

void CGroup::FlagRegen(int a, int b, int skip, int c) {
  // The skipped graphic travels as an integer through the base's signature;
  // 0 skips nothing.
  (void)skip;
  FlagRegenMembers(a, b, nullptr, c);
}

void CGroup::Scale(float sx, float sy, ScaleRequest& request) {
  CBaseGraphic::Scale(sx, sy, request);
  // Hands the scale held by the group on to its members, without undo steps.
  NormalizeGroup(0);
}

void CGroup::AddSlant(double angle) {
  // The angle is added to the group's Italic, and NormalizeGroup then adds that to each member's
  // and resets it.
  Italic += static_cast<float>(angle);
  NormalizeGroup(0);
  RefreshBounds(true, true, 0, true);
}

void CGroup::SetNoDraw(int option) {
  RewindMembers();
  EachMember([option](CBaseGraphic* m) { m->SetNoDraw(option); });
  // The group carries the flag itself too, so its own Type tells the state without a walk;
  // ClearNoDraw takes both back.
  Type |= EO_NODRAW;
}

void CGroup::ClearNoDraw(int option) {
  RewindMembers();
  EachMember([option](CBaseGraphic* m) { m->ClearNoDraw(option); });
  Type &= ~EO_NODRAW;
}

void CGroup::SetLayer(CLayer* layer, int undo, int option) {
  RewindMembers();
  EachMember([=](CBaseGraphic* m) { m->SetLayer(layer, undo, option); });
}

void CGroup::SetPF3Flags(DWORD mask, bool on) {
  RewindMembers();
  EachMember([mask, on](CBaseGraphic* m) { m->SetPF3Flags(mask, on); });
}

void CGroup::ClearMemberPF3Flags(DWORD mask) {
  RewindMembers();
  EachMember([mask](CBaseGraphic* m) { m->SetFlag(3, mask, false); });
}

FRECT CGroup::GetRWBounds(DWORD hint) {
  // The hint matters only when the bounds are computed; a cached box is returned whatever hint it
  // was made with.
  if (HasCachedRWBounds()) return CachedRWBounds;
  FRECT b = GetRotatedBounds();
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(this, position)) b.Union(part->GetRWBounds(hint));
  CachedRWBounds = b;
  return b;
}

// Members without a colour are passed over: red, none, red gives red, while red and blue give
// NO_COLORREF. The same value comes back when no member has a colour.
COLORREF CGroup::GetCommonColor() {
  COLORREF common = NO_COLORREF;
  bool mixed = false;
  EachMember([&](CBaseGraphic* m) {
    const COLORREF c = m->GetCommonColor();
    if (c == NO_COLORREF || mixed) return;
    if (common == NO_COLORREF)
      common = c;
    else if (common != c)
      mixed = true;
  });
  return mixed ? NO_COLORREF : common;
}

void CGroup::SetFillColor(const CColor6& color, int option) {
  Style.FillColor = color;
  RewindMembers();
  EachMember([&](CBaseGraphic* m) { m->SetFillColor(color, option); });
}

void CGroup::ClearNoColor() {
  EachMember([](CBaseGraphic* m) { m->ClearNoColor(); });
}

void CGroup::Regen() {
  EachMember([](CBaseGraphic* m) { m->Regen(); });
}

LONG CGroup::GetDrawTime(int option) {
  LONG sum = 0;
  EachMember([&](CBaseGraphic* m) { sum += m->GetDrawTime(option); });
  return sum;
}

LONG CGroup::GetTotalDrawTime(int option) {
  LONG sum = 0;
  EachMember([&](CBaseGraphic* m) { sum += m->GetTotalDrawTime(option); });
  return sum;
}

void CGroup::AddPF2Flags(DWORD mask) {
  EachMember([mask](CBaseGraphic* m) { m->AddPF2Flags(mask); });
}

void CGroup::AddMember(CBaseGraphic* graphic) {
  if (graphic && (graphic->Type & EO_PART)) AddMemberAndRebuild(graphic);
}

void CGroup::InvalidateCachedRWBounds() {
  EachMember([](CBaseGraphic* m) { m->InvalidateCachedRWBounds(); });
}

bool CGroup::TestFlag(int typeCode, DWORD mask, int bAny, int bLEDOnly) const {
  // bAny and bLEDOnly are settled at this level; the members are asked with 0 for both.
  return AnyOrAllMembers(bAny, bLEDOnly,
                         [&](CBaseGraphic* m) { return m->TestFlag(typeCode, mask, 0, 0) != 0; });
}

bool CGroup::HasLEDOption(DWORD mask, int bAny) {
  return AnyOrAllMembers(bAny, true,
                         [&](CBaseGraphic* m) { return m->HasLEDOption(mask, bAny) != 0; });
}

// Not the opposite of HasLEDOption: with bAny set and a mixed group, both can be true.
bool CGroup::LacksLEDOption(DWORD mask, int bAny) {
  return AnyOrAllMembers(bAny, true,
                         [&](CBaseGraphic* m) { return m->LacksLEDOption(mask, bAny) != 0; });
}

void CGroup::SetFlag(int typeCode, DWORD mask, bool on) {
  EachMember([=](CBaseGraphic* m) { m->SetFlag(typeCode, mask, on); });
}

// Releases the members and then the member list. Members the group owns are deleted unless the
// editor's list holds them; other parts give up their owned objects and are marked deleted in that
// list.
void CGroup::Delete() {
  TraceMsg("CGroup::Delete");
  TraceInfo(0);
  if (PartRefs && PartRefs->GetCount() > 0) {
    CEditorLink* editor = Editor();
    // Walks a copy of the member list, so cutting links and deleting members cannot disturb the
    // loop.
    for (CBaseGraphic* m : GetMembers()) {
      // The owner link is cut before the member is touched further, so a member that lives on does
      // not point at a deleted group.
      SetOwnerLink(m, nullptr);
      CGraphic* part = m->GetAsGraphic();
      if (Flags & GROUPF_OWNS_MEMBERS) {
        // Owned members were made by the group with new, not in a list.
        if (!(editor && editor->GetGraphicList() && editor->GetGraphicList()->Contains(m)))
          delete m;
      } else if (part) {
        part->FreeOwnedObjects();
        if (editor && editor->GetGraphicList() && editor->GetGraphicList()->Contains(part))
          editor->GetGraphicList()->MarkDeleted(part);
      }
    }
  }
  // A borrowed list is only let go, as its owner still uses it.
  if (ownsLists_)
    PartRefs = LIST::Destroy(PartRefs);
  else
    PartRefs = nullptr;
}

bool CGroup::CanRenderDirect() {
  bool all = true;
  EachMember([&](CBaseGraphic* m) { all = all && m->CanRenderDirect(); });
  return all;
}

// Not a mere measurement: it also sets the group's Org, Size and Actual to the box found. With
// clip set, clipping members are left out of that box.
FRECT& CGroup::CalcTrueBounds(FRECT& out, int a, int b, int c, int clip) {
  CFunctionTimer timer("CGroup::CalcTrueBounds", Name);
  FRECT bounds = FRECT::Inverted();
  EachMember([&](CBaseGraphic* m) {
    if (clip && m->HasActiveClipPath()) return;
    // A part is measured by its outline as it lies on the layout.
    FRECT r;
    if (CGraphic* part = m->GetAsPart())
      part->CalcDistortedTrueBounds(r, a != 0, b != 0, c != 0);
    else
      m->CalcTrueBounds(r, a, b, c, 0);
    IncludeRect(bounds, r);
  });
  SetFrame(*this, bounds);
  return GetRotatedBoundsRect(out);
}

bool CGroup::HasFeather() {
  RewindMembers();
  bool any = false;
  EachMember([&](CBaseGraphic* m) { any = any || m->HasFeather(); });
  return any;
}

CGraphic* CGroup::GetGraphic() { return GetAsGraphicSafe(GetFirstMember()); }

// Looks for the pointer in PartRefs as last filled, so a nested group is not found, nor a graphic
// added since.
bool CGroup::Contains(const CBaseGraphic* graphic) {
  bool found = false;
  EachMember([&](CBaseGraphic* m) { found = found || m == graphic; });
  return found;
}

// Returns the value all members share, 0 when they differ and -1 without members. Once 0, it stays
// 0: for 1, 2, 2 the second member sets it and the third cannot undo it.
DWORD CGroup::GetRenderingIntent() {
  DWORD common = static_cast<DWORD>(-1);
  bool first = true;
  EachMember([&](CBaseGraphic* m) {
    const DWORD v = m->GetRenderingIntent();
    if (first)
      common = v;
    else if (v != common)
      common = 0;
    first = false;
  });
  return common;
}

bool CGroup::HasDynamicEffects() {
  bool any = false;
  EachMember([&](CBaseGraphic* m) { any = any || m->HasDynamicEffects(); });
  return any;
}

BOOL CGroup::AreAllParaText(int option) {
  // Without members this stays true, unlike IsNeon, IsLED and IsOCL, which start from HasMembers.
  bool all = true;
  EachMember([&](CBaseGraphic* m) { all = all && m->IsParaText(option); });
  return all;
}

int CGroup::CollectGraphics(CGraphics& list) {
  EachMember([&list](CBaseGraphic* m) { list.Add(m); });
  return list.GetSize();
}

void CGroup::SetActiveStroke(int index) {
  EachMember([index](CBaseGraphic* m) { m->SetActiveStroke(index); });
}

float CGroup::GetPathLength() {
  float sum = 0;
  EachMember([&sum](CBaseGraphic* m) { sum += m->GetPathLength(); });
  return sum;
}

bool CGroup::CanRotate() {
  // A lock on the group itself decides before any member is asked.
  if (Type2 & EO2_ROTATE_LOCK) return false;
  bool all = true;
  EachMember([&](CBaseGraphic* m) { all = all && m->CanRotate(); });
  return all;
}

bool CGroup::CanSlant() {
  if (Type2 & EO2_SLANT_LOCK) return false;
  bool all = true;
  EachMember([&](CBaseGraphic* m) { all = all && m->CanSlant(); });
  return all;
}

// Asks for no lock on the group itself, unlike CanRotate and CanSlant. A member with one of the
// tested flags refuses for the whole group.
bool CGroup::CanScale() {
  bool all = true;
  EachMember(
      [&](CBaseGraphic* m) { all = all && !m->TestFlag(4, 0x1e0000, 0, 0) && m->CanScale(); });
  return all;
}

// Null can mean mixed layers, no members, or members that have no layer, so callers cannot tell
// these apart.
CLayer* CGroup::GetLayer() {
  RewindMembers();
  CLayer* common = nullptr;
  bool first = true, mixed = false;
  EachMember([&](CBaseGraphic* m) {
    CLayer* layer = m->GetLayer();
    if (first)
      common = layer;
    else if (layer != common)
      mixed = true;
    first = false;
  });
  return mixed ? nullptr : common;
}

bool CGroup::HasLinkedObject() {
  if (IsBig()) return true;
  bool any = false;
  EachMember([&](CBaseGraphic* m) { any = any || m->HasLinkedObject(); });
  return any;
}

// Counts afresh from the members; nTotalVectors is the sum noted at the last rebuild and may lag
// behind.
int CGroup::GetVectorCount() {
  int sum = 0;
  EachMember([&sum](CBaseGraphic* m) { sum += m->GetVectorCount(); });
  return sum;
}

int CGroup::GetGeneratedVectorCount() {
  int sum = 0;
  EachMember([&sum](CBaseGraphic* m) { sum += m->GetGeneratedVectorCount(); });
  return sum;
}

void CGroup::ForEachPart(const std::function<void(CBaseGraphic*)>& functor) {
  // A walk lists the members and leaves the frame as it is: the menus'
  // states walk the selection on every update, and a normalisation here
  // would reframe a group of text lines by their boxes.
  RebuildMemberList(false);
  // Works on a copy, so the functor may change the member list during the walk.
  for (CBaseGraphic* m : GetMembers()) functor(m);
}

bool CGroup::MoveParaTextFrame(float dx, float dy, int option) {
  bool any = false;
  // The call stands before "|| any" so that every member is moved; the other way round, the moves
  // would stop after the first success.
  EachMember([&](CBaseGraphic* m) { any = m->MoveParaTextFrame(dx, dy, option) || any; });
  return any;
}

bool CGroup::IsNeon() {
  // Starting from HasMembers keeps an empty group from counting as neon; ContainsNeon asks for one
  // such member, this for all.
  bool all = HasMembers();
  EachMember([&](CBaseGraphic* m) { all = all && m->IsNeon(); });
  return all;
}

bool CGroup::IsLED() {
  bool all = HasMembers();
  EachMember([&](CBaseGraphic* m) { all = all && m->IsLED(); });
  return all;
}

bool CGroup::IsOCL(int option) {
  bool all = HasMembers();
  EachMember([&](CBaseGraphic* m) { all = all && m->IsOCL(option); });
  return all;
}

void CGroup::SetOCL(int option) {
  EachMember([option](CBaseGraphic* m) { m->SetOCL(option); });
}

bool CGroup::ContainsNeon() {
  bool any = false;
  EachMember([&](CBaseGraphic* m) { any = any || m->IsNeon(); });
  return any;
}

bool CGroup::ContainsLED() {
  bool any = false;
  EachMember([&](CBaseGraphic* m) { any = any || m->IsLED(); });
  return any;
}

// Joins the members' texts with line breaks: "A" and "B" give "A\r\nB". The first flag, and not a
// test for empty output, places the breaks, so an empty first text still keeps its line.
std::string& CGroup::GetTextOrName(std::string& out) {
  out.clear();
  bool first = true;
  EachMember([&](CBaseGraphic* m) {
    std::string text;
    m->GetTextOrName(text);
    if (!first) out += "\r\n";
    out += text;
    first = false;
  });
  return out;
}

bool CGroup::CanDistort() {
  bool all = true;
  EachMember([&](CBaseGraphic* m) { all = all && m->CanDistort(); });
  return all;
}

// True when one member answers yes. The mask comes first here, while TestFlag takes the type code
// first.
bool CGroup::TestFlagOfType(DWORD mask, int typeCode) {
  bool any = false;
  EachMember([&](CBaseGraphic* m) { any = any || m->TestFlagOfType(mask, typeCode); });
  return any;
}

bool CGroup::HasParaTextLink() {
  bool any = false;
  EachMember([&](CBaseGraphic* m) { any = any || m->HasParaTextLink(); });
  return any;
}

void CGroup::SetLineJoin(int join, int update) {
  RewindMembers();
  EachMember([=](CBaseGraphic* m) { m->SetLineJoin(join, update); });
}

// 0 is returned for differing joins and for an empty group, and it is also the answer when all
// members have the value 0.
int CGroup::GetLineJoin() {
  int common = 0;
  bool first = true, mixed = false;
  EachMember([&](CBaseGraphic* m) {
    const int v = m->GetLineJoin();
    if (first)
      common = v;
    else if (v != common)
      mixed = true;
    first = false;
  });
  return mixed ? 0 : common;
}

// As with GetLineJoin, 0 does not tell differing caps from a shared value of 0.
int CGroup::GetLineCap() {
  int common = 0;
  bool first = true, mixed = false;
  EachMember([&](CBaseGraphic* m) {
    const int v = m->GetLineCap();
    if (first)
      common = v;
    else if (v != common)
      mixed = true;
    first = false;
  });
  return mixed ? 0 : common;
}
