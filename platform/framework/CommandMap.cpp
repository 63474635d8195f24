/*
 * Holds command and update entries as inclusive id ranges in two vectors, a single id being a
 * range with equal ends. Dispatch searches the vector for its code from the front and runs the
 * first match; the counting and listing methods walk the command entries without running a
 * handler.
 */
#include "platform/framework/CommandMap.h"

void CCommandMap::AddCommandRange(UINT first, UINT last, CommandHandler handler,
                                  CodePlace where) {
  commands_.push_back({first, last, std::move(handler), false, where});
}

void CCommandMap::AddInertCommandRange(UINT first, UINT last, CommandHandler handler,
                                       CodePlace where) {
  commands_.push_back({first, last, std::move(handler), true, where});
}

void CCommandMap::AddUpdateRange(UINT first, UINT last, UpdateHandler handler) {
  updates_.push_back({first, last, std::move(handler)});
}

bool CCommandMap::Dispatch(UINT id, int code, void* extra) const {
  if (code == CN_COMMAND) {
    for (const CommandEntry& entry : commands_) {
      if (id < entry.first || id > entry.last) continue;
      // An entry with an empty handler still takes the id and ends the search. A handler must not
      // add entries of its kind to this map, since a growing vector would move the handler while
      // it runs.
      if (entry.handler) entry.handler(id);
      return true;
    }
    return false;
  }
  if (code == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(extra);
    if (!ui) return false;
    for (const UpdateEntry& entry : updates_) {
      if (id < entry.first || id > entry.last) continue;
      if (entry.handler) entry.handler(ui);
      return true;
    }
  }
  return false;
}

int CCommandMap::CountOwnCommandEntries(UINT id) const {
  int count = 0;
  for (const CommandEntry& entry : commands_)
    if (entry.first == id && entry.last == id) ++count;
  return count;
}

bool CCommandMap::TakenByOwnEntry(UINT id) const {
  // The first match alone decides: with a range 100 to 200 added before an entry for 150, this
  // answers false for 150 although CountOwnCommandEntries gives 1.
  for (const CommandEntry& entry : commands_)
    if (id >= entry.first && id <= entry.last) return entry.first == id && entry.last == id;
  return false;
}

std::vector<CCommandMap::CommandRange> CCommandMap::GetCommandRanges() const {
  std::vector<CommandRange> ranges;
  ranges.reserve(commands_.size());
  for (const CommandEntry& entry : commands_)
    ranges.push_back(
        {entry.first, entry.last, entry.inert, entry.where.file_name(), entry.where.line()});
  return ranges;
}
