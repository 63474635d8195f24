// The user's list of neon tube sizes, whole millimetres in ascending order,
// that the tube-size combo of the "Neon Tools" bar offers. It is kept in
// the plain setting "sTubeSizes2" as the sizes each followed by one blank
// ("3 4 5 "); a missing or empty setting gives the built-in sizes 3 to 22
// and writes them. One list exists for the whole run (GetTubeSizeList).
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

class TubeSizeList {
 public:
  // The setting that holds the list.
  static constexpr const char* kSettingKey = "sTubeSizes2";
  // Only this many characters of the setting are parsed.
  static constexpr std::size_t kMaxText = 199;

  // Reads the setting (default "X"); an empty text or "X" resets to the
  // built-in sizes and saves them. Then the text is parsed and sorted.
  void Load();
  // The built-in sizes 3 to 22 mm, saved.
  void ResetToDefaults();
  // Parses the stored text again; a size the list does not hold is
  // appended and the list saved (in ascending order).
  void Add(unsigned size);
  bool Contains(unsigned size) const;
  // Whether the list was loaded (or reset) in this run.
  bool IsSet() const { return set_; }
  // Sorts ascending and stores "%d " for every size under the setting.
  void Save();

  const std::vector<unsigned>& Sizes() const { return sizes_; }
  const std::string& Text() const { return text_; }

 private:
  // The first kMaxText characters of the text split at blanks; a piece
  // without leading digits gives 0.
  void Parse();

  std::string text_;
  std::vector<unsigned> sizes_;
  bool set_ = false;
};

// The one list of the program.
TubeSizeList& GetTubeSizeList();
