// Functions of the platform layer that the program never calls and that
// the tests, the benchmarks and the fuzz targets call (the font
// configuration also the default fonts' converter, a helper program of its
// own). This file reads the layer's Qt objects, so it sees Qt's headers
// (tests/support/harness/Harness.cmake).

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/text/TrueTypeFace.h"
#include "platform/gdi/text/TrueTypeFaceInternals.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/CursorsInternals.h"

BOOL DestroyCursor(HCURSOR cursor) {
  auto& made = cursors_internals::MadeCursors();
  for (auto it = made.begin(); it != made.end(); ++it) {
    if (&*it != cursor) continue;
    if (cursors_internals::g_current == cursor) cursors_internals::g_current = nullptr;
    made.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL GetCursorHotSpot(HCURSOR cursor, POINT* hotSpot) {
  if (!cursor || !hotSpot) return FALSE;
  *hotSpot = cursor->hotSpot;
  return TRUE;
}

bool TrueTypeFace::UseConfiguration(const std::string& configFile) {
  true_type_face_internals::FaceRegistry& r = true_type_face_internals::Registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  if (!configFile.empty()) {
    FcConfig* probe = FcConfigCreate();
    const bool ok =
        probe &&
        FcConfigParseAndLoad(probe, reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue);
    if (probe) FcConfigDestroy(probe);
    if (!ok) return false;
  }
  if (r.config) FcConfigDestroy(r.config);
  r.config = nullptr;
  r.configLoaded = false;
  r.configFile = configFile;
  r.installedKnown = false;
  r.installed.clear();
  return true;
}

bool UseFontConfiguration(const char* configFile) {
  return TrueTypeFace::UseConfiguration(configFile ? configFile : "");
}
