/*
 * Finds the picture for a command id and renders it. RenderCommandIcon tries the desktop theme by
 * name first and falls back to the SVG text, which comes from a map parsed out of the embedded
 * toolbar resources on first use and kept from then on.
 */
#include "ui/toolbars/CommandIcons.h"

#include <cstdlib>
#include <cstring>

#include "platform/gdi/VectorIcons.h"
#include "ui/toolbars/ToolBarResource.h"

namespace {

struct ThemeName {
  int command;
  const char* name;
};

constexpr ThemeName kThemeNames[] = {
    {57600, "document-new"},  {101, "document-new"},     {57601, "document-open"},
    {102, "document-open"},   {57603, "document-save"},  {103, "document-save"},
    {57607, "document-print"}, {139, "document-print"},  {57635, "edit-cut"},
    {175, "edit-cut"},        {57634, "edit-copy"},      {176, "edit-copy"},
    {57637, "edit-paste"},    {177, "edit-paste"},       {23694, "edit-undo"},
    {23695, "edit-redo"},     {152, "document-import"},  {153, "document-export"},
    {1257, "zoom-in"},        {1258, "zoom-out"},        {214, "zoom-fit-best"},
    {23711, "help-contents"},
};

// The map does not change after it is built, so the pointers CommandSvg hands out stay good while
// the program runs. The result of the parse is not needed: a bundle that fails leaves the map as
// it was.
const std::map<int, std::string>& BuiltInSvgs() {
  static const std::map<int, std::string> svgs = [] {
    std::map<int, std::string> out;
    for (const EmbeddedToolBarFile* f = kToolBarResourceFiles; f->name; ++f) {
      if (std::strcmp(f->name, "6.svgs") != 0) continue;
      ParseCommandSvgBundle(std::string(reinterpret_cast<const char*>(f->data), f->size), out);
    }
    return out;
  }();
  return svgs;
}

}  // namespace

const char* CommandThemeIconName(int command) {
  for (const ThemeName& t : kThemeNames)
    if (t.command == command) return t.name;
  return nullptr;
}

// Each text is followed directly by the next header, with no line feed between. In "12 3\nabc7
// 1\nx" the first header ends at byte 4, its text is bytes 5 to 7, and "7 1" starts at byte 8. A
// repeated id keeps the later text, an empty bundle succeeds with an empty map, and a failure
// leaves out untouched.
bool ParseCommandSvgBundle(const std::string& bundle, std::map<int, std::string>& out) {
  std::map<int, std::string> read;
  std::size_t pos = 0;
  while (pos < bundle.size()) {
    const std::size_t eol = bundle.find('\n', pos);
    if (eol == std::string::npos) return false;
    const std::string line = bundle.substr(pos, eol - pos);
    char* end = nullptr;
    const long id = std::strtol(line.c_str(), &end, 10);
    if (end == line.c_str() || *end != ' ' || id <= 0 || id > 65535) return false;
    const char* lengthText = end + 1;
    const unsigned long long length = std::strtoull(lengthText, &end, 10);
    if (end == lengthText || *end != '\0') return false;
    // Compared with the bytes that remain, not added to the position, so a huge length cannot
    // overflow.
    if (length > bundle.size() - eol - 1) return false;
    read[static_cast<int>(id)] = bundle.substr(eol + 1, static_cast<std::size_t>(length));
    pos = eol + 1 + static_cast<std::size_t>(length);
  }
  out = std::move(read);
  return true;
}

const std::string* CommandSvg(int command) {
  const auto& svgs = BuiltInSvgs();
  const auto at = svgs.find(command);
  return at == svgs.end() ? nullptr : &at->second;
}

bool RenderCommandIcon(int command, int size, double ratio, IconImage& out) {
  // A theme icon that renders but is blank also falls through to the SVG, which resets out first.
  if (const char* name = CommandThemeIconName(command))
    if (RenderThemeIcon(name, size, ratio, out) && !out.IsBlank()) return true;
  return RenderCommandSvg(command, size, ratio, out);
}

bool RenderCommandSvg(int command, int size, double ratio, IconImage& out) {
  out = IconImage{};
  const std::string* svg = CommandSvg(command);
  if (!svg) return false;
  out = RenderSvgIcon(*svg, size, ratio);
  return out.width > 0;
}
