// Grouping a new object made from another (an outline, a copy) with its
// original, and a set of new objects into one group; both recorded with
// undo actions in the open undo group and selected.
#pragma once

#include <vector>

class CBaseGraphic;
class CPartEditor;

// A group holding the original (a part or a group) and the new object or
// group; null when the editor cannot make groups. With a flag other than
// 0 the result is flat: a group original or new group is dissolved and
// its children join the new group directly; with 0 both stay as they are,
// nested in it. A group original's member parts are recorded with deep
// copies ("CalcBounds") first.
CBaseGraphic* GroupWithOriginal(CPartEditor* editor, CBaseGraphic* original, CBaseGraphic* made,
                                int flag);
// The objects in one new group; null for none or without a layout editor.
CBaseGraphic* GroupGraphics(CPartEditor* editor, const std::vector<CBaseGraphic*>& objects);
