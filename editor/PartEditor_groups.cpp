// "Group All" and "Select All": every top-level object of the layout goes
// into one new group, or into a temporary selection group.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "editor/page/PageSizeAction.h"
#include "geometry/veclist.h"
#include "graphics/actions/FormerGroupAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/OwnerChain.h"
#include "services/settings/SettingsStore2.h"

CBaseGraphic* CPartEditor::GroupAll(bool group, bool select, bool force) {
  CActionGroupScope scope(group ? "Group All" : "Select All", __LINE__, __FILE__);
  const bool singleLevel =
      CurrentSettingsStore->GetInt(nullptr, "Globals.SingleLevelGrouping", "0") != 0;
  std::vector<CBaseGraphic*> collected;
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position)) {
    CBaseGraphic* top = FindTopOwner(graphic);
    CBaseGraphic* x = top ? top : graphic;
    if (std::find(collected.begin(), collected.end(), x) != collected.end()) continue;
    if (x->Type2 & EO2_LOCKED) continue;
    if (!singleLevel && x->OwnerGroup) continue;
    if (!CBaseGraphic::CanGroup(x)) continue;
    CBaseGraphic::SetOwner(x, nullptr, true, false);
    collected.push_back(x);
  }
  // Nothing to group, or one object only selected: the undo group is kept
  // only when something in it changed, so that no empty step is recorded.
  if (collected.empty()) {
    scope.Stop(__LINE__, __FILE__, false);
    return nullptr;
  }
  if (collected.size() == 1 && !force) {
    if (select) SelectGraphic(collected.front());
    scope.Stop(__LINE__, __FILE__, false);
    return collected.front();
  }
  CGroup* result = AddNewGroup(!group);
  if (!result) return nullptr;
  result->SetName("Group");
  for (CBaseGraphic* x : collected) CBaseGraphic::SetOwner(x, result, false, false);
  result->UpdateTextGroupFlags();
  result->Rebuild(true);
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(result));
  scope.Stop(__LINE__, __FILE__);
  SelectGraphic(result);
  result->UpdateContours(0, 0);
  if (result->FindClipMember(nullptr, false)) result->Update(0x400, 0);
  OnGraphicsChanged(0);
  return result;
}

namespace {

bool HasFillColor(const CGraphic* g) { return g && !(g->Type & EO_NODRAW) && g->FillColor.IsSet(); }

}  // namespace

CGroup* CPartEditor::GroupByColor(const CColor6& color, DWORD options) {
  CGroup* group = AddNewGroup(false);
  if (!group) return nullptr;
  group->SetName("Group");
  std::vector<CGraphic*> matching;
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position))
    if (HasFillColor(graphic) && graphic->FillColor.Equals(color)) matching.push_back(graphic);
  // Graphics of that colour without vectors (images, empty frames) would
  // make a group without vectors, which is removed again with its members:
  // they are left where they are, and an empty result is dropped without
  // an undo step, since nothing changed.
  int vectors = 0;
  for (CGraphic* graphic : matching) vectors += graphic->GetVectorCount();
  if (vectors == 0) {
    MarkGroupDeleted(group);
    return nullptr;
  }
  for (CGraphic* graphic : matching) {
    // The graphic remembers the group it came from, so that it can be put
    // back there later.
    if (CGroup* top = CBaseGraphic::GetAsGroupSafe(FindTopOwner(graphic))) {
      auto* memory = new CFormerGroupAction("Group By Color", graphic, __LINE__, __FILE__);
      memory->CaptureBefore();
      graphic->FormerGroupID = static_cast<LONG>(top->ID);
      graphic->Flags3 |= PF3T_KEEPCOLORGRP;
      memory->Commit();
    }
    CBaseGraphic::SetOwner(graphic, nullptr, true, false);
    group->AddGraphic(graphic, true, true, true);
  }
  group->UpdateTextGroupFlags();
  group->NormalizeGroup(0);
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  if (options & 2) SelectGraphic(group);
  return group;
}

