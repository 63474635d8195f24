/*
 * Carries out the developer commands. OnDebugCommand ignores everything outside developer mode,
 * then sends an id either to RunSwitch, for the debug switches and the standard blur, or to
 * RunCommand, which holds one case per action. The command table both decides which ids RunCommand
 * receives and supplies the names for the activity log. DebugCommandIds merges the ids of switches
 * and commands into one sorted list, which is registered with the command chain during static
 * initialization. An answer of 1 means the id was taken, 0 that it was not.
 */
#include "debug/DebugCommands.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bitmaps/OVBitmap.h"
#include "bitmaps/PixelRows.h"
#include "bitmaps/blends/BlendImageSurface.h"
#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/ExceptionFilters.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "debug/BandedGradients.h"
#include "debug/BitmapExperiments.h"
#include "debug/CenterPathTest.h"
#include "debug/ColorConversions.h"
#include "debug/CurrentObjectDump.h"
#include "debug/CutContourPaths.h"
#include "debug/DataServiceTests.h"
#include "debug/DebugSwitches.h"
#include "debug/FastAutosave.h"
#include "debug/FastRaster.h"
#include "debug/FixBezierDoublebacks.h"
#include "debug/GroupRepairs.h"
#include "debug/MenuTooltips.h"
#include "debug/OutlineExperiments.h"
#include "debug/OutlineTest.h"
#include "debug/PanoseCategories.h"
#include "debug/PathRepairs.h"
#include "debug/SelfTests.h"
#include "debug/SvgDump.h"
#include "debug/TinyVecFilter.h"
#include "editor/LayoutCommandChain.h"
#include "effects/EffectList.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/tools/SaveScreenRectToBitmapTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/Clipboard.h"
#include "platform/system/GlobalMemory.h"
#include "render/DrawFlags.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextEngine2.h"
#include "text/fonts/FontManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/PropBar.h"
#include "ui/toolbox/HCIcon.h"
#include "ui/toolbox/HCIcons.h"

