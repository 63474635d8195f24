// The record of one power supply: catalogue texts and values, and where the
// power supply is drawn. LED data, runs and placed modules carry copies of
// the record of the power supply assigned to them. A plain value.
#pragma once

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

// Default colour of a power-supply symbol.
constexpr COLORREF POWERSUPPLY_COLOR = 0xC8C8C8;

struct CPowerSupply {
  // A non-zero value marks a graphic that is a power supply.
  float Value = 0;
  char Type[51] = {};
  char Brand[51] = {};
  char Name[51] = {};
  char Part_Number[51] = {};
  float Watts = 0;
  float Cost = 0;
  DWORD Flags = 0;
  COLORREF Color = POWERSUPPLY_COLOR;
  FRECT Rect;
  CGraphic* Graphic = nullptr;  // the power-supply graphic; a link
};
