// Build-time tool: turns the string table sources (resources/strings/*.txt)
// into a C++ source holding the built-in English table, sorted by id.
//
// Line grammar: "<id><TAB><text>", the text written with C escapes
// (\n, \r, \t, \\, \"). Empty lines and lines starting with '#' are skipped.
// A malformed line or an id given twice stops the build with a message.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

bool Unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == in.size()) return false;
    switch (in[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      default: return false;
    }
  }
  return true;
}

std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: StringTableCompiler OUTPUT [TABLE...]\n";
    return 2;
  }
  std::map<unsigned, std::string> table;
  for (int a = 2; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    if (!in) {
      std::cerr << argv[a] << ": cannot open\n";
      return 1;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      size_t tab = line.find('\t');
      std::string id = line.substr(0, tab);
      std::string text;
      bool ok = tab != std::string::npos && !id.empty() &&
                id.find_first_not_of("0123456789") == std::string::npos && id.size() <= 5 &&
                Unescape(line.substr(tab + 1), text);
      if (!ok) {
        std::cerr << argv[a] << ":" << number << ": expected <id><TAB><text>\n";
        return 1;
      }
      unsigned key = static_cast<unsigned>(std::stoul(id));
      if (!table.emplace(key, text).second) {
        std::cerr << argv[a] << ":" << number << ": string " << key << " is given twice\n";
        return 1;
      }
    }
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "// Generated from resources/strings by StringTableCompiler; do not edit.\n"
         "#include \"services/resources/StringTableData.h\"\n\n"
         "namespace {\nconst BuiltInString kStrings[] = {\n";
  for (const auto& [id, text] : table) out << "    {" << id << "u, " << Literal(text) << "},\n";
  if (table.empty()) out << "    {0u, \"\"},\n";
  out << "};\n}  // namespace\n\n"
         "const BuiltInString* BuiltInStrings() { return kStrings; }\n"
         "unsigned BuiltInStringCount() { return "
      << table.size() << "u; }\n";
  return out ? 0 : 1;
}
