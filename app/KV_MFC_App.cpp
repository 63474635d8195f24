#include "app/KV_MFC_App.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/ProgramAppLink.h"
#include "app/XMLSettingsStore.h"
#include "app/document/KVDoc.h"
#include "app/spelling/Speller.h"
#include "app/splash/Splash.h"
#include "app/startup/CommandLine.h"
#include "services/DataFolderSeed.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/SurfaceFlusher.h"
#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/ExceptionFilters.h"
#include "core/FormatText.h"
#include "core/MathErrors.h"
#include "core/ProductQueries.h"
#include "core/dialogs/StatusMeter.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/LogFile.h"
#include "core/startup/AppGlobals.h"
#include "core/startup/LibInit.h"
#include "core/startup/StartupStatus.h"
#include "document/LayoutEditorHooks.h"
#include "document/web/WebRequests.h"
#include "editor/BasePartEditor.h"
#include "editor/commands/PTCmds.h"
#include "editor/drawing/EffectsPreviewEditor.h"
#include "editor/library/LibraryCommands.h"
#include "editor/print/PrintRuler.h"
#include "editor/tools/BitmapCropTool.h"
#include "editor/tools/DimensionEditTool.h"
#include "editor/tools/PartEditTool.h"
#include "editor/tools/SpellerTool.h"
#include "editor/tools/TextEditTool.h"
#include "editor/tools/VectorizePickTool.h"
#include "editor/view/LayoutView.h"
#include "editor/view/LayoutWindowProc.h"
#include "exchange/filters/ArtPreview.h"
#include "exchange/filters/ExportPreview.h"
#include "led/edition/EditionFiles.h"
#include "ledtools/edit/LEDModuleEditTool.h"
#include "ledtools/edit/LEDPowerSupplyTool.h"
#include "ledtools/edit/LEDRunEditTool.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/SingleDocTemplate.h"
#include "platform/framework/View.h"
#include "platform/system/PlatformTime.h"
#include "platform/system/ProcessLimits.h"
#include "platform/system/QuitSignals.h"
#include "platform/system/ShellOpen.h"
#include "platform/system/SignalHandlers.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/pixelcache/AGGPBDrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/AppFlags.h"
#include "services/AppSwitches.h"
#include "services/ApplicationFolders.h"
#include "services/ProgramBuild.h"
#include "services/RecentFileList.h"
#include "services/resources/AppCursors.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceStrings.h"
#include "services/resources/UserInterfaceLanguage.h"
#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/LocaleHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextEngine2.h"
#include "tools/BezierFilterVectorsTool.h"
#include "tools/BorderBuilder.h"
#include "tools/FreehandDrawingTool.h"
#include "tools/GroupMemberNameSetTool.h"
#include "tools/MagNodesTool.h"
#include "tools/MeasureTool.h"
#include "tools/border/BorderTool.h"
#include "tools/copies/QuickCopiesTool.h"
#include "tools/copies/StepRepeatTool.h"
#include "tools/cutting/CuttingTools.h"
#include "tools/distort/DistortionTool.h"
#include "tools/dyneffects/DynContourTool.h"
#include "tools/dyneffects/DynShadowTool.h"
#include "tools/loops/AssignTool.h"
#include "tools/loops/LoopEditTool.h"
#include "tools/loops/MultInlineTool.h"
#include "tools/raster/RasterizeTool.h"
#include "tools/raster/QuickVectorizeTool.h"
#include "tools/shadow/ShadowTool.h"
#include "tools/shapes/ShapeTools.h"
#include "tools/smoothing/SmoothVectorsTool.h"
#include "tools/vecedit/VecEditTool.h"
#include "tools/view3d/3DEffectTool.h"
#include "ui/RulerWindow.h"
#include "ui/dialogs/SelectionDlg.h"
#include "ui/dialogs/led/ChannelLetterReturnTool.h"
#include "ui/frame/AccelArray.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"
#include "ui/options/OptionsDialog.h"
#include "ui/options/PPPrefsDirs.h"

