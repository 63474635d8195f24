// The check of the editor's groups for broken membership, run by the
// maintenance commands as one undo step.
#pragma once

class CGroup;
class CLayoutEditor;
class CPartEditor;

// Whether the group is one of the editor's present groups. The pointer is
// only compared, never read, so a stale owner link may be asked about.
bool IsGroupInEditor(const CPartEditor& editor, const CGroup* group);

// Clears the selection and draws the selection marks of every graphic whose
// owner link names a group the editor does not hold (which shows the
// orphans). Then every group rebuilds its members; a group left empty is
// reported with "Found zero-size bogus group" and, unless some graphic
// still names it by id ("Found zero-size group with at least one graphic
// referring to it by ID"), removed from the layout. The removals are one
// undo step. Answers the groups removed.
int DetectGroupedOrphans(CLayoutEditor& editor);

// Traces each graphic's owner: "[%-30.30s] owner ID = %3d" with the id of
// its group (0 for none), or "No owner group present for graphic '%s'!"
// when no group of the editor has the id it names; with repair such a
// graphic loses the id. Then every group recomputes its bounds. Answers the
// graphics without their group.
int CheckGroupOwners(CLayoutEditor& editor, bool repair);
