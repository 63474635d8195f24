/*
 * Runs one image export from the save dialog to the written file. SaveBitmapGraphicAs fills an
 * ExportDialogContext on its stack; the pane procedure puts its window there, and the hook turns a
 * change of type into a format through the same rows. The choices travel in the shared
 * theExportSettings, so the format is selected again from the returned type index before any pixel
 * is written. The pixels then go through the TIFF writer, or through a CMyLFile that is opened,
 * filled with rows and saved in that order. A colour profile is added only once the file has been
 * written.
 */
#include "editor/bitmap/SaveBitmapGraphicAs.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bitmaps/BitmapTiff.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "document/web/ProgressLink.h"
#include "editor/LayoutEditor.h"
#include "exchange/ImportProgress.h"
#include "exchange/bitmap/BitmapExportFormats.h"
#include "exchange/bitmap/ExportRows.h"
#include "exchange/bitmap/ExportSettings.h"
#include "exchange/bitmap/MyLFile.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

// The extension of the path with its ".", or empty.
std::string ExtensionOf(const std::string& path) {
  // Looks at the last path component only, so a dot in a folder name does not count: "art.v2/logo"
  // gives an empty string and "art/logo.png" gives ".png".
  const std::string name = std::filesystem::path(path).filename().string();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

void EnableQuality(HWND pane) {
  // The hook passes context.pane, which is null until WM_INITDIALOG has run.
  if (pane) EnableWindow(GetDlgItem(pane, kExportQualityEdit), theExportSettings.Format == 10);
}

}  // namespace

INT_PTR ExportSaveDialogPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* context = reinterpret_cast<ExportDialogContext*>(lParam);
    if (context) {
      // Kept for the hook, which has no other way to reach the quality box.
      context->pane = pane;
      theExportSettings.ImageWidth = static_cast<float>(context->imageWidth);
      theExportSettings.ImageHeight = static_cast<float>(context->imageHeight);
    }
    theExportSettings.Load();
    theExportSettings.SelectFormat(0, 0);
    SetDlgItemInt(pane, kExportQualityEdit, static_cast<UINT>(theExportSettings.Quality), FALSE);
    EnableQuality(pane);
    FillBppCombo(pane, kExportBppCombo, context ? context->bitsPerPixel : 24);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == kExportQualityEdit && code == EN_CHANGE) {
      BOOL ok = FALSE;
      const UINT quality = GetDlgItemInt(pane, kExportQualityEdit, &ok, FALSE);
      // An empty or unreadable box leaves ok false, and the last good quality stays. No range is
      // checked here.
      if (ok) theExportSettings.Quality = static_cast<int>(quality);
    } else if (id == kExportBppCombo && code == CBN_SELCHANGE) {
      char text[16] = {};
      GetDlgItemText(pane, kExportBppCombo, text, sizeof text);
      theExportSettings.BitsPerPixel = std::atoi(text);
    }
  }
  return FALSE;
}

void ExportSaveDialogHook(ExportDialogContext& context, FileDialogControl&,
                          const FileDialogNotice& notice) {
  if (notice.note != FileDialogNote::TypeChange) return;
  // Type indexes count from 1 and rows from 0: type 3 is rows[2]. An index outside the rows
  // changes nothing.
  const int index = notice.typeIndex - 1;
  if (index < 0 || index >= static_cast<int>(context.rows.size())) return;
  const EXPORTFORMAT& row = context.rows[static_cast<std::size_t>(index)];
  theExportSettings.SelectFormat(row.code, row.depthMask);
  EnableQuality(context.pane);
}

