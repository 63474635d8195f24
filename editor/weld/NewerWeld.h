// The weld commands of the layout that use the newer weld: "Weld" (24228),
// "Common Weld" (24227) and the common weld that keeps inner loops (24238).
// Each welds the current selection inside one undo group, with one deep-copy
// undo action of the welded graphic, and selects the result.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CPartEditor;

constexpr UINT IDM_OPTWELD_STD = 24228;
constexpr UINT IDM_OPTWELD_COMMON = 24227;
constexpr UINT IDM_NEWOPTWELD_NOREMOVE = 24238;

// The flags each command hands to VECLIST::OptWeld.
constexpr DWORD kOptWeldStdFlags = 0x01;        // loops out of sequence are deleted
constexpr DWORD kOptWeldCommonFlags = 0x04;     // they are turned round instead
constexpr DWORD kOptWeldNoRemoveFlags = 0x11;   // no clean-up: inner loops stay

// Welds the graphic's vectors in place with the flags (its Beziers become
// tangent arcs first) inside the undo group "New Weld", the bottom progress
// display showing the weld's progress, and answers it. Answers null, with
// nothing recorded, for anything but a vector graphic or a group; a group is
// first combined into one graphic (CPartEditor::CombineToGraphic), which
// takes the group's place.
CGraphic* NewerWeld(CBaseGraphic* graphic, DWORD flags);

// The commands on the editor's current selection; each answers the welded
// graphic, which becomes the selection, or null (the selection then stays)
// when there was no selection or nothing to weld.
CGraphic* OnOptWeldStd(CPartEditor& editor);
CGraphic* OnOptWeldCommon(CPartEditor& editor);
CGraphic* OnNewOptWeldNoRemove(CPartEditor& editor);
