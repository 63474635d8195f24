// Fuzzes the readers of stored filter texts: a "Filters" profile value
// (folder and options) and a type list as the file dialogs take it. Any
// text gives a folder of at most 259 bytes that stays valid UTF-8 when the
// text was, a preview size inside (0, 100], a value that reads back the
// same, and type pairs that never run past the list's limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/filters/CommonFileDialogs.h"
#include "exchange/filters/FileFilter.h"
#include "platform/files/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  FilterSettingsFields fields;
  ParseFilterSettingsValue(text, fields);
  if (fields.folder.size() > 259) std::abort();
  if (IsValidUtf8(text) && !IsValidUtf8(fields.folder)) std::abort();
  if (!(fields.maxPreviewMB > 0 && fields.maxPreviewMB <= 100)) std::abort();
  // A folder without commas reads back as written.
  if (fields.folder.find(',') == std::string::npos) {
    FilterSettingsFields again;
    ParseFilterSettingsValue(FormatFilterSettingsValue(fields), again);
    if (again.folder != fields.folder || again.previewOn != fields.previewOn ||
        again.showFilterOptions != fields.showFilterOptions ||
        again.spareFlag != fields.spareFlag || again.reorderLoops != fields.reorderLoops)
      std::abort();
  }

  const auto specs = BuildFileTypeSpecs(text);
  if (specs.size() > 100) std::abort();
  for (const auto& [display, patterns] : specs)
    if (display.empty() || display.size() > 1000 || patterns.size() > 1000) std::abort();
  const std::string converted = ConvertFilterString(text);
  if (converted.size() > 1998 || converted.back() != '\0') std::abort();
  return 0;
}
