// The LED figures of the notes in the program's last copy to the
// clipboard. The clipboard's form of a graphic holds no LED record, so a
// note read back from it would have no figures to show ("Modules 0"). The
// copy keeps in memory, beside a digest of the bytes it put on the
// clipboard, the figures each of its notes shows, by the note graphic's
// link id; a paste of those same bytes in this run, into the layout copied
// from or into another, gives each note its figures again. The clipboard's
// bytes are not changed. A copy made by another program or by an earlier
// run finds none, and its notes show what their own records hold.
// User-interface thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;

class CCopiedNoteFigures {
 public:
  // The figures of the notes of the object (a part, or a group with its
  // members at every depth), kept with the bytes of its copy in place of
  // those of the copy before.
  static void Remember(CBaseGraphic& object, const std::vector<BYTE>& bytes);
  // When the bytes are those of the remembered copy: each of the parts
  // that has a note and the link id of a remembered note takes that
  // note's figures. Answers the notes given figures.
  static int GiveBack(const void* data, std::size_t size, const std::vector<CGraphic*>& parts);
};
