// What the editors and the user interface ask of the application above
// them: the editable accelerator tables, the registration of the layout
// editor, the second start-up, the activation message and the About box,
// the layout of the main window's client area, the current printer, the
// command line and the desktop's thumbnailer entry, and the program
// document's mail commands. The application implements it and installs it
// when its application object or its document is made; the editors and the
// user interface call through it and so never include the application.
// Without it (no application object and no document) every question gets
// the answer of a program that has none: no tables, no message, no file,
// and the commands do nothing. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CAccelArray;
class CGraphicsEditor;

class CAppLink {
 public:
  virtual ~CAppLink() = default;

  // The installed link; null before the application installs it.
  static CAppLink* Get();
  static void Set(CAppLink* link);

  // The "Custom Accelerators" and "Custom Alpha Accelerators" tables; null
  // before the second start-up made them (and in QD mode).
  virtual CAccelArray* GetCustomAccelerators() const = 0;
  virtual CAccelArray* GetCustomAlphaAccelerators() const = 0;
  // The layout editor the application redraws and resizes: set by the
  // layout view that holds it, dropped by that view again (nothing when
  // another editor is registered by then).
  virtual void RegisterLayoutEditor(CGraphicsEditor* editor) = 0;
  virtual void UnregisterLayoutEditor(CGraphicsEditor* editor) = 0;
  // The application's second start-up step, run by the main frame's
  // creation: the editable accelerator tables.
  virtual void RunSecondStartup() = 0;
  // The number of the registered message "KV_ACTIVATE"; 0 before the
  // start-up registered it.
  virtual UINT ActivateMessage() const = 0;
  // The About box as a modal box of the owner.
  virtual void ShowAboutBox(HWND owner) = 0;
  // Lays out the main window's client area around the rulers and the info
  // bar, after they or the property bar changed.
  virtual void RecalcViewLayout() = 0;
  // The current printer's name as the start-up read it; never null.
  virtual const char* GetCurrentPrinterName() const = 0;

  // The file the command line names; empty before the command line was
  // processed or when it names none.
  virtual std::string GetCommandLineFile() const = 0;
  // The desktop registration and the command line, at the main frame's
  // creation.
  virtual void ProcessCommandLine() = 0;
  // Writes (on) or removes (off) the desktop's thumbnailer entry of the
  // layout type; false when it could not be done.
  virtual bool SetLayoutThumbnailer(bool on) = 0;

  // The program document's commands: whether a send command is enabled
  // (false without a document), and the sends (nothing without one). The
  // page size of SendPDF is width and height in inches, or null for the
  // layout's own page.
  virtual bool IsDocumentCommandEnabled(UINT id) const = 0;
  virtual void SendEPS() = 0;
  virtual void SendPDF(const float* pageSize) = 0;
  virtual void SendAI() = 0;
  virtual void SendHistoryLog() = 0;
  virtual void SendCrashDump() = 0;
};

// The welcome-page command that the main frame's first idle pass sends to
// the layout view.
constexpr unsigned kWelcomeCommand = 4600;
