/*
 * Runs the options dialog of the import and keeps resolution, real size and pixel size in step
 * while the user types. The members are the working copy: TakeValues reads the controls into them,
 * the setters recompute what depends on a change, and PutValues shows the result. LoadSettings
 * derives the proportions from realWidth and realHeight, so both must hold the drawing's size
 * before DoModal. Only the resolution and three of the switches go to the settings store, on OK.
 */
#include "exchange/pdfi/PostscriptImportOptionsDlg2.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

void SetFloat(HWND dialog, int id, float value) {
  char text[32];
  // Six significant digits are shown, so 8.2677165 reads back as 8.26772 and TakeValues then
  // stores the rounded value.
  std::snprintf(text, sizeof text, "%g", value);
  SetDlgItemText(dialog, id, text);
}

float GetFloat(HWND dialog, int id, float fallback) {
  char text[32] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  // strtof leaves end at the start when it finds no number, which selects the fallback. Text after
  // a number is ignored, so "8.5 in" reads as 8.5.
  return end != text ? value : fallback;
}

void SetCheck(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on); }

}  // namespace

void CPostscriptImportOptionsDlg2::RecomputePixelSize() {
  // A resolution of 0 keeps the last pixel size.
  if (dpi == 0) return;
  // The fraction is cut off, not rounded: 75 dpi at a width of 8.5 gives 637 pixels, not 638.
  pixelWidth = static_cast<int>(dpi * realWidth);
  pixelHeight = static_cast<int>(dpi * realHeight);
}

void CPostscriptImportOptionsDlg2::SetRealWidth(float width) {
  realWidth = width;
  // The aspect is height over width, so a width of 4 with aspect 1.5 gives a height of 6.
  realHeight = width * aspect;
  RecomputePixelSize();
}

void CPostscriptImportOptionsDlg2::SetRealHeight(float height) {
  realHeight = height;
  // Without a known aspect the width stays as it is, which also avoids a division by zero.
  if (aspect != 0) realWidth = height / aspect;
  RecomputePixelSize();
}

void CPostscriptImportOptionsDlg2::LoadSettings() {
  CSettingsStore2* store = CurrentSettingsStore;
  // These starting values equal the store's defaults, so the switches come out the same with or
  // without a store. They are ints because GetInt fills ints while the members are bools.
  int usePs = 0, useAi = 0, removeClip = 1;
  if (store) {
    store->GetInt(&dpi, "RasPSDPI", "200");
    store->GetInt(&usePs, "UsePhotoshop", "0");
    store->GetInt(&useAi, "UseIllustrator", "0");
    store->GetInt(&removeClip, "RemoveClipbox", "1");
  } else {
    dpi = 200;
  }
  usePhotoshop = usePs != 0;
  useIllustrator = useAi != 0;
  removeClippingBoxes = removeClip != 0;
  // Taken once, before any editing, because the setters rely on it to keep the proportions. A
  // width of 0 gives 0, which SetRealHeight tests for.
  aspect = realWidth != 0 ? realHeight / realWidth : 0;
  RecomputePixelSize();
}

void CPostscriptImportOptionsDlg2::SaveSettings() const {
  CSettingsStore2* store = CurrentSettingsStore;
  if (!store) return;
  store->SetInt("RasPSDPI", dpi);
  store->SetInt("UsePhotoshop", usePhotoshop ? 1 : 0);
  store->SetInt("UseIllustrator", useIllustrator ? 1 : 0);
  store->SetInt("RemoveClipbox", removeClippingBoxes ? 1 : 0);
}

bool CPostscriptImportOptionsDlg2::PreviewOffered() const {
  std::string lower = fileName;
  // tolower needs a value in the range of unsigned char, and a plain char above 127 may be
  // negative, hence the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(".pdf") != std::string::npos;
}

