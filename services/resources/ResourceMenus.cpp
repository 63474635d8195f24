/*
 * Builds menus from line-based text, taken from the language bundle when its file parses and from
 * the built-in table otherwise. ParseMenuText keeps a stack of open menus with the bar at the
 * bottom: popup pushes, end pops, and items and separators go to the top one. Each pop-up is
 * attached to its parent as soon as it is created, so destroying the bar on an error releases
 * everything built so far.
 */
#include "services/resources/ResourceMenus.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceModule.h"
#include "core/logs/Trace.h"
#include "platform/files/PlatformFiles.h"

namespace {

// Reads a double-quoted text at pos ("\t", "\"" and "\\" escaped); false
// when there is none or it is not closed.
bool ReadQuoted(const std::string& line, std::size_t& pos, std::string& text) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  if (pos >= line.size() || line[pos] != '"') return false;
  text.clear();
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      // pos now stands just past the closing quote, where the caller goes on to read the flags of
      // an item.
      return true;
    }
    // A backslash before any character but t yields that character itself. As the last character
    // of the line it is kept as text, and the missing quote then makes the read fail.
    if (c == '\\' && pos + 1 < line.size()) {
      char next = line[++pos];
      text += next == 't' ? '\t' : next;
      continue;
    }
    text += c;
  }
  return false;
}

}  // namespace

HMENU ParseMenuText(const std::string& text, std::string* error) {
  HMENU bar = CreateMenu();
  std::vector<HMENU> open{bar};
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const char* what) -> HMENU {
    if (error) *error = "line " + std::to_string(number) + ": " + what;
    DestroyMenu(bar);
    return nullptr;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || keyword[0] == '#') continue;
    // ReadQuoted works on the raw line, because the word stream would split a title at its blanks.
    std::size_t pos = line.find(keyword) + keyword.size();
    if (keyword == "popup") {
      std::string title;
      if (!ReadQuoted(line, pos, title)) return fail("no text");
      HMENU popup = CreatePopupMenu();
      AppendMenu(open.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title.c_str());
      open.push_back(popup);
    } else if (keyword == "end") {
      // Popping the bar would leave the stack empty and open.back() on later lines undefined.
      if (open.size() < 2) return fail("end without popup");
      open.pop_back();
    } else if (keyword == "separator") {
      if (open.size() < 2) return fail("separator outside a popup");
      AppendMenu(open.back(), MF_SEPARATOR, 0, nullptr);
    } else if (keyword == "item") {
      std::string idWord;
      if (!(words >> idWord)) return fail("no command");
      char* end = nullptr;
      long id = std::strtol(idWord.c_str(), &end, 0);
      if (!end || *end != '\0' || id < 1 || id > 0xFFFF) return fail("bad command");
      // The search starts after the keyword and stops at the first match, so the same digits in
      // the title are not mistaken for the id.
      pos = line.find(idWord, pos) + idWord.size();
      std::string title;
      if (!ReadQuoted(line, pos, title)) return fail("no text");
      UINT flags = MF_STRING;
      std::istringstream rest(line.substr(pos));
      std::string flag;
      while (rest >> flag) {
        if (flag == "grayed")
          flags |= MF_GRAYED;
        else if (flag == "checked")
          flags |= MF_CHECKED;
        else
          return fail("unknown flag");
      }
      AppendMenu(open.back(), flags, static_cast<UINT_PTR>(id), title.c_str());
    } else {
      return fail("unknown line");
    }
  }
  if (open.size() != 1) return fail("popup without end");
  return bar;
}

HMENU LoadResMenu(unsigned id) {
  const std::string name = "menus/" + std::to_string(id) + ".menu";
  const CResourceModule* module = GetResModule();
  std::string text;
  if (module && !module->IsBuiltIn() && PlatformReadFile(module->FilePath(name), text)) {
    std::string error;
    if (HMENU menu = ParseMenuText(text, &error)) return menu;
    TraceMsg("Menu %u of the language bundle: %s", id, error.c_str());
  }
  for (const MenuResource* menu = kMenuResources; menu->text; ++menu) {
    if (menu->id == id) return ParseMenuText(menu->text);
  }
  return nullptr;
}
