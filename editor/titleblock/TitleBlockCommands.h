// The title-block commands, which act through the layout editor. Set in
// title block keeps the title block's proportions, makes the page a
// letter-size sheet at a scale in inches per foot rounded to sixteenths and
// fills its "$" fields with the scale, the module counts and names, and
// moves the totals statistics object into it (TitleBlockCommands_setin.cpp).
// Merge title block imports the template file scaled so that its "Content"
// area (or the page's padding rectangle) covers the layout's content; its
// fields are then filled by the variable-text update
// (TitleBlockCommands_merge.cpp). Each is one undo group. What the model
// knows of title blocks is layers/TitleBlock.h.
#pragma once

#include <string>

#include "geometry/frect.h"
#include "layers/TitleBlock.h"

class CGroup;
class CLayoutEditor;
class CPartEditor;

// The page's padding rectangle: of the union of the title-block objects'
// bounds when there are any, else of the page from (0, 0), grown inwards
// by the layout's paddings (percent of its width and height).
FRECT GetTitleBlockPaddingRect(CLayoutEditor& editor);

// The union of two rectangles; the second one alone when `first` is set.
FRECT JoinTitleBlockBounds(const FRECT& a, const FRECT& b, bool first);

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

// Reads a layout file (".lm", or a binary ".lyt") into the layout as one
// new group named "Title Block", every graphic and group it adds recorded
// for undo and hidden from drawing until shown. Null when nothing was read.
CGroup* ImportTitleBlockFile(CLayoutEditor& editor, const std::string& path);
