// Title blocks: the drawing frame of a sign drawing (border, fields, scale
// line, module and power totals), itself a layout whose graphics are
// imported as one group and marked as title-block objects.
//
// Two ways combine it with the layout. Set in title block keeps the
// title block's proportions, makes the page a letter-size sheet at a scale
// in inches per foot rounded to sixteenths and fills its "$" fields with
// the scale, the module counts and names, and moves the totals statistics
// object into it (TitleBlock_setin.cpp). Merge title block imports the
// template file scaled so that its "Content" area (or the page's padding
// rectangle) covers the layout's content; its fields are then filled by
// the variable-text update (TitleBlock_merge.cpp). Each is one undo group.
#pragma once

#include <string>
#include <vector>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGroup;
class CLayoutEditor;
class CPartEditor;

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
bool HasTitleBlockObjects(CPartEditor& editor);
// Marks a graphic as a title-block object in both forms.
void MarkTitleBlockGraphic(CGraphic& graphic);
// "Globals.OptTitleBlockEnabled" is on.
bool IsTitleBlockMode();

// The page's padding rectangle: of the union of the title-block objects'
// bounds when there are any, else of the page from (0, 0), grown inwards
// by the layout's paddings (percent of its width and height).
FRECT GetTitleBlockPaddingRect(CLayoutEditor& editor);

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

// Places the layout into the title block on the page (the title-block
// objects with their drawing area), as above; false when there is no
// drawing area or no content. With rebuildLEDInfo the LED information
// texts are rebuilt first.
bool SetInTitleBlock(CLayoutEditor& editor, bool rebuildLEDInfo);
// Merges the template file of "Globals.TitleBlockTemplatePath"; with
// replace an existing title block is always replaced, else it is kept in
// title-block mode. Logs every step to "title-block-merge.log". False when
// nothing was merged (the user was told why).
bool MergeTitleBlock(CLayoutEditor& editor, bool replace);
// Removes the title-block objects, imports the title block of the LED
// letters' module brand (GetBrandTitleBlockFile) and sets the layout in
// it; "Could not load Title Block Template file." when none could be
// imported.
bool MergeBrandTitleBlock(CLayoutEditor& editor, bool rebuildLEDInfo);
// Deletes every title-block object, each as its own undo step, with its
// outermost group; answers how many.
int DeleteTitleBlockGraphics(CPartEditor& editor);

// The title block of a module brand: "<brand>.lyt" in the data folder
// "LED/TitleBlock", copied there from the factory "TitleBlock.lyt" when
// missing (through a temporary file, never over an existing file). A brand
// that is no plain file name (empty, a folder part, "..", an absolute
// path) uses the factory file itself. Empty, after the warning, when the
// factory file is missing.
std::string GetBrandTitleBlockFile(const std::string& brand);
// The brand of the last LED letter with a placed module; empty for none.
std::string GetLayoutModuleBrand(CPartEditor& editor);

// Reads a layout file (".lm", or a binary ".lyt") into the layout as one
// new group named "Title Block", every graphic and group it adds recorded
// for undo and hidden from drawing until shown. Null when nothing was read.
CGroup* ImportTitleBlockFile(CLayoutEditor& editor, const std::string& path);
// The members of the group that are graphics (through nested groups).
std::vector<CGraphic*> GroupGraphics(CBaseGraphic* group);
