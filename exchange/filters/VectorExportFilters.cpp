/*
 * Turns an export request for EPS, Illustrator, GAD or PDF into a driver object and passes it,
 * with the area and options, through Run to the editor's ExportWithDriver. The entries differ in
 * the driver they create, the page size they fit to and the option word they add. EPS with a
 * preview takes more steps, in a fixed order: a TIFF of the area goes to a temporary folder, the
 * PostScript is written behind a placeholder header, and the TIFF is then attached to the finished
 * file.
 */
#include "exchange/filters/VectorExportFilters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "exchange/AIOut.h"
#include "exchange/EPSOptionsDlg.h"
#include "exchange/GADOut.h"
#include "exchange/KestrovaEPSOut.h"
#include "exchange/eps/EPSBinaryHeader.h"
#include "exchange/filters/VectorExportFiltersInternals.h"
#include "exchange/pdf/PDFOut.h"
#include "exchange/pdfi/PDFOptionsDlg.h"
#include "geometry/frect.h"
#include "graphics/host/RenderImage.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/TiffFile.h"
#include "platform/system/ChildProcess.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kSelectionOnly = 0x2000000;

FRECT AreaOf(float left, float top, float right, float bottom) {
  FRECT area;
  area.left = left;
  area.top = top;
  area.right = right;
  area.bottom = bottom;
  return area;
}

HWND OwnerOf(CPartEditor* editor) { return editor ? editor->GetWorkWindow() : nullptr; }

// Runs the export; the driver is the routine's from here on.
int Run(CPartEditor* editor, CPSOut* driver, const char* path, const FRECT& area, DWORD flags,
        std::uint32_t pageWord, const FPOINT* pageSize, const BYTE* leadingHeader = nullptr) {
  // Without an editor nothing takes over the driver the caller has just created, so it is freed
  // here.
  if (!editor) {
    delete driver;
    return 0;
  }
  CPartEditor::ExportRequest request;
  request.leadingHeader = leadingHeader;
  request.driver = driver;
  // The request keeps pointers to the area, page size and header bytes, so these must outlive the
  // call; a temporary made in the caller's argument list does, as it lives to the end of that
  // statement.
  request.bounds = &area;
  // The page word fills the upper 32 bits: 0x18 with flags 0 gives 0x1800000000. Both are widened
  // first, since shifting a 32-bit value by 32 is undefined.
  request.options = static_cast<std::uint64_t>(flags) | (static_cast<std::uint64_t>(pageWord) << 32);
  request.pageSize = pageSize;
  return editor->ExportWithDriver(path, request);
}

}  // namespace

