/*
 * Implements the base of undoable changes, with plain defaults for derived classes to override,
 * and a registry of living actions. Init adds each object to the registry and the destructor
 * removes it, both under one lock, so IsReadable can look up a raw pointer without following it.
 * IsValid and DeleteChecked rely on that lookup before they read the magic.
 */
#include "core/undo/Action.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "services/resources/ResourceStrings.h"
#include "core/undo/UndoHooks.h"
#include "core/undo/ActionInternals.h"

using action_internals::LiveActions;
using action_internals::Live;

namespace {

// Every action object registers itself here for its lifetime. The history
// and the groups keep raw pointers that outside code may have freed; asking
// the registry tells a live object from a dead one without touching it.

}  // namespace

namespace action_internals {

LiveActions& Live() {
  static LiveActions* live = new LiveActions;  // outlives every static action
  return *live;
}

}  // namespace action_internals

namespace {

void CopyCut(char* dst, std::size_t size, const char* src) {
  if (!src) src = "";
  std::size_t n = std::strlen(src);
  // One byte is kept for the terminator: with size 50, a 60-character name is cut to 49.
  if (n > size - 1) n = size - 1;
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

}  // namespace

CAction::CAction(const char* name, int line, const char* file) { Init(name, line, file); }

CAction::CAction(unsigned stringId, int line, const char* file) {
  Init(GetResString(stringId), line, file);
}

void CAction::Init(const char* name, int line, const char* file) {
  CopyCut(m_name, kNameSize, name);
  m_sourceLine = line;
  CopyCut(m_sourceFile, kFileSize, file);
  LiveActions& live = Live();
  std::lock_guard<std::mutex> guard(live.lock);
  live.set.insert(this);
}

CAction::~CAction() {
  LiveActions& live = Live();
  std::lock_guard<std::mutex> guard(live.lock);
  live.set.erase(this);
}

std::size_t CAction::GetSize() const { return sizeof(CAction); }
std::intptr_t CAction::GetUndoInfo() { return 0; }
void CAction::ReleaseData() {}
void CAction::CommitAt(int, const char*) {}
void CAction::Commit() {}
VEC* CAction::GetListItem() { return nullptr; }
CBaseGraphic* CAction::GetGraphic() { return nullptr; }
void CAction::OnAdded() {}
int CAction::Redo() { return 0; }
bool CAction::ChangesLayout() const { return true; }

int CAction::Undo() { return 0; }

void CAction::SetName(const char* name) { CopyCut(m_name, kNameSize, name); }

void CAction::SetAddedAt(int line, const char* file) {
  m_addLine = line;
  CopyCut(m_addFile, kFileSize, file);
}

void CAction::ResetEditToolIfNeeded() {
  if (!m_resetTool) return;
  const UndoHooks& hooks = GetUndoHooks();
  // Without an installed isHelperMode hook the program counts as no helper, so the tool is still
  // reset.
  if (hooks.isHelperMode && hooks.isHelperMode()) return;
  if (hooks.resetEditTool) hooks.resetEditTool();
}

bool CAction::IsReadable(const CAction* action) {
  if (!action) return false;
  LiveActions& live = Live();
  std::lock_guard<std::mutex> guard(live.lock);
  return live.set.count(action) != 0;
}

bool CAction::IsValid(const CAction* action) {
  // The order matters: && stops at a dead pointer, so the magic is not read from freed memory.
  return IsReadable(action) && action->m_magic == ACTION_MAGIC;
}

ActionDeleteResult CAction::DeleteChecked(CAction* action) {
  if (!IsReadable(action)) return ActionDeleteResult::Unreadable;
  if (action->m_magic != ACTION_MAGIC) return ActionDeleteResult::NoMagic;
  // Cleared first, so that IsValid already fails while the destructors run, although the object
  // stays registered until the base destructor. IsReadable has released the registry lock by now,
  // and the destructor takes it again.
  action->m_magic = 0;
  delete action;
  return ActionDeleteResult::Deleted;
}
