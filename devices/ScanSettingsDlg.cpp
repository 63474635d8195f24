#include "devices/ScanSettingsDlg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

void FillCombo(HWND dialog, int id, const std::vector<std::string>& items,
               const std::string& current) {
  HWND combo = GetDlgItem(dialog, id);
  int chosen = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].c_str()));
    if (items[i] == current) chosen = static_cast<int>(i);
  }
  if (!items.empty()) SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  EnableWindow(combo, items.size() > 1 ? TRUE : FALSE);
}

std::string ComboText(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  const LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (index < 0) return {};
  const LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
              reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

void SetNumber(HWND dialog, int id, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  SetDlgItemText(dialog, id, text);
}

// The field as a number; false when it holds anything else.
bool GetNumber(HWND dialog, int id, double& out) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  char* end = nullptr;
  out = std::strtod(text, &end);
  if (end == text) return false;
  while (*end == ' ') ++end;
  return *end == '\0';
}

}  // namespace

CScanSettingsDlg::CScanSettingsDlg(HWND parent, const std::string& device,
                                   const ScanChoices& choices)
    : settings(choices.current), parent_(parent), device_(device), choices_(choices) {}

INT_PTR CScanSettingsDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kScanSettingsTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CScanSettingsDlg::OnInitDialog(HWND dialog) {
  SetDlgItemText(dialog, kScanDevice, device_.c_str());
  FillCombo(dialog, kScanSource, choices_.sources, settings.source);
  FillCombo(dialog, kScanMode, choices_.modes, settings.mode);
  std::vector<std::string> resolutions;
  std::string current;
  for (int dpi : choices_.resolutions) {
    resolutions.push_back(std::to_string(dpi));
    if (dpi == settings.resolution) current = resolutions.back();
  }
  // The device's own value stays offered when it is not one of the steps.
  if (current.empty() && settings.resolution > 0) {
    resolutions.insert(resolutions.begin(), std::to_string(settings.resolution));
    current = resolutions.front();
  }
  FillCombo(dialog, kScanResolution, resolutions, current);
  SetNumber(dialog, kScanLeft, settings.left);
  SetNumber(dialog, kScanTop, settings.top);
  SetNumber(dialog, kScanRight, settings.right);
  SetNumber(dialog, kScanBottom, settings.bottom);
}

bool CScanSettingsDlg::ReadChoices(HWND dialog) {
  ScanSettings chosen;
  chosen.source = ComboText(dialog, kScanSource);
  chosen.mode = ComboText(dialog, kScanMode);
  chosen.resolution = std::atoi(ComboText(dialog, kScanResolution).c_str());
  const bool numbers = GetNumber(dialog, kScanLeft, chosen.left) &&
                       GetNumber(dialog, kScanTop, chosen.top) &&
                       GetNumber(dialog, kScanRight, chosen.right) &&
                       GetNumber(dialog, kScanBottom, chosen.bottom);
  const double width = choices_.maxWidth > 0 ? choices_.maxWidth : 1e9;
  const double height = choices_.maxHeight > 0 ? choices_.maxHeight : 1e9;
  if (!numbers || chosen.left < 0 || chosen.top < 0 || chosen.right <= chosen.left ||
      chosen.bottom <= chosen.top || chosen.right > width + 1e-6 ||
      chosen.bottom > height + 1e-6) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The scan area must lie within 0 to %.1f by 0 to %.1f mm, right of its left "
                  "and below its top edge.",
                  choices_.maxWidth, choices_.maxHeight);
    SetDlgItemText(dialog, kScanMessage, text);
    return false;
  }
  settings = chosen;
  return true;
}

INT_PTR CScanSettingsDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CScanSettingsDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CScanSettingsDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        if (self->ReadChoices(dialog)) EndDialog(dialog, IDOK);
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
