/*
 * Runs the dialog that turns a drawn shape into a font character. DialogProc finds its object
 * through the pointer stored at WM_INITDIALOG and passes the work on: OnInitDialog fills the font
 * list and preselects the remembered font, a pick in the list updates fontName_, and OnNewFont
 * reveals the fields for a new file. OnOK gathers these into one request, and the dialog stays
 * open until that request succeeds or the user cancels.
 */
#include "ui/dialogs/AddCharDlg.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/AddCharDlgInternals.h"

using add_char_internals::kTemplate;

namespace {

constexpr const char* kKey = "szGEFont";
constexpr const char* kHelpTopic = "c/IDH_ADDTOFONT";

std::string ItemText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int length = control ? GetWindowTextLength(control) : 0;
  // Four bytes for each counted character plus the terminator. The zero fill makes a missing or
  // empty control read as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length) * 4 + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

CAddCharDlg::CAddCharDlg(HWND parent, const CGraphic& shape, float guideA, float guideB)
    : parent_(parent), shape_(shape), guideA_(guideA), guideB_(guideB) {}

std::vector<std::string> CAddCharDlg::ListFontFiles() {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  // With the error code given, a missing or unreadable folder yields an empty range instead of an
  // exception, and the list is simply empty.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(std::string(Globals.FontsPath), error)) {
    if (!entry.is_regular_file(error)) continue;
    if (Lower(entry.path().extension().string()) != ".fnt") continue;
    // Fonts the user cannot write to take no characters.
    if ((fs::status(entry.path(), error).permissions() & fs::perms::owner_write) == fs::perms::none)
      continue;
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

INT_PTR CAddCharDlg::DoModal() {
  // A dialog that could not be made returns neither IDOK nor IDCANCEL; the caller sees that as a
  // cancel.
  return DoDialogParam(kTemplate, parent_, &DialogProc, reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

void CAddCharDlg::CutAt(HWND dialog, int control) const {
  HWND marker = GetDlgItem(dialog, control);
  if (!marker) return;
  RECT window{}, cut{};
  GetWindowRect(dialog, &window);
  GetWindowRect(marker, &cut);
  // Both tops are screen coordinates, so their difference is the new outer height: window top 100
  // and marker top 340 give 240. A marker further down makes the window taller again.
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, cut.top - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAddCharDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  CutAt(dialog, kAddCharCutNewFont);
  // The default is a pair of quote characters, which matches no listed file name, so nothing is
  // preselected.
  fontName_ = CurrentSettingsStore ? CurrentSettingsStore->GetString(kKey, "\"\"") : "";
  HWND list = GetDlgItem(dialog, kAddCharFontList);
  int selected = -1;
  int index = 0;
  for (const std::string& name : ListFontFiles()) {
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The running index stands for the combo box position, which holds as long as the box keeps
    // the order of insertion. Case is ignored, as file names on Windows ignore it.
    if (Lower(name) == Lower(fontName_)) selected = index;
    ++index;
  }
  SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  // A remembered font that is no longer offered is dropped; otherwise OnOK would send its name
  // although the list shows no selection.
  if (selected < 0) fontName_.clear();
}

void CAddCharDlg::OnNewFont(HWND dialog) {
  CutAt(dialog, kAddCharCutEnd);
  newFont_ = true;
  // The step cannot be taken back within the dialog: newFont_ stays set and the button is
  // disabled. Focus then moves on to the name field.
  EnableWindow(GetDlgItem(dialog, kAddCharNewFont), FALSE);
  if (HWND name = GetDlgItem(dialog, kAddCharNewName)) ::SetFocus(name);
}

bool CAddCharDlg::OnOK(HWND dialog) {
  AddCharacterRequest request;
  request.character = ItemText(dialog, kAddCharCharacter);
  request.fontName = fontName_;
  request.guideA = guideA_;
  request.guideB = guideB_;
  if (newFont_) {
    request.fontName = ItemText(dialog, kAddCharNewName);
    request.description = ItemText(dialog, kAddCharDescription);
    // A new font needs both a name and a description; the first empty one gets the focus, and no
    // request is made.
    for (int id : {kAddCharNewName, kAddCharDescription}) {
      if (!ItemText(dialog, id).empty()) continue;
      MessageBeep(MB_OK);
      if (HWND box = GetDlgItem(dialog, id)) ::SetFocus(box);
      return false;
    }
  }
  if (request.character.empty() || request.fontName.empty()) {
    MessageBeep(MB_OK);
    const int empty = request.character.empty() ? kAddCharCharacter : kAddCharFontList;
    if (HWND box = GetDlgItem(dialog, empty)) ::SetFocus(box);
    return false;
  }
  // On failure the dialog stays open with its input, and the remembered font is not changed.
  if (!AddCharacterToFont(shape_, request)) return false;
  // A font that was merely preselected is not written back; a pick in the list or a new font is.
  if (CurrentSettingsStore && (remember_ || newFont_))
    CurrentSettingsStore->SetString(kKey, request.fontName.c_str());
  return true;
}

INT_PTR CAddCharDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CAddCharDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CAddCharDlg*>(lParam);
      // Stored before OnInitDialog runs, so that commands sent while the controls are being filled
      // already find the object.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const int id = LOWORD(wParam);
      if (id == kAddCharFontList && HIWORD(wParam) == CBN_SELCHANGE) {
        self->fontName_ = ItemText(dialog, kAddCharFontList);
        TraceMsg("szGEFont '%s'", self->fontName_.c_str());
        self->remember_ = true;
        return TRUE;
      }
      if (id == kAddCharNewFont) {
        self->OnNewFont(dialog);
        return TRUE;
      }
      if (id == kAddCharHelp) {
        TraceMsg("Help: %s", kHelpTopic);
        return TRUE;
      }
      if (id == IDOK) {
        if (self->OnOK(dialog)) EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      // Cleared only while it still names this dialog, so that another window registered since
      // then is not lost.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
