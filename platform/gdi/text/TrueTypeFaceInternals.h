#pragma once
// The face registry of TrueTypeFace.cpp, shared with the function of it
// that only the tests, the fuzz targets and the default fonts' converter
// call (tests/support/harness).

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/text/TrueTypeFace.h"

// FreeType's library and fontconfig's configuration (FT_Library and
// FcConfig of their headers).
struct FT_LibraryRec_;
struct _FcConfig;

namespace true_type_face_internals {

// FreeType's library, the font configuration and the faces opened so far.
// Kept for the whole run: fonts of the drawing layer may hold faces until
// the very end, so this is never torn down.
struct FaceRegistry {
  std::recursive_mutex mutex;
  FT_LibraryRec_* library = nullptr;
  _FcConfig* config = nullptr;
  bool configLoaded = false;
  // The configuration file faces come from; empty for the system's.
  std::string configFile;
  bool installedKnown = false;
  std::vector<TrueTypeFace::Info> installed;
  std::map<std::pair<std::string, int>, std::shared_ptr<TrueTypeFace>> faces;
};

FaceRegistry& Registry();

}  // namespace true_type_face_internals
