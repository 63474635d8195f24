/*
 * Runs a modal dialog whose window carries a pointer to the C++ object, so that the static window
 * procedure can reach it. WM_INITDIALOG stores that pointer and fills the controls from the global
 * settings; later commands read the controls back or overwrite them. OnOK decides whether the
 * dialog may close, and the settings are saved only on the path where it returns true.
 */
#include "led/stats/LEDStatsTemplateSetupDlg.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceDialogs.h"
#include "core/AppMessageBox.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/FormatText.h"
#include "core/help/ShowHelpTopic.h"
#include "layers/StatsTemplates.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/TextEncoding.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

namespace {

// Reads a control's text at whatever length it has. The buffer takes four bytes for each character
// of the reported length plus two, so a length of 10 gives 42 bytes, which leaves room for
// multi-byte characters. For a missing control the length counts as 0 and the zero-filled buffer
// yields an empty string.
std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  const int length = item ? GetWindowTextLength(item) : 0;
  std::vector<char> text(static_cast<std::size_t>(length) * 4 + 2, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Called by GDI once for each face and character set, so one face name can arrive several times;
// the set behind data keeps one of each. Returning 0 would stop the enumeration at that font.
int CollectFamily(const ENUMLOGFONTEX* font, const NEWTEXTMETRICEX*, DWORD type, LPARAM data) {
  if (type & TRUETYPE_FONTTYPE)
    reinterpret_cast<std::set<std::string>*>(data)->insert(font->elfLogFont.lfFaceName);
  return 1;
}

}  // namespace

std::vector<std::string> ListStatsFontFaces() {
  std::set<std::string> faces;
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONT all{};
  // With DEFAULT_CHARSET and the empty face name left by the zeroed structure, GDI enumerates the
  // faces of all character sets.
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesEx(dc, &all, CollectFamily, reinterpret_cast<LPARAM>(&faces), 0);
  DeleteDC(dc);
  faces.erase("");
  // "Arial" is the default face; the font configuration gives it a
  // metric-compatible face when it is not installed by that name.
  faces.insert("Arial");
  return std::vector<std::string>(faces.begin(), faces.end());
}

INT_PTR CLEDStatsTemplateSetupDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kStatsTemplateDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

// The templates come through the getters, while the checks and the font are read straight from
// Globals.
void CLEDStatsTemplateSetupDlg::OnInitDialog(HWND dialog) {
  HideHelpButton(dialog);
  SetDlgItemText(dialog, kStatsLetterTemplateEdit, GetLetterStatsTemplate().c_str());
  SetDlgItemText(dialog, kStatsTotalsTemplateEdit, GetTotalsStatsTemplate().c_str());
  CheckDlgButton(dialog, kStatsListModuleName,
                 Globals.StatsTotalsListModuleName ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kStatsListPartNumber,
                 Globals.StatsTotalsListPartNumber ? BST_CHECKED : BST_UNCHECKED);
  const std::string font = Globals.LEDStatsFont.empty() ? "Arial" : Globals.LEDStatsFont;
  HWND combo = GetDlgItem(dialog, kStatsFontCombo);
  std::vector<std::string> faces = ListStatsFontFaces();
  // A stored face that is not installed stays choosable.
  if (std::find(faces.begin(), faces.end(), font) == faces.end()) faces.push_back(font);
  for (const std::string& face : faces)
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
  // Set as text, because OnOK also reads the combo as text and not as a list index.
  SetDlgItemText(dialog, kStatsFontCombo, font.c_str());
}

bool CLEDStatsTemplateSetupDlg::OnOK(HWND dialog) {
  const bool names = IsDlgButtonChecked(dialog, kStatsListModuleName) == BST_CHECKED;
  const bool parts = IsDlgButtonChecked(dialog, kStatsListPartNumber) == BST_CHECKED;
  Globals.StatsTotalsListModuleName = names ? 1 : 0;
  Globals.StatsTotalsListPartNumber = parts ? 1 : 0;
  if (!names && !parts &&
      AppMessageBox(
          TranslateText("Are you sure you don't want module names or part numbers listed?"),
          nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Reached with at least one check on, or after a Yes to the question.
  StoreStatsTemplates(ItemText(dialog, kStatsLetterTemplateEdit),
                      ItemText(dialog, kStatsTotalsTemplateEdit));
  const std::string font = ItemText(dialog, kStatsFontCombo);
  // An emptied font box falls back to the same face that OnInitDialog shows for an empty setting.
  Globals.LEDStatsFont = font.empty() ? "Arial" : font;
  // Comes last so that the checks, both templates and the font are all in place when the settings
  // are written.
  SaveGlobals();
  return true;
}

void CLEDStatsTemplateSetupDlg::OnReset(HWND dialog) {
  // The metric texts, whatever the unit system.
  const std::string letter = Cp1252ToUtf8(DefaultLetterStatsTemplate(true));
  // Converted once, so that the stored text and the text shown in the edit box are the same
  // string. The font and the two checks are not reset.
  const std::string totals = Cp1252ToUtf8(DefaultTotalsStatsTemplate(true));
  StoreStatsTemplates(letter, totals);
  SetDlgItemText(dialog, kStatsLetterTemplateEdit, letter.c_str());
  SetDlgItemText(dialog, kStatsTotalsTemplateEdit, totals.c_str());
}

INT_PTR CLEDStatsTemplateSetupDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLEDStatsTemplateSetupDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLEDStatsTemplateSetupDlg*>(lParam);
      // Must come before OnInitDialog: setting control texts can send WM_COMMAND back to this
      // procedure, which finds the object through this slot.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      // Commands that arrive before WM_INITDIALOG find a null pointer here and are left to the
      // default handling.
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          // When OnOK returns false the dialog stays open, yet the message still counts as
          // handled.
          if (self->OnOK(dialog)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kStatsResetButton:
          self->OnReset(dialog);
          return TRUE;
        case kStatsHelpButton:
          ShowHelpTopic("StatisticsTemplateSetup");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
