/*
 * Makes cursors from XPM text and keeps each one in a map for the life of the process, so a
 * repeated request gets the same handle. Requests by number become requests by name, and a bundle
 * image that is absent or unreadable gives way to the built-in one.
 */
#include "services/resources/ResourceCursors.h"

#include <map>

#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceModule.h"
#include "core/logs/Trace.h"
#include "platform/files/PlatformFiles.h"
#include "platform/windows/Cursors.h"

namespace {

// The cursors made so far, by the module they came from and their name.
std::map<std::pair<const CResourceModule*, std::string>, HCURSOR>& Loaded() {
  static std::map<std::pair<const CResourceModule*, std::string>, HCURSOR> cursors;
  return cursors;
}

HCURSOR MakeCursor(const CResourceModule* module, const std::string& name) {
  if (module && !module->IsBuiltIn()) {
    std::string text;
    if (PlatformReadFile(module->FilePath("cursors/" + name + ".xpm"), text)) {
      if (HCURSOR cursor = CreateCursorFromXpm(text.data(), text.size())) return cursor;
      TraceMsg("Cursor %s of the language bundle cannot be read", name.c_str());
    }
  }
  for (const CursorResource* c = kCursorResources; c->text; ++c) {
    if (name == c->name)
      return CreateCursorFromXpm(c->text, std::char_traits<char>::length(c->text));
  }
  return nullptr;
}

}  // namespace

HCURSOR LoadResCursorByName(const std::string& name) {
  const CResourceModule* module = GetResModule();
  // The module is part of the key, so after a change of language the same name is looked up afresh
  // instead of giving the former module's cursor.
  auto key = std::make_pair(module, name);
  auto& loaded = Loaded();
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  HCURSOR cursor = MakeCursor(module, name);
  // A null result is stored too, so a name that failed is not searched for again with that module.
  loaded.emplace(std::move(key), cursor);
  return cursor;
}

HCURSOR LoadResCursor(unsigned id) { return LoadResCursorByName(std::to_string(id)); }

HCURSOR LoadStandardCursor() {
  constexpr unsigned kStandardCursor = 22;
  HCURSOR cursor = LoadResCursor(kStandardCursor);
  return cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
}
