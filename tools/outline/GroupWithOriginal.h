// Grouping a new object made from another (an outline, a copy) with its
// original, and a set of new objects into one group; both recorded with
// undo actions in the open undo group and selected.
#pragma once

#include <vector>

class CBaseGraphic;
class CPartEditor;

// A group holding the original (a part or a group) and the new object or
// group; null when the editor cannot make groups. The flag is kept for
// callers and not used.
CBaseGraphic* GroupWithOriginal(CPartEditor* editor, CBaseGraphic* original, CBaseGraphic* made,
                                int flag);
// The objects in one new group; null for none or without a layout editor.
CBaseGraphic* GroupGraphics(CPartEditor* editor, const std::vector<CBaseGraphic*>& objects);
