/*
 * Lets the user edit one setting, converting between its stored single-byte, escaped form and the
 * UTF-8 lines of the edit control. ShownForm serves the way in and StoredForm the way out. The
 * dialog procedure needs no object: it works on the setting directly, so DoModal passes 0 as the
 * parameter.
 */
#include "ui/dialogs/FontArrangementDlg.h"

#include <vector>

#include "core/StringHelpers.h"
#include "editor/FontEditing.h"
#include "platform/dialogs/Dialog.h"
#include "platform/files/TextEncoding.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kTemplate = "DEF_FONT_ARRANGEMENT";
constexpr const char* kKey = "szFontArrangement";

// CR LF as the edit control's line feeds, the codes as UTF-8.
std::string ShownForm(const std::string& codes) {
  std::string lines;
  for (char c : codes)
    if (c != '\r') lines += c;
  return Cp1252ToUtf8(lines);
}

}  // namespace

std::string CFontArrangementDlg::StoredForm(const std::string& shown) {
  std::string codes;
  // Dropping CR and putting one before each LF makes both line-break styles end alike: "A\nB" and
  // "A\r\nB" each become A, CR, LF, B.
  for (char c : Utf8ToCp1252Dropping(shown)) {
    if (c == '\r') continue;
    if (c == '\n') codes += '\r';
    codes += c;
  }
  // EscapeCRLF works in a buffer of 301 bytes; the setting keeps the limit.
  std::vector<char> buffer(codes.begin(), codes.end());
  // Shorter text is padded with zeros. Of 400 codes the first 300 stay, and index 300 holds the
  // terminator.
  buffer.resize(301, '\0');
  buffer[300] = '\0';
  EscapeCRLF(buffer.data());
  std::string stored = buffer.data();
  // The limit counts the escaped text, so a line break uses up more of it than a letter does.
  if (stored.size() > kFontArrangementLimit) {
    stored.resize(kFontArrangementLimit);
    // No escape cut in half.
    if (stored.back() == '\\') stored.pop_back();
  }
  return stored;
}

INT_PTR CFontArrangementDlg::DoModal() {
  // Whatever is not IDOK, a dialog that could not be made included, is reported as IDCANCEL.
  return DoDialogParam(kTemplate, parent_, &DialogProc, 0) == IDOK ? IDOK : IDCANCEL;
}

INT_PTR CFontArrangementDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemText(dialog, kFontArrangementText, ShownForm(GetFontArrangementText()).c_str());
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        HWND edit = GetDlgItem(dialog, kFontArrangementText);
        const int length = edit ? GetWindowTextLength(edit) : 0;
        // Sized for four bytes per unit of length, since the text comes back as UTF-8.
        std::vector<char> text(static_cast<std::size_t>(length) * 4 + 1, '\0');
        GetDlgItemText(dialog, kFontArrangementText, text.data(), static_cast<int>(text.size()));
        if (CurrentSettingsStore)
          CurrentSettingsStore->SetString(kKey, StoredForm(text.data()).c_str());
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
