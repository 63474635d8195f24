/*
 * Files an editor's graphics under their owners and answers group lookups from that index.
 * Constructing a scan makes it the current one and destroying it brings back the outer one, so
 * scans must end in reverse order of creation.
 */
#include "graphics/groups/GroupContourScan.h"

#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/host/EditorLink.h"

namespace {

CGroupContourScan* g_held = nullptr;

}  // namespace

CGroupContourScan::CGroupContourScan(const CEditorLink* editor) : editor_(editor), outer_(g_held) {
  g_held = this;
}

CGroupContourScan::~CGroupContourScan() { g_held = outer_; }

void CGroupContourScan::Walk() {
  parts_.clear();
  void* position = nullptr;
  while (CGraphic* g = editor_->GetNextGraphic(position)) {
    // The owners the chain walk visits are exactly those IsOwnedBy finds.
    WalkOwnerChain(g, [&](CBaseGraphic* owner) {
      parts_[owner].push_back(g);
      return true;
    });
  }
  walked_ = true;
}

const std::vector<CGraphic*>* CGroupContourScan::PartsOf(const CEditorLink* editor,
                                                          const CGroup& group) {
  // An empty list means the scan found no parts for the group, while null means the innermost scan
  // does not serve this editor.
  static const std::vector<CGraphic*> none;
  CGroupContourScan* scan = g_held;
  if (!scan || !editor || scan->editor_ != editor) return nullptr;
  if (!scan->walked_) scan->Walk();
  auto found = scan->parts_.find(&group);
  return found == scan->parts_.end() ? &none : &found->second;
}

// Outer scans are marked too, since they become current again later.
void CGroupContourScan::Invalidate() {
  for (CGroupContourScan* scan = g_held; scan; scan = scan->outer_) scan->walked_ = false;
}
