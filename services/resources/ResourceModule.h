// A resource module: where the program's interface resources come from.
// The built-in module is the program's own (its English string table and
// the resources compiled into it). A language module is a resource bundle,
// a folder such as "lmres7-de" in the program folder that carries the
// translated copies: "strings.txt" (one "<id><TAB><text>" line per string,
// the text written with the C escapes \n, \r, \t, \\ and \", as in the
// program's own string tables) and the bundle's other resources in files
// below the folder.
#pragma once

#include <map>
#include <memory>
#include <string>

class CResourceModule {
 public:
  // The program's own resources.
  static const CResourceModule* BuiltIn();
  // Opens the bundle at the path; null when it is not a folder or its string
  // table cannot be read or holds a malformed line.
  static std::unique_ptr<CResourceModule> OpenBundle(const std::string& path);

  bool IsBuiltIn() const { return folder_.empty(); }
  // The bundle's folder; empty for the built-in module.
  const std::string& Folder() const { return folder_; }
  // The full path of a file of the bundle; empty for the built-in module.
  std::string FilePath(const std::string& relativeName) const;
  // A string of the bundle's table, or null when it has none (always null
  // for the built-in module, whose strings the string getters look up).
  const char* FindString(unsigned id) const;

 private:
  CResourceModule() = default;

  std::string folder_;
  std::map<unsigned, std::string> strings_;
};
