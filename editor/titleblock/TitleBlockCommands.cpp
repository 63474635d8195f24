// The page's padding rectangle and the import of a title-block file as a
// group.
#include "editor/titleblock/TitleBlockCommands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

#include "core/files/PathHelpers.h"
#include "core/undo/ActionRecorder.h"
#include "document/LayoutIO.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "led/stats/RealTimeStats.h"

namespace fs = std::filesystem;


// With `first` set `a` is not read, so a caller can start a running union without giving it an
// initial value.
FRECT JoinTitleBlockBounds(const FRECT& a, const FRECT& b, bool first) {
  if (first) return b;
  FRECT r = a;
  r.Union(b);
  return r;
}

FRECT GetTitleBlockPaddingRect(CLayoutEditor& editor) {
  FRECT q;
  int count = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!(g->Flags7 & kPF7TitleBlock)) continue;
    // The count is 0 only for the first title-block object, so the starting contents of q never
    // enter the union.
    q = JoinTitleBlockBounds(q, g->GetRotatedBounds(), count++ == 0);
  }
  if (count == 0) q.InitLBRT(0, 0, editor.GetPageWidth(), editor.GetPageHeight());
  // The paddings are kept left, bottom, right, top.
  const float* pad = editor.GetLayoutPage().TitleBlockPadding;
  // The full width and height are taken once, so each side's padding is independent of the others.
  // For q from 0 to 200 with 10 percent left and 5 percent right, r runs from 20 to 190.
  const float w = q.right - q.left, h = q.top - q.bottom;
  FRECT r;
  r.left = q.left + w * pad[0] / 100;
  r.right = q.right - w * pad[2] / 100;
  r.top = q.top - h * pad[3] / 100;
  r.bottom = q.bottom + h * pad[1] / 100;
  return r;
}

// Finds out what the file added by comparison: the graphics and groups present beforehand are
// remembered, the file is loaded, and whatever the editor then lists beyond them is new. This
// works alike for both load paths.
CGroup* ImportTitleBlockFile(CLayoutEditor& editor, const std::string& path) {
  if (path.empty() || !FileExists(path.c_str())) return nullptr;
  std::set<CGraphic*> graphicsBefore;
  std::set<CGroup*> groupsBefore;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) graphicsBefore.insert(g);
  position = nullptr;
  while (CGroup* g = editor.GetNextGroup(position)) groupsBefore.insert(g);

  std::string extension = fs::path(path).extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // non-ASCII characters can have. ".LM" is thereby taken like ".lm".
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  CGroup* group = nullptr;
  if (extension == ".lm") {
    LAYOUTFORMAT& format = editor.GetLayoutFormat();
    // The flag belongs to the layout's own format, so its earlier value is kept and put back after
    // the load, whether or not the load succeeded.
    const bool merging = format.Merging;
    format.Merging = true;
    group = editor.AddNewGroup(false);
    if (group) {
      CLayoutFile7XML file(&editor);
      file.MergeGroup = group;
      file.GroupIdShift = editor.GetNextGroupID();
      file.Open(path, 0, &editor);
      const int loaded = file.IsOpen() ? file.Load(&editor, path) : 0;
      if (loaded == 1) {
        // Only graphics without an owner join the new group directly. Those already inside a group
        // of the file stay there and come along when that group is linked below, which keeps the
        // file's nesting. The test against `group` keeps it from owning itself.
        for (CGraphic* g : file.LoadedGraphics)
          if (!g->OwnerGroup) CBaseGraphic::SetOwnerLink(g, group);
        for (CGroup* g : file.LoadedGroups)
          if (g != group && !g->OwnerGroup) CBaseGraphic::SetOwnerLink(g, group);
      }
    }
    format.Merging = merging;
  } else {
    // The merge group stays unplaced (0x8) and the layers keep their names
    // (0x20).
    if (MergeLayoutFile(editor, path.c_str(), 0x8 | 0x20, 0) == 1)
      group = dynamic_cast<CGroup*>(editor.GetImportedObject());
  }

  // Everything the file added is recorded: the graphics first, then the
  // groups, so that undo takes the groups apart before the graphics go.
  std::vector<CGraphic*> added;
  // The position must be null again for the walk to start from the beginning.
  position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (!graphicsBefore.count(g)) added.push_back(g);
  std::vector<CGroup*> addedGroups;
  position = nullptr;
  while (CGroup* g = editor.GetNextGroup(position))
    if (!groupsBefore.count(g)) addedGroups.push_back(g);
  // A group without graphics counts as a failed import. This check comes before the recording
  // below, so the removal here has no recorded insertions to match.
  if (!group || added.empty()) {
    for (CGraphic* g : added) editor.DeleteGraphic(g, false, false);
    if (group) editor.DeleteGroup(group, false, false);
    return nullptr;
  }
  group->SetName("Title Block");
  for (CGraphic* g : added) {
    // Each graphic is hidden before its insertion is recorded.
    g->SetNoDraw(1);
    editor.RecordInsertion(g);
  }
  group->Rebuild(true);
  // Inner groups before the outer one.
  std::reverse(addedGroups.begin(), addedGroups.end());
  for (CGroup* g : addedGroups) {
    g->Rebuild(true);
    CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(g));
  }
  return group;
}
