#include "graphics/actions/OVDeepAction.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "geometry/veclist.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "neon/NeonTubeEnds.h"

namespace {

// The deep actions constructed and not yet committed, in order of
// construction. User-interface thread only.
std::vector<std::pair<const CBaseGraphic*, const COVDeepAction*>>& OpenDeepActions() {
  static auto* open = new std::vector<std::pair<const CBaseGraphic*, const COVDeepAction*>>;
  return *open;
}

void LeaveOpenList(const COVDeepAction* action) {
  auto& open = OpenDeepActions();
  auto it = std::find_if(open.rbegin(), open.rend(),
                         [action](const auto& entry) { return entry.second == action; });
  if (it != open.rend()) open.erase(std::next(it).base());
}

}  // namespace

bool IsGraphicInOpenDeepAction(const CBaseGraphic* graphic) {
  if (!graphic) return false;
  for (const auto& entry : OpenDeepActions())
    if (entry.first == graphic) return true;
  return false;
}

COVDeepAction::COVDeepAction(const char* name, CGraphic* graphic, bool resetTool, std::int32_t tag,
                             int line, const char* file)
    : CAction(name, line, file), m_graphic(graphic), m_tag(tag) {
  SetResetTool(resetTool);
  OpenDeepActions().emplace_back(graphic, this);
  const std::string graphicName = CBaseGraphic::GetNameString(graphic);
  std::strncpy(m_graphicName, graphicName.c_str(), kNameCopySize - 1);
  if (graphic) graphic->SnapshotTo(m_before);
}

COVDeepAction::~COVDeepAction() {
  if (m_open) LeaveOpenList(this);
}

void COVDeepAction::ReleaseData() {
  if (m_ownsBefore) m_before.Delete();
  if (m_ownsAfter) m_after.Delete();
  m_ownsBefore = m_ownsAfter = false;
}

void COVDeepAction::Commit() {
  if (m_graphic && CGraphic::IsValidGraphic(m_graphic)) {
    m_graphic->SnapshotTo(m_after);
    // The after copy keeps no cached rendering: a redo renders afresh.
    m_after.FreeGraphicRasterCache();
  }
  SafeSaveStateToAS(m_graphic);
  // Out of the open list before AddAction, which may delete the action.
  LeaveOpenList(this);
  m_open = false;
  AddAction(this, 0, nullptr);
  CActionRecorder::Global().Count();
}

void COVDeepAction::OnAdded() { SafeSaveStateToAS(m_graphic); }

void COVDeepAction::SetListItem(VEC* element) {
  m_listItem = (m_graphic && m_graphic->Vecs && element) ? m_graphic->Vecs->GetIndex(element) : -1;
}

VEC* COVDeepAction::GetListItem() {
  if (m_listItem < 0 || !m_graphic || !CGraphic::IsValidGraphic(m_graphic) || !m_graphic->Vecs)
    return nullptr;
  return static_cast<VEC*>(m_graphic->Vecs->GetAt(m_listItem));
}

int COVDeepAction::Restore(const CGraphic& state, bool undo) {
  if (!m_graphic) return ACTION_DONE;
  if (undo)
    TraceMsg("COVDeepAction::Undo(%s)", GetName());
  else
    TraceMsg("COVDeepAction::Redo(%s)", GetName());
  // A graphic deleted since the action was made is not touched, nor is one
  // whose copy was released.
  if (!CGraphic::IsValidGraphic(m_graphic) || !(undo ? m_ownsBefore : m_ownsAfter))
    return ACTION_DONE;
  ResetEditToolIfNeeded();
  m_graphic->Update(0, 0);
  m_graphic->RestoreFrom(state);
  m_graphic->MarkDepsForRegen();
  m_graphic->Update(1, 0);
  m_graphic->UpdateEffects(0, 0);
  // The dimensions tied to the graphic follow it back and forth.
  m_graphic->RegenLinkedDimensions(0);
  if (m_regenNeon) RegenNeonIfNeeded(m_graphic);
  SafeSaveStateToAS(m_graphic);
  return ACTION_DONE;
}

int COVDeepAction::Undo() { return Restore(m_before, true); }

int COVDeepAction::Redo() { return Restore(m_after, false); }