void CPartEditor::GroupAllColors() {
  CActionGroupScope scope("Group All Colors", __LINE__, __FILE__);
  std::vector<CColor6> handled;
  std::vector<CGraphic*> painted;
  float x = 0;
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position))
    if (HasFillColor(graphic)) painted.push_back(graphic);
  for (CGraphic* graphic : painted) {
    const CColor6 color = graphic->FillColor;
    const bool seen = std::any_of(handled.begin(), handled.end(),
                                  [&color](const CColor6& c) { return c.Equals(color); });
    if (seen) continue;
    handled.push_back(color);
    if (CGroup* group = GroupByColor(color, 2)) {
      group->NestGroup(x, m_PageHeight);
      x = group->GetBottomRight().x + 0.5f;
    }
  }
  // The page takes in what the groups now cover, as a step of the command.
  auto* page = new CPageSizeAction("Group All Colors", this);
  float right = m_PageWidth, top = m_PageHeight;
  position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position)) {
    const FRECT r = graphic->GetRotatedBounds();
    right = std::max(right, r.right);
    top = std::max(top, r.top);
  }
  if (right != m_PageWidth || top != m_PageHeight) {
    SetPageSize(right, top);
    page->Commit();
  } else {
    delete page;
  }
  scope.Stop(__LINE__, __FILE__);
}

int CPartEditor::BreakTextIntoLetters(CGraphic* text, bool undo, bool asChars, CGraphics& letters) {
  if (!text || !text->Vecs) return 0;
  if (text->Type & (EO_RIGHT | EO_CENTERED)) {
    COVDeepAction* action =
        undo ? new COVDeepAction("Align", text, false, 0, __LINE__, __FILE__) : nullptr;
    text->SetAlign(0, true, false);
    if (action) action->Commit();
  }
  // The letters are named after the characters of the text (a text line
  // is named by its text).
  std::string characters;
  text->GetTextOrName(characters);
  std::size_t letterIndex = 0;
  const int before = letters.GetSize();

  std::unique_ptr<CGraphic> work;
  FPOINT origin;
  auto finish = [&] {
    if (!work) return;
    work->Vecs->Offset(-origin.x, -origin.y);
    work->Org = text->LocalToLayoutPoint(origin.x, origin.y);
    work->ObjType = text->ObjType;
    work->scale = text->scale;
    if (asChars) work->Type |= EO_CHAR;
    const char name[2] = {letterIndex < characters.size() ? characters[letterIndex] : '?', 0};
    ++letterIndex;
    work->SetName(name);
    TraceMsg("Breaking part '%s'", work->Name);
    work->FillColor = text->FillColor;
    CopyStrokeRecord(work->Stroke, text->Stroke);
    if (CGraphic* part = AddPartOnLayer(*work, undo, false, 0)) letters.Add(part);
    work.reset();
  };

  VEC* v = text->Vecs->GetFirst();
  while (v) {
    if (v->IsNewPart()) {
      // Of a run of part markers the last one counts.
      while (VEC::IsNewPart(text->Vecs->GetNext(v))) v = text->Vecs->GetNext(v);
      finish();
      origin = v->end;
      const float advance = static_cast<float>(v->GetWidth());
      work = std::make_unique<CGraphic>();
      work->Create(text, nullptr, false);
      work->Size = {advance, text->Size.cy};
      work->Actual.InitLBRT(0, v->GetBottom(), advance, v->GetTop());
      work->Type &= ~EO_TEXTLINE;
    } else if (!work) {
      TraceMsg("TEXT_BreakUp() - New.vl == NULL");
    } else {
      work->Vecs->AddVec(*v);
    }
    v = text->Vecs->GetNext(v);
  }
  finish();
  // A text without part markers gave no letter: it stays as it is, rather
  // than being deleted with nothing in its place.
  if (letters.GetSize() == before) return 0;
  DeleteGraphic(text, false, undo);
  return letters.GetSize() - before;
}
