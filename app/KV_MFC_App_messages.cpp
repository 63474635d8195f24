// The application's message loop hooks: which component sees each message
// first, the idle work, the main window's inner layout and the shut-down.
#include "app/KV_MFC_App.h"

#include <cstring>

#include "app/startup/CommandLine.h"
#include "core/DeveloperMode.h"
#include "core/logs/Trace.h"
#include "core/startup/AppGlobals.h"
#include "debug/GdiObjectStats.h"
#include "editor/BasePartEditor.h"
#include "editor/tools/EditTool.h"
#include "led/live/LightCache.h"
#include "led/live/view3d/3DView.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/system/ProcessMemory.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/AppSwitches.h"
#include "services/Cleaner.h"
#include "services/IdleHandlerSet.h"
#include "services/ToolKeyRouting.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/fonts/FontManager.h"
#include "ui/frame/AccelArray.h"
#include "ui/frame/MainFrame.h"

namespace {

// A space typed into a text box (a property bar's name, a dialog's field)
// is text, never the pan key.
bool GoesToTextBox(const MSG& msg) {
  char name[32] = {};
  return msg.hwnd && GetClassName(msg.hwnd, name, sizeof name) > 0 &&
         std::strcmp(name, kEditClass) == 0;
}

bool IsSpace(const MSG& msg, UINT message) {
  return msg.message == message && msg.wParam == static_cast<WPARAM>(VK_SPACE) &&
         !GoesToTextBox(msg);
}

}  // namespace

CToolKeyRouting* CKV_MFC_App::CurrentToolRouting() const {
  if (!LayoutEditor) return nullptr;
  return dynamic_cast<CToolKeyRouting*>(LayoutEditor->GetTool());
}

bool CKV_MFC_App::TranslateForMain(HACCEL table, MSG* msg) const {
  HWND main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
  return table && main && TranslateAccelerator(main, table, msg);
}

bool CKV_MFC_App::TranslateToolAndCustomKeys(MSG* msg, CToolKeyRouting* tool) const {
  HACCEL toolTable = tool ? tool->ToolAccelTableHandle() : nullptr;
  if (toolTable && tool->RedirectWindow() && tool->RedirectAccelerators() &&
      TranslateAccelerator(tool->RedirectWindow(), toolTable, msg)) {
    TraceMsg("RedirectAccel");
    return true;
  }
  if (toolTable && TranslateForMain(toolTable, msg)) return true;

  CAccelArray* custom = customAccel_.get();
  if (!(tool && tool->KeepsKeyboard()) && custom &&
      (!tool || tool->AcceptsCustomAccelerator(*msg)) &&
      TranslateForMain(custom->GetAccelTableHandle(), msg)) {
    TraceMsg("Translated Accelerator for tool");
    return true;
  }
  return false;
}

bool CKV_MFC_App::TranslateAlphaAndDeveloperKeys(MSG* msg, CToolKeyRouting* tool) const {
  CAccelArray* alpha = customAlphaAccel_.get();
  if (!(tool && tool->KeepsKeyboard()) && alpha &&
      TranslateForMain(alpha->GetAccelTableHandle(), msg)) {
    TraceMsg("active alpha - alpha accel used - tool->ToolAccelTableHandle = %p",
             static_cast<void*>(alpha->GetAccelTableHandle()));
    return true;
  }
  return IsDeveloperMode() && TranslateForMain(developerAccel_, msg);
}

bool CKV_MFC_App::TranslateControlKey(MSG* msg) {
  if (!msg) return false;
  // While a modal dialog runs its owner, the main window, is disabled: the
  // program's shortcuts wait for it to end.
  HWND main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
  if (!main || !IsWindowEnabled(main)) return false;
  // The dialog that is up and the modeless window take every key of their
  // controls first (their dialog navigation), as in PreTranslateMessage.
  auto inside = [msg](HWND window) {
    return window && (msg->hwnd == window || IsChild(window, msg->hwnd));
  };
  if (inside(CurrentDialogWindow) || inside(ModelessWindow)) return false;
  // The frame's and the view's own pre-translation is for keys of their
  // windows; a control's key meets the program's tables alone.
  CToolKeyRouting* tool = CurrentToolRouting();
  return TranslateToolAndCustomKeys(msg, tool) || TranslateAlphaAndDeveloperKeys(msg, tool);
}

