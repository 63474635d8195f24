// The bitmap of a blend record as a companion file of the active store.
#include <filesystem>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageFiles.h"

bool CBlender::SaveBitmapToAS(const char* path, CLogFile* log) {
  TraceMsg("SaveBitmapToAS");
  if (!Bitmap || !Bitmap->IsAllocated() || !path || !*path) return true;
  std::error_code error;
  if (!Bitmap->Modified && !m_bStateBitmapDirty && std::filesystem::exists(path, error)) {
    TraceMsg("SaveBitmapToAS: skipping write");
    return true;
  }
  if (log && log->IsOpen()) log->Write(FormatTemp("Serializing bitmap to '%s'", path));
  TraceMsg("SaveBitmapToAS: writing bitmap");
  // An engine surface may hold the only copy of the pixels: it is saved at
  // 32 bits, else the library form at its own depth.
  const int bits = Bitmap->GetSurface() ? 32 : Bitmap->GetBitsPerPixel();
  // The TIFF writer writes beside the file and renames it over it once
  // complete, so that a crash during the write leaves the previous file.
  if (Bitmap->SaveFile(path, IMAGE_FORMAT_TIFF, bits, 100, false) != LEAD_SUCCESS) {
    const std::string text = FormatTemp("The bitmap could not be saved to '%s'.", path);
    AppMessageBox(TranslateText(text.c_str()), GetProductCaption(), MB_OK | MB_ICONWARNING);
    return false;
  }
  Bitmap->Modified = false;
  m_bStateBitmapDirty = 0;
  return true;
}

bool CBlender::LoadBitmapFromAS(CLogFile* log) {
  TraceMsg("SaveBitmapToAS: loading bitmap from %s", m_szStateFile);
  if (log && log->IsOpen()) log->Write(FormatTemp("Serializing bitmap from '%s'", m_szStateFile));
  std::string error;
  if (m_szStateFile[0] && ::LoadOVBitmap(*this, m_szStateFile, &error)) {
    // The companion file holds these pixels: unchanged, it need not be
    // written again.
    Bitmap->Modified = false;
    m_bStateBitmapDirty = 0;
    return true;
  }
  // The graphic comes back without its bitmap rather than not at all.
  FreeBitmap();
  const std::string text =
      FormatTemp("The bitmap of '%s' could not be read from '%s': %s", Owner ? Owner->Name : "",
                 m_szStateFile, error.empty() ? "the file is missing" : error.c_str());
  TraceMsgUngated("%s", text.c_str());
  AppMessageBox(text.c_str(), GetProductCaption(), MB_OK | MB_ICONWARNING);
  return false;
}
