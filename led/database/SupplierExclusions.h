// The supplier exclusion list: the brands the user left out of the
// program's supplier lists, kept one name a line in "exclsup.dat" of the
// data folder. No file, or an empty one, excludes nothing.
// User-interface thread only.
#pragma once

#include <string>

// Reads the list again: every line trimmed, empty lines skipped, at most
// 98 characters a name. Answers the number of names.
int LoadSupplierExclusions();
// The brand is not on the list (read by the last load). With
// emptyMeansShown an empty list shows every brand; without it an empty
// list shows none.
bool IsSupplierShown(const std::string& brand, bool emptyMeansShown = true);
