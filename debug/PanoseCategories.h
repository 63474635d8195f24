// Font categories made from the PANOSE classification of the TrueType
// fonts: each font joins "PANOSE" categories by its family kind, serif
// style, weight, serif style and weight together, and stroke contrast.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/text/GdiGlyphTypes.h"

class CFontManager;

// The five category names of a classification, in the order family, serif,
// weight, serif and weight, contrast. A value without a text of its own
// adds nothing to its name (family 2 gives "PANOSE", serif 3 "PANOSE ").
std::vector<std::string> PanoseCategoryNames(const PANOSE& panose);

// For every TrueType font of the list that opens, with a process dialog
// showing which: the font is entered in its five categories, each added to
// the category list when new; the text bar refills its category list after
// each font; the list is written back at the end. Fonts that do not open
// are passed over. Answers the fonts entered.
int CreatePanoseFontCategories(CFontManager& fonts);
