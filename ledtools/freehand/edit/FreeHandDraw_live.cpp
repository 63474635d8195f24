// The freehand tool's live LED preview commands and its update.
#include "ledtools/freehand/FreeHandDraw.h"

#include "graphics/Graphic.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/LiveLEDSettingsDlg.h"
#include "led/live/UpdateLiveLED.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/WinTypes.h"

namespace {

constexpr UINT kCmdLiveLEDSettings = 26333;
constexpr UINT kCmdLiveLEDPreview = 26337;

}  // namespace

// Does nothing unless the letter's preview flag is on, so it can be called after an edit without
// testing the flag first.
void CRudevUvedTool::UpdateLivePreview() {
  if (m_pLetter && (m_pLetter->Flags5 & PF5_LIVE_LED_PREVIEW))
    UpdateLiveLED(m_pLetter, nullptr, m_pLetter->LEDParams.Module, false);
}

// Returns 1 for ids other than the two preview commands, as OnEditCommand does for its own.
LRESULT CRudevUvedTool::OnLiveLEDCommand(UINT id) {
  if (id != kCmdLiveLEDSettings && id != kCmdLiveLEDPreview) return 1;
  CGraphic* letter = m_pLetter;
  if (id == kCmdLiveLEDSettings) {
    CLiveLEDSettingsDlg dialog(nullptr);
    // Cancelling the dialog, or confirming it with the preview off, updates no preview.
    if (dialog.DoModal() == IDOK && letter && (letter->Flags5 & PF5_LIVE_LED_PREVIEW))
      UpdateLiveLED(letter, nullptr, letter->LEDParams.Module, true);
  } else if (letter) {
    if (letter->Flags5 & PF5_LIVE_LED_PREVIEW) {
      // Switching off only clears the flag; the Redraw below refreshes the view.
      letter->Flags5 &= ~PF5_LIVE_LED_PREVIEW;
    } else {
      letter->Flags5 |= PF5_LIVE_LED_PREVIEW;
      UpdateLiveLED(letter, nullptr, letter->LEDParams.Module, false);
    }
  }
  Redraw();
  return 0;
}
