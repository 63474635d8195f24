// Start-up of the program library: InitLib records the program instance and
// folder, starts the splash watchdog, registers the library's window
// classes, the context-help message and the program's clipboard formats,
// installs the floating-point signal handler and loads the global settings.
// The application's start-up calls it once, before the main window exists,
// and then InitAppGlobals (core/startup/AppGlobals.h). User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WindowClass.h"

class CLayoutEditor;

// Answers 1: the library is ready. Registrations are not checked: a class
// or format that could not be registered keeps the id 0.
int InitLib(HINSTANCE instance);

// The program instance InitLib recorded, and the resource instance
// (InitLib and InitAppGlobals set it; resources are read through it).
HINSTANCE GetLibInstance();
HINSTANCE GetResourceInstance();
void SetResourceInstance(HINSTANCE instance);

// The program folder InitLib worked out from the program file: its folder
// with the trailing separator.
// Only the tests call it; defined in tests/support/probes.
const std::string& GetLibProgramFolder();

// The registered message "WM_CSHELP" that carries context help; 0 before
// InitLib.
UINT GetContextHelpMessage();

// The program's clipboard formats, in registration order.
enum LibClipboardFormat {
  kCfLumaformAix,                // "Lumaform 7 AIX"
  kCfInternalLoop,               // "Internal Kestrova32 Loop"
  kCfInternalFormat,             // "Internal Kestrova32 Format"
  kCfKestrova5Loop,              // "Kestrova 5 Loop"
  kCfKestrova5Object,            // "Kestrova 5 Object"
  kCfKestrova6Object,            // "Kestrova 6 Object"
  kCfKestrova7Object,            // "Kestrova 7 Object"
  kCfKestrova7ParagraphLetters,  // "Kestrova 7 Paragraph Letters"
  kCfPortableDocument,           // "Portable Document Format"
  kCfDesignStyle,                // "Kestrova Design Style"
  kCfHtml,                       // "HTML Format"
  kLibClipboardFormatCount
};
// The id InitLib registered for a format (registered on first use when
// asked before InitLib).
UINT GetLibClipboardFormat(LibClipboardFormat format);
// The registered name of a format.
// Only the tests call it; defined in tests/support/probes.
const char* GetLibClipboardFormatName(LibClipboardFormat format);

// Registers a window class from its fields; returns its atom, 0 when the
// class could not be registered.
ATOM RegisterWndClass(HINSTANCE instance, WORD style, WNDPROC proc, WORD classExtraBytes,
                      WORD windowExtraBytes, HICON icon, HCURSOR cursor, HBRUSH background,
                      const char* menuName, const char* className);

// The current layout editor: the main view sets it when it makes its
// editor.
void SetCurrentEditor(CLayoutEditor* editor);
CLayoutEditor* GetCurrentEditor();
