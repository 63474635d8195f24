// The layout editor's dump of the vector data of its current object: of the
// part, of the group (into "GROUP.TXT") or, with nothing current, of the
// whole layout. Each target's dump writes nothing yet.
#pragma once

class CLayoutEditor;

enum class DumpTarget { Part, Group, Layout };

// Dumps the current object's target; answers which one it was.
DumpTarget DumpCurrentObject(CLayoutEditor& editor);