int SaveBitmapGraphicAs(CLayoutEditor* editor, const char* libraryFolder) {
  CGraphic* graphic = editor ? editor->GetCurPart() : nullptr;
  CLeadBitmap* bitmap = graphic ? GetGraphicBitmap(graphic) : nullptr;
  if (!bitmap) return 0;

  ExportDialogContext context;
  const int depth = GetImageProcessor()->GetBitsPerPixel(graphic);
  const std::string filter = BuildBitmapFormatFilter(depth, context.rows);
  for (std::size_t i = 0; i < context.rows.size(); ++i)
    TraceMsg("[@Export] %d = %s", static_cast<int>(i), ExportFormatName(context.rows[i]));
  context.imageWidth = bitmap->GetWidth();
  context.imageHeight = bitmap->GetHeight();
  context.bitsPerPixel = depth;

  std::string path;
  std::string extension = ".jpg";
  if (libraryFolder) {
    // The trailing slash gives the dialog a folder without a file name. The extension stays ".jpg"
    // here, and also for a graphic without a Blender.
    path = std::string(libraryFolder) + "/";
  } else if (graphic->Blender) {
    path = graphic->Blender->m_szFileName;
    extension = ExtensionOf(path);
  }
  theExportSettings.SelectFormat(0, 0);
  int selected = 0;
  for (std::size_t i = 0; i < context.rows.size(); ++i) {
    const EXPORTFORMAT& row = context.rows[i];
    // Skipping the pattern's first character leaves text that can be compared with an extension
    // including its dot. The first row passing either test wins; if none does, row 0 stays
    // selected.
    if (EqualsNoCase(row.pattern + 1, extension) || row.code == theExportSettings.Format) {
      selected = static_cast<int>(i);
      break;
    }
  }
  TraceMsg("[@Export] nSelectedIndex = %d", selected + 1);
  int typeIndex = selected + 1;

  SaveDialogPane pane;
  pane.templateName = "EXPORTBITMAP";
  pane.proc = &ExportSaveDialogPaneProc;
  // The pane and the hook share this one local context. It outlives both, because the dialog call
  // returns its result before the function goes on.
  pane.param = reinterpret_cast<LPARAM>(&context);
  pane.hook = [&context](FileDialogControl& dialog, const FileDialogNotice& notice) {
    ExportSaveDialogHook(context, dialog, notice);
  };
  const char* title = libraryFolder ? "Add To Image Fill Library" : "Export Bitmap";
  if (DoSaveFileDialog(editor->GetWorkWindow(), title, path, 260, extension.c_str(), filter.c_str(),
                       &typeIndex, &pane) != 1)
    return 0;
  // The dialog writes its final choice back into typeIndex, so the range is checked before it
  // indexes the rows.
  if (typeIndex < 1 || typeIndex > static_cast<int>(context.rows.size())) return 0;
  const EXPORTFORMAT row = context.rows[static_cast<std::size_t>(typeIndex - 1)];
  theExportSettings.SelectFormat(row.code, row.depthMask);
  if (std::filesystem::path(path).filename().string().find('.') == std::string::npos &&
      !extension.empty())
    path += extension;

  // A picture with transparency loses it in a format without 32 bits.
  int bits = depth;
  // Bit 0x20 of the mask stands for 32 bits per pixel. A 32-bit picture saved to a row without it
  // is written with 24 bits; the question is asked only if some transparency would really be lost.
  if (bitmap->GetBitsPerPixel() == 32 && !(row.depthMask & 0x20)) {
    if (bitmap->HasTransparency() &&
        AppMessageBox(TranslateText("The selected image file format will not save the alpha "
                                    "channel.\n\nContinue?"),
                      nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return 0;
    bits = 24;
  }
  if (graphic->Blender) {
    // A longer path is cut to the field's size less one, and the last byte is set to zero because
    // strncpy adds no terminator when it fills the buffer.
    std::strncpy(graphic->Blender->m_szFileName, path.c_str(),
                 sizeof graphic->Blender->m_szFileName - 1);
    graphic->Blender->m_szFileName[sizeof graphic->Blender->m_szFileName - 1] = '\0';
  }
  // Reached only after the dialog was accepted and the alpha question passed, so a cancelled
  // export stores no settings.
  theExportSettings.Save();

  // The bar of the "Exporting" display follows the rows: its range is 100,
  // so the writer's percentages map onto it one to one.
  const HWND bar = BeginImportProgress(editor->GetWorkWindow(), "Exporting", "", 100);
  CProgressLink link;
  if (bar) link.AttachBar(bar);
  // PNG holds straight alpha by its standard, so its colours are not multiplied; other formats
  // written with 32 bits get premultiplied rows.
  const bool premultiply = bits == 32 && row.code != kExportPng;
  // The graphic's colour profile goes into the formats that carry one.
  const std::string profile = graphic->GetProfileName(false);
  const bool withProfile = !profile.empty() && profile != "None" && IsICCCapableFileFormat(row.code);
  std::string error;
  if (IsTiffExportFormat(row.code)) {
    // TIFF has its own writer, which reports its own errors.
    if (WriteTIFF(*bitmap, path.c_str(), bits, true, row.code) && withProfile)
      error = SaveProfileToFile(profile.c_str(), path.c_str(),
                                static_cast<LONG>(graphic->GetRenderingIntent()));
    if (!error.empty())
      AppMessageBox(TranslateText(error.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    // This branch returns early, so it has to close the progress display and rescan the library
    // itself, as the end of the function does.
    EndImportProgress();
    if (libraryFolder) CImageFillLibrary::Load(".", 0, 0, 0);
    return 1;
  }
  CMyLFile file(bitmap->GetWidth(), bitmap->GetHeight(), row.code, bits, bar ? &link : nullptr,
                100);
  if (file.Open(&error)) {
    COVBitmap* surface = IsSurfaceMode() ? bitmap->GetSurface() : nullptr;
    // In surface mode the rows come from the allocated surface; without one they are read from the
    // bitmap itself.
    if (surface && surface->IsAllocated()) {
      if (file.GetBitsPerPixel() == 24 && row.code == kExportPhotoshop)
        SaveRowsFromSurface24(*surface, file, 0, surface->GetHeight(), premultiply, 0);
      else
        SaveRowsFromSurface(*surface, file, 0, surface->GetHeight(), premultiply);
    } else {
      SaveRowsFromBitmap(*bitmap, file, 0, bitmap->GetHeight(), premultiply);
    }
    const float dpi = static_cast<float>(GetImageProcessor()->GetResolution(graphic));
    // The profile is put into the file at path, so it has to wait until Save has succeeded. A
    // failed Open or Save leaves its text in error for the message below.
    if (file.Save(path, theExportSettings.GetQualityFactor(), dpi, &error) && withProfile)
      error = SaveProfileToFile(profile.c_str(), path.c_str(),
                                static_cast<LONG>(graphic->GetRenderingIntent()));
  }
  if (!error.empty()) AppMessageBox(TranslateText(error.c_str()), nullptr, MB_OK | MB_ICONWARNING);
  EndImportProgress();
  if (libraryFolder) CImageFillLibrary::Load(".", 0, 0, 0);
  return 1;
}
