// The class library's application shape: one object per process that starts
// the program (InitApplication, then InitInstance), runs the message loop
// with its hooks (PreTranslateMessage before a message is dispatched,
// OnIdle while the queue is empty, IsIdleMessage to tell which messages
// start idle work again) and ends it (ExitInstance). Its profile operations
// read and write the program's settings by section and entry; the base
// keeps them in the registry under "Software\<registry key>\<profile name>".
//
// Ownership: the application owns its document templates; it does not own
// its main window object (the program does). User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinTypes.h"

class CFrameWnd;
class CSingleDocTemplate;

class CWinApp {
 public:
  // Becomes the process's application (AfxGetApp); appName may be null.
  explicit CWinApp(const char* appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Start-up steps; a false answer ends the program before the loop. Both
  // answer true in the base.
  virtual bool InitApplication();
  virtual bool InitInstance();
  // The message loop: idle work while nothing waits, then one message at a
  // time through PreTranslateMessage and dispatch, until WM_QUIT; answers
  // ExitInstance's result.
  virtual int Run();
  // True when the message was taken; the base offers it to the main frame
  // (its view and its accelerator table) when it is for one of its windows.
  virtual bool PreTranslateMessage(MSG* msg);
  // The key-down message of a key typed into a control's widget, which
  // reaches the widget without the queue (platform/windows/ControlKeys.h):
  // true when a shortcut took it. The loop offers such keys here while it
  // runs; the base takes none.
  virtual bool TranslateControlKey(MSG* msg);
  // Idle work for the count-th pass since the last idle message; true while
  // more passes are wanted. The base wants one pass (count 0), in which the
  // main frame is sent WM_IDLEUPDATECMDUI.
  virtual bool OnIdle(long count);
  // Whether the message starts idle processing again: false for WM_PAINT,
  // the system timer (0x0118) and a mouse move that did not move.
  virtual bool IsIdleMessage(const MSG* msg);
  // The end of the program; answers the exit code (WM_QUIT's code).
  virtual int ExitInstance();

  // Profile operations by section and entry.
  virtual int GetProfileInt(const char* section, const char* entry, int defaultValue);
  virtual bool WriteProfileInt(const char* section, const char* entry, int value);
  virtual std::string GetProfileString(const char* section, const char* entry,
                                       const char* defaultText);
  virtual bool WriteProfileString(const char* section, const char* entry, const char* value);

  // Reads the number of preview pages ("PreviewPages" of section
  // "Settings", default 0); the recent-file list of the class library is
  // not kept (maxRecent is ignored).
  void LoadStdProfileSettings(unsigned maxRecent);

  void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
  CSingleDocTemplate* GetDocTemplate(std::size_t index = 0) const;

  // The message being handled by the loop.
  const MSG& GetCurrentMessage() const { return msgCur_; }

  HINSTANCE m_hInstance = nullptr;
  std::string m_lpCmdLine;
  int m_nCmdShow = 1;  // SW_SHOWNORMAL
  std::string m_pszAppName;
  std::string m_pszRegistryKey;
  std::string m_pszProfileName;
  std::string m_pszHelpFilePath;
  int m_eHelpType = 0;
  int m_nNumPreviewPages = 0;
  CFrameWnd* m_pMainWnd = nullptr;

 protected:
  // Takes one message and handles it; false for WM_QUIT.
  bool PumpMessage();

 private:
  std::vector<std::unique_ptr<CSingleDocTemplate>> templates_;
  MSG msgCur_{};
  POINT lastMousePoint_{-1, -1};
  UINT lastMouseMessage_ = 0;
};

// Help types of m_eHelpType.
constexpr int afxWinHelp = 0;
constexpr int afxHTMLHelp = 1;

// The process's application; null when none exists.
// Only the tests call it; defined in tests/support/probes.
CWinApp* AfxGetApp();

// Runs the application: InitApplication, InitInstance and the loop. A
// failed InitApplication ends at once; a failed InitInstance still runs
// ExitInstance, so that what start-up made is released. Answers the exit
// code (1 when start-up failed).
int AfxWinMain(CWinApp& app);
