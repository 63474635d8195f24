// CGraphicsEditor: hints in the info bar, the diagnostic info-bar texts, the
// progress bar in the help bar, the command-state map and the rulers.
#include <cstdio>
#include <cstring>
#include <map>

#include "core/BottomProgress.h"
#include "render/device/DeviceHelpers.h"
#include "services/AppSwitches.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "editor/BasePartEditor.h"
#include "editor/BasePartEditorInternals.h"
#include "core/DeveloperMode.h"
#include "core/DrawingHelpers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPaint.h"
#include "ui/BottomProgressBar.h"
#include "ui/RulerWindow.h"
#include "ui/controls/InfoBarCtrl.h"
#include "platform/windows/Timers.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

// The hint record: what was shown last, and a hold that keeps it.
struct HintRecord {
  int lastId = 0;
  HINSTANCE lastModule = nullptr;
  bool hold = false;
  DWORD holdUntil = 0;
};

HintRecord g_hint;
// Command id to its enabled byte, read by the view's command update.
std::map<UINT, BYTE> g_commandStates;
int g_msgDisabled = -1;  // "MsgDisabled", read once

void ShowInInfoBar(const char* text) {
  if (IsQDMode()) {
    if (HWND help = GetHelpBarHwnd()) SetWindowText(help, text);
    return;
  }
  SetInfoBarText(text, 0, 0);
}

void FormatIntoInfoBar(bool toHelpBarInQD, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  if (toHelpBarInQD && IsQDMode()) {
    if (HWND help = GetHelpBarHwnd()) SetWindowText(help, text);
    return;
  }
  SetInfoBarText(text, 0, 0);
}

}  // namespace

bool g_editorWindowProcRan = false;

int CGraphicsEditor::ShowHint(int id) { return ShowHintText(id, m_hInstance); }

int CGraphicsEditor::ShowHintEx(int id, int) { return ShowHint(id); }

int CGraphicsEditor::ShowHintText(int id, HINSTANCE module) {
  if (g_hint.hold) {
    if (static_cast<int>(g_hint.holdUntil - GetTickCount()) > 0) return 0;
    g_hint.hold = false;
  }
  char text[202];
  if (id < 0) {
    LoadResString(static_cast<unsigned>(-id), text, sizeof text);
    g_hint.lastId = 0;
    g_hint.lastModule = nullptr;
  } else {
    if (id == 0 || (id == g_hint.lastId && module == g_hint.lastModule)) return 0;
    // 201 characters from the program's table, 200 from another module's.
    LoadResString(static_cast<unsigned>(id), text, module == m_hInstance ? 202 : 201);
    g_hint.lastId = id;
    g_hint.lastModule = module;
  }
  if (char* lineFeed = std::strchr(text, '\n')) *lineFeed = 0;
  ShowInInfoBar(text);
  return 1;
}

void CGraphicsEditor::HoldHint(DWORD ms) {
  g_hint.hold = true;
  g_hint.holdUntil = GetTickCount() + ms;
}

bool IsInfoMessagesEnabled() {
  if (g_msgDisabled < 0)
    g_msgDisabled =
        CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, "MsgDisabled", "1") : 1;
  return g_msgDisabled == 0;
}

void InfoBarPrintf(const char* format, ...) {
  if (!g_editorWindowProcRan || !IsDeveloperMode() || !IsInfoMessagesEnabled()) return;
  va_list args;
  va_start(args, format);
  FormatIntoInfoBar(false, format, args);
  va_end(args);
}

void InfoBarPrintfAlways(const char* format, ...) {
  if (!g_editorWindowProcRan) return;
  va_list args;
  va_start(args, format);
  FormatIntoInfoBar(true, format, args);
  va_end(args);
}

// ---- Progress in the help bar.

HWND CGraphicsEditor::BeginProgress(int flag, const char* text, int range) {
  if (!IsHelpBarProgressOn()) return nullptr;
  if (!m_pProgress) m_pProgress = new CBottomProgress(text, 100, flag != 0);
  if (range) m_pProgress->SetRange(range);
  CProgressStrip* bar = m_pProgress->GetBar();
  return bar ? bar->GetControl() : nullptr;
}

void CGraphicsEditor::ShowProgressText(const char* format, ...) {
  if (!m_pProgress) return;
  char text[1000];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  m_pProgress->SetText(text);
}

void CGraphicsEditor::SetProgressRange(int max) {
  if (m_pProgress) m_pProgress->SetRange(max);
}

void CGraphicsEditor::SetProgress(int pos) {
  if (m_pProgress) m_pProgress->SetPos(pos);
}

void CGraphicsEditor::SetProgressPos(int pos) {
  if (m_pProgress) m_pProgress->SetPos2(pos);
}

void CGraphicsEditor::EndProgress() {
  if (!IsHelpBarProgressOn()) return;
  delete m_pProgress;
  m_pProgress = nullptr;
  if (HWND help = GetHelpBarHwnd()) ShowWindow(help, SW_SHOW);
}

void CGraphicsEditor::EnableCommand(UINT id) { g_commandStates[id] = 1; }
void CGraphicsEditor::DisableCommand(UINT id) { g_commandStates[id] = 0; }

void ResetEditorWindowStateForTest() {
  g_hint = {};
  g_commandStates.clear();
  g_msgDisabled = -1;
  g_editorWindowProcRan = false;
  ResetInfoBarHoldForTest();
}

