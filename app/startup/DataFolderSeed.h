// The first start's data: the program's default data set (the "data"
// folder beside the program file) is copied into the user's data folder.
// Only files missing there are copied: a file the user has, changed or not,
// is never overwritten. Sub-folders are copied the same way.
#pragma once

#include <string>

// Copies what is missing from source into target (made when missing);
// answers how many files were copied. Nothing when source is no folder.
// Symbolic links in the source are not followed.
int SeedDataFolder(const std::string& source, const std::string& target);

// The default data set of the running program: "data" in the program
// folder.
std::string DefaultDataSetFolder();
