// The table of translated resource strings by id, read from "rcstrings.tr"
// of the data folder. It stands in front of the resource module: a string
// it holds replaces the module's. Filled at start and never emptied.
#pragma once

#include <string>

// Adds the entries of a string-table file for the language: "idn:<number>"
// starts an entry, "<code>:<text>" gives its translation (a later line for
// the same id replaces an earlier one; an empty one is ignored), "cx:"
// lines are comments, "en:" lines the English original, and an empty line
// ends the entry. Lines are stripped of white space at both ends and read
// up to 1999 characters. False when the file cannot be opened.
bool LoadResStringTableFrom(const std::string& path, const std::string& languageCode);

// The table's text of the id as stored (with "\n" still as two
// characters), or null when the table has none.
const std::string* FindTranslatedResString(unsigned id);

// Empties the table. For tests.
void ClearResStringTableForTest();