bool CKV_MFC_App::PreTranslateMessage(MSG* msg) {
  if (!msg) return false;
  CToolKeyRouting* tool = CurrentToolRouting();
  const bool spacePans = tool && tool->SpaceBarPans();
  const bool keepsKeyboard = tool && tool->KeepsKeyboard();

  // Dialogs first: the one that is up, then the modeless window.
  if (CurrentDialogWindow && IsDialogMessage(CurrentDialogWindow, msg)) return true;
  if (ModelessWindow && IsDialogMessage(ModelessWindow, msg)) return true;

  if (spacePans && IsSpace(*msg, WM_KEYDOWN)) {
    if (PanState == 0) PanState = 1;
    return true;
  }
  if (spacePans && IsSpace(*msg, WM_KEYUP) && PanState != 0) {
    PanState = 0;
    EndPanRedraw();
    return true;
  }

  if (TranslateToolAndCustomKeys(msg, tool)) return true;
  if (CWinApp::PreTranslateMessage(msg)) return true;
  if (TranslateAlphaAndDeveloperKeys(msg, tool)) return true;

  // The scanner's events have no place here: scanners are not driven
  // through the message loop on this system.

  if (!keepsKeyboard && IsSpace(*msg, WM_KEYDOWN)) {
    if (PanState == 0) {
      TraceMsg("Pan mode START");
      PanState = 1;
    }
    return true;
  }
  if (!keepsKeyboard && IsSpace(*msg, WM_KEYUP) && PanState != 0) {
    TraceMsg("Pan mode STOP");
    PanState = 0;
    EndPanRedraw();
    return true;
  }
  return false;
}

bool CKV_MFC_App::IsIdleMessage(const MSG* msg) {
  // Timer ticks never start idle work again.
  if (msg && msg->message == WM_TIMER) return false;
  return CWinApp::IsIdleMessage(msg);
}

bool CKV_MFC_App::OnIdle(long count) {
  const bool more = CWinApp::OnIdle(count);
  if (!firstIdleDone_ && !QDMode) {
    firstIdleDone_ = true;
    CKVCommandLineInfo* info = GetCommandLineInfo();
    if (mainFrame_) mainFrame_->OnFirstIdle(info && !info->m_strFileName.empty());
  }
  CIdleHandlerSet::Get().RunPending();
  // What a closed layout freed goes back to the system once the program
  // has nothing else to do.
  ReturnFreedHeapMemory();
  // The layout dragged during a space-bar pan is drawn again.
  if (PanState == 2 && LayoutEditor) LayoutEditor->UpdateNow();
  return more;
}

int CKV_MFC_App::ExitInstance() {
  // From here on no edit tool is made or destroyed: the windows a tool
  // would talk to are gone with the frame.
  SetShuttingDown(true);
  // GDI+, the spreadsheet automation, COM and OLE were never started here;
  // the rest is released in the program's order.
  FreeAppGlobals();
  RunCleaners();
  // The 3D view's context goes while the application object lives.
  C3DView::Get().Release();
  // The live lights go while the letters that outlive the frame still hold
  // their light lists, which are emptied of them; the letters of the layout
  // took their own lights out of the cache when the view freed them.
  LightCache::Clear();
  // The font manager lives on to the end, so its snapshots are written here.
  CFontManager::Instance().SaveSnapshotCache();
  SaveGlobals();
  GdiObjectStatsExit();
  return CWinApp::ExitInstance();
}

void EndPanRedraw() {
  CKV_MFC_App* app = TheApp();
  if (app && app->LayoutEditor) app->LayoutEditor->DBUpdate(kRedrawAll, nullptr);
}

void RecalcViewLayout() {
  CKV_MFC_App* app = TheApp();
  CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
  if (!frame || !frame->GetSafeHwnd() || IsIconic(frame->GetSafeHwnd())) return;
  // The rulers, the info bar and the property bars are laid out by the
  // layout editor inside the view; the frame gives the view its client
  // area.
  frame->RecalcLayout(true);
  if (!frame->IsInSizeMode() && CurrentSettingsStore &&
      CurrentSettingsStore->GetIntDefault("Globals.AutoArrangeToolbars", 0) &&
      frame->DumpControlBars() > 0)
    frame->RecalcLayout(true);
  if (app->LayoutEditor) app->LayoutEditor->ResizeWorkWindow();
}
