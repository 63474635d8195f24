// Device paths that element drawing records: the window pixels through
// which an element was drawn, for tools that hit-test or redraw what is on
// the screen, and the compact records of the loop editor.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CRealWnd;
class LIST;

// One point of a device path: an item of a LIST of 12-byte records. VEC::Draw
// writes a kind (DP_MOVE, DP_LINE, DP_ARCPOINT); VEC::ToDevicePolyline the
// element's flag word instead.
struct DEVICEPATHPT {
  std::int32_t kind;
  std::int32_t x;  // window pixels
  std::int32_t y;
};
static_assert(sizeof(DEVICEPATHPT) == 12);

constexpr std::int32_t DP_MOVE = 1;
constexpr std::int32_t DP_LINE = 2;
constexpr std::int32_t DP_ARCPOINT = 4;  // a point of an arc's chord polyline

// One record of a "DEVEC" list: the low byte of a flag word and the point
// relative to the device origin, 9 bytes.
#pragma pack(push, 1)
struct DEVEC {
  BYTE flags;
  std::int32_t x;
  std::int32_t y;
};
#pragma pack(pop)
static_assert(sizeof(DEVEC) == 9);

// What VEC::ToDEVEC works with.
struct DEVECCONTEXT {
  CRealWnd* window = nullptr;
  const CBaseGraphic* graphic = nullptr;  // origin and transform; none without
  double factor = 1;                      // the element is scaled by it first
  bool draw = false;                      // also draw on the window's device context
  POINT origin{0, 0};                     // records are relative to this pixel
  LIST* list = nullptr;                   // the "DEVEC" list (9-byte items)
};
