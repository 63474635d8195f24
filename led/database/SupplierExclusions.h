// The supplier exclusion list: the brands the user left out of the
// program's supplier lists, kept one name a line in "exclsup.dat" of the
// data folder. No file, or an empty one, excludes nothing.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

// Reads the list again: every line trimmed, empty lines skipped, at most
// 98 characters a name. Answers the number of names.
int LoadSupplierExclusions();
// Writes the list in memory to "exclsup.dat", one name and a line feed a
// line, through a temporary file renamed over the old one, so that a failed
// write keeps the old file. False when it could not be written.
bool SaveExcludedSuppliers();
// The list in memory (read by the last load, changed by the supplier list
// dialog until it saves or loads again).
std::vector<std::string>& ExcludedSuppliers();
// The brand is not on the list (read by the last load). With
// emptyMeansShown an empty list shows every brand; without it an empty
// list shows none.
bool IsSupplierShown(const std::string& brand, bool emptyMeansShown = true);
// Empties names and appends the brand names of the brand table in table
// order; with onlyLoaded only the brands the module database holds rows of
// (all of them when it holds none). Answers the count.
int GetSupplierNames(std::vector<std::string>& names, bool onlyLoaded);
