#include "core/startup/LibInit.h"

#include "core/files/DataFiles.h"
#include "core/LibSettings.h"
#include "core/startup/LibWindowClasses.h"
#include "core/MathErrors.h"
#include "core/files/PathHelpers.h"
#include "core/startup/SplashWatchdog.h"
#include "platform/system/ClipboardFormats.h"
#include "platform/windows/MessageQueue.h"
#include "platform/files/ProgramFile.h"
#include "platform/system/SignalHandlers.h"
#include "core/startup/LibInitInternals.h"

namespace lib_init_internals {

std::string g_programFolder;

}  // namespace lib_init_internals

using lib_init_internals::g_programFolder;
using lib_init_internals::kClipboardFormatNames;

namespace {

// The instance is kept three times over: older code reads one of the
// other two.
HINSTANCE g_instance = nullptr;
HINSTANCE g_appInstance = nullptr;
HINSTANCE g_resourceInstance = nullptr;

UINT g_contextHelpMessage = 0;
UINT g_clipboardFormats[kLibClipboardFormatCount] = {};
CLayoutEditor* g_currentEditor = nullptr;


void InstallSignalHandler() { InstallFloatingPointSignalHandler(OnFloatingPointSignal); }

}  // namespace

int InitLib(HINSTANCE instance) {
  g_instance = g_appInstance = g_resourceInstance = instance;
  WriteStartupLog("InitLib.1", 0);
  g_programFolder = GetFileFolder(GetProgramFilePath().c_str());
  StartSplashWatchdog();
  // The imaging library's display set-up has no counterpart here: Qt
  // chooses the screen's pixel format by itself.
  RegisterLibWindowClasses(instance, kLibClassesFirst);
  WriteStartupLog("InitLib.2", 0);
  RegisterLibWindowClasses(instance, kLibClassesExportPreview);
  InstallSignalHandler();
  g_contextHelpMessage = RegisterWindowMessage("WM_CSHELP");
  for (int i = 0; i < kLibClipboardFormatCount; ++i) {
    g_clipboardFormats[i] = RegisterClipboardFormat(kClipboardFormatNames[i]);
  }
  WriteStartupLog("InitLib.3", 0);
  InstallSignalHandler();
  LoadLibSettings();
  GetNeonArcChordAngle();
  InstallSignalHandler();
  // The system shows no critical-error boxes here, so there is no error
  // mode to set.
  InstallSignalHandler();
  WriteStartupLog("InitLib.4", 0);
  return 1;
}

HINSTANCE GetLibInstance() { return g_instance; }

HINSTANCE GetResourceInstance() { return g_resourceInstance; }

void SetResourceInstance(HINSTANCE instance) { g_resourceInstance = instance; }

UINT GetContextHelpMessage() { return g_contextHelpMessage; }

UINT GetLibClipboardFormat(LibClipboardFormat format) {
  if (format < 0 || format >= kLibClipboardFormatCount) return 0;
  // A format asked for before InitLib is registered now: the number of a
  // name stays the same for the whole process.
  if (!g_clipboardFormats[format])
    g_clipboardFormats[format] = RegisterClipboardFormat(kClipboardFormatNames[format]);
  return g_clipboardFormats[format];
}

ATOM RegisterWndClass(HINSTANCE instance, WORD style, WNDPROC proc, WORD classExtraBytes,
                      WORD windowExtraBytes, HICON icon, HCURSOR cursor, HBRUSH background,
                      const char* menuName, const char* className) {
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbClsExtra = classExtraBytes;
  wc.cbWndExtra = windowExtraBytes;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.lpszMenuName = menuName;
  wc.lpszClassName = className;
  return RegisterClass(&wc);
}

void SetCurrentEditor(CLayoutEditor* editor) { g_currentEditor = editor; }

CLayoutEditor* GetCurrentEditor() { return g_currentEditor; }
