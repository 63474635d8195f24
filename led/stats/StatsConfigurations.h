// Every statistics configuration of the program, in file order, kept in
// "Settings/StatsConfigurations.xml" of the data folder. The first active
// configuration drives the real-time statistics objects.
#pragma once

#include <string>
#include <vector>

#include "led/stats/StatsConfiguration.h"

class StatsConfigurations {
 public:
  // The file's path in the data folder.
  static std::string GetFilePath();

  // Reads the file; true when at least one configuration is in the list
  // afterwards. A file that cannot be read or parsed leaves the list as it
  // was (and IsUnreadable says so).
  bool Load();
  bool LoadFrom(const std::string& path);
  // Replaces the list by the configurations of the document text; false
  // (list unchanged) when the text does not parse.
  bool ReadText(const std::string& xml);
  // Writes the whole list to a temporary file beside the target and renames
  // it over the target; false when it cannot be written.
  bool Save() const;
  bool SaveTo(const std::string& path) const;
  // The document Save writes.
  std::string WriteText() const;

  // The start-up step: load; when the list is empty the factory set, with
  // an existing file that could not be read first kept aside as
  // "StatsConfigurations.xml.bad"; then save.
  void LoadAtStartup();

  // The two factory configurations, "English" (active) and "Metric".
  void ResetToFactory();

  // The first active configuration, or null.
  StatsConfiguration* GetActive();
  bool IsEmpty() const { return list_.empty(); }
  int GetCount() const { return static_cast<int>(list_.size()); }
  StatsConfiguration* GetAt(int index);
  void Add(const StatsConfiguration& configuration) { list_.push_back(configuration); }
  void Clear() { list_.clear(); }
  // The last load found a file it could not read or parse.
  bool IsUnreadable() const { return unreadable_; }

 private:
  std::vector<StatsConfiguration> list_;
  bool unreadable_ = false;
};

// The program's configurations.
StatsConfigurations& GetStatsConfigurations();
