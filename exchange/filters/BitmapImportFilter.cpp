#include "exchange/filters/BitmapImportFilter.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "bitmaps/BitmapTiff.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/ImageProcessor2.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/OVBitmapImporter.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "exchange/ImportProgress.h"
#include "exchange/filters/FilterTable.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageFileReader.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdCannotImport = 6054;
constexpr unsigned kIdImporting = 14204;  // "Importing %s"

// The extensions the bitmap rows name that only a plugin reads; every
// other one of them (JPEG, TIFF, PNG, BMP, GIF, TGA) this program reads
// itself or through Qt's own readers.
bool NeedsPlugin(const std::string& extension) {
  return extension == "pcx" || extension == "psd" || extension == "wpg";
}

std::string LowerExtension(const char* path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Message 6054 under the name of the format that cannot be read.
void RefuseFormat(const std::string& extension, const char* path) {
  TraceMsg("No image reader for %s: %s", extension.c_str(), path);
  std::string format = extension;
  for (char& c : format) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string text = format + ": " + TranslateText(GetResString(kIdCannotImport));
  AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

int BitmapImportFilter(CPartEditor*, CGraphic* target, const char* path, std::uint64_t flags) {
  if (!target || !path || !*path) return kImportNothing;
  const std::string extension = LowerExtension(path);
  if (NeedsPlugin(extension) && !CanReadImageFormat(extension)) {
    RefuseFormat(extension, path);
    return kImportNothing;
  }
  // The load reports to the bottom progress meter; when the Import
  // dialog's preview holds the display, the loader shows its own window.
  HWND meterBar = BeginImportProgress(nullptr, FormatResString(kIdImporting, "Bitmap"), "", 0);
  ImportProgressScope progress;
  if (!target->Blender) target->SetBlendType(false, BLEND_KIND_BITMAP);
  CBlender* blend = target->Blender;
  if (!blend) return kImportNothing;

  if ((flags & FLT_PREVIEW) && blend->LoadStamp(path)) {
    target->Flags3 |= PF3_NOTREALPREVIEW;
    CImageProcessor2::UpdateSurface(target, false, true);
    return kImportPreviewOnly;
  }
  // Read into the library form, which every drawing engine draws and
  // which the copy the front end hands on keeps (an engine surface
  // attached to this work graphic is not carried into the placed copy).
  std::string error;
  const int loaded = blend->LoadImageFile(path, 0, meterBar, false, true, false, &error);
  if (loaded != kBitmapLoadDone) {
    // A load the user stopped is no failure to report.
    if (loaded == kBitmapLoadFailed) {
      const std::string text = std::string(path) + " : " + error;
      AppMessageBox(text.c_str(), TranslateText("Creating bitmap image"), MB_OK | MB_ICONWARNING);
    }
    return kImportNothing;
  }

  blend->NormalizeBitmapOrientation();
  target->SetBlendKind(BLEND_KIND_BITMAP);
  target->SetLinkedImageFile(path);
  // The picture's own size: its pixels over its resolution.
  CLeadBitmap* bitmap = target->GetLeadBitmap();
  if (IsSurfaceMode() && bitmap && bitmap->GetSurface())
    target->SetBitmapDimensionsFromSurface(bitmap->GetSurface()->m_nResolution, 0, 0, true, false,
                                           false);
  else
    target->SetBitmapDimensions(0, 0, true, false);
  target->RecalcBoundsAndOrigin(0, 0, nullptr);
  return kImportIntoTarget;
}

int ImportTiffPagesFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t) {
  if (!target || !path || !ImportTIFF(editor, target, path)) return kImportNothing;
  // Nothing read (a page of no pixels) leaves the target without vectors,
  // which the front end takes as nothing imported.
  if (!target->Blender || !target->Blender->HasBitmap()) return kImportNothing;
  target->SetLinkedImageFile(path);
  return kImportIntoTarget;
}
