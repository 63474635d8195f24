/*
 * Replays recorded states onto a live menu or a single update request. Both paths write only the
 * optionals that hold a value, so a rule that set just a check mark leaves the enabled state and
 * text alone.
 */
#include "editor/CommandStates.h"

#include "platform/framework/CmdUI.h"
#include "platform/windows/Menus.h"

void CCommandStates::EnableList(const UINT* ids, bool on) {
  // A null list sets nothing, and 0 cannot be listed as a command because it ends the walk.
  for (; ids && *ids; ++ids) Enable(*ids, on);
}

const CCommandStates::State* CCommandStates::Find(UINT id) const {
  auto it = states_.find(id);
  return it == states_.end() ? nullptr : &it->second;
}

bool CCommandStates::IsEnabled(UINT id) const {
  const State* s = Find(id);
  // False also covers a command without a record, or with only a check mark, text or tip.
  return s && s->enabled.value_or(false);
}

void CCommandStates::ApplyToMenu(HMENU menu) const {
  if (!menu) return;
  for (const auto& [id, state] : states_) {
    const UINT flags = GetMenuState(menu, id, MF_BYCOMMAND);
    if (flags == kMenuNoItem) continue;
    if (state.text) {
      // The entry keeps its grey and check marks; the rules below set them.
      ModifyMenu(menu, id, MF_BYCOMMAND | MF_STRING | (flags & (MF_GRAYED | MF_CHECKED)), id,
                 state.text->c_str());
    }
    if (state.enabled)
      EnableMenuItem(menu, id, MF_BYCOMMAND | (*state.enabled ? MF_ENABLED : MF_GRAYED));
    if (state.checked)
      CheckMenuItem(menu, id, MF_BYCOMMAND | (*state.checked ? MF_CHECKED : MF_UNCHECKED));
    if (state.tip) SetMenuItemTip(menu, id, MF_BYCOMMAND, state.tip->c_str());
  }
}

bool CCommandStates::UpdateCmdUI(CCmdUI* ui) const {
  if (!ui) return false;
  const State* s = Find(ui->m_nID);
  if (!s) return false;
  if (s->enabled) ui->Enable(*s->enabled);
  if (s->checked) ui->SetCheck(*s->checked ? 1 : 0);
  // True even if only a text or tip is recorded; the request is then told nothing.
  return true;
}
