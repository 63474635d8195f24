// The art preview control of the import dialogs (window class
// "ArtPreview"): it shows the graphic a file would import as, fitted to the
// window and centred, and lets the user drag a box over it to import only
// the elements inside that box. The finished box becomes the import crop
// rectangle (g_PDFIImportInfo.cropFractions: left, top, right and bottom as
// fractions of the drawn image from its top left corner; all zero for the
// whole file), which the importers read.
//
// One preview state for the program (one preview on screen at a time): the
// graphic shown (not owned; the dialog's preview graphic), the background,
// the fitted image, the box and an off-screen copy of the painted preview,
// which the box is drawn over. User-interface thread only.
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

// Message: show the graphic of lParam with wParam 0; lParam 0 or a wParam
// other than 0 clears the view. The host repaints the window.
constexpr UINT kArtPreviewShowGraphic = 0x0401;
// Message: the background colour of lParam (a COLORREF), -1 for none (a
// white window with a frame around the image area).
constexpr UINT kArtPreviewSetBackground = 0x0402;

// "Cropping is not supported for this type of file."
constexpr unsigned kIdCroppingNotSupported = 16012;

// Gives the window class its procedure (before the program library's
// classes are registered).
void InstallArtPreviewClass();
LRESULT ArtPreviewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Where the image of a graphic of worldWidth x worldHeight goes in a client
// of clientWidth x clientHeight: fitted by its aspect into the client less
// 3 pixels each side, centred there, then 5 pixels taken off its width and
// height. All zero for a graphic or client of no area.
struct ArtPreviewImage {
  int x = 0, y = 0;
  int width = 0, height = 0;
};
ArtPreviewImage FitArtPreviewImage(float worldWidth, float worldHeight, int clientWidth,
                                   int clientHeight);

// Whether a box may be dragged over the preview of the file: ".pdf",
// ".eps", ".lm", ".lyt" and ".ai", letter case ignored.
bool ArtPreviewCropAllowed(const std::string& path);

// Darkens the pixels of a 32-bit top-down picture of width x height outside
// the box (window pixels, right and bottom excluded): each colour byte
// halved, alpha kept.
void DarkenOutsideBox(DWORD* pixels, int width, int height, const RECT& box);

// The preview's state.
// Only the tests call it; defined in tests/support/probes.
CGraphic* GetArtPreviewGraphic();
// Only the tests call it; defined in tests/support/probes.
ArtPreviewImage GetArtPreviewImage();
// Only the tests call it; defined in tests/support/probes.
RECT GetArtPreviewSelection();
