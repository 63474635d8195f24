// The view's Edit in Image Editor command: the current bitmap part handed
// to the user's image editor, through a file that becomes the part's
// source file; the changed-file check on reactivation brings it back.
#include <string>

#include "bitmaps/ImageProcessor.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/bitmap/ImageForEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/system/ShellOpen.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/options/OptionsDialog.h"

namespace {

constexpr unsigned kStrNoImageEditor = 6512;

// Whether the editor is a Photoshop, which can take its own document.
bool IsPhotoshop(const std::string& editor) {
  return editor.find("Photoshp") != std::string::npos ||
         editor.find("Photoshop") != std::string::npos;
}

}  // namespace

void CLayoutView::OnEditInImageEditor() {
  CGraphic* part = editor_.GetCurPart();
  if (!part) return;
  while (Globals.ImageEditingApp.empty()) {
    if (AppMessageBox(TranslateText(GetResString(kStrNoImageEditor)), nullptr,
                      MB_YESNO | MB_ICONWARNING) != IDYES)
      return;
    DoOptionsDialog(kOptionsEditPage);
  }
  const std::string editor = Globals.ImageEditingApp;
  if (!part->SourceFile[0]) {
    CSettingsStore2* store = CurrentSettingsStore;
    const std::int32_t psd = store ? store->GetIntDefault("PhotoshopPSDEdit", 0) : 0;
    if (store) store->SetInt("PhotoshopPSDEdit", psd);
    CImageProcessor* processor = GetImageProcessor();
    const int bits = processor ? processor->GetBitsPerPixel(part) : 0;
    const bool asPsd = IsPhotoshop(editor) && bits != 32 && psd != 0;
    if (!WriteImageForEditor(part, asPsd ? IMAGE_FORMAT_PSD : IMAGE_FORMAT_PNG,
                             asPsd ? ".psd" : ".png", nullptr))
      return;
  }
  // The file goes as one argument, whatever blanks its path holds.
  const int started = PlatformStartProgramChecked(editor, {part->SourceFile});
  TraceMsg("Edit in image editor: %s %s -> %d", editor.c_str(), part->SourceFile, started);
  if (started == kShellOpenDone) return;
  const std::string why = ImageEditorStartError(started, editor);
  AppMessageBox(why.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}