namespace {

// Given to the undo action of DeleteStartEndVectors as its source name.
constexpr const char* kSource = "DebugCommands";

// The commands other than the switches.
enum : UINT {
  // An id listed here has no effect by itself: it needs a row in kCommands, where IsCommand looks,
  // and a case in RunCommand to do more than log its name.
  kCmdPrintVectors = 902,
  kCmdTest = 23106,
  kCmdDumpLinks = 24279,
  kCmdTest2 = 24366,
  kCmdSimplifyVectors = 24461,
  kCmdColorsToRGB = 24532,
  kCmdColorsToCMYK = 24533,
  kCmdStopwatch = 24550,
  kCmdDeleteStartEndVecs = 24580,
  kCmdCalcGroupBounds = 24591,
  kCmdDeleteHistory = 24596,
  kCmdFilterDoublebacks = 24598,
  kCmdParaTextTest = 24616,
  kCmdPasteIntoParaText = 24618,
  kCmdSettingsMode = 24639,
  kCmdCrash = 24649,
  kCmdDetectGroupedOrphans = 24711,
  kCmdToUniformNodes = 24779,
  kCmdFindStrokeWidth = 24788,
  kCmdVectorizeCleanup = 24819,
  kCmdDetectBadData = 24820,
  kCmdCutContour = 24990,
  kCmdDumpPropBar = 25011,
  kCmdXSortGroup = 25038,
  kCmdCombineCoincidentLoops = 25044,
  kCmdPremultiplyBitmap = 25054,
  kCmdDumpObserver = 25239,
  kCmdListArrayTest = 25261,
  kCmdBreakTubes = 25263,
  kCmdClearFontSnapshots = 25264,
  kCmdConvertGradients = 25337,
  kCmdGraphicStoreTest = 25339,
  kCmdNestedClipStress = 25345,
  kCmdStoreDumpLayout = 25346,
  kCmdRegenAll = 25381,
  kCmdMTOutlineTest = 25444,
  kCmdMTOutlineTestNoWeld = 25445,
  kCmdSTOutlineTest = 25446,
  kCmdNewAutosaveNow = 25466,
  kCmdMenuTooltipDiag = 25467,
  kCmdChordsMinLength = 25474,
  kCmdNegScale = 25397,
  kCmdUseCuda = 25487,
  kCmdCrashHistoryLog = 25495,
  kCmdDatabaseWrite = 25504,
  kCmdDatabaseRead = 25505,
  kCmdFastTinyVecFilter = 25530,
  kCmdRecoverMappedFiles = 25532,
  kCmdAutosaveCrash = 25535,
  kCmdDumpMemoryUsage = 25539,
  kCmdRedockToolbars = 25547,
  kCmdDumpPanose = 25568,
  kCmdAutoFontCategories = 25570,
  kCmdFastRasterize = 25577,
  kCmdWriteAllIcons = 25578,
  kCmdCreateGraphics1 = 26517,
  kCmdCreateGraphics2 = 26518,
  kCmdCreateGraphics3 = 26519,
  kCmdToSvg = 26520,
  kCmdCabinetPopTable = 26530,
  kCmdLEDAutoSpace = 26537,
  kCmdFixBezierDoublebacks = 26617,
  kCmdFramePartBounds = 26623,
  kCmdWebDataRequest = 26630,
  kCmdNothing = 26644,
  kCmdRemoveDegenerateLoops = 26645,
  kCmdEncryptEditionFiles = 26646,
  kCmdDecryptEditionFiles = 26647,
  kCmdSaveStatsDatabase = 26648,
  kCmdStatsQuery = 26652,
  kCmdRasterCenterPath = 26656,
  kCmdDebugConnect = 24252,
  kCmdTest3 = 24367,
  kCmdExportTestPng = 24547,
  kCmdExportTestJpeg = 24548,
  kCmdReimportLastFile = 24553,
  kCmdTest4 = 24785,
  kCmdTest5 = 24786,
  kCmdDumpEffects = 24795,
  kCmdRebuildGroup = 25018,
  kCmdConnectOpenLoops = 25036,
  kCmdTextToGroup = 25075,
  kCmdMakeBezierBaseline = 25248,
  kCmdRasterizeGraphic = 25335,
  kCmdHighResText = 25540,
  kCmdExportHCIcons = 26626,
  kCmdErodeBitmap = 27033,
};

// Ids that RunSwitch treats specially. They stay out of kCommands, because OnDebugCommand asks for
// switches first and a row there would never be reached.
constexpr UINT kCmdAGGBlur = 24205;
constexpr UINT kCmdAGGScaledBlur = 24206;
constexpr UINT kCmdStdBlur = 24219;
constexpr UINT kCmdFullResShadows = 24370;
constexpr UINT kCmdAlphaLED = 24824;
// A single bit of the part's PF6 flags, flipped by kCmdUseCuda; the constant below is a bit of the
// separate PF5 flags, so the two must not be exchanged.
constexpr DWORD kPF6Cuda = 0x1000000;
constexpr DWORD kPF5Premultiplied = 0x200000;
constexpr int kFastRasterDpi = 50;
constexpr DWORD kOutlineTestOptions = 0x10000;
// The same value as above with one more bit set: 0x10000 | 0x1000 = 0x11000.
constexpr DWORD kOutlineTestNoWeldOptions = 0x11000;
constexpr double kTinyVecLength = 0.0001;
constexpr const char* kHistoryLogFile = "HISTORY.LOG";
constexpr const char* kParaTextSample = "This is a test\nof multi-line\nparagraph\ntext";

// The commands with their names; null: the command logs nothing.
constexpr struct {
  // Rows are found by a linear search in which the first match wins, so their order is free as
  // long as no id appears twice.
  UINT id;
  // A null name silences the log but keeps the command valid, so whether an id is known must be
  // decided by the id and not by its name.
  const char* name;
} kCommands[] = {
    {kCmdPrintVectors, "IDM_PRINTVECTORS"},
    {kCmdTest, "ID_TEST"},
    {kCmdDumpLinks, "ID_DEBUG_DUMPLINKS"},
    {kCmdTest2, "ID_TEST2"},
    {kCmdSimplifyVectors, "ID_DEBUG_SIMPLIFYVECTORS"},
    {kCmdColorsToRGB, "IDM_CONVERTALLFILESTORGB"},
    {kCmdColorsToCMYK, "IDM_CONVERTALLFILESTOCMYK"},
    {kCmdStopwatch, "IDM_STOPWATCH_ENABLED"},
    {kCmdDeleteStartEndVecs, "IDM_TOOLS_DELETE_STARTEND_VECS"},
    {kCmdCalcGroupBounds, "IDM_TOOLS_CALCBOUNDS_GROUP"},
    {kCmdDeleteHistory, "ID_TEST_DELETEHISTORY"},
    {kCmdFilterDoublebacks, "ID_TEST_FILTERDOUBLEBACKS"},
    {kCmdParaTextTest, "IDM_PARA_TEXT_TEST"},
    {kCmdPasteIntoParaText, "IDM_PASTEINTOPARATEXT"},
    {kCmdSettingsMode, "IDM_XMLSETTINGSMODE"},
    {kCmdCrash, "ID_CRASH"},
    {kCmdDetectGroupedOrphans, "ID_TEST_DETECTGROUPEDORPHANS"},
    {kCmdToUniformNodes, "IDM_CONVERT_TO_UNIFORM_NODES"},
    {kCmdFindStrokeWidth, "IDM_FINDSTROKEWIDTH"},
    {kCmdVectorizeCleanup, "IDM_VECTORIZE_CLEANUP"},
    {kCmdDetectBadData, "ID_TEST_DETECTBADDATAGRAPHIC"},
    {kCmdCutContour, "IDM_PROCESS_CUTCONTOUR"},
    {kCmdDumpPropBar, "ID_TEST_DUMPPROPBAR"},
    {kCmdXSortGroup, "IDM_XSORT_GROUP"},
    {kCmdCombineCoincidentLoops, "IDM_COMBINECOINCIDENTLOOPS"},
    {kCmdPremultiplyBitmap, "ID_DEBUG_PREMULTIPLYBITMAP"},
    {kCmdDumpObserver, "ID_DUMPS_DUMPOBSERVER"},
    {kCmdListArrayTest, "ID_TESTING_LIST_ARRAY"},
    {kCmdBreakTubes, "ID_TEST_BREAKTUBESATMAXLENGTH"},
    {kCmdSaveScreenRectangleToBitmap, "IDM_SAVESCREENRECTANGLETOBITMAP"},
    {kCmdClearFontSnapshots, "ID_TEST_CLEARFONTSNAPSHOTS"},
    {kCmdConvertGradients, "ID_TEST_CONVERTGRADIENTTONATIVE"},
    {kCmdGraphicStoreTest, "ID_TEST_GRAPHICS_STORE_TEST"},
    {kCmdNestedClipStress, "ID_STRESSTEST_LARGENUMBEROFNESTEDCLIPPINGPATHS"},
    {kCmdStoreDumpLayout, "ID_TEST_GRAPHICSTOREDUMPLAYOUT"},
    {kCmdRegenAll, "ID_TEST_REGENALL"},
    {kCmdMTOutlineTest, "ID_TEST_MTOUTLINETEST"},
    {kCmdMTOutlineTestNoWeld, "ID_TEST_MTOUTLINETEST_NOWELD"},
    {kCmdSTOutlineTest, "ID_TEST_STOUTLINETEST"},
    {kCmdNewAutosaveNow, "ID_TEST_DONEWAUTOSAVENOW"},
    {kCmdMenuTooltipDiag, "ID_TEST_MENUTOOLTIPDIAG"},
    {kCmdChordsMinLength, "ID_TEST_TOCHORDS_MIN_LEN"},
    {kCmdNegScale, "ID_TEST_NEGSCALE"},
    {kCmdUseCuda, "IDM_USE_CUDA"},
    {kCmdCrashHistoryLog, "ID_CAUSECRASHTOCREATEBADHISTORYLOG"},
    {kCmdDatabaseWrite, "ID_TEST_DBWRITE"},
    {kCmdDatabaseRead, "ID_TEST_DBREAD"},
    {kCmdFastTinyVecFilter, "ID_TEST_FASTTINYVECFILTER"},
    {kCmdRecoverMappedFiles, "ID_TEST_RECOVERFROMMAPPEDSTORAGEORPHANEDFILES"},
    {kCmdAutosaveCrash, "ID_NEWAUTOSAVE_FORCECRASHNOW"},
    {kCmdDumpMemoryUsage, "ID_TEST_DUMPMEMORYUSAGE"},
    {kCmdRedockToolbars, "IDM_REDOCK_TOOLBARS"},
    {kCmdDumpPanose, "ID_TEXT_DUMPPANOSEDATA"},
    {kCmdAutoFontCategories, "IDM_AUTO_FONT_CATS"},
    {kCmdFastRasterize, "ID_TEST_FASTRASTERIZE"},
    {kCmdWriteAllIcons, "ID_TEST_WRITEALLICONSTOBITMAPFILES"},
    {kCmdCreateGraphics1, "ID_TEST_CREATEGRAPHICS1"},
    {kCmdCreateGraphics2, "ID_TEST_CREATEGRAPHICS2"},
    {kCmdCreateGraphics3, "ID_TEST_CREATEGRAPHICS3"},
    {kCmdToSvg, "ID_TEST_TOSVG"},
    {kCmdLEDAutoSpace, "ID_TEST_LEDAUTOSPACE"},
    {kCmdFixBezierDoublebacks, "ID_TEST_FIXBEZIERDOUBLEBACKS"},
    {kCmdFramePartBounds, "ID_TEST_FRAMEPARTBOUNDS"},
    {kCmdNothing, nullptr},
    {kCmdRemoveDegenerateLoops, "ID_TEST_REMOVEDEGENERATELOOPS"},
    {kCmdCabinetPopTable, nullptr},
    {kCmdWebDataRequest, nullptr},
    {kCmdEncryptEditionFiles, nullptr},
    {kCmdDecryptEditionFiles, nullptr},
    {kCmdSaveStatsDatabase, nullptr},
    {kCmdStatsQuery, nullptr},
    {kCmdRasterCenterPath, "ID_TEST_RASTERCENTERPATH"},
    {kCmdDebugConnect, "ID_DEBUG_DBCONNECT"},
    {kCmdTest3, "ID_TEST3"},
    {kCmdExportTestPng, "IDM_TEST_EXPORTTEST_PNG32"},
    {kCmdExportTestJpeg, "IDM_TEST_EXPORTTEST_JPEG"},
    {kCmdReimportLastFile, "IDM_REIMPORTLASTIMPORTEDFILE"},
    {kCmdTest4, "ID_TEST4"},
    {kCmdTest5, "ID_TEST5"},
    {kCmdDumpEffects, "IDM_DUMPEFFECTS"},
    {kCmdRebuildGroup, "ID_TEST_REBUILDGROUP"},
    {kCmdConnectOpenLoops, "IDM_CONNNECT_OPEN_LOOPS"},
    {kCmdTextToGroup, "ID_TEXT_TO_GROUP"},
    {kCmdMakeBezierBaseline, "ID_TEST_MAKEBEZIERBASELINE"},
    {kCmdRasterizeGraphic, "ID_TEST_RASTERIZEGRAPHIC"},
    {kCmdHighResText, "ID_TEST_HIGHRESTT"},
    {kCmdExportHCIcons, "ID_TEST_EXPORTHCICONS"},
    {kCmdErodeBitmap, "ID_TEST_ERODEBITMAP"},
};

void LogName(const char* name) {
  if (name) CActivityLog::Global().LogCommand(name);
}

// Null has two meanings, a row without a name and an id without a row; IsCommand tells them apart.
const char* CommandName(UINT id) {
  for (const auto& command : kCommands)
    if (command.id == id) return command.name;
  return nullptr;
}

bool IsCommand(UINT id) {
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [id](const auto& command) { return command.id == id; });
}

