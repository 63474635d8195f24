// The LED information of one letter as the LED summary makes it: its run
// numbers, character, totals and bounds and the graphic it describes. The
// summary keeps one per letter and copies it into the letter's graphic
// ("led-info").
#pragma once

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
struct LEDINFO;

struct LEDLetterInfo {
  LONG Index = -1;
  LONG FirstRunNum = 0;  // "first-run-num"
  LONG LastRunNum = 0;   // "last-run-num"
  char Char[300] = {};   // "char": at most 299 characters
  LONG Strokes = 0;
  LONG Modules = 0;
  float Watts = 0;
  FRECT Bounds;
  DWORD Reserved[2] = {0, 0};
  CGraphic* LinkedGraphic = nullptr;  // a link; files keep its id
  FPOINT LastInfoPosUL;               // "last-info-pos-ul"
  LONG LastInfoHeight = 0;            // "last-info-height"
  DWORD Reserved2 = 0;

  // Replaces the graphic's own LED information by this one: the values its
  // record has room for, the linked graphic as its link id.
  void CopyInto(LEDINFO& info) const;
};
