// The part data of a graphic in binary layouts of version 7: the record of
// version 6 (see CLayoutV6) with tag 70007, the stamped id, Flags6 with the
// quick-copy record and the last value, always with the 6.5 data.
#pragma once

#include "document/binary/LayoutV6.h"

class CGraphic;
class DBFILE;

// Reads count vector elements (28-byte records) from the open layout file
// into the graphic's vector list; answers the number of whole elements
// read (0 for a count of 0). A text line or paragraph text then has its
// letter positions rebuilt from the letter starts of the list.
LONG ReadGraphicVectorsV7(CGraphic& graphic, DBFILE& file, LONG count);

class CLayoutV7 : public CLayoutV6 {
 public:
  static CLayoutV7& Instance();

 private:
  CLayoutV7() : CLayoutV6(7) {}
};