bool WriteEPSPreviewTiff(const FRECT& area, int width, bool colour, bool selectedOnly,
                         const std::string& path) {
  const double w = area.right - area.left;
  const double h = std::fabs(static_cast<double>(area.top - area.bottom));
  // Written as !(w > 0) so that a NaN size is refused along with zero and negative ones.
  if (width <= 0 || !(w > 0) || !(h > 0)) return false;
  // Rounded to the nearest row: 100 pixels across an area of 8.5 by 11 give 129.4, so 129. A very
  // flat area would round to 0 and gets one row.
  const int height = std::max(1, static_cast<int>(width * h / w + 0.5));
  FRECT rect;
  rect.InitLBRT(area.left, std::min(area.top, area.bottom), area.right,
                std::max(area.top, area.bottom));
  CDIBRenderSurface surface;
  if (!RenderRectThroughHost(surface, width, height, rect, selectedOnly ? DE_SELECTEDONLY : 0,
                             nullptr, true))
    return false;
  // The row loop below reads width pixels from each scan line, so a surface of another size must
  // not reach it.
  if (!surface.IsAllocated() || surface.GetWidth() != width || surface.GetHeight() != height)
    return false;
  // Colour previews use a 3-3-2 colour map; black and white ones a
  // threshold at half brightness.
  unsigned char palette[256 * 3];
  // Index bits are rrrgggbb, each field stretched to 0..255: index 73 (010 010 01) gives 72, 72,
  // 85. The packing in feed must keep the same layout.
  for (int i = 0; i < 256; ++i) {
    palette[3 * i] = static_cast<unsigned char>(((i >> 5) & 7) * 255 / 7);
    palette[3 * i + 1] = static_cast<unsigned char>(((i >> 2) & 7) * 255 / 7);
    palette[3 * i + 2] = static_cast<unsigned char>((i & 3) * 255 / 3);
  }
  const int bits = colour ? 8 : 1;
  std::vector<unsigned char> row(static_cast<std::size_t>((width * bits + 7) / 8));
  const auto feed = [&](std::uint32_t y) -> const unsigned char* {
    const DWORD* pixels = surface.GetScanLine(static_cast<int>(y));
    if (!pixels) return nullptr;
    // The buffer is reused from row to row, and the black and white branch only sets bits, so old
    // ones must go.
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < width; ++x) {
      const DWORD p = pixels[x];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (colour) {
        row[x] = static_cast<unsigned char>(((r * 7 + 127) / 255) << 5 |
                                            ((g * 7 + 127) / 255) << 2 | ((b * 3 + 127) / 255));
      } else if (r * 299 + g * 587 + b * 114 >= 128 * 1000) {
        // The weights add up to 1000, so grey 128 sets its bit and 127 does not. The leftmost
        // pixel is the top bit: x = 10 sets 0x20 in byte 1.
        row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
    }
    return row.data();
  };
  std::string error;
  // Pixels per layout unit, so that the picture measures the same as the area.
  const double dpi = width / w;
  const int result = WriteTiffIndexed(path, static_cast<std::uint32_t>(width),
                                      static_cast<std::uint32_t>(height), bits,
                                      colour ? palette : nullptr, static_cast<float>(dpi), feed,
                                      &error);
  if (result != kTiffWritten) TraceMsg("EPS preview: %s", error.c_str());
  return result == kTiffWritten;
}

int EPSExportFilter(CPartEditor* editor, VECLIST*, float left, float top, float right, float bottom,
                    const char* path, const char*, DWORD flags, DWORD) {
  if (flags & kExportShowOptions) {
    CEPSOptionsDlg dialog(OwnerOf(editor));
    dialog.DoModal();
    return 1;
  }
  const bool preview = Globals.EPSIncludeHeader != 0;
  const bool colour = Globals.EPSColorThumbnail != 0;
  const int width = Globals.ThumbnailWidth > 0 ? Globals.ThumbnailWidth : 100;
  const FRECT area = AreaOf(left, top, right, bottom);
  const std::string target = path ? path : "";
  // A failed or cancelled export leaves no file: the routine writes beside
  // the target and renames only a complete file.
  if (!preview || !editor) return Run(editor, new CKestrovaEPSOut, path, area, flags, 0, nullptr);
  // The preview is rendered first, into a private temporary folder: a
  // preview that cannot be made stops the export before any file is made.
  CPrivateTempFolder folder;
  if (!folder.IsValid()) return 0;
  const std::string tiff = folder.File("tiff-preview.tif");
  if (!WriteEPSPreviewTiff(area, width, colour, (flags & kSelectionOnly) != 0, tiff)) {
    AppMessageBox("The preview of the EPS file could not be made.", nullptr,
                  MB_OK | MB_ICONWARNING);
    return 0;
  }
  EPSBinaryHeader header;
  header.Init();
  BYTE bytes[EPSBinaryHeader::kSize] = {};
  {
    // The placeholder the routine writes first, little-endian field by
    // field: the fixed values, with the lengths and offsets 0 until the
    // PostScript is complete.
    const std::uint32_t fields[] = {header.magic, header.psOffset, 0u, 0u, 0u, 0u, 0u};
    // Seven fields fill bytes 0 to 27, lowest byte first (0x12345678 goes out as 78 56 34 12); the
    // 16-bit checksum follows in 28 and 29.
    for (int i = 0; i < 7; ++i)
      for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<BYTE>(fields[i] >> (8 * b));
    bytes[28] = static_cast<BYTE>(header.checksum & 0xFF);
    bytes[29] = static_cast<BYTE>(header.checksum >> 8);
  }
  // AttachPreview needs the finished PostScript, so any result but 1 ends here. The TIFF lies in
  // folder, which must stay in scope until the attach is done.
  if (Run(editor, new CKestrovaEPSOut, path, area, flags, 0, nullptr, bytes) != 1) return 0;
  return header.AttachPreview(target, tiff) ? 1 : 0;
}

