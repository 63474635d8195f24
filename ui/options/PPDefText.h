// CPPDefText: the "Text" page of the Options sheet (template OPTIONS_TEXT,
// dialog 2327, help topic "OptionsText"): the defaults of new text (letter
// spacing, height in the display unit, alignment, line spacing, grouping,
// zoom), the font scan at start-up and the text bar's font list (drop-down
// height and width, preview size). Apply sets the text bar's font list up
// again with every font, its rows then 60 / (preview divisor + 2) + 3
// pixels high (18 for "Small", 33 for "Large"), and stores the page. The
// next text made takes the new defaults, its height "Letter height" rather
// than the height last chosen on the text bar. User-interface thread only.
#pragma once

#include "ui/options/OptionsPage.h"

// Controls of the page.
enum : int {
  kTextLetterSpacing = 242,
  kTextLetterHeight = 433,
  kTextAlignment = 445,
  kTextLineSpacing = 450,
  kTextAutoSpacing = 447,
  kTextAutoGrouping = 448,
  kTextAutoZoomOut = 449,
  kTextScanTrueType = 1462,
  kTextRebuildIndex = 1463,
  kTextDropHeight = 243,
  kTextDropWidth = 244,
  kTextPreviewSize = 1487,
};

class CPPDefText : public COptionsPage {
 public:
  CPPDefText();
  bool OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void ApplyBeforeSave() override;
};
