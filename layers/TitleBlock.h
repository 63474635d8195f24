// Title blocks: the drawing frame of a sign drawing (border, fields, scale
// line, module and power totals), itself a layout whose graphics are
// imported as one group and marked as title-block objects. Here is what the
// model knows of them: which graphics belong to a title block, the scale of
// a set-in and the brand title-block files. Setting a layout into a title
// block and merging one in act through the layout editor
// (editor/titleblock/TitleBlockCommands.h).
#pragma once

#include <string>
#include <vector>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGroup;
class CEditorLink;

// `Flags5`: a title-block object, and the drawing area (the frame the
// layout is set into). A graphic with kPF5NotContent is neither content nor
// title block when setting in.
constexpr DWORD kPF5TitleBlock = 0x2000;
constexpr DWORD kPF5DrawingArea = 0x4000;
constexpr DWORD kPF5NotContent = 0x8000;
// `Flags3` of an imported title block (PF3_DONTREIMPORT).
constexpr DWORD kPF3ImportedTitleBlock = 0x40000000;
// `Type2` bits of a merged title-block group.
constexpr DWORD kEO2TitleBlockMerge = 0x10000 | 0x20000 | 0x80000000u;

// A title-block object: a graphic marked with the title-block bit of
// `Flags7` (the "Mark as Title Block" form), or with kPF5TitleBlock unless
// it is a letter statistics object, which carries that bit as a
// statistics text.
bool IsTitleBlockGraphic(const CGraphic* graphic);
bool HasTitleBlockObjects(CEditorLink& editor);
// Marks a graphic as a title-block object in both forms.
void MarkTitleBlockGraphic(CGraphic& graphic);
// "Globals.OptTitleBlockEnabled" is on.
bool IsTitleBlockMode();

// The scale of a set-in: s inches on paper per foot of sign, its whole
// inches, sixteenths and the reduced fraction p / q of those sixteenths.
// When the fraction above the whole inches is more than 1/16 the value is
// rounded down to sixteenths.
struct TitleBlockScale {
  double value = 0;
  int whole = 0;
  int sixteenths = 0;
  int p = 0, q = 1;
  float DrawingScale() const { return static_cast<float>(whole + static_cast<double>(p) / q); }
};
TitleBlockScale RoundTitleBlockScale(double s);
// "Scale: %d inch = 1 foot" (no sixteenths), "Scale: %d/%d inch = 1 foot"
// (below one inch) or "Scale: %d  %d/%d inch = 1 foot".
std::string FormatTitleBlockScale(const TitleBlockScale& scale);

// The title block of a module brand: "<brand>.lyt" in the data folder
// "LED/TitleBlock", copied there from the factory "TitleBlock.lyt" when
// missing (through a temporary file, never over an existing file). A brand
// that is no plain file name (empty, a folder part, "..", an absolute
// path) uses the factory file itself. Empty, after the warning, when the
// factory file is missing.
std::string GetBrandTitleBlockFile(const std::string& brand);
// The brand of the last LED letter with a placed module; empty for none.
std::string GetLayoutModuleBrand(CEditorLink& editor);

// The members of the group that are graphics (through nested groups).
std::vector<CGraphic*> GroupGraphics(CBaseGraphic* group);
