// The layout's picture for snapshots and side files: painted by the editor
// with the Notes layer shown or hidden as asked, then written as a JPEG or
// BMP file or appended to a binary layout.
#include <filesystem>

#include "bitmaps/EmbeddedBitmapFormat.h"
#include "bitmaps/LeadBitmap.h"
#include "core/logs/ActivityLog.h"
#include "document/LayoutFileEditor.h"
#include "document/LayoutSnapshot.h"
#include "exchange/PackedDib.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"

namespace {

// The imaging library's quality factor of snapshot JPEGs.
constexpr int kSnapshotJpegFactor = 2;

// Paints the picture with the Notes layer as asked, putting a hidden one
// back afterwards.
bool PaintWithNotes(CLayoutFileEditor& editor, int maxSize, bool includeNotes,
                    ImageBitmap& pixels) {
  CLayer* notes = editor.GetLayerList().FindLayer("Notes", false);
  bool hidden = false;
  if (notes && includeNotes) {
    notes->SetFlag(LF_VIEW, true);
  } else if (notes && notes->IsVisible()) {
    notes->SetFlag(LF_VIEW, false);
    hidden = true;
  }
  const bool painted = editor.PaintSnapshotPixels(maxSize, pixels);
  if (hidden) notes->SetFlag(LF_VIEW, true);
  return painted && pixels.IsAllocated();
}

}  // namespace

bool CLayoutFileEditor::PaintSnapshotPixels(int maxSize, ImageBitmap& pixels) {
  (void)maxSize, (void)pixels;
  return false;
}

ImageBitmap CLayoutFileEditor::PaintToBitmap(int size, bool selectedOnly, const FRECT* area) {
  (void)size, (void)selectedOnly, (void)area;
  return ImageBitmap();
}

HGLOBAL CLayoutFileEditor::CreateSnapshotBitmap(int maxSize, int bitsPerPixel, bool includeNotes) {
  CActivityLog::Global().AddEntry(0, "CLayoutEditor::CreateSnapshotBitmap", 0, "");
  ImageBitmap pixels;
  if (!PaintWithNotes(*this, maxSize, includeNotes, pixels)) return nullptr;
  return BitmapToDIB(pixels, bitsPerPixel);
}

std::int64_t CLayoutFileEditor::WriteSnapshot(const std::string& path, int maxSize,
                                              int bitsPerPixel, bool jpeg, bool includeNotes) {
  CActivityLog::Global().AddEntry(0, "CLayoutEditor::WriteSnapshot", 0, path.c_str());
  ImageBitmap pixels;
  if (!PaintWithNotes(*this, maxSize, includeNotes, pixels)) return 0;
  if (jpeg) {
    // JPEG files are always 24 bits deep.
    if (!pixels.ConvertDepth(24)) return 0;
    if (!SaveImageBitmapFile(pixels, path, IMAGE_FORMAT_JPEG,
                             JpegQualityOfFactor(kSnapshotJpegFactor)))
      return 0;
    return GetFileSizeByName(path);
  }
  HGLOBAL dib = BitmapToDIB(pixels, bitsPerPixel);
  std::int64_t size = 0;
  const int written = WriteDIBFile(path, dib, false, &size);
  GlobalFree(dib);
  return written ? size : 0;
}

int CLayoutFileEditor::WriteSnapshotSideFile(const std::string& path, int maxSize, int bitsPerPixel,
                                             const char* extension) {
  std::string target = path;
  if (extension)
    target = std::filesystem::path(path).replace_extension(std::string(".") + extension).string();
  HGLOBAL dib = CreateSnapshotBitmap(maxSize, bitsPerPixel, false);
  const int written = WriteDIBFile(target, dib, false, nullptr);
  GlobalFree(dib);
  return written;
}

bool CLayoutFileEditor::AppendTrailingSnapshot(const std::string& path, int maxSize) {
  HGLOBAL dib = CreateSnapshotBitmap(maxSize, 8, false);
  // An editor that paints no picture appends none.
  if (!dib) return true;
  const int written = WriteDIBFile(path, dib, true, nullptr);
  GlobalFree(dib);
  return written != 0;
}
