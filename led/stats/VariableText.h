// The "$" variables of template-text objects and template texts, and the
// update that fills them with the layout's figures (variable texts and the
// real-time statistics objects).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "led/stats/LayoutTotals.h"

class CLogFile;
class CGraphic;
class CEditorLink;
struct LINKID;

// (name, value) pairs, replaced in list order.
using VariableList = std::vector<std::pair<std::string, std::string>>;

// Every variable of the totals, in replacement order (a name that begins
// another comes after it); today is the "$DATE" text.
VariableList VariableTextValues(const LayoutTotals& totals, const std::string& today);
// The value of a name in the list; empty when the list lacks it.
// Only the tests call it; defined in tests/support/probes.
std::string VariableValue(const VariableList& list, const std::string& name);
// Today as "%d %b %Y" in the C locale.
std::string VariableTextToday();

// Replaces every occurrence of each name by its value, pair by pair in
// list order; then drops one leading "\n" and after it one leading "\r\n",
// folds doubled line breaks ("\r\n\r\n", "\n\n", three times over), with
// stripLineBreaks removes every CR and LF, and answers the fallback for an
// empty result. Names the list lacks stay as they are.
std::string SubstituteVariables(const std::string& text, const VariableList& pairs,
                                const std::string& fallback, bool stripLineBreaks);

// Every "$" word of the text (a "$" followed by a letter, then letters,
// digits and underscores) replaced by its value; a word without one becomes
// missingText. Other text is copied unchanged.
// Only the tests call it; defined in tests/support/probes.
std::string ReplaceTextVariables(const std::string& text,
                                 const std::map<std::string, std::string>& values,
                                 const std::string& missingText);

// The whole update, writing "update-variable-text.log": "Globals.UseRobustAS"
// is 0 while it runs (restored on every exit), the real-time statistics
// objects are laid out first (FormatNewStats), the layout totals computed
// once; every template-text object with a template gets its text (a letter
// statistics object its letter's figures, UpdateLetterStats), keeping its
// graphic's upper-left corner; every text graphic with a template text gets
// the replaced text without line breaks ("N/A" when empty). Clears the
// pending mark of the statistics update. Nothing while the layout is
// rendered for output.
void UpdateVariableText(CEditorLink& editor);

// The real-time statistics objects of the first active statistics
// configuration, while "Globals.EnableRealTimeStats" is on
// (VariableText_realtime.cpp): a grid of total statistics objects at the
// page's upper left (an item whose template is unchanged keeps its
// object), the statistics objects of no configuration item deleted (one
// undo step each), and, below the title block, one row of letter
// statistics objects per LED letter when there are two or more. The log,
// when given, gets the steps.
void FormatNewStats(CEditorLink& editor, CLogFile* log);
// Fills a letter statistics object from its letter's figures ("$LETTER_NAME",
// "$LETTER_MODULE_COUNT", "$LETTER_WATTS", "$LETTER_CDM2"), names it after
// its text and keeps its upper-left corner; a letter that no longer exists
// leaves it as it is ("  linked graphic not found").
void UpdateLetterStats(CEditorLink& editor, CGraphic* object, const LINKID& letter, CLogFile* log);
