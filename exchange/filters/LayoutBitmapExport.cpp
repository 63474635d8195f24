/*
 * Renders the layout's export area to a bitmap file in the format of the current exporter row,
 * with the resolution, depth and quality taken from the export dialog's state, and turns the
 * result into 1 or 0.
 */
#include "exchange/filters/LayoutBitmapExport.h"

#include "editor/LayoutEditor.h"
#include "exchange/bitmap/ExportSettings.h"
#include "exchange/filters/ExportDlgState.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "render/DrawFlags.h"
#include "render/ExportHost.h"

int ExportLayoutBitmap(CPartEditor* editor, VECLIST*, float left, float top, float right,
                       float bottom, const char* path, const char*, DWORD flags, DWORD) {
  auto* layout = dynamic_cast<CLayoutEditor*>(editor);
  const FILTERSPEC* row = GetFilterSpec(g_FileFilter.exporterIndex);
  // An editor that is no layout gives a null cast and ends here.
  if (!layout || !row || !row->IsBitmap()) return 0;
  // The row's flags carry the format code in their low bits, which the
  // selection mark shares: the format comes from the row itself.
  const int format = static_cast<int>(row->GetFormat());
  FRECT area;
  area.left = left;
  area.top = top;
  area.right = right;
  area.bottom = bottom;
  CExportSettings quality;
  quality.Format = format;
  quality.Quality = g_ExportDlgState.GetQuality();
  // Both the dialog's choice and the request's bit must be set; either alone draws the whole area.
  const DWORD drawFlags =
      (g_FileFilter.exportSelectionOnly && (flags & kExportSelectionOnly)) ? DE_SELECTEDONLY : 0;
  return layout->ExportToBitmapFile(
             path, static_cast<float>(g_ExportDlgState.GetDpi()), g_ExportDlgState.GetBits(),
             format, format == 10 ? quality.GetQualityFactor() : 0, 0, &area, drawFlags)
             ? 1
             : 0;
}