void Redraw(CLayoutEditor& editor) { editor.DBUpdate(DE_DRAWSCROLLBARS, nullptr); }

// Carries out the follow-up that the switch's row asks for. It has to run after the value has
// changed: the regenerations and redraws are meant to show the new state, and the history message
// reads the value back through DebugSwitchValue to choose its text.
void RunAfter(CLayoutEditor& editor, const DebugSwitch& row) {
  switch (row.after) {
    case DebugSwitchAfter::RegenLayout:
      editor.RegenLayout(false);
      break;
    case DebugSwitchAfter::RegenAll:
      editor.RegenAllGraphics(true, false);
      break;
    case DebugSwitchAfter::Redraw:
      Redraw(editor);
      break;
    case DebugSwitchAfter::HistoryMessage:
      AppMessageBox(DebugSwitchValue(row.id) ? "History Output enabled" : "History Output disabled",
                    nullptr, MB_OK);
      break;
    case DebugSwitchAfter::Nothing:
      break;
  }
}

// Sets or toggles one debug switch and then runs its follow-up. The answer 0 is for an id without
// a row, which OnDebugCommand has already ruled out for its own calls.
int RunSwitch(CLayoutEditor& editor, UINT id) {
  // The standard blur has no value of its own: it is what remains when both AGG blurs are off. It
  // is handled before the lookup and therefore needs no row in the switch table.
  if (id == kCmdStdBlur) {
    LogName("ID_DEBUG_STD_BLUR");
    SetDebugSwitch(kCmdAGGBlur, 0);
    SetDebugSwitch(kCmdAGGScaledBlur, 0);
    editor.RegenLayout(false);
    return 1;
  }
  const DebugSwitch* row = FindDebugSwitch(id);
  if (!row) return 0;
  LogName(row->name);
  if (id == kCmdFullResShadows) {
    // Not a toggle: one redraw at full resolution.
    SetDebugSwitch(id, 1);
    // The switch is 1 only for the duration of this call; drawing that happens later finds 0
    // again.
    Redraw(editor);
    SetDebugSwitch(id, 0);
    return 1;
  }
  // Unlike the two cases above, this one does not return: the current object's origin goes to x =
  // 0, and then the switch is toggled like an ordinary one.
  if (id == kCmdAlphaLED) {
    if (CBaseGraphic* current = editor.GetCurrentObject()) current->Org.x = 0.0f;
  }
  // The answer is taken as the new value, so the exclusions below act only when a blur has just
  // been turned on.
  const std::int32_t value = ToggleDebugSwitch(id);
  // The two blurs exclude each other.
  if (value == 1 && id == kCmdAGGBlur) SetDebugSwitch(kCmdAGGScaledBlur, 0);
  // With the AGG blur at 1, turning the scaled one on leaves 0 and 1. Turning the scaled one off
  // again gives 0 and 0, as the other is not brought back.
  if (value == 1 && id == kCmdAGGScaledBlur) SetDebugSwitch(kCmdAGGBlur, 0);
  // Runs after the partner blur has been cleared, so that a regeneration sees both switches in
  // their final state.
  RunAfter(editor, *row);
  return 1;
}

