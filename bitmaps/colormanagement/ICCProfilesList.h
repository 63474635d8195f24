// The ICC profiles installed in the colour folders, named by their
// descriptions; one list for the program, filled on the first lookup and
// kept while the program runs (an empty list is filled again at the next
// lookup).
#pragma once

#include <string>
#include <vector>

#include "bitmaps/colormanagement/ICCProfileEntry.h"

class CICCProfilesList {
 public:
  // The program's list.
  static CICCProfilesList& Get();

  // Empties the list and fills it: the "*.icm" then the "*.icc" files of
  // each colour folder, in folder order; a file named in
  // "ExcludedProfiles.dat" or called "BlackWhite.icc", one without a
  // description and one whose description is already listed stay out.
  // "Adobe RGB (1998)", "Apple RGB", "ColorMatch RGB" and "sRGB
  // IEC61966-2.1" then move to the front, in this order, when present.
  // The number of entries.
  int Load2();
  // The file name (no folder) of the entry with the description, or empty.
  std::string FindProfile(const char* description);
  // GetProfilePath of that file name, or empty.
  std::string FindProfilePath(const char* description);

  const std::vector<ICCProfileEntry>& Entries() const { return entries_; }

 private:
  void LoadIfEmpty();
  const ICCProfileEntry* Find(const char* description);

  std::vector<ICCProfileEntry> entries_;
};
