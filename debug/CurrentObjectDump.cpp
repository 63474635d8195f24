/*
 * Chooses the dump's target from the editor's selection and tells the caller which one it was: a
 * current part wins over a current group, and the layout is the fallback, so a call answers a
 * target even with nothing selected.
 */
#include "debug/CurrentObjectDump.h"

#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"

namespace {

constexpr const char* kGroupDumpFile = "GROUP.TXT";

// The three dumps; none has a format of its own yet, so none writes.
void DumpPart(CGraphic* part, int first, int second) {
  (void)part;
  (void)first;
  (void)second;
}

void DumpGroupToFile(CBaseGraphic* group, const char* fileName) {
  (void)group;
  (void)fileName;
}

void DumpLayout(CLayoutEditor& editor) { (void)editor; }

}  // namespace

DumpTarget DumpCurrentObject(CLayoutEditor& editor) {
  if (CGraphic* part = editor.GetCurPart()) {
    DumpPart(part, 0, 0);
    return DumpTarget::Part;
  }
  if (CBaseGraphic* group = editor.GetCurGroup()) {
    DumpGroupToFile(group, kGroupDumpFile);
    return DumpTarget::Group;
  }
  DumpLayout(editor);
  return DumpTarget::Layout;
}
