#include "platform/dialogs/HotKeyControl.h"

#include <QKeySequence>
#include <map>

#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/InputTranslation.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

struct HotKey {
  int vk = 0;
  int modifiers = 0;
};

std::map<HWND, HotKey>& Keys() {
  static std::map<HWND, HotKey> keys;
  return keys;
}

bool IsModifierKey(int vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

void Paint(HWND hwnd, const HotKey& key) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r{};
  GetClientRect(hwnd, &r);
  HBRUSH white = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(dc, &r, white);
  DeleteObject(white);
  HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  FrameRect(dc, &r, frame);
  DeleteObject(frame);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  RECT text{r.left + 4, r.top, r.right - 2, r.bottom};
  const std::string shown = HotKeyText(key.vk, key.modifiers);
  DrawText(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
           DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void Changed(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  if (HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), EN_CHANGE),
                reinterpret_cast<LPARAM>(hwnd));
}

LRESULT HotKeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCDESTROY) {
    Keys().erase(hwnd);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  HotKey& key = Keys()[hwnd];
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(hwnd, key);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      return 0;
    case HKM_SETHOTKEY:
      key.vk = static_cast<int>(wParam & 0xFF);
      key.modifiers = static_cast<int>((wParam >> 8) & 0xFF);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case HKM_GETHOTKEY:
      return static_cast<LRESULT>((key.vk & 0xFF) | ((key.modifiers & 0xFF) << 8));
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const int vk = static_cast<int>(wParam);
      if (IsModifierKey(vk)) return 0;
      key.vk = vk;
      key.modifiers = (Down(VK_SHIFT) ? HOTKEYF_SHIFT_BIT : 0) |
                      (Down(VK_CONTROL) ? HOTKEYF_CONTROL_BIT : 0) |
                      (msg == WM_SYSKEYDOWN || Down(VK_MENU) ? HOTKEYF_ALT_BIT : 0);
      Changed(hwnd);
      return 0;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

bool RegisterHotKeyControlClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = &HotKeyProc;
  wc.lpszClassName = kHotKeyControlClass;
  registered = RegisterClass(&wc) != 0;
  if (!registered) {
    WNDCLASS existing{};
    registered = GetClassInfo(nullptr, kHotKeyControlClass, &existing) != FALSE;
  }
  return registered;
}

std::string HotKeyText(int vk, int modifiers) {
  if (vk == 0) return "None";
  std::string text;
  if (modifiers & HOTKEYF_CONTROL_BIT) text += "Ctrl+";
  if (modifiers & HOTKEYF_SHIFT_BIT) text += "Shift+";
  if (modifiers & HOTKEYF_ALT_BIT) text += "Alt+";
  bool keypad = false;
  const int qt = QtKeyFromVirtualKey(vk, &keypad);
  std::string name = qt ? QKeySequence(qt).toString().toStdString() : std::string();
  if (keypad) name = "Num " + name;
  if (name.empty()) name = "Key " + std::to_string(vk);
  return text + name;
}

bool CHotKeyCtrl::SubclassDlgItem(int id, HWND dialog) {
  HWND control = dialog ? GetDlgItem(dialog, id) : nullptr;
  return control && SubclassWindow(control);
}
