// The note definition values of a graphic: the sizes and offsets with which
// its text note is laid out, and the name of the note definition used.
#pragma once

#include "platform/windows/WinTypes.h"

struct NOTEVALUES {
  NOTEVALUES() { Init(); }

  // 10.0, 0, 0.25, 0.5, 0 and 0; empty name; value 0.
  void Init();

  float Values[6];
  char Name[50];
  DWORD Value;
};
