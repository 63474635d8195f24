/*
 * Counts the open batches per editor in one shared map, so that nested batches end in at most one
 * computation of the flag.
 */
#include "editor/page/ClipGroupFlagBatch.h"

#include <unordered_map>

#include "editor/PartEditor.h"

namespace {

struct Held {
  int batches = 0;
  bool due = false;
};

std::unordered_map<const CPartEditor*, Held>& Batches() {
  static std::unordered_map<const CPartEditor*, Held> batches;
  return batches;
}

}  // namespace

CClipGroupFlagBatch::CClipGroupFlagBatch(CPartEditor* editor) : editor_(editor) {
  if (editor_) ++Batches()[editor_].batches;
}

CClipGroupFlagBatch::~CClipGroupFlagBatch() {
  if (!editor_) return;
  auto it = Batches().find(editor_);
  if (it == Batches().end() || --it->second.batches > 0) return;
  const bool due = it->second.due;
  // The entry goes before the update; otherwise Defer would still answer true and the flag would
  // only be noted again.
  Batches().erase(it);
  if (due) editor_->UpdateClipGroupFlag();
}

bool CClipGroupFlagBatch::Defer(const CPartEditor* editor) {
  auto& batches = Batches();
  if (batches.empty()) return false;
  auto it = batches.find(editor);
  if (it == batches.end()) return false;
  it->second.due = true;
  return true;
}
