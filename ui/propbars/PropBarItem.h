// PROPBARITEM: one row of a property bar's item table. A table is a static
// array of rows ended by a row whose id and reserved field are both 0; the
// bar's InitValues turns each row into a control (CPropBar). The rows are
// packed without padding, as the tables are laid out.
#pragma once

#include "platform/windows/WinTypes.h"

#pragma pack(push, 1)
struct PROPBARITEM {
  int id;         // control id (the command of a button); also its tooltip text
  int reserved;   // 0 in every table; only the end test reads it
  int labelId;    // string id of the label (PBI_LABEL), else a bitmap id; 0 none
  DWORD flags;    // PBI_ bits; the whole word also goes to the edit box
  int width;      // pixels; 0 means 60
  int textLimit;  // characters read back from a text item; 0 none
  float step;     // spinner and wheel step; 0 keeps the control's own
  int decimals;   // decimals of a PBI_PERCENT_N item; 0 means 4
  BYTE skip;      // non-zero: the row is not added
};
#pragma pack(pop)

static_assert(sizeof(PROPBARITEM) == 33, "item rows are packed");

// Item kinds and flags. One kind per row; the kinds are tested in the order
// InitValues lists them and the first match wins.
constexpr DWORD PBI_FLOAT = 0x1;
constexpr DWORD PBI_MEASURE = 0x2;
constexpr DWORD PBI_PERCENT = 0x4;
constexpr DWORD PBI_ANGLE = 0x8;
constexpr DWORD PBI_INTEGER = 0x10;
constexpr DWORD PBI_FACTOR = 0x20;
constexpr DWORD PBI_SEPARATOR = 0x80;
constexpr DWORD PBI_NOSPACE = 0x100;
constexpr DWORD PBI_LABEL = 0x200;
constexpr DWORD PBI_WIDE = 0x400;
constexpr DWORD PBI_SPIN = 0x800;
constexpr DWORD PBI_DIAGNOSTIC = 0x1000;
constexpr DWORD PBI_BUTTON = 0x2000;
constexpr DWORD PBI_TEXT = 0x4000;
constexpr DWORD PBI_READONLY = 0x8000;
constexpr DWORD PBI_PROPSTEP = 0x10000;
constexpr DWORD PBI_CHECK = 0x40000;
constexpr DWORD PBI_RADIO = 0x80000;
constexpr DWORD PBI_LEDPRODUCT = 0x100000;
constexpr DWORD PBI_SLIDER = 0x200000;
constexpr DWORD PBI_PERCENT3 = 0x400000;
constexpr DWORD PBI_PERCENT_N = 0x2000000;
constexpr DWORD PBI_FLOAT1 = 0x8000000;
constexpr DWORD PBI_BUTTONGAP = 0x10000000;
constexpr DWORD PBI_VALUEDRAG = 0x40000000;
constexpr DWORD PBI_STEPMODE = 0x80000000;

// The widths InitValues uses, in design pixels.
constexpr int kPropItemDefaultWidth = 60;
constexpr int kPropItemSpacer = 5;
constexpr int kPropItemSeparator = 12;
