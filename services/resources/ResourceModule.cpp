/*
 * Opens language bundles and answers string lookups from them. A bundle is taken whole or not at
 * all: one malformed line in its string table discards the module. The folder path tells the two
 * kinds of module apart, being empty only for the built-in one, and the string map is filled
 * during opening and only read afterwards.
 */
#include "services/resources/ResourceModule.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kBundleStrings = "strings.txt";

// The C escapes of the string-table grammar; false for any other escape.
bool Unescape(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    // A backslash that ends the text has nothing to escape and makes the line malformed.
    if (++i == in.size()) return false;
    switch (in[i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

const CResourceModule* CResourceModule::BuiltIn() {
  static const CResourceModule builtIn;
  return &builtIn;
}

std::unique_ptr<CResourceModule> CResourceModule::OpenBundle(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_directory(path, ec)) return nullptr;
  std::ifstream in(std::filesystem::path(path) / kBundleStrings, std::ios::binary);
  if (!in) return nullptr;
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<CResourceModule> module(new CResourceModule);
  module->folder_ = path;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    std::string id = line.substr(0, tab);
    std::string text;
    // At most five digits keep the id within 99999, so stoul below cannot overflow or throw. Only
    // the first tab separates; later ones stay in the text.
    if (tab == std::string::npos || id.empty() || id.size() > 5 ||
        id.find_first_not_of("0123456789") != std::string::npos ||
        !Unescape(line.substr(tab + 1), text))
      return nullptr;
    module->strings_[static_cast<unsigned>(std::stoul(id))] = text;
  }
  // getline also stops on a read error, and a table cut short that way must not pass for a
  // complete one.
  if (in.bad()) return nullptr;
  return module;
}

std::string CResourceModule::FilePath(const std::string& relativeName) const {
  if (folder_.empty()) return std::string();
  return (std::filesystem::path(folder_) / relativeName).string();
}

const char* CResourceModule::FindString(unsigned id) const {
  auto found = strings_.find(id);
  return found == strings_.end() ? nullptr : found->second.c_str();
}