INT_PTR CPostscriptImportOptionsDlg2::DoModal() {
  return DoDialogParam("PSIMPORTOPTIONS2", parent_, &CPostscriptImportOptionsDlg2::Proc,
                       reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

void CPostscriptImportOptionsDlg2::PutValues(HWND dialog) {
  // Each field written below can raise EN_CHANGE. Without the flag, Proc would call TakeValues
  // halfway through and overwrite members with the old contents of controls not yet filled.
  updating_ = true;
  SetDlgItemInt(dialog, kPSOptDPI, dpi, TRUE);
  SetDlgItemInt(dialog, kPSOptPixelWidth, pixelWidth, TRUE);
  SetDlgItemInt(dialog, kPSOptPixelHeight, pixelHeight, TRUE);
  SetFloat(dialog, kPSOptRealWidth, realWidth);
  SetFloat(dialog, kPSOptRealHeight, realHeight);
  SetDlgItemInt(dialog, kPSOptTotalPages, totalPages, TRUE);
  SetDlgItemInt(dialog, kPSOptPage, pageToImport, TRUE);
  SetCheck(dialog, kPSOptCombineLoops, combineLoops);
  SetCheck(dialog, kPSOptCMYK, cmyk);
  SetCheck(dialog, kPSOptRasterize, rasterizeFile);
  SetCheck(dialog, kPSOptTransparent, transparentBackground);
  SetCheck(dialog, kPSOptUsePhotoshop, usePhotoshop);
  SetCheck(dialog, kPSOptUseIllustrator, useIllustrator);
  SetCheck(dialog, kPSOptRemoveClipbox, removeClippingBoxes);
  SetCheck(dialog, kPSOptRasterizeShaders, rasterizeShaders);
  updating_ = false;
}

void CPostscriptImportOptionsDlg2::TakeValues(HWND dialog) {
  BOOL ok = FALSE;
  const int newDpi = static_cast<int>(GetDlgItemInt(dialog, kPSOptDPI, &ok, TRUE));
  if (ok) dpi = newDpi;
  const int pages = static_cast<int>(GetDlgItemInt(dialog, kPSOptPage, &ok, TRUE));
  if (ok) pageToImport = pages;
  // A field without a number keeps the member's value. The pixel fields are not read at all, since
  // RecomputePixelSize derives them.
  realWidth = GetFloat(dialog, kPSOptRealWidth, realWidth);
  realHeight = GetFloat(dialog, kPSOptRealHeight, realHeight);
  combineLoops = Checked(dialog, kPSOptCombineLoops);
  cmyk = Checked(dialog, kPSOptCMYK);
  rasterizeFile = Checked(dialog, kPSOptRasterize);
  transparentBackground = Checked(dialog, kPSOptTransparent);
  usePhotoshop = Checked(dialog, kPSOptUsePhotoshop);
  useIllustrator = Checked(dialog, kPSOptUseIllustrator);
  removeClippingBoxes = Checked(dialog, kPSOptRemoveClipbox);
  rasterizeShaders = Checked(dialog, kPSOptRasterizeShaders);
}

void CPostscriptImportOptionsDlg2::UpdateControls(HWND dialog) {
  // This comes first because the enabling below and the check marks set by PutValues depend on
  // rasterizeFile.
  if (Globals.SimplyLEDMode) {
    rasterizeFile = false;
    Enable(dialog, kPSOptRasterize, false);
  }
  // Resolution and size matter only for a rasterized import; the shader and clip box switches
  // further down are enabled in the opposite case.
  for (int id : {kPSOptDPI, kPSOptRealWidth, kPSOptRealHeight, kPSOptTransparent})
    Enable(dialog, id, rasterizeFile);
  Enable(dialog, kPSOptPixelWidth, false);
  Enable(dialog, kPSOptPixelHeight, false);
  Enable(dialog, kPSOptRasterizeShaders, !rasterizeFile);
  Enable(dialog, kPSOptRemoveClipbox, !rasterizeFile);
  // No Illustrator or Photoshop runs on this system.
  Enable(dialog, kPSOptUsePhotoshop, false);
  Enable(dialog, kPSOptUseIllustrator, false);
  // A hidden or disabled box still carries the check mark PutValues gave it, so TakeValues reads
  // the loaded setting back and SaveSettings writes it unchanged.
  ShowWindow(GetDlgItem(dialog, kPSOptRemoveClipbox), SW_HIDE);
  PutValues(dialog);
}

INT_PTR CPostscriptImportOptionsDlg2::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    auto* self = reinterpret_cast<CPostscriptImportOptionsDlg2*>(lParam);
    // The settings are loaded before the controls are filled, because the aspect and the pixel
    // size come from this call.
    self->LoadSettings();
    self->UpdateControls(dialog);
    Enable(dialog, kPSOptPreview, self->PreviewOffered());
    ShowWindow(GetDlgItem(dialog, kPSOptRasterizeShaders), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, kPSOptTransparent), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, kPSOptHelp), SW_HIDE);
    return TRUE;
  }
  auto* self = reinterpret_cast<CPostscriptImportOptionsDlg2*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (!self || msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case kPSOptDPI:
    case kPSOptRealWidth:
    case kPSOptRealHeight: {
      if (code != EN_CHANGE || self->updating_) return TRUE;
      // TakeValues overwrites the members, so the old sizes are kept to see whether the edited one
      // really changed. At 100 dpi with aspect 1.5, typing a width of 4 sets the height to 6 and
      // the pixels to 400 x 600.
      const float width = self->realWidth, height = self->realHeight;
      self->TakeValues(dialog);
      if (id == kPSOptRealWidth && self->realWidth != width) self->SetRealWidth(self->realWidth);
      else if (id == kPSOptRealHeight && self->realHeight != height)
        self->SetRealHeight(self->realHeight);
      else
        self->RecomputePixelSize();
      self->PutValues(dialog);
      return TRUE;
    }
    case kPSOptRasterize:
    case kPSOptUsePhotoshop:
    case kPSOptUseIllustrator:
    case kPSOptRemoveClipbox:
      // The click is read into the members first; UpdateControls ends by writing the members to
      // the controls and would otherwise undo it.
      self->TakeValues(dialog);
      self->UpdateControls(dialog);
      return TRUE;
    case kPSOptPreview:
      PlatformShellOpen(self->fileName);
      return TRUE;
    case kPSOptHelp: TraceMsg("WinHelp(c/IDH_PSIMPORTOPTS, HELP_CONTEXT)"); return TRUE;
    case IDOK:
      // Read once more here because the page number and several check boxes have no case of their
      // own above.
      self->TakeValues(dialog);
      self->SaveSettings();
      EndDialog(dialog, IDOK);
      return TRUE;
    // Nothing is stored on Cancel, but the members may already hold edited values, so the caller
    // must go by the answer of DoModal.
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}
