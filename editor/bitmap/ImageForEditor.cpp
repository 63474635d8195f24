/*
 * Writes a part's picture to a free numbered file for an outside editor and words the message when
 * that editor fails to start. WriteImageForEditor takes its folder from ImageEditorFolder, settles
 * format and depth, saves the pixels, adds the colour profile and only then hands the path on.
 * Each of its failures warns the user and returns 0.
 */
#include "editor/bitmap/ImageForEditor.h"

#include <filesystem>
#include <system_error>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "platform/files/PlatformFolders.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/system/ShellOpen.h"
#include "raster/fills/ImageFillEntry.h"
#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING); }

void WarnWriteError(const std::string& path, const char* why) {
  Warn(FormatTemp511(TranslateText("Error writing temp file for Photoshop: \n\nFile: %s\n\nError: %s"),
                     path.c_str(), why));
}

// The first "KVIMG<n><extension>" the folder does not hold; a dangling link
// counts as taken.
std::string FreeImageName(const fs::path& folder, const std::string& extension) {
  // With KVIMG0.png and KVIMG1.png present the loop returns KVIMG2.png; a KVIMG2.bmp would not
  // matter, since the extension is part of the name tested.
  for (int n = 0;; ++n) {
    const fs::path candidate = folder / ("KVIMG" + std::to_string(n) + extension);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(candidate, error))) return candidate.string();
  }
}

}  // namespace

std::string ImageEditorFolder() {
  std::string scratch = Globals.ScratchPath;
  if (!scratch.empty() && fs::path(scratch).is_relative()) scratch = GetDataFilePath(scratch.c_str());
  std::error_code error;
  if (scratch.empty() || !fs::is_directory(scratch, error)) scratch = PlatformTempFolder();
  return PlatformPrivateUserFolder(scratch, "imageedit");
}

int WriteImageForEditor(CGraphic* graphic, int format, const char* extension,
                        std::string* outputPath) {
  if (!graphic) return 0;
  const std::string folder = ImageEditorFolder();
  // No file name exists yet, so the warning shows the configured scratch path instead.
  if (folder.empty()) {
    WarnWriteError(Globals.ScratchPath, "no private folder for the picture");
    return 0;
  }
  CImageProcessor* processor = GetImageProcessor();
  // Without an image processor the depth counts as 0, which keeps the caller's format and leads to
  // a 24-bit file.
  const int bits = processor ? processor->GetBitsPerPixel(graphic) : 0;
  std::string ending = extension ? extension : "";
  // Format and extension change together, so that the file's name still matches its content.
  if (bits == 16) {
    format = IMAGE_FORMAT_WINDOWS_BMP;
    ending = ".BMP";
  }
  const std::string path = FreeImageName(folder, ending);

  // The program's own pixels of the part; a bitmap held only in the
  // library form is written from that.
  COVBitmap* surface = graphic->GetImageBitmap();
  CLeadBitmap* bitmap = graphic->GetLeadBitmap();
  if (!surface && !bitmap) {
    Warn(TranslateText("Internal error: no OV bitmap!"));
    return 0;
  }
  // Only a 32-bit image keeps its depth; 8, 16 and the unknown 0 all go out as 24.
  const int depth = bits == 32 ? 32 : 24;
  const int written = surface ? surface->SaveToFile(path, format, depth, 2, false)
                              : bitmap->SaveFile(path, format, depth, 2, false);
  // Only a negative result is a failure, and it doubles as the code for the error text.
  if (written < 0) {
    WarnWriteError(path, TranslateText(ImageFillErrorText(written)));
    // Whatever the failed save left behind is removed so that it does not occupy a number; an
    // error in removing it goes unreported.
    std::error_code ignored;
    fs::remove(path, ignored);
    return 0;
  }
  // The profile goes into the file just saved, so this must follow the save. It must also precede
  // SetSourceFile: writing to the file after its time was recorded would make it look edited.
  const std::string profile = graphic->GetProfileName(false);
  if (!profile.empty() && profile != "None" && IsICCCapableFileFormat(format))
    SaveProfileToFile(profile.c_str(), path.c_str(),
                      static_cast<LONG>(graphic->GetRenderingIntent()));
  if (outputPath)
    *outputPath = path;
  else
    graphic->SetSourceFile(path.c_str());
  return 1;
}

std::string ImageEditorStartError(int result, const std::string& editor) {
  switch (result) {
    case kStartOutOfMemory:
      return FormatTemp511(TranslateText("%s cannot be loaded - the system is out of memory"),
                           editor.c_str());
    case kShellFileNotFound:
      return FormatTemp511(TranslateText("The program file %s cannot be found."), editor.c_str());
    case kShellPathNotFound:
      // Names the folder alone: for "/opt/edit/tool" the message shows "/opt/edit".
      return FormatTemp511(TranslateText("The path %s cannot be found."),
                           fs::path(editor).parent_path().string().c_str());
    case kStartNotAProgram:
      return FormatTemp511(TranslateText("%s is not a valid program file."), editor.c_str());
    default:
      return FormatTemp511(TranslateText("Unexpected error #%d"), result);
  }
}
