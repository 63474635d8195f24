// lumaform_kwset: writes a font keyword set from a text description, with
// the keyword database's own tables.
//
//   lumaform_kwset FOLDER SET < DESCRIPTION
//
// Makes FOLDER/SET.db afresh. Each line of the description is a keyword
// path of up to three names joined by '>', then ':' and the font files the
// last keyword carries, separated by blanks; keywords are made in the order
// they first appear. Blank lines and lines starting with '#' are skipped.
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "core/StringHelpers.h"
#include "text/fonts/FontKeywordDB.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER SET < DESCRIPTION\n", argv[0]);
    return 2;
  }
  CFontKeywordDB db(argv[1]);
  if (CurrentSettingsStore) CurrentSettingsStore->SetString("CurrentFontKeywordSet", argv[2]);
  if (!db.Open(true)) {
    std::fprintf(stderr, "%s: cannot make %s\n", argv[0], db.GetSetPath().c_str());
    return 1;
  }
  std::map<std::string, FontKeywordNode> made;  // by the path up to the keyword
  std::string line;
  int number = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t colon = line.find(':');
    std::vector<std::string> names;
    SplitString(names, line.substr(0, colon).c_str(), ">", true);
    if (names.empty() || names.size() > 3) {
      std::fprintf(stderr, "line %d: a path of one to three keywords is needed\n", number);
      return 1;
    }
    FontKeywordNode parent;
    std::string path;
    for (const std::string& name : names) {
      path += ">" + name;
      auto found = made.find(path);
      if (found == made.end()) {
        const std::int64_t id = db.AddKeyword(name, parent.Id);
        if (id == 0) {
          std::fprintf(stderr, "line %d: cannot add %s\n", number, name.c_str());
          return 1;
        }
        found = made.emplace(path, FontKeywordNode(name, id, parent.Id)).first;
      }
      parent = found->second;
    }
    if (colon == std::string::npos) continue;
    std::istringstream fonts(line.substr(colon + 1));
    for (std::string font; fonts >> font;) {
      if (!db.AssignFont(font, parent)) {
        std::fprintf(stderr, "line %d: cannot assign %s\n", number, font.c_str());
        return 1;
      }
    }
  }
  db.Close();
  return 0;
}
