// The first start's data: the program's default data set (the "data"
// folder beside the program file) is copied into the user's data folder.
// Only files missing there are copied: a file the user has, changed or not,
// is never overwritten. Sub-folders are copied the same way.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Copies what is missing from source into target (made when missing);
// answers how many files were copied. Nothing when source is no folder.
// Symbolic links in the source are not followed.
int SeedDataFolder(const std::string& source, const std::string& target);

// The default data set of the running program: "data" in the program
// folder.
std::string DefaultDataSetFolder();

// What a seeding copies and how it goes.
struct DataSeedOptions {
  // Lower-case extensions with their dot (".dat"); empty: every file.
  std::vector<std::string> extensions;
  // Sub-folders too.
  bool recursive = true;
  // Told of every file that was to be copied (relative name, copied or
  // not); a file the target already has counts as not copied.
  std::function<void(const std::string&, bool)> onFile;
};
struct DataSeedResult {
  int copied = 0;
  // The first file that could not be copied, with the system's reason;
  // empty when every copy worked.
  std::string failedFile;
  std::string reason;
};
// The seeding of SeedDataFolder with a choice of files: regular files only,
// links never followed, a file present in the target (even a dangling
// link) never overwritten. Copying goes on after a failure.
DataSeedResult SeedDataFiles(const std::string& source, const std::string& target,
                             const DataSeedOptions& options);