int AI3ExportFilter(CPartEditor* editor, VECLIST*, float left, float top, float right, float bottom,
                    const char* path, const char*, DWORD flags, DWORD) {
  return Run(editor, new CAIOut(3), path, AreaOf(left, top, right, bottom), flags, 0, nullptr);
}

int AI3FitExportFilter(CPartEditor* editor, VECLIST*, float left, float top, float right,
                       float bottom, const char* path, const char*, DWORD flags, DWORD) {
  static const FPOINT kLetter(8.5f, 11.0f);
  return Run(editor, new CAIOut(3), path, AreaOf(left, top, right, bottom), flags, 0, &kLetter);
}

int GADExportFilter(CPartEditor*, VECLIST*, float left, float top, float right, float bottom,
                    const char* path, const char*, DWORD flags, DWORD) {
  // The driver runs on the global layout editor, whatever editor was passed; when that global is
  // null, Run answers 0.
  return Run(g_LayoutEditor, new CGADOut, path, AreaOf(left, top, right, bottom), flags, 0,
             nullptr);
}

template <int Index>
int PDFFitExportFilter(CPartEditor* editor, VECLIST*, float left, float top, float right,
                       float bottom, const char* path, const char*, DWORD flags, DWORD) {
  if (flags & kExportShowOptions) {
    CPDFOptionsDlg dialog(OwnerOf(editor));
    dialog.DoModal();
    return 1;
  }
  const PDFPageFlavour& flavour = vector_export_filters_internals::kFlavours[Index];
  const FPOINT page(flavour.width, flavour.height);
  return Run(editor, new CPDFOut(1.4f), path, AreaOf(left, top, right, bottom), flags,
             flavour.pageWord, &page);
}

// The header declares these instantiations extern, so the bodies come from here: an index without
// a line here would not link. A further flavour needs a kFlavours row, a larger kPDFFlavourCount,
// an extern line in the header and one here.
template int PDFFitExportFilter<0>(CPartEditor*, VECLIST*, float, float, float, float, const char*,
                                   const char*, DWORD, DWORD);
template int PDFFitExportFilter<1>(CPartEditor*, VECLIST*, float, float, float, float, const char*,
                                   const char*, DWORD, DWORD);
template int PDFFitExportFilter<2>(CPartEditor*, VECLIST*, float, float, float, float, const char*,
                                   const char*, DWORD, DWORD);
template int PDFFitExportFilter<3>(CPartEditor*, VECLIST*, float, float, float, float, const char*,
                                   const char*, DWORD, DWORD);
template int PDFFitExportFilter<4>(CPartEditor*, VECLIST*, float, float, float, float, const char*,
                                   const char*, DWORD, DWORD);
template int PDFFitExportFilter<5>(CPartEditor*, VECLIST*, float, float, float, float, const char*,
                                   const char*, DWORD, DWORD);
template int PDFFitExportFilter<6>(CPartEditor*, VECLIST*, float, float, float, float, const char*,
                                   const char*, DWORD, DWORD);
template int PDFFitExportFilter<7>(CPartEditor*, VECLIST*, float, float, float, float, const char*,
                                   const char*, DWORD, DWORD);
