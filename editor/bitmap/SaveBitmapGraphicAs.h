// Save Image As (view command 23277) and Add To Image Fill Library (25452):
// the bitmap of the selected bitmap graphic written to an image file chosen
// in the save dialog, whose Options pane (template "EXPORTBITMAP") shows the
// bits per pixel and the JPEG quality. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "exchange/bitmap/BitmapExportFormats.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/windows/WinTypes.h"

class CLayoutEditor;

// The pane's controls.
constexpr int kExportBppCombo = 1187;
constexpr int kExportQualityEdit = 1006;

// What the dialog's pane works on for one Save Image As.
struct ExportDialogContext {
  std::vector<EXPORTFORMAT> rows;  // the offered rows, by type index - 1
  int imageWidth = 0;
  int imageHeight = 0;
  int bitsPerPixel = 24;  // the image's own depth, shown in the combo
  HWND pane = nullptr;    // the pane, once it is made
};

// The pane's procedure (its param the context): on WM_INITDIALOG the
// settings loaded, the quality box enabled only for JPEG and showing the
// quality, the depth combo holding the image's depth; an edited quality
// and a chosen depth go into theExportSettings.
INT_PTR ExportSaveDialogPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog's hook: a change of file type selects that row's format and
// depth mask and enables the quality box for JPEG only.
void ExportSaveDialogHook(ExportDialogContext& context, FileDialogControl& dialog,
                          const FileDialogNotice& notice);

// Writes the current graphic's bitmap. libraryFolder null: Save Image As
// (the dialog starts with the bitmap's own file name); else the image-fill
// library's folder, which the dialog opens in and which is rescanned
// afterwards, also when the save failed. 1 when a file was written or the
// save was tried; 0 when no bitmap graphic is current, the dialog was
// cancelled or the alpha question answered No.
int SaveBitmapGraphicAs(CLayoutEditor* editor, const char* libraryFolder);
