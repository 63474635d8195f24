// CLayoutEditor: the drawing-mode commands. A mode change may need the
// undo history gone (bitmap steps of one image processor cannot be undone
// by the other), so a history that holds steps is deleted only when the
// user agrees; every mode command ends by regenerating all graphics.
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoHooks.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"

namespace {

// 26281: the standard engine with the alternate ("standard plus") switch.
constexpr UINT kCmdStandardPlusMode = 26281;
constexpr const char* kHistoryQuestion =
    "Switching drawing modes requires that the History be deleted \n\ndue to certain bitmap "
    "operations in the History.\n\nProceed?";
constexpr const char* kUltraMessage = "Switching to Ultra drawing mode.";

}  // namespace

bool CLayoutEditor::ConfirmHistoryDelete() {
  return AppMessageBox(TranslateText(kHistoryQuestion), nullptr, MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

namespace {
// The commands OnDrawingModeCommand takes, beside its switch.
const bool kOnDrawingModeCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnDrawingModeCommand",
     {kStandardDrawingMode, kCmdStandardPlusMode, kPixelBufferDrawingMode, kRasterDrawingMode,
      kCmdStandardModeWhenFillsOff},
     [](CLayoutEditor& e, UINT c) { return e.OnDrawingModeCommand(c); }});
}  // namespace

int CLayoutEditor::OnDrawingModeCommand(UINT command) {
  const int mode = static_cast<int>(command);
  if (mode != kStandardDrawingMode && command != kCmdStandardPlusMode &&
      mode != kPixelBufferDrawingMode && mode != kRasterDrawingMode &&
      mode != kCmdStandardModeWhenFillsOff)
    return -1;
  if (mode != kCmdStandardModeWhenFillsOff && m_pHistory && m_pHistory->GetSize() > 0) {
    // Refused: nothing changes, and the command is handled.
    if (!ConfirmHistoryDelete()) return 1;
    DeselectObj(false);
    m_pHistory->Clear();
    if (const auto& refresh = GetUndoHooks().refreshHistoryList) refresh();
  }
  if (mode == kCmdStandardModeWhenFillsOff) {
    SetStandardModeWhenFillsOff(!IsStandardModeWhenFillsOff());
    SelectDrawingEngine(0, false);
  } else if (mode == kStandardDrawingMode || command == kCmdStandardPlusMode) {
    // Leaving the raster engine writes the bitmaps' surfaces back for the
    // standard image processor (SelectDrawingEngine), and only then.
    SelectDrawingEngine(kStandardDrawingMode, true);
    Globals.StandardPlusMode = command == kCmdStandardPlusMode ? 1 : 0;
  } else {
    // The raster engine gives the bitmaps their surfaces as it comes on.
    SelectDrawingEngine(mode, false);
  }
  RegenAllGraphics(true, false);
  return 1;
}

void CLayoutEditor::SwitchToUltraMode(bool tellUser) {
  if (IsAGG2DrawingEngine() && Globals.NextGenerationEngine) return;
  if (tellUser)
    AppMessageBox(TranslateText(kUltraMessage), nullptr, MB_OK | MB_ICONINFORMATION);
  if (HWND window = GetWorkWindow())
    ::SendMessage(window, WM_COMMAND, static_cast<WPARAM>(kRasterDrawingMode), 0);
}
