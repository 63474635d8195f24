// The table of the program's on/off switches that the "Switches" dialog
// lists: each entry ties an integer of the global settings record to its
// settings key and its label. The table is built once per run, on first use,
// and sorted by label in ascending byte order (a label beginning with a
// blank sorts before letters); a change of the interface language later in
// the run does not rebuild it. Keys and labels are cut to 99 characters; a
// switch offered twice keeps its first entry.
//
// Ownership: one program-wide table; entries point into the program's
// global settings record, which outlives it. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GlobalSwitchEntry {
  std::int32_t* value = nullptr;
  const char* key = nullptr;    // "Globals.<name>", in the table's own storage
  const char* label = nullptr;  // in the table's own storage
};

class CGlobalSwitchTable {
 public:
  static constexpr int kSlotCount = 500;
  static constexpr int kTextSize = 100;

  // The program's table (empty until built).
  static CGlobalSwitchTable& Get();

  // Builds the table when it is not built yet.
  void Build();
  bool IsBuilt() const { return built_; }

  // All switches, sorted by label.
  const std::vector<GlobalSwitchEntry>& Entries() const { return entries_; }
  // The switches shown, in list order (row i is entry i).
  const std::vector<GlobalSwitchEntry>& Shown() const { return shown_; }
  // Fills the shown sequence with the entries whose label, in lower case,
  // contains the filter in lower case (every entry for an empty filter).
  void Filter(const std::string& filter);
  // Sets the value of shown entry row to checked (0 or 1), traces
  // "Saving switches: '<key>' = <value>" and writes it to the settings
  // store. Nothing for a row outside the shown sequence.
  void Store(std::size_t row, bool checked);

  // The entry of a key; null when the table has none.
  // Only the tests call it; defined in tests/support/probes.
  const GlobalSwitchEntry* Find(const char* key) const;

  // Forgets the table, so that the next Build makes it again.
  void Reset();

 private:
  void Add(std::int32_t& value, const char* name, const char* label);
  void AddString(std::int32_t& value, const char* name, unsigned stringId);

  std::vector<GlobalSwitchEntry> entries_;
  std::vector<GlobalSwitchEntry> shown_;
  char keys_[kSlotCount][kTextSize] = {};
  char labels_[kSlotCount][kTextSize] = {};
  int count_ = 0;
  bool built_ = false;
};
