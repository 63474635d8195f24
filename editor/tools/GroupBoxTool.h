// The group box tool: a rubber band drawn over the layout groups (or
// selects) the objects it catches when the mouse button is released.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CPartEditor;

struct GroupBoxState {
  FPOINT Start;   // layout units
  FPOINT Extent;  // width and height; negative while dragging up or left
};

// Tool messages of the editor's tool protocol.
constexpr UINT kToolCreateMessage = 1031;
constexpr UINT kToolNameMessage = 1041;

// The tool callback. `point` is the layout point under the cursor. 1031
// makes the tool state (owned by the caller through `state`) and answers
// 1; mouse moves stretch the box; button up makes the extent positive,
// applies the box, drops the state and answers 1; 1041 answers 1 and
// names the tool. Any other message answers 0.
LRESULT GroupBoxCallback(GroupBoxState*& state, CPartEditor* editor, UINT message,
                         const FPOINT& point, const char** name = nullptr);

// Groups what the box caught (or makes it a temporary selection while
// "Globals.AutoGrouping" is off); answers 1 when a group was made. One
// object caught is selected; none leaves the layout alone.
int GroupBoxApply(const GroupBoxState& state, CPartEditor* editor);
