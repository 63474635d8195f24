// CKV_MFC_App, the program's application object: it brings the program up
// in its fixed order (InitApplication, then InitInstance, with Init2 from
// the main frame's creation steps), routes every message of the loop
// through its ordered takers (PreTranslateMessage), runs deferred work while
// the queue is empty (OnIdle) and shuts the program down (ExitInstance).
// Its profile operations keep sections and entries in the current settings
// store (services/settings/AppProfile.h).
//
// Ownership: one object per process, made by the start-up list of global
// objects (app/startup/StartupGlobals.h) and found through TheApp. It owns
// its accelerator tables, its editable tables and the main frame object;
// the document belongs to its template. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/WinApp.h"
#include "platform/windows/Accelerators.h"

class CGraphicsEditor;
class CMainFrame;
class CToolKeyRouting;
class CAccelArray;

class CKV_MFC_App : public CWinApp {
 public:
  CKV_MFC_App();
  ~CKV_MFC_App() override;

  bool InitApplication() override;
  bool InitInstance() override;
  bool PreTranslateMessage(MSG* msg) override;
  // A key typed into a control of the main window, its side bars or its
  // property bars: the tool's table, the "Custom Accelerators" and the
  // "Custom Alpha Accelerators" tables and the developer table, in the
  // order PreTranslateMessage tries them. Nothing while the main window is
  // disabled (a modal dialog runs) or for a control of the dialog that is up
  // (CurrentDialogWindow) or of the modeless window.
  bool TranslateControlKey(MSG* msg) override;
  bool OnIdle(long count) override;
  bool IsIdleMessage(const MSG* msg) override;
  int ExitInstance() override;
  int GetProfileInt(const char* section, const char* entry, int defaultValue) override;
  bool WriteProfileInt(const char* section, const char* entry, int value) override;
  std::string GetProfileString(const char* section, const char* entry,
                               const char* defaultText) override;
  bool WriteProfileString(const char* section, const char* entry, const char* value) override;

  // Registers the program's window classes; true.
  virtual bool Register();
  // The start-up steps the main frame's creation runs; true.
  bool Init2();
  // "Globals.Maximized", the default letter spacing and the current
  // printer, then the translation table and the translated string table.
  void ReadStartupSettings();
  // The cursor table (services/resources/AppCursors.h).
  void LoadAppCursors();
  // Wintab has no counterpart here (tablets come through the window
  // system's tablet events): logs its lines when "Globals.EnableWinTab" is
  // on and answers false.
  bool InitTablet();

  // The layout editor, set by the layout view while it has one; null
  // otherwise.
  CGraphicsEditor* LayoutEditor = nullptr;
  // The current folder when InitApplication ran (at most 259 characters).
  char StartFolder[260] = {};

  // The three tables of the resources (null when one has no entries) and
  // the two editable tables (null in QD mode or before Init2).
  HACCEL GetMainAccelTable() const { return mainAccel_; }
  HACCEL GetSecondAccelTable() const { return secondAccel_; }
  HACCEL GetDeveloperAccelTable() const { return developerAccel_; }
  CAccelArray* GetCustomAccelerators() const { return customAccel_.get(); }
  CAccelArray* GetCustomAlphaAccelerators() const { return customAlphaAccel_.get(); }
  // The text-alignment names ("Left", "Center", "Right", then an empty end
  // entry), filled by InitInstance.
  const std::vector<std::string>& GetAlignmentNames() const { return alignmentNames_; }
  CMainFrame* GetMainFrame() const;
  // Whether the first-idle step has run.
  bool FirstIdleDone() const { return firstIdleDone_; }

  // The current tool's keyboard switches; null without a layout editor, a
  // tool, or a tool that tells none.
  CToolKeyRouting* CurrentToolRouting() const;

  // The tools' factories and the command steps of the subsystems, put in
  // place once at start-up.
  static void InstallToolsAndCommands();

  // The numbers of the registered messages "KV_ACTIVATE",
  // "QUERY_KV6_QD" and "KV6_QD_STATUSCHANGE" (0 before start-up registers
  // them).
  // The About box: the start-up splash's picture, version and notice lines
  // as a modal box of the owner, until a key or a click.
  static void ShowAboutBox(HWND owner);

  static UINT ActivateMessage();

 private:
  // Translates the message for the main window with the table.
  bool TranslateForMain(HACCEL table, MSG* msg) const;
  // The tool's own table (for its redirect window, then the main window)
  // and the "Custom Accelerators" table; then the alpha and the developer
  // tables. The editable tables wait while the tool keeps the keyboard.
  bool TranslateToolAndCustomKeys(MSG* msg, CToolKeyRouting* tool) const;
  bool TranslateAlphaAndDeveloperKeys(MSG* msg, CToolKeyRouting* tool) const;
  void CheckForBetaUpdate();

  HACCEL mainAccel_ = nullptr;
  HACCEL secondAccel_ = nullptr;
  HACCEL developerAccel_ = nullptr;
  std::unique_ptr<CAccelArray> customAccel_;
  std::unique_ptr<CAccelArray> customAlphaAccel_;
  std::unique_ptr<CMainFrame> mainFrame_;
  std::vector<std::string> alignmentNames_;
  bool firstIdleDone_ = false;
};

// The current printer's name as the start-up read it from "szCurPrinter".
const char* GetCurrentPrinterName();

// The application object; null before the start-up list made it.
CKV_MFC_App* TheApp();

// The profile name of the registry branch: "Lumaform 7" followed by
// "ZUMAL " and the language code (nothing after it for built-in English).
std::string MakeProfileName(const char* languageCode);

// Redraws the layout after a space-bar pan: a full redraw of the layout
// editor, when there is one.
void EndPanRedraw();
// Lays out the main window's client area around the rulers and the info
// bar: called whenever they or the property bar change.
void RecalcViewLayout();

// The registry key of the family's programs.
constexpr const char* kAppRegistryKey = "Orvanta";

