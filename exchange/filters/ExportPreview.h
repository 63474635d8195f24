// The export dialog's preview control (window class "ExportPreview"): it
// shows what an export will give, an enhanced metafile scaled to fit the
// control (clicks and the wheel zoom it), or the first page of a PDF file
// fitted and centred. The state is program-wide, one preview at a time: the
// metafile shown (not owned; its maker deletes it) and the loaded PDF
// (owned; released when another loads or the window goes).
#pragma once

#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// Message: show the metafile of wParam (0: none); the zoom returns to 1.
constexpr UINT kPreviewShowMetafile = 0x0401;
// Message: load the PDF file of the path in lParam; on success it is shown.
constexpr UINT kPreviewShowPdf = 0x0402;

// Gives the window class its procedure (before the program library's
// classes are registered).
void InstallExportPreviewClass();
LRESULT ExportPreviewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Where a metafile of the bounds is played in a client of width x height:
// fitted by its aspect and centred, then every edge times the zoom.
RECT FitMetafileRect(const RECT& bounds, int clientWidth, int clientHeight, float zoom);

// The rendering of a page of width x height points in a client of
// clientWidth x clientHeight: the resolution (dots per inch, whole), the
// fitted page's pixel size and where its top-left corner goes.
struct PdfPreviewPlacement {
  int dpi = 0;
  int width = 0, height = 0;
  int x = 0, y = 0;
};
PdfPreviewPlacement PlacePdfPage(double widthPt, double heightPt, int clientWidth,
                                 int clientHeight);

// The preview's state.
// Only the tests call it; defined in tests/support/probes.
float GetExportPreviewZoom();
// Only the tests call it; defined in tests/support/probes.
bool ExportPreviewHasPdf();
