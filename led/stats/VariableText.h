// The "$" variables of template-text objects and template texts, and the
// update that fills them with the layout's figures.
#pragma once

#include <map>
#include <string>

#include "led/stats/LayoutTotals.h"

class CPartEditor;

// The value of every variable for the totals; today is the "$DATE" text.
std::map<std::string, std::string> VariableTextValues(const LayoutTotals& totals,
                                                      const std::string& today);
// Today as "%d %b %Y" in the C locale.
std::string VariableTextToday();
// Every "$" word of the text (a "$" followed by a letter, then letters,
// digits and underscores) replaced by its value; a word without one becomes
// missingText. Other text is copied unchanged.
std::string ReplaceTextVariables(const std::string& text,
                                 const std::map<std::string, std::string>& values,
                                 const std::string& missingText);
// Computes the layout totals once, then fills every template-text object
// with a template (unknown variables give an empty text), fitting its
// graphic and moving it back to its former top-left corner, and every text
// graphic with a template text (unknown variables give "N/A"). Writes
// "update-variable-text.log".
void UpdateVariableText(CPartEditor& editor);