namespace {

CKV_MFC_App* g_app = nullptr;

UINT g_activateMessage = 0;
UINT g_queryQDMessage = 0;
UINT g_qdStatusChangeMessage = 0;

// The program's default letter spacing and current printer, read at start.
float g_defaultLetterSpacing = 0.0f;
char g_currentPrinter[160] = {};

constexpr long kOpenFileLimit = 2048;
constexpr unsigned kHelpTopicsCommand = 57667;

void Log(const char* text) { WriteStartupLog(text, 0); }

// "<month>/<day>/<year> <hours>:<minutes>:<seconds>" of the local time.
std::string DateTimeText() {
  std::tm now{};
  char text[32] = "";
  if (PlatformLocalTime(std::time(nullptr), &now))
    std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &now);
  return text;
}

}  // namespace

const char* GetCurrentPrinterName() { return g_currentPrinter; }

CKV_MFC_App* TheApp() { return g_app; }

CKV_MFC_App::CKV_MFC_App() : CWinApp(nullptr) {
  g_app = this;
  InstallProgramAppLink();
}

CKV_MFC_App::~CKV_MFC_App() {
  mainFrame_.reset();
  customAccel_.reset();
  customAlphaAccel_.reset();
  for (HACCEL table : {mainAccel_, secondAccel_, developerAccel_}) {
    if (table) DestroyAcceleratorTable(table);
  }
  if (g_app == this) g_app = nullptr;
}

void CKV_MFC_App::ShowAboutBox(HWND owner) { DoPWDialog(kSplashTemplateName, owner, SplashDlgProc); }

UINT CKV_MFC_App::ActivateMessage() { return g_activateMessage; }

CMainFrame* CKV_MFC_App::GetMainFrame() const { return mainFrame_.get(); }

std::string MakeProfileName(const char* languageCode) {
  return std::string(GetProductTitle()) + "ZUMAL " + (languageCode ? languageCode : "");
}

bool CKV_MFC_App::InitApplication() {
  // A first start finds the default data set in the data folder; files the
  // user has are left alone.
  SeedDataFolder(DefaultDataSetFolder(), ApplicationFolders::DataFolder());
  // The program is the SolvaneLED edition: its data files lie in the
  // data folder's "SolvaneLED" folder.
  SetEditionConfig(std::make_unique<CSolvaneConfig>());
  // The language comes first: everything after it may read a resource.
  LoadUserInterfaceLanguage(false);
  // COM and the socket library have no counterpart: nothing to start.
  Log("InitApp.2");
  m_pszAppName = GetResString(7630);
  std::snprintf(GetAppGlobals().caption, sizeof GetAppGlobals().caption, "%s",
                m_pszAppName.c_str());
  // The settings live in the simple store; the developers' switch between
  // the stores selects the "Settings.xml" file instead.
  InstallXMLSettingsStore();
  UseSimpleSettings();
  RaiseOpenFileLimit(kOpenFileLimit);

  m_pszRegistryKey = kAppRegistryKey;
  // The code as the language resources hold it: empty for built-in
  // English, so that English keeps the branch with nothing after "ZUMAL ".
  m_pszProfileName = MakeProfileName(TheLanguageResources().LanguageCodeText().c_str());
  SetAppRegistryBranch(m_pszRegistryKey, m_pszProfileName);
  AppendToLog(FormatTemp("reg-%s.log", m_pszProfileName.c_str()),
              FormatTemp("Registry used: %s", m_pszProfileName.c_str()), "at");
  // The family's other programs find this one through the registry.
  WriteProfileString("Settings", "Globals.KestrovaPath",
                     ApplicationFolders::ProgramFolder().c_str());

  Log("InitApp.3");
  g_queryQDMessage = RegisterWindowMessage("QUERY_KV6_QD");
  g_qdStatusChangeMessage = RegisterWindowMessage("KV6_QD_STATUSCHANGE");
  WriteStartupLog(
      FormatTemp("\n-----------------------\nStarting at %s, %s\n-----------------------\n",
                 DateTimeText().c_str(), GetFullVersionString().c_str()),
      1);

  Log("InitApp.4");
  CheckRawCommandLine();
  SetQDMode(QDMode);

  Log("InitApp.5");
  InstallStatusMeterClass();
  InstallRulerClass();
  InstallExportPreviewClass();
  InstallArtPreviewClass();
  InstallPrintRulerClass();
  if (!InitLib(m_hInstance)) {
    Log("InitLib failed!");
    return false;
  }

  Log("InitApp.6");
  // The installer leaves nothing behind on this system: there is no
  // leftover to delete.
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  std::snprintf(StartFolder, sizeof StartFolder, "%s", ec ? "" : folder.c_str());
  if (!Register()) {
    Log("Register failed");
    return false;
  }

  InitAppGlobals(m_hInstance, 7003);
  mainAccel_ = LoadResAccelerators(IsNeonProgram() ? 201 : 106);
  secondAccel_ = LoadResAccelerators(373);
  developerAccel_ = LoadResAccelerators(31015);

  Log("InitApp.7");
  CheckForBetaUpdate();

  InstallFloatingPointSignalHandler(OnFloatingPointSignal);
  const bool activityLog = CurrentSettingsStore->GetIntDefault("Globals.EnableLL", 0) != 0;
  CActivityLog::Global().SetEnabled(activityLog);
  // The buffer size the LED menu chose in an earlier session.
  CActivityLog::Global().SetBufferSize(
      CurrentSettingsStore->GetIntDefault("Globals.LLBufferSize", 1));
  if (activityLog) CActivityLog::Global().Open();
  // The faults that ended earlier sessions are reported before this
  // session's record is opened, which would empty a record of the same
  // process id.
  ReportPreviousCrashes();
  InstallAppCrashHandler();
  // The pixel pass phrases are read once, and the surface flusher waits
  // for bitmaps of parts that leave the layout.
  GetPixelPassPhrase(1);
  SetBitmapStatusHook([](int percent) {
    if (CGraphicsEditor* editor = CGraphicsEditor::GetCurrentEditor()) editor->SetProgress(percent);
  });
  CSurfaceFlusher::Get().Start();
  SetOptionsPageMaker(kOptionsDirectoriesPage, [] { return std::make_unique<CPPPrefsDirs>(); });

  Log("Entering CWinApp::InitApplication()");
  return CWinApp::InitApplication();
}

