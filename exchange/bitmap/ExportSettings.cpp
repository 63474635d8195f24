/*
 * Moves the export choices between one global object and two places: the settings store for the
 * shared values and a profile section per format for the depth. Load leaves the format alone;
 * SelectFormat sets it together with its depths, and Save writes everything back under the format
 * then current.
 */
#include "exchange/bitmap/ExportSettings.h"

#include <cstdio>
#include <string>

#include "bitmaps/ImageProcessor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "services/settings/AppProfile.h"
#include "services/settings/SettingsStore2.h"

CExportSettings theExportSettings;

namespace {

// The 2 belongs to the prefix, so code 10 gives "BitmapFormat210".
std::string FormatSection(int code) { return "BitmapFormat2" + std::to_string(code); }

}  // namespace

void CExportSettings::Load() {
  CurrentSettingsStore->GetFloat(&Resolution, "m_nExportDPI", "100");
  CurrentSettingsStore->GetInt(&Quality, "m_nExportCompression", "95");
}

void CExportSettings::SelectFormat(int code, int depthMask) {
  if (code != 0)
    Format = code;
  else
    CurrentSettingsStore->GetInt(&Format, "m_nExportFormat", "10");
  SupportedDepths =
      depthMask != 0 ? depthMask : CurrentSettingsStore->GetIntDefault("m_BPPSupported", 52);
  // This must follow the choice of Format, since the section name is built from it.
  BitsPerPixel = AppGetProfileInt(FormatSection(Format).c_str(), "BPP", 24);
}

void CExportSettings::Save() {
  AppWriteProfileInt(FormatSection(Format).c_str(), "BPP", BitsPerPixel);
  CurrentSettingsStore->SetFloat("m_nExportDPI", Resolution);
  CurrentSettingsStore->SetInt("m_nExportFormat", Format);
  CurrentSettingsStore->SetInt("m_BPPSupported", SupportedDepths);
  CurrentSettingsStore->SetInt("m_nExportCompression", Quality);
  GetBppChoices(true);
}

int CExportSettings::GetQualityFactor() const {
  if (Format != 10) return 0;
  return 255 - static_cast<int>(Quality / 100.0 * 255);
}

const char* const* CExportSettings::GetBppChoices(bool allow32) const {
  // Seven slots are just enough for the six depths and the closing null.
  static const char* choices[7];
  int n = 0;
  if (!IsSurfaceMode()) {
    if (SupportedDepths & 0x01) choices[n++] = "1";
    if (SupportedDepths & 0x02) choices[n++] = "4";
    if (SupportedDepths & 0x04) choices[n++] = "8";
    if (SupportedDepths & 0x08) choices[n++] = "16";
  }
  if (SupportedDepths & 0x10) choices[n++] = "24";
  if ((SupportedDepths & 0x20) && allow32) choices[n++] = "32";
  // Keeps the list from being empty, for example in surface mode with mask 0x07. The default mask
  // 52 (0x34) gives "8", "24" and "32" outside surface mode when 32 bits are allowed.
  if (n == 0) choices[n++] = "1";
  choices[n] = nullptr;
  return choices;
}

void FillBppCombo(HWND dialog, int controlId, int bitsPerPixel) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", bitsPerPixel);
  // Emptying comes first, so that the added text is entry 0, the one selected below.
  SendDlgItemMessage(dialog, controlId, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(dialog, controlId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendDlgItemMessage(dialog, controlId, CB_SETCURSEL, 0, 0);
}
