// The bitmap of a blend record as a companion file of the active store.
#include <filesystem>
#include <string>

#include "bitmaps/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/ProductCaption.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"

// True also covers having nothing to do: no allocated bitmap, or a null or empty path.
bool CBlender::SaveBitmapToAS(const char* path) {
  if (!Bitmap || !Bitmap->IsAllocated() || !path || !*path) return true;
  std::error_code error;
  // An unmodified bitmap is still written when its file is missing. The error_code overload
  // reports a failed lookup as false instead of throwing.
  if (!Bitmap->Modified && std::filesystem::exists(path, error)) {
    TraceMsg("SaveBitmapToAS: skipping write");
    return true;
  }
  TraceMsg("SaveBitmapToAS: writing bitmap");
  std::string reason;
  if (Bitmap->SaveTiff(path, &reason) != LEAD_SUCCESS) {
    AppMessageBox(reason.c_str(), GetProductCaption(), MB_OK | MB_ICONWARNING);
    return false;
  }
  // Cleared only after a successful write, so a failed save is tried again next time.
  Bitmap->Modified = false;
  return true;
}