void CKV_MFC_App::CheckForBetaUpdate() {
  if (!IsDeveloperMode() ||
      CurrentSettingsStore->GetIntDefault("Globals.CheckForUpdatesOnStart", 0) == 0)
    return;
  // The pages are settings, empty until someone names them: no request
  // then. Only secure addresses are asked.
  std::string page = CurrentSettingsStore->GetString("Globals.BetaVersionPage", "");
  std::string download = CurrentSettingsStore->GetString("Globals.BetaDownloadPage", "");
  if (page.compare(0, 8, "https://") != 0) return;
  std::string text;
  int status = 0;
  GetWebResponse(text, page, status, false, nullptr, nullptr, nullptr, true);
  // A page that cannot be read reads as 0.
  double available = status == 200 ? std::atof(text.c_str()) : 0.0;
  if (available <= std::atof(GetBuildNumber().c_str())) return;
  if (AppMessageBox("There is a new beta update available. Launch download page?", nullptr,
                    MB_YESNO | MB_ICONQUESTION) == IDYES &&
      download.compare(0, 8, "https://") == 0)
    PlatformShellOpen(download);
}

bool CKV_MFC_App::Register() {
  // The font snapshot, colour rectangle and print preview classes come with
  // their windows; the layout editor's work window class is the program's
  // own (style 0x2B, 40 bytes of extra data, no icon, cursor or brush).
  RegisterWndClass(m_hInstance, 0x2B, &LayoutWindowProc, 0, 40, nullptr, nullptr, nullptr, nullptr,
                   kWorkspaceClassName);
  return true;
}

bool CKV_MFC_App::InitTablet() {
  if (CurrentSettingsStore->GetIntDefault("Globals.EnableWinTab", 1) == 0) return false;
  Log("Wintab init - enter");
  Log("Wintab init - exit");
  return false;
}