// Raised inside the command and reported by the exception handler.
void RaiseTestException(const char* name) {
  RunGuardedCommand(name, [] { throw std::runtime_error("Test exception"); });
}

// A nonzero SimpleSettingsMode selects store 0, and zero selects store 1. The selection comes
// before the save, so SaveGlobals runs with the newly chosen store current.
void SwitchSettingsStore() {
  // The file store is current: the other store becomes current, and back.
  SelectSettingsStore(SimpleSettingsMode != 0 ? 0 : 1);
  // The save puts the per-run switches back, as every pass of the
  // settings does; also when saving is suppressed.
  SaveGlobals();
  ResetSettingsPassSwitches();
}

void AskForCrash() {
  // Repeats OnDebugCommand's test, so the question stays hidden outside developer mode whichever
  // way this function is reached.
  if (!IsDeveloperMode()) return;
  if (AppMessageBox("Cause intentional crash?", nullptr, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  // The text of the crash, without the crash.
  AppMessageBox(TranslateText(FormatTemp("c at %08X = %d", 0u, 2)), nullptr, MB_OK);
}

void WriteAllIcons() {
  // The number written is set against the size of the collection, so that a shortfall shows: 118
  // written out of 120 reads "118 of 120 icons".
  const int written = ExportHCIcons(false);
  const CHCIcons& icons = TheHCIcons();
  AppMessageBox(TranslateText(FormatTemp("%d of %d icons written to the \"HCIcons\" folder.",
                                         written, icons.GetCount())),
                nullptr, MB_OK | MB_ICONINFORMATION);
}

void DeleteStartEndVectors(CLayoutEditor& editor, CGraphic* part) {
  // A part without a vector list leaves here, before an undo action exists.
  if (!part || !part->Vecs) return;
  // Created before the loops are removed and committed right after, so the action encloses the
  // whole change. The message and the regeneration follow once the undo step is complete, and they
  // also run when the count is 0.
  auto* action = new COVDeepAction("Delete start-end vectors", part, false, 0, __LINE__, kSource);
  const int removed = part->Vecs->RemoveSingleNodeLoops();
  action->Commit();
  AppMessageBox(TranslateText(FormatTemp("%d start-end vectors deleted", removed)), nullptr,
                MB_OK | MB_ICONEXCLAMATION);
  part->RegenAndUpdate(0);
  Redraw(editor);
}

// The history log file of the data folder deleted, with the logs closed
// meanwhile and those that were open opened again.
void DeleteHistoryLog() {
  CHistoryLog& session = GetSessionHistoryLog();
  CHistoryLog& print = GetPrintLog();
  const bool sessionOpen = session.IsOpen();
  const bool printOpen = print.IsOpen();
  // Both logs are closed before the removal because an open file can resist deletion, and a log
  // still writing would go on using the deleted file. Their open states were read first, since
  // closing loses them.
  session.Close();
  print.Close();
  const std::filesystem::path path = GetDataFilePath(kHistoryLogFile);
  // Passing an error code makes these filesystem calls report a failure through it instead of
  // throwing.
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    std::filesystem::remove(path, error);
    // Success is judged by whether the file is gone, not by the error code, which only supplies
    // the number for the message.
    if (std::filesystem::exists(path))
      ShowSystemError("Could not delete history log file", error.value(),
                      MB_OK | MB_ICONINFORMATION);
    else
      AppMessageBox("History log deleted.", nullptr, MB_OK | MB_ICONEXCLAMATION);
  } else {
    AppMessageBox("No history log file to delete.", nullptr, MB_OK);
  }
  // Reached on each of the branches above, so logging resumes even when the file could not be
  // deleted or was not there.
  if (sessionOpen) session.OpenSessionLog();
  if (printOpen) print.OpenPrintLog();
}

// The pixels of the image part's blend surface premultiplied by their
// alpha, and the part marked so.
void PremultiplyImage(CGraphic* image) {
  COVBitmap* surface = image ? GetBlendImageSurface(image) : nullptr;
  // An image part can lack a surface or its pixels; both end the command before the flag below is
  // set.
  if (!surface || !surface->GetBits()) return;
  unsigned char* bits = surface->GetBits();
  const int width = surface->GetWidth();
  // Rows are stepped by GetRowBytes and not by the width, since a row may be longer than its
  // pixels. The cast keeps the offset out of int arithmetic: row 20000 at 160000 bytes a row
  // starts at 3200000000, beyond the range of a 32-bit int.
  for (int row = 0; row < surface->GetHeight(); ++row)
    PremultiplyRow32(bits + static_cast<std::size_t>(row) * surface->GetRowBytes(), width);
  // Set after the pixels are converted and before Refresh, so that the refresh finds flag and
  // pixels in agreement.
  image->AddPF5Flags(kPF5Premultiplied);
  image->Refresh(0);
}

// A new part of the layout holding the text as paragraph text.
void AddParaTextPart(CLayoutEditor& editor, const char* text) {
  // A local starting point for AddPart. The text is set on the part that AddPart answers, not on
  // this object, and is skipped when the answer is null.
  CGraphic blank;
  blank.Create(nullptr, &editor, false);
  if (CGraphic* part = editor.AddPart(blank, true, true, 0))
    CTextEngine2::Instance().SetText(part, text, 1);
}

void PasteIntoParaText(CLayoutEditor& editor) {
  if (!OpenClipboard(MainAppWindow)) return;
  // Holds a copy of its own, because the memory behind the handle belongs to the clipboard and
  // must not be used after CloseClipboard. It stays empty when there is no text or the block
  // cannot be locked.
  std::string text;
  if (IsClipboardFormatAvailable(CF_TEXT)) {
    HGLOBAL block = GetClipboardData(CF_TEXT);
    if (const char* data = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
      // CF_TEXT data ends with a null character, so it can be assigned as a C string while the
      // block is locked.
      text = data;
      GlobalUnlock(block);
    }
  }
  // Each path after a successful OpenClipboard comes through here. The clipboard is released
  // before the layout changes, so other programs need not wait for the new part.
  CloseClipboard();
  if (!text.empty()) AddParaTextPart(editor, text.c_str());
}

void CombineLoops(CLayoutEditor& editor) {
  const int combined = editor.CombineCoincidentLoops(false);
  if (combined > 0)
    AppMessageBox(TranslateText(FormatTemp("%d loops combined", combined)), nullptr, MB_OK);
  else
    AppMessageBox(TranslateText("No loops combined"), nullptr, MB_OK);
}

void DumpEffects(CGraphic* part) {
  if (part && part->EffectList) part->EffectList->Dump();
}

// Logs the command's name and then carries it out. The answer is 1 even when a case finds nothing
// to work on, such as no current part: the id belongs here and counts as taken.
int RunCommand(CLayoutEditor& editor, HWND window, UINT id) {
  LogName(CommandName(id));
  // Both are read once, before the switch, and either may be null. The cases that use them, or the
  // helpers they call, make the test themselves, and a new case has to do the same.
  CBaseGraphic* current = editor.GetCurrentObject();
  CGraphic* part = editor.GetCurPart();
  switch (id) {
    case kCmdPrintVectors:
      DumpCurrentObject(editor);
      break;
    case kCmdTest:
    case kCmdTest2:
    case kCmdCrashHistoryLog:
    case kCmdAutosaveCrash:
      // The four ids share this call and differ only in the name that is handed on, by which their
      // reports can be told apart.
      RaiseTestException(CommandName(id));
      break;
    case kCmdDumpLinks:
      CGraphic::DumpLinks("");
      break;
    case kCmdSimplifyVectors:
      if (!part) break;
      part->SimplifyVectors(10.0, true);
      Redraw(editor);
      break;
    case kCmdColorsToRGB:
      ConvertAllColorsToRGB(editor);
      break;
    case kCmdColorsToCMYK:
      ConvertAllColorsToCMYK(editor);
      break;
    case kCmdDeleteStartEndVecs:
      DeleteStartEndVectors(editor, part);
      break;
    case kCmdCalcGroupBounds:
      if (CGroup* group = CBaseGraphic::GetAsGroupSafe(editor.GetCurGroup())) {
        // The bounds are renewed before the redraw, which is skipped when no group is current.
        group->RecalcBounds(true, true, false, true, false);
        Redraw(editor);
      }
      break;
    case kCmdDeleteHistory:
      DeleteHistoryLog();
      break;
    case kCmdFilterDoublebacks:
      if (!part) break;
      FilterLineDoublebacks(*part, true);
      // The filter changes the part's vectors, so the part is regenerated for the screen to
      // follow.
      part->RegenAndUpdate(0);
      break;
    case kCmdParaTextTest:
      AddParaTextPart(editor, kParaTextSample);
      break;
    case kCmdPasteIntoParaText:
      PasteIntoParaText(editor);
      break;
    case kCmdSettingsMode:
      SwitchSettingsStore();
      break;
    case kCmdCrash:
      AskForCrash();
      break;
    case kCmdCutContour:
      if (CBaseGraphic* group = editor.GetCurGroup()) ProcessCutContourPaths(group, false);
      break;
    case kCmdDumpPropBar:
      if (CPropBar* bar = CPropBar::GetCurrentPropBar()) bar->DumpItems(nullptr);
      break;
    case kCmdXSortGroup:
      if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current)) {
        // Works on the current object, which counts only if it is a group; otherwise nothing is
        // sorted or redrawn.
        group->SortByX();
        Redraw(editor);
      }
      break;
    case kCmdCombineCoincidentLoops:
      CombineLoops(editor);
      break;
    case kCmdPremultiplyBitmap:
      PremultiplyImage(editor.GetCurImagePart());
      break;
    case kCmdClearFontSnapshots:
      CFontManager::Instance().ClearFontNameArray();
      AppMessageBox("Font snapshots cleared.", nullptr, MB_OK);
      break;
    case kCmdConvertGradients:
      ConvertBandedGradientsToNative(editor);
      break;
    case kCmdRegenAll:
      editor.RegenLayout(false);
      break;
    case kCmdNegScale:
      if (!current) break;
      TraceMsg("pre pSelObj->Scale = %f", static_cast<double>(current->scale));
      // Only the sign changes: 1.5 becomes -1.5, and a second run brings 1.5 back. The dependants
      // are updated afterwards so that they see the new scale, and the traces on both sides show
      // the two values.
      current->scale = -current->scale;
      current->UpdateDependants(0);
      TraceMsg("post pSelObj->Scale = %f", static_cast<double>(current->scale));
      break;
    case kCmdRedockToolbars:
      if (g_MainFrame) g_MainFrame->DumpControlBars();
      break;
    case kCmdUseCuda:
      if (!part) break;
      // A toggle, so running the command again clears the bit. The effects are updated with the
      // new flag before the part is regenerated.
      part->TogglePF6Flags(kPF6Cuda);
      part->UpdateEffects(0, 0);
      part->RegenAndUpdate(0);
      break;
    case kCmdFastRasterize:
      FastRasterizeToTIFF(editor, kFastRasterDpi);
      break;
    case kCmdWriteAllIcons:
      WriteAllIcons();
      break;
    case kCmdToSvg:
      ExportCurrentToSVG(editor);
      break;
    case kCmdFixBezierDoublebacks:
      if (CGraphic* graphic = CBaseGraphic::GetAsPartSafe(current))
        FixBezierDoublebacks(graphic, true);
      break;
    case kCmdRemoveDegenerateLoops:
      RemoveDegenerateLoopsInAll(editor);
      break;
    case kCmdDetectGroupedOrphans:
      DetectGroupedOrphans(editor);
      break;
    case kCmdMTOutlineTest:
      // The three outline commands vary two arguments. The last one is true for both MT commands
      // and false for the ST command; the options are the same for all but the no-weld command.
      // Comparing MT with ST therefore needs this one, not the no-weld run.
      RunOutlineTest(editor, kOutlineTestOptions, true);
      break;
    case kCmdMTOutlineTestNoWeld:
      RunOutlineTest(editor, kOutlineTestNoWeldOptions, true);
      break;
    case kCmdSTOutlineTest:
      RunOutlineTest(editor, kOutlineTestOptions, false);
      break;
    case kCmdNewAutosaveNow:
      TimeFastAutosave(editor);
      break;
    case kCmdAutoFontCategories:
      CreatePanoseFontCategories(CFontManager::Instance());
      break;
    case kCmdMenuTooltipDiag:
      CheckMenuTooltips();
      break;
    case kCmdFastTinyVecFilter:
      // Needs a current part; the length limit is 0.0001.
      if (part) FastTinyVecFilter(*part, kTinyVecLength);
      break;
    case kCmdCreateGraphics1:
      // This and the next two commands run the same timing and differ only in the container asked
      // for, which makes their results comparable.
      TimeGraphicsCreation(GraphicsBenchContainer::VectorList);
      break;
    case kCmdCreateGraphics2:
      TimeGraphicsCreation(GraphicsBenchContainer::PointerVector);
      break;
    case kCmdCreateGraphics3:
      TimeGraphicsCreation(GraphicsBenchContainer::ValueVector);
      break;
    case kCmdGraphicStoreTest:
      TimeGraphicStore(editor);
      break;
    case kCmdListArrayTest:
      RunListArrayTest(editor);
      break;
    case kCmdDatabaseWrite:
      WriteTestDatabase(editor);
      break;
    case kCmdDatabaseRead:
      ReadTestDatabase(editor);
      break;
    case kCmdVectorizeCleanup:
      VectorizeCleanupCurrent(editor);
      break;
    case kCmdToUniformNodes:
      ToUniformNodes(editor);
      break;
    case kCmdFindStrokeWidth:
      FindStrokeWidths(editor);
      break;
    case kCmdChordsMinLength:
      ChordsWithMinimumLength(editor);
      break;
    case kCmdLEDAutoSpace:
      LEDAutoSpaceTest(editor);
      break;
    case kCmdFramePartBounds:
      FramePartBounds(editor);
      break;
    case kCmdStatsQuery:
      RunStatsQuery(editor);
      break;
    case kCmdSaveStatsDatabase:
      FillStatsDatabase(editor);
      break;
    case kCmdCabinetPopTable:
      LoadCabinetPopTable();
      break;
    case kCmdWebDataRequest:
      RequestWebDiagnosticPage();
      break;
    case kCmdEncryptEditionFiles:
      EncryptStageFiles();
      break;
    case kCmdDecryptEditionFiles:
      DecryptReleaseFiles();
      break;
    case kCmdRasterCenterPath:
      RunRasterCenterPath(editor);
      break;
    case kCmdDebugConnect:
      StartDebugOutput();
      break;
    case kCmdTest3:
    case kCmdTest4:
      // Both ids do the same thing; only the names logged before the switch differ.
      SmoothRevectorizedPart(editor);
      break;
    case kCmdExportTestPng:
      // The flag picks the format: false here for PNG, true in the next case for JPEG.
      RunBitmapExportTest(editor, false);
      break;
    case kCmdExportTestJpeg:
      RunBitmapExportTest(editor, true);
      break;
    case kCmdReimportLastFile:
      editor.ImportWithPlacement(0, 1, nullptr, 0);
      break;
    case kCmdTest5:
      RevectorizeExperiment(editor);
      break;
    case kCmdDumpEffects:
      DumpEffects(part);
      break;
    case kCmdRebuildGroup:
      CheckGroupOwners(editor, false);
      Redraw(editor);
      break;
    case kCmdConnectOpenLoops:
      ConnectOpenLoops(editor);
      break;
    case kCmdTextToGroup:
      TextLineToGroup(editor);
      break;
    case kCmdMakeBezierBaseline:
      ToggleBezierBaseline(editor);
      break;
    case kCmdRasterizeGraphic:
      RunRasterizeTest(editor);
      break;
    case kCmdHighResText:
      // The handler registered with the command chain passes a null window, so the editor's work
      // window steps in when the caller gave none.
      RunHighResTextTest(window ? window : editor.GetWorkWindow());
      break;
    case kCmdExportHCIcons:
      ExportHCIcons(true);
      break;
    case kCmdErodeBitmap:
      ErodeCurrentImage(editor);
      break;
    case kCmdSaveScreenRectangleToBitmap:
      ReplaceEditTool(editor, SaveScreenRectToolFactory, 0);
      break;
    default:
      // The commands that only log their name (the tube break at a maximum
      // length, the nested clipping stress test and the recovery of mapped
      // storage have nothing to do here), and the one that does nothing at
      // all.
      break;
  }
  return 1;
}

