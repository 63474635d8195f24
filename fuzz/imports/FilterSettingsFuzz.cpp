// Fuzzes the readers of stored filter texts: a "Filters" profile value
// (folder and options) and a type list as the file dialogs take it. Any
// text gives a folder of at most 259 bytes that stays valid UTF-8 when the
// text was, a preview size inside (0, 100], a value that reads back the
// same, and type pairs that never hold more than the list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/filters/FileFilter.h"
#include "platform/dialogs/FileDialog.h"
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

  // The type list as the file dialog splits it: no pair with an empty
  // text, and never more text than the list held.
  std::size_t total = 0;
  for (const auto& [display, patterns] : SplitFileTypeList(text)) {
    if (display.empty()) std::abort();
    total += display.size() + patterns.size() + 2;
  }
  if (total > text.size()) std::abort();
  return 0;
}
