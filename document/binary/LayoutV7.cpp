/*
 * Builds the one version 7 instance on first use.
 */
#include "document/binary/LayoutV7.h"

CLayoutV7& CLayoutV7::Instance() {
  static CLayoutV7 layout;
  return layout;
}
