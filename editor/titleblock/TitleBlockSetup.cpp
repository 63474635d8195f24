/*
 * Edits the template path and the layout's title-block paddings in a dialog whose static procedure
 * finds its object through the pointer kept in DWLP_USER. The fields are filled from Globals and
 * the layout page, and are written back when OK or Open ends the dialog; Cancel writes nothing
 * back. Preview lends the typed paddings to the layout just long enough to compute the rectangle.
 */
#include "editor/titleblock/TitleBlockSetup.h"

#include <cstdlib>
#include <string>

#include "editor/titleblock/TitleBlockCommands.h"
#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceDialogs.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/FormatText.h"
#include "core/help/ShowHelpTopic.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "led/stats/VariableText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

namespace {

// The dialog's fields in control order and the layout's padding index of
// each (the layout keeps left, bottom, right, top).
constexpr int kPaddingIndex[4] = {0, 3, 2, 1};

// The zeroed buffer makes a failed read an empty string; text beyond 1023 characters is cut.
std::string ItemText(HWND dialog, int id) {
  char buffer[1024] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

}  // namespace

INT_PTR CTitleBlockSetup::DoModal() {
  // The object travels as the dialog's LPARAM and WM_INITDIALOG picks it up there.
  const INT_PTR result =
      DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kTitleBlockSetupDialogId)), parent_,
                      &DialogProc, reinterpret_cast<LPARAM>(this));
  // The template itself opened for editing, once the user lets the layout
  // go.
  if (result == kTitleBlockOpen) OpenFile(editor_, openPath_.c_str(), 0);
  return result;
}

void CTitleBlockSetup::OnInitDialog(HWND dialog) {
  HideHelpButton(dialog);
  SetDlgItemText(dialog, kTitleBlockPathEdit, Globals.TitleBlockTemplatePath.c_str());
  const float* pad = editor_.GetLayoutPage().TitleBlockPadding;
  // Relies on the four edit ids being consecutive: i = 1 is the top field, 2147, and shows pad[3].
  for (int i = 0; i < 4; ++i)
    SetDlgItemText(dialog, kTitleBlockPaddingLeft + i, FormatTemp("%g", pad[kPaddingIndex[i]]));
}

void CTitleBlockSetup::TakePaddings(HWND dialog) {
  float* pad = editor_.GetLayoutPage().TitleBlockPadding;
  for (int i = 0; i < 4; ++i) {
    const std::string text = ItemText(dialog, kTitleBlockPaddingLeft + i);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be a number: "12.5" is taken, while "12%" or an empty field leaves the
    // old padding.
    if (end != text.c_str() && *end == '\0') pad[kPaddingIndex[i]] = value;
  }
}

void CTitleBlockSetup::OnBrowse(HWND dialog) {
  FileDialogRequest request;
  request.owner = dialog;
  request.title = TranslateText("Title Block Template");
  request.typeList = "Layout Files (*.lm;*.lyt)|*.lm;*.lyt|All Files (*.*)|*.*||";
  request.path = ItemText(dialog, kTitleBlockPathEdit);
  if (RunFileDialog(request) != 1) return;
  // Saved at once, so a browsed path outlasts a later Cancel.
  Globals.TitleBlockTemplatePath = request.path;
  SaveGlobals();
  SetDlgItemText(dialog, kTitleBlockPathEdit, request.path.c_str());
}

void CTitleBlockSetup::OnPreview(HWND dialog) {
  // The merge's padding rectangle for the paddings shown, framed over the
  // layout; the layout's own paddings are put back.
  float* pad = editor_.GetLayoutPage().TitleBlockPadding;
  // TakePaddings writes straight into the layout page, so the old values are set aside first and
  // restored once the rectangle is known.
  float kept[4];
  for (int i = 0; i < 4; ++i) kept[i] = pad[i];
  TakePaddings(dialog);
  preview_ = GetTitleBlockPaddingRect(editor_);
  for (int i = 0; i < 4; ++i) pad[i] = kept[i];
  // The redraw must come before the new frame: it clears the frame of an earlier Preview and would
  // wipe this one if it came after.
  editor_.DBUpdate(kRedrawAll, nullptr);
  editor_.FrameRect(preview_, false, RGB(255, 0, 0), PS_DASH, false, 1);
}

INT_PTR CTitleBlockSetup::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CTitleBlockSetup*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CTitleBlockSetup*>(lParam);
      // Stored before the fields are filled, so that messages sent from then on find the object.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      // Messages can arrive before WM_INITDIALOG, while DWLP_USER is still null.
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          self->TakePaddings(dialog);
          Globals.TitleBlockTemplatePath = ItemText(dialog, kTitleBlockPathEdit);
          UpdateVariableText(self->editor_);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kTitleBlockBrowse:
          self->OnBrowse(dialog);
          return TRUE;
        case kTitleBlockPreview:
          self->OnPreview(dialog);
          return TRUE;
        case kTitleBlockOpen: {
          self->TakePaddings(dialog);
          // Copied into the object because the edit control no longer exists when DoModal opens
          // the file.
          self->openPath_ = ItemText(dialog, kTitleBlockPathEdit);
          Globals.TitleBlockTemplatePath = self->openPath_;
          EndDialog(dialog, kTitleBlockOpen);
          return TRUE;
        }
        case 600:
          ShowHelpTopic("TitleBlockSetup");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