// ---- Rulers.

namespace {

HWND MakeRuler(HWND host, HINSTANCE instance, DWORD style, int id) {
  HWND ruler =
      CreateWindowEx(0, kRulerClass, "", WS_CHILD | WS_CLIPSIBLINGS | style, -10, -10, 10, 10, host,
                     reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), instance, nullptr);
  if (ruler) SetWindowPos(ruler, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return ruler;
}

}  // namespace

bool CGraphicsEditor::HasRulerWindows() const {
  return GetVerticalRulerHwnd() != nullptr || GetHorizontalRulerHwnd() != nullptr;
}

void CGraphicsEditor::SetRulerMargins() {
  const int thickness = HasRulerWindows() ? GetRulerThickness(false) : 0;
  m_Margins.top = thickness + GetRulerTop(0);
  m_Margins.left = thickness;
}

void CGraphicsEditor::CreateRulerWindow() {
  if (!HasRulerWindows()) {
    HWND host = GetEditorHwnd();
    if (!host) return;
    HWND vertical = MakeRuler(host, m_hInstance, kRulerVertical, kVerticalRulerId);
    HWND horizontal = MakeRuler(host, m_hInstance, kRulerHorizontal, kHorizontalRulerId);
    if (!vertical || !horizontal) {
      if (vertical) DestroyWindow(vertical);
      if (horizontal) DestroyWindow(horizontal);
      vertical = horizontal = nullptr;
    }
    SetRulerWindows(vertical, horizontal);
  }
  SetRulerMargins();
}

void CGraphicsEditor::DestroyRulerWindows() {
  HWND vertical = GetVerticalRulerHwnd();
  HWND horizontal = GetHorizontalRulerHwnd();
  SetRulerWindows(nullptr, nullptr);
  if (vertical) DestroyWindow(vertical);
  if (horizontal) DestroyWindow(horizontal);
  SetRulerMargins();
}

void CGraphicsEditor::ToggleRulers() {
  if (HasRulerWindows())
    DestroyRulerWindows();
  else
    CreateRulerWindow();
  RecalcLayout(true, true);
  LayoutRulers(true);
}

int CGraphicsEditor::GetRulerTop(int offset) const {
  return IsInfoBarShown() ? offset + GetRulerThickness(false) : 0;
}

void CGraphicsEditor::LayoutRulers(bool force) {
  HWND host = GetEditorHwnd();
  if (!host) return;
  const int t = GetRulerThickness(false);
  const SIZE client = GetClientSize(host);
  const int width = static_cast<int>(m_DevWidth);
  const int height = static_cast<int>(m_DevHeight);
  if (HWND vertical = GetVerticalRulerHwnd()) {
    bool changed =
        SendMessage(vertical, kRulerSetOffset, static_cast<WPARAM>(m_DevTop + height - 1), 0) != 0;
    changed |= SendMessage(vertical, kRulerSetSpan, static_cast<WPARAM>(-height), 0) != 0;
    const bool range = RulerNeedsUpdate(vertical, m_World.bottom, m_World.top);
    SendMessage(vertical, kRulerSetFirst, 0, reinterpret_cast<LPARAM>(&m_World.bottom));
    SendMessage(vertical, kRulerSetSecond, 0, reinterpret_cast<LPARAM>(&m_World.top));
    const int rulerHeight = client.cy - t;
    if (force || changed || range || GetClientSize(vertical).cy != rulerHeight) {
      MoveWindow(vertical, 0, IsInfoBarShown() ? 2 * t : t, t, rulerHeight, TRUE);
      InvalidateRect(vertical, nullptr, TRUE);
    }
    ShowWindow(vertical, SW_SHOWNA);
  }
  if (HWND horizontal = GetHorizontalRulerHwnd()) {
    bool changed =
        SendMessage(horizontal, kRulerSetOffset, static_cast<WPARAM>(m_DevLeft - 1), 0) != 0;
    changed |= SendMessage(horizontal, kRulerSetSpan, static_cast<WPARAM>(width), 0) != 0;
    const bool range = RulerNeedsUpdate(horizontal, m_World.left, m_World.right);
    SendMessage(horizontal, kRulerSetFirst, 0, reinterpret_cast<LPARAM>(&m_World.left));
    SendMessage(horizontal, kRulerSetSecond, 0, reinterpret_cast<LPARAM>(&m_World.right));
    const int rulerWidth = client.cx - t;
    if (force || changed || range || GetClientSize(horizontal).cx != rulerWidth) {
      MoveWindow(horizontal, t, GetRulerTop(0), rulerWidth, t, TRUE);
      InvalidateRect(horizontal, nullptr, TRUE);
    }
    ShowWindow(horizontal, SW_SHOWNA);
  }
}

void CGraphicsEditor::ShowRulerMarkers(HWND window, LPARAM lParam) {
  if (!HasRulerWindows() || !window || window != m_hWnd) return;
  m_RulerMarker = WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  if (HWND vertical = GetVerticalRulerHwnd())
    SendMessage(vertical, kRulerSetMarker, 1, reinterpret_cast<LPARAM>(&m_RulerMarker.y));
  if (HWND horizontal = GetHorizontalRulerHwnd())
    SendMessage(horizontal, kRulerSetMarker, 1, reinterpret_cast<LPARAM>(&m_RulerMarker.x));
}