// The ids beside the dispatcher, for the command chain's checks.
const bool kDebugCommandsListed = RegisterLayoutSwitchCommands(
    {"OnDebugCommand", DebugCommandIds(),
     [](CLayoutEditor& editor, UINT id) { return OnDebugCommand(editor, nullptr, id, 0); }});

}  // namespace

int OnDebugCommand(CLayoutEditor& editor, HWND window, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  // Outside developer mode each id gets 0, the switches included, before anything is logged or
  // changed.
  if (!IsDeveloperMode()) return 0;
  // The id sits in the low 16 bits of wParam, and the high word can carry a notification code:
  // 0x00016325 gives 0x6325 = 25381, which is kCmdRegenAll.
  const UINT id = LOWORD(wParam);
  // The standard blur is named separately because RunSwitch serves it without a row in the switch
  // table.
  if (id == kCmdStdBlur || FindDebugSwitch(id)) return RunSwitch(editor, id);
  if (IsCommand(id)) return RunCommand(editor, window, id);
  return 0;
}

const std::vector<UINT>& DebugCommandIds() {
  // Built on the first call and then kept, so the reference stays valid. The registration above
  // calls this function during static initialization, and a function-local static is certain to be
  // constructed by the time it is used.
  static const std::vector<UINT> ids = [] {
    std::vector<UINT> all{kCmdStdBlur};
    for (const DebugSwitch& row : DebugSwitches()) all.push_back(row.id);
    for (const auto& command : kCommands) all.push_back(command.id);
    // The sources are not in numeric order, hence the sorting. Duplicates are not removed, so an
    // id found in both tables would appear twice in the list.
    std::sort(all.begin(), all.end());
    return all;
  }();
  return ids;
}