bool CKV_MFC_App::InitInstance() {
  Log("Enter InitInstance()");
  InitTablet();
  // The imaging library, ActiveX containment, the visual manager, GDI+ and
  // OLE have no counterpart here; their lines stay in the log.
  Log("Init Lead");
  Log("Enable Control Container");
  Log("CMFCVisualManager::SetDefaultManager");
  Log("GDI Plus startup");
  g_activateMessage = RegisterWindowMessage("KV_ACTIVATE");
  Log("OleInitialize()");
  Log("LoadStdProfileSettings");
  LoadStdProfileSettings(0);
  m_eHelpType = afxHTMLHelp;
  m_pszHelpFilePath =
      JoinPath(ApplicationFolders::ProgramFolder().c_str(),
               PickProductText("tubrevo7.chm", "kestrova7.chm", "lumaform7.chm", "lumaform7.chm"));
  if (m_pszHelpFilePath.size() > 259) m_pszHelpFilePath.resize(259);
  Log("Get Res");
  ApplyLocale(GetCurrentLocale());

  // The raster engine's drawing engines: the stored drawing mode 24564
  // makes the first one current when the view starts, 24190 the
  // high-quality engine.
  SetRasterDrawingEngines(&TheAGGPBDrawingEngine(), &TheFirstAGG2DrawingEngine(),
                          &TheSecondAGG2DrawingEngine());
  Log("Setup Docs");
  StartupInProgress = true;
  Log("Init doc/view");
  AddDocTemplate(std::make_unique<CSingleDocTemplate>(
      static_cast<unsigned>(GetMainResourceId()), [] { return new CKVDoc(); }, [] { return new CMainFrame(); },
      [] { return new CLayoutView(); }));

  if (CurrentSettingsStore->GetIntDefault("Globals.Maximized", 1) != 0)
    m_nCmdShow = SW_SHOWMAXIMIZED;

  CSingleDocTemplate* docTemplate = GetDocTemplate();
  CDocument* document = docTemplate->CreateNewDocument();
  CFrameWnd* frame = docTemplate->CreateNewFrame(document, nullptr);
  if (!frame) {
    StartupInProgress = false;
    return false;
  }
  mainFrame_.reset(static_cast<CMainFrame*>(frame));
  frame->SetAccelTable(mainAccel_);
  frame->SetTitle(GetMainWindowTitle().c_str());
  frame->ActivateFrame(m_nCmdShow);
  CreateSplash(frame->GetSafeHwnd());
  UpdateWindow(frame->GetSafeHwnd());

  ShowStartupStatus("Connecting to log...");
  ShowStartupStatus("Initializing...");
  m_pMainWnd = frame;
  MainAppWindow = frame->GetSafeHwnd();
  // A request to stop the process ends it as File > Exit does, without
  // questions, keeping a modified layout in its crash backup.
  PostOnQuitSignals(MainAppWindow, kMsgFrameQuitSignal);

  if (mainFrame_->Create2() == -1) {
    StartupInProgress = false;
    return false;
  }
  ReadStartupSettings();
  // The command line's debug flag has set the debug level already.
  alignmentNames_ = {GetResString(7339), GetResString(7340), GetResString(7341), ""};
  LoadAppCursors();
  InstallToolsAndCommands();
  SetCurrentFolder(ApplicationFolders::ProgramFolder().c_str());

  ShowStartupStatus("Initializing spell checker...");
  if (!g_Speller) g_Speller = new CSpeller();
  InstallLiveSpelling();
  // Paragraph texts are served by their own engine, and laid out again
  // from their fonts when a layout has been read.
  CTextEngine2::Install();
  GetLayoutEditorHooks().regenParaText = [](CLayoutEditor&, CGraphic* graphic) {
    if (graphic) CTextEngine2::Instance().RegenAfterLoad(*graphic);
  };
  StartupInProgress = false;

  Log("Creating main window");
  const bool sideBar = CurrentSettingsStore->GetIntDefault("SideBarShown", 1) != 0;
  // The first side bar as the user left it, showing its tab; a pinned one
  // stays in its auto-hide strip.
  if (CSideBar* bar = mainFrame_->GetSideBar(); bar && !bar->IsPinned()) {
    mainFrame_->ShowBar(bar, sideBar, true);
    if (sideBar) bar->ShowInitialTab();
  }
  mainFrame_->RecalcLayout(true);

  Log("Set active window");
  SetActiveWindow(frame->GetSafeHwnd());
  Log("Post WM_KV_ACTIVATE");
  CLogFile("led-specs.log").Write("Start");
  if (CView* view = frame->GetActiveView())
    PostMessage(view->GetSafeHwnd(), g_activateMessage, 0, 0);
  return true;
}

