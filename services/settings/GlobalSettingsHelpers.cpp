#include "services/settings/GlobalSettingsHelpers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"

namespace {

int JPEGLevel(int quality) {
  auto level = static_cast<int>(255.0 - (quality / 100.0) * 255.0);
  return std::clamp(level, 2, 255);
}

}  // namespace

bool EnsureFolderExists(const char* path) {
  if (!path || !*path) return true;
  if (std::strncmp(path, "\\\\", 2) == 0 || std::strncmp(path, "//", 2) == 0) return true;
  if (IsFolder(path)) return true;
  // The folder itself is the last folder of a path to a file in it.
  CreateFolderPath((std::string(path) + "/.").c_str());
  return IsFolder(path);
}

int GetPDFEncodingIndex(int encoding) {
  switch (encoding) {
    case 0:
    case 1:
    case 2:
      return encoding;
    default:
      return 3;
  }
}

int GetPDFEncodingFromIndex(int index) { return index >= 0 && index <= 2 ? index : 4; }

int GetPDFJPEGQualityLevel() { return JPEGLevel(Globals.PDF_JPEGComp100); }
