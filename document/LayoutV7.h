// The part data of a graphic in binary layouts of version 7: the record of
// version 6 (see CLayoutV6) with tag 70007, the stamped id, Flags6 with the
// quick-copy record and the last value, always with the 6.5 data.
#pragma once

#include "document/LayoutV6.h"

class CLayoutV7 : public CLayoutV6 {
 public:
  static CLayoutV7& Instance();

 private:
  CLayoutV7() : CLayoutV6(7) {}
};