void CKV_MFC_App::InstallToolsAndCommands() {
  // The layout tool is the tool every refused tool falls back to.
  InstallPartEditTool();
  InstallTextEditTool();
  InstallBitmapTools();
  InstallVectorizeTool();
  InstallRasterizeTool();
  InstallQuickVectorizeTool();
  InstallDistortionTools();
  InstallFreehandLEDTool();
  InstallLEDModuleEditTool();
  InstallLEDPowerSupplyTool();
  InstallLEDRunEditTool();
  InstallVecEditTool();
  InstallParaTextCommands();
  InstallBorderBuilder();
  InstallShapeTools();
  InstallMeasureTool();
  InstallEffectsPreviewEditor();
  InstallLibraryCommands();
  InstallFreehandDrawingTool();
  InstallGroupMemberNameSetTool();
  InstallBezierFilterVectorsTool();
  InstallSmoothVectorsTool();
  InstallCuttingTools();
  InstallMagNodesTool();
  InstallReturnTapeTool();
  InstallLoopEditTool();
  InstallBorderTool();
  InstallMultInlineTool();
  InstallAssignTool();
  InstallDimensionTool();
  InstallSpellerTool();
  InstallSelectionWindow();
  InstallDynContourTool();
  InstallDynShadowTool();
  InstallShadowTool();
  InstallQuickCopiesTool();
  InstallStepRepeatTool();
  InstallView3DTools();
}

bool CKV_MFC_App::Init2() {
  Log("Enter Init2");
  if (!QDMode) {
    Log("CreateAccelArray");
    CAccelArray* main = nullptr;
    CAccelArray* alpha = nullptr;
    CreateAccelArray(&main, "Custom Accelerators", static_cast<unsigned>(GetMainResourceId()));
    CreateAccelArray(&alpha, "Custom Alpha Accelerators", 31118);
    customAccel_.reset(main);
    customAlphaAccel_.reset(alpha);
  }
  Log("General init");
  g_RecentFiles.Load();
  if (CurrentSettingsStore->GetIntDefault("Globals.Maximized", 1) != 0)
    m_nCmdShow = SW_SHOWMAXIMIZED;
  // The plotting program that started us places the window itself.
  if (QDMode) m_nCmdShow = SW_SHOWNORMAL;
  Log("Exiting Init2");
  return true;
}

void CKV_MFC_App::ReadStartupSettings() {
  CurrentSettingsStore->GetIntDefault("Globals.Maximized", 1);
  CurrentSettingsStore->GetFloat(&g_defaultLetterSpacing, "Globals.DefLtrSpacingNew", "0");
  CurrentSettingsStore->GetStringBuf(g_currentPrinter, "szCurPrinter", "",
                                     static_cast<int>(sizeof g_currentPrinter));
  LoadTranslations();
  LoadResStringTable();
}

void CKV_MFC_App::LoadAppCursors() { LoadAppCursorTable(); }

int CKV_MFC_App::GetProfileInt(const char* section, const char* entry, int defaultValue) {
  return AppGetProfileInt(section, entry, defaultValue);
}

bool CKV_MFC_App::WriteProfileInt(const char* section, const char* entry, int value) {
  return AppWriteProfileInt(section, entry, value);
}

std::string CKV_MFC_App::GetProfileString(const char* section, const char* entry,
                                          const char* defaultText) {
  return AppGetProfileString(section, entry, defaultText);
}

bool CKV_MFC_App::WriteProfileString(const char* section, const char* entry, const char* value) {
  AppWriteProfileString(section, entry, value);
  return true;
}
