/*
 * Picks a font and a set of sample characters, then has LayOutFont place them on the editor's
 * layout. OnInit and OnPick keep picked_, and the OK button follows it: enabled exactly when
 * picked_ is not empty. OnOK saves the characters before laying out and works from the saved form.
 * The layout size lives in file-level variables shared by all uses of the dialog.
 */
#include "ui/dialogs/FontLayoutDlg.h"

#include <algorithm>
#include <vector>

#include "core/StringHelpers.h"
#include "core/Units.h"
#include "core/help/ShowHelpTopic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/TextEncoding.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "text/FontLayout.h"

namespace {

constexpr const char* kHelpTopic = "FontLayout";
constexpr int kHelp = 600;
// The layout size, chosen once per run of the program.
float g_layoutWidth = 11;
float g_layoutHeight = 8.5f;

// EscapeCRLF and UnescapeCRLF work in buffers of 301 bytes.
std::string Escaped(const std::string& text, bool escape) {
  // Both helpers work in place on a C string, so the text is copied into a zero-filled buffer;
  // anything past 300 bytes is cut.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.resize(301, '\0');
  buffer[300] = '\0';
  if (escape)
    EscapeCRLF(buffer.data());
  else
    UnescapeCRLF(buffer.data());
  return buffer.data();
}

std::string DefaultStored() { return Escaped(kFontLayoutDefaultChars, true); }

}  // namespace

// The editor is held by reference and must outlive the dialog object.
CFontLayoutDlg::CFontLayoutDlg(HWND parent, CEditorLink& editor, std::string fontToSelect,
                               const FontListSources& sources)
    : parent_(parent), editor_(editor), fontToSelect_(std::move(fontToSelect)), sources_(sources) {}

std::string CFontLayoutDlg::ShownCharacters(const std::string& stored) {
  return Cp1252ToUtf8(Escaped(stored, false));
}

std::string CFontLayoutDlg::StoredCharacters(const std::string& shown) {
  std::string codes = Utf8ToCp1252Dropping(shown);
  // The cut comes before the escaping, so it counts plain codes and cannot split an escape: 300
  // codes become the first 222, then their line breaks are escaped.
  if (codes.size() > kFontLayoutCharLimit) codes.resize(kFontLayoutCharLimit);
  return Escaped(codes, true);
}

INT_PTR CFontLayoutDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kFontLayoutTemplate)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CFontLayoutDlg::OnInit(HWND dialog) {
  SetDlgItemText(dialog, kFontLayoutWidth, FormatLength(g_layoutWidth, 0, -1));
  SetDlgItemText(dialog, kFontLayoutHeight, FormatLength(g_layoutHeight, 1, -1));
  // The fallback is escaped just as the setting is, because ShownCharacters unescapes whichever of
  // the two it gets.
  const std::string stored =
      CurrentSettingsStore
          ? CurrentSettingsStore->GetString(kFontLayoutCharsKey, DefaultStored().c_str())
          : DefaultStored();
  SetDlgItemText(dialog, kFontLayoutLetters, ShownCharacters(stored).c_str());
  const int index =
      FillFontList(dialog, kFontLayoutFonts, kFontListListBox, fontToSelect_.c_str(), nullptr);
  // Emptied first, so a list without a selected row leaves OK disabled.
  picked_.clear();
  if (index >= 0) GetPickedFontPreviewed(dialog, picked_, true, kFontLayoutFonts);
  EnableWindow(GetDlgItem(dialog, IDOK), !picked_.empty());
}

void CFontLayoutDlg::OnPick(HWND dialog) {
  picked_.clear();
  // A negative result means no font; picked_ is then cleared again, so nothing left by the failed
  // call can enable OK.
  if (GetPickedFontPreviewed(dialog, picked_, true, kFontLayoutFonts, sources_) < 0)
    picked_.clear();
  EnableWindow(GetDlgItem(dialog, IDOK), !picked_.empty());
}

void CFontLayoutDlg::OnOK(HWND dialog) {
  HWND edit = GetDlgItem(dialog, kFontLayoutLetters);
  const int length = edit ? GetWindowTextLength(edit) : 0;
  // Four bytes per unit of length and a terminator: length 20 gives 81 bytes.
  std::vector<char> typed(static_cast<std::size_t>(length) * 4 + 1, '\0');
  GetDlgItemText(dialog, kFontLayoutLetters, typed.data(), static_cast<int>(typed.size()));
  const std::string stored = StoredCharacters(typed.data());
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kFontLayoutCharsKey, stored.c_str());
  // Taken from the stored form, not from the typed text, so the layout shows what the setting
  // really keeps: without dropped characters and without those past the 222nd.
  const std::string characters = Escaped(stored, false);
  // EndDialog only marks a modal dialog for closing and returns, so the layout below is still made
  // before DoModal comes back.
  EndDialog(dialog, IDOK);
  if (picked_.empty()) return;
  // laidOut_ is set only on success; after a failed layout GetLaidOutFont does not name the picked
  // font.
  if (LayOutFont(editor_, picked_.c_str(), g_layoutWidth, g_layoutHeight, characters, 0, 0))
    laidOut_ = picked_;
}

INT_PTR CFontLayoutDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CFontLayoutDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CFontLayoutDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      self->OnInit(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kFontLayoutFonts:
          if (HIWORD(wParam) == LBN_SELCHANGE) self->OnPick(dialog);
          // The double click relies on picked_ from the selection before it, and does nothing when
          // that selection gave no font.
          if (HIWORD(wParam) == LBN_DBLCLK && !self->picked_.empty()) self->OnOK(dialog);
          return TRUE;
        case IDOK:
          // Tested here too, so IDOK without a pick leaves the dialog open whatever state the
          // button is in.
          if (!self->picked_.empty()) self->OnOK(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kHelp:
          ShowHelpTopic(kHelpTopic);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
