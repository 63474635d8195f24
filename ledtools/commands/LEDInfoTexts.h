// The LED information texts on the layout: under every LED letter a label
// with its statistics (led/stats/LEDStatsTexts.h), below the letters one
// totals label, all on the layer "LED Info". Letters are grouped into rows
// (one per line of text); each row's labels sit under it and can be grouped
// and spaced evenly. Labels are graphics that carry a template-text object
// (graphics/records/TTDrawObj.h), made only in the layout's TrueType
// statistics mode. A letter here is a graphic with PF3_LED, vectors and at
// least one placed module.
#pragma once

#include <vector>

class CBaseGraphic;
class CGraphic;
class CLayoutEditor;
class CPartEditor;

// The entry of the statistics commands. In title-block mode only the
// variable texts are updated (UpdateVariableText). Otherwise the selection
// is cleared, an open LED summary refreshed and one pass run
// (BuildLEDInfoTexts). Answers 1.
int CreateLEDInfoText(CLayoutEditor& editor, bool resetFont, bool groupOnly, bool recreate);

// One pass. With recreate every letter label goes first and is made anew
// under its row, then the labels are respaced; without, a letter that has a
// label keeps it where it is and only its text changes, and a letter
// without one gets one. With groupOnly and a current group the group's
// letters form one row. The totals label (PF4_LED_TOTALS) is made once,
// then only given its new text where the user put it (with resetFont also
// its font size), and only when there are modules. Last the page grows to
// hold everything (content left of or below the origin is moved onto it).
// Answers 1. A caller that places the labels itself chooses more: the
// set-in of a title block leaves the watts out for a per-letter field
// without "$WATTS" and sizes the page itself.
struct LEDInfoPassOptions {
  bool resetFont = false;
  bool groupOnly = false;
  bool recreate = false;
  bool showWatts = true;
  bool fitPage = true;
};
int BuildLEDInfoTexts(CLayoutEditor& editor, const LEDInfoPassOptions& options);

// Deletes every letter label (PF5_LEDSTATS) that the container holds (every
// one without a container), each as an undo step; a letter whose last label
// position is still (0, 0) takes its label's upper-left corner first. True
// when every visited label's outermost group is groupFilter.
bool DeleteLEDInfoLabels(CPartEditor& editor, CBaseGraphic* groupFilter,
                         const std::vector<CGraphic*>* container);

// Lays the letter labels out in label rows (labels whose bounds overlap
// vertically), left to right with a gap of 0.15 times the left neighbour's
// width: with always every label is placed so, else only a label that
// crowds its neighbour moves. With withUndo each label row is one undo group
// "Respace Stats".
void RespaceLEDInfoLabels(CPartEditor& editor, bool always, bool withUndo);

// The graphic is a letter of the information texts.
bool IsLEDInfoLetter(const CGraphic* graphic);
// The label made for the letter (its template-text object's linked
// graphic); null when it has none.
CGraphic* FindLEDInfoLabel(CPartEditor& editor, const CGraphic* letter);
