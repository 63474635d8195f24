// The sign-blank record of a graphic that is a sign blank (PF3_SIGNBLANK):
// two values and a name, which binary layouts of versions 6 and 7 store
// and restore as they are.
#pragma once

#include <cstring>

struct SIGNBLANK {
  double Values[2] = {0, 0};
  char Name[100] = {};
  // The sign-blank bar's values, each a share of the graphic's base
  // height: the first and second inline amount, the first and second
  // distance from the edge. The stored record does not carry them.
  float Shares[4] = {0, 0, 0, 0};

  void Clear() { *this = SIGNBLANK(); }
};
