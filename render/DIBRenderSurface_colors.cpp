/*
 * Copies the input colours to the output and then transforms that output in place, so a return
 * taken after the copy and before a transform leaves the colours untranslated. Single colours go
 * through a static map that grows until it is cleared; longer arrays bypass it.
 */
#include <map>
#include <string>
#include <tuple>

#include "bitmaps/colormanagement/BitmapCM.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "render/DIBRenderSurface.h"

namespace {

using ColorKey = std::tuple<std::string, std::string, int, COLORREF>;

std::map<ColorKey, COLORREF>& TranslatedColors() {
  static std::map<ColorKey, COLORREF> colors;
  return colors;
}

}  // namespace

void CDIBRenderSurface::TranslateColors(const char* sourceFile, const char* destinationPath,
                                        LONG intent, const COLORREF* in, COLORREF* out, int count) {
  if (!in || !out || count <= 0) return;
  if (out != in)
    for (int i = 0; i < count; ++i) out[i] = in[i];
  std::string source =
      sourceFile ? (*sourceFile == '/' ? std::string(sourceFile) : GetProfilePath(sourceFile))
                 : CICCProfilesList::Get().FindProfilePath(GetWorkspaceProfile().c_str());
  // An empty source name means no source profile, whatever path GetProfilePath made of it, so the
  // colours stay as copied.
  if (sourceFile && !*sourceFile) source.clear();
  const std::string destination = destinationPath ? destinationPath : GetDeviceProfilePath();
  if (source.empty() || destination == kNoProfile) return;
  if (intent == 0) intent = GetWorkspaceRenderingIntent();
  if (intent == 0) intent = 4;
  const int iccIntent = GetIccIntent(intent);
  CBitmapCM* transform = GetColorTransform(source.c_str(), destination.c_str(), iccIntent);
  if (!transform || !transform->IsAllocated()) return;
  if (count == 1) {
    // Built before the transform overwrites out[0]. It holds the resolved paths and intent, not
    // the arguments, so a changed workspace or device profile leads to another entry.
    const ColorKey key{source, destination, iccIntent, out[0]};
    auto it = TranslatedColors().find(key);
    if (it != TranslatedColors().end()) {
      out[0] = it->second;
      return;
    }
    transform->TranslateColors(out, 1);
    TranslatedColors().emplace(key, out[0]);
    return;
  }
  transform->TranslateColors(out, static_cast<std::size_t>(count));
}

void CDIBRenderSurface::ClearTranslatedColorCache() { TranslatedColors().clear(); }
