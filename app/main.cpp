// The program's entry point: the application object, the main window and
// the message loop.
#include "ui/ProgramProgressSink.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/PlatformApp.h"
#include "platform/system/QuitSignals.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr const char* kMainWindowClass = "LumaformMainWindow";
constexpr const char* kMainWindowTitle = "Lumaform 7";

LRESULT MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  PlatformStart(argc, argv);
  // Long computations report through the progress strip and busy cursor.
  InstallProgramProgress();

  WNDCLASSEX wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = MainWindowProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_APPWORKSPACE + 1));
  wc.lpszClassName = kMainWindowClass;
  if (!RegisterClassEx(&wc)) return 1;

  HWND frame = CreateWindowEx(0, kMainWindowClass, kMainWindowTitle, WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                              nullptr, nullptr, nullptr);
  if (!frame) return 1;
  CloseWindowOnQuitSignals(frame);
  ShowWindow(frame, SW_SHOWDEFAULT);
  UpdateWindow(frame);

  MSG msg{};
  BOOL got;
  while ((got = GetMessage(&msg, nullptr, 0, 0)) != 0) {
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  int code = got == -1 ? 1 : static_cast<int>(msg.wParam);
  PlatformStop();
  return code;
}
