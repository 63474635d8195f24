// The LED command table, the frame of every LED command and the letter
// conversion and clean-up commands.
#include "ledtools/commands/LEDCommands.h"
#include "led/moduleeditor/ModuleEditorLink.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/ExceptionFilters.h"
#include "core/FormatText.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/LogTab.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/RegenLayoutAction.h"
#include "bitmaps/vectorize/VectorizeSettings.h"
#include "editor/bitmap/RasterizeVectorize.h"
#include "editor/print/PrinterInfo.h"
#include "editor/titleblock/TitleBlockCommands.h"
#include "editor/titleblock/TitleBlockSetup.h"
#include "editor/tools/EditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/loops/LetterCounters.h"
#include "graphics/loops/LetterLoops.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "led/ChangeAllModules.h"
#include "led/database/CustomizeLEDSupplierList.h"
#include "led/moduleeditor/CustomModuleEditorDlg.h"
#include "led/moduleeditor/ExportModuleDrawingDlg.h"
#include "ledtools/commands/ModuleDrawingLayout.h"
#include "led/powersupplies/CustomizePowerSupplyInfoTextDlg.h"
#include "core/DeveloperMode.h"
#include "editor/LayoutDisplay.h"
#include "graphics/loops/OutlineCleaning.h"
#include "led/modules/AlphaLED.h"
#include "raster/EngineClipState.h"
#include "led/LEDHelpers.h"
#include "led/LEDAutoConnect.h"
#include "led/LEDAutoSpace.h"
#include "ledtools/commands/LEDCommands_library.h"
#include "led/LEDInfoNote.h"
#include "ledtools/commands/LEDInfoTexts.h"
#include "ledtools/commands/LEDCommands_switches.h"
#include "ledtools/commands/RecreateAsBeziers.h"
#include "ledtools/commands/LEDCommands_library.h"
#include "ledtools/commands/LEDInfoTexts.h"
#include "ledtools/commands/LEDCommands_switches.h"
#include "ledtools/commands/RecreateAsBeziers.h"
#include "led/actions/ChangeLEDFlagsAction.h"
#include "led/channel/TurboLEDChannelFill.h"
#include "ledtools/holes/AutoMountingHolesTool.h"
#include "ledtools/edit/LEDExtractTool.h"
#include "ledtools/commands/LEDCommands_autoneon.h"
#include "ledtools/edit/LEDTubeTool.h"
#include "led/library/LibraryManagerLink.h"
#include "led/markings/CenterPath.h"
#include "led/markings/ModuleMarkings.h"
#include "led/markings/ModulePaths.h"
#include "ledtools/commands/SingleRunTrim.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDStatsTemplateSetupDlg.h"
#include "led/stats/NewLEDStatsConfigDlg.h"
#include "led/database/LEDModules.h"
#include "led/database/SetupLEDModulePricingDlg.h"
#include "led/excel/LEDExcelLink.h"
#include "led/excel/LEDExcelSetup.h"
#include "led/guide/LEDStepByStepDlg.h"
#include "led/edition/KradoLoginDlg.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "led/modules/LEDModule.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDSummary.h"
#include "led/stats/StatsUpdate.h"
#include "led/stats/VariableText.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "ledtools/edit/RadarLEDTool.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The source file the undo groups and actions of these commands name.
constexpr const char* kSource = "LEDCommands";

constexpr unsigned kTextRemoveAllLED = 40132;
constexpr unsigned kTextRemoveAllInnerLoops = 40134;
constexpr unsigned kTextLEDChannel = 40135;
constexpr unsigned kTextLEDize = 40136;
constexpr unsigned kTextMergeTitleBlock = 40139;
constexpr unsigned kTextNoLEDObjects = 50286;
constexpr unsigned kTextCleaningComplete = 50241;

// Option of the loop ordering that deletes every loop inside another.
constexpr int kReorderDeleteInner = 64;

// The parts of the current object, its member list rebuilt first when it is
// a group: a part yields itself, a group each of its parts.
template <class Fn>
void ForEachSelectedPart(CLayoutEditor& editor, Fn fn) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current) return;
  current->RefreshGroup();
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(current, position))
    if (CGraphic* graphic = part->GetAsPart()) fn(graphic);
}

// ---- The letter conversion and clean-up commands.

// The module a channel is filled with: its own, else the current one.
const CLEDModule* ChannelModule(const CGraphic* channel) {
  const CLEDModule* module = channel->LEDParams.Module;
  if (!module || !module->Part_Number[0]) module = GetLEDModules().GetCurrentModule();
  return module;
}

// The layers that switch what prints and exports draw of LED letters (the
// modules, their drawings, their wires, the leads to the supplies) come
// with the letters, as the freehand LED tool makes them: the layers pane
// offers them, and an export writes what a print draws. They belong to the
// command's undo step.
void AddLEDLayersOf(CLayoutEditor& editor) {
  if (editor.GetLayerList().AddLEDLayers(true)) UpdateLayersPanel(true);
}

// The rebuild fills only graphics that are LED letters already: a selection
// without one would get an undo step that changes nothing visible, so it is
// refused with the way to make LED letters.
void LEDize(CLayoutEditor& editor) {
  CGraphics list;
  list.FillFromGroup(editor.GetCurrentObject());
  bool anyLED = false;
  int letters = 0;
  for (int i = 0; i < list.GetSize(); ++i) {
    CGraphic* graphic = list.GetAt(i)->GetAsPart();
    if (!graphic || !HasClosedNonNeonLoop(graphic)) continue;
    ++letters;
    anyLED = anyLED || (graphic->Flags3 & PF3_LED) != 0;
  }
  if (letters > 0 && !anyLED) {
    // Channels that LED Channel left empty are told apart: running it again
    // with the same module would change nothing.
    std::vector<std::string> empty;
    const CLEDModule* emptyModule = nullptr;
    for (int i = 0; i < list.GetSize(); ++i) {
      CGraphic* graphic = list.GetAt(i)->GetAsPart();
      if (!graphic || !(graphic->Flags4 & PF4_LED_CHANNEL) || !HasClosedNonNeonLoop(graphic) ||
          !LEDLettersOf(editor, graphic).empty())
        continue;
      if (empty.empty()) emptyModule = ChannelModule(graphic);
      empty.push_back(LEDLetterLabel(graphic));
    }
    const std::string text =
        empty.empty() ? TranslateText("None of the selected letters is an LED letter, so LEDize "
                                      "has nothing to fill. Make them LED letters first with LED "
                                      "| LED Channel.")
                      : NoModuleFitsText(empty, emptyModule, NoModuleRetry::LEDChannel);
    AppMessageBox(text.c_str(), nullptr, MB_ICONEXCLAMATION);
    return;
  }
  for (int i = 0; i < list.GetSize(); ++i) {
    CGraphic* graphic = list.GetAt(i)->GetAsPart();
    // Open paths and neon tubes are no letters to fill.
    if (!graphic || !HasClosedNonNeonLoop(graphic)) continue;
    auto* action = new COVDeepAction("LEDize", graphic, false, 0, 4347, kSource);
    AddRegenLayoutAction(4347, kSource);
    graphic->Update(0, 0);
    graphic->ReorderLoops(0, 0);
    graphic->MarkLetterStarts();
    // Builds LED data only for a graphic that carries PF3_LED already.
    graphic->RegenNeonTube(1, 1);
    action->Commit();
  }
  if (letters > 0) AddLEDLayersOf(editor);
}

// The traced regions the selection left out that are drawn over one of
// its letters and lie within its bounds, in the editor's order: a traced
// letter chosen alone, after its trace was ungrouped, still brings the
// counters the tracer drew over it, as a selection of the whole trace does.
std::vector<CGraphic*> TracedRegionsOver(CLayoutEditor& editor,
                                         const std::vector<CGraphic*>& letters) {
  std::vector<CGraphic*> over;
  std::vector<const CGraphic*> passed;  // the selected letters drawn so far
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (std::find(letters.begin(), letters.end(), g) != letters.end()) {
      passed.push_back(g);
      continue;
    }
    if (passed.empty() || (g->Flags3 & PF3_LED) ||
        std::strcmp(CBaseGraphic::GetNameSafe(g), kVectorizedShapeName) != 0)
      continue;
    const FRECT box = g->GetRotatedBounds();
    const bool inLetter = std::any_of(passed.begin(), passed.end(), [&](const CGraphic* l) {
      const FRECT r = l->GetRotatedBounds();
      return box.left >= r.left && box.right <= r.right && box.bottom >= r.bottom &&
             box.top <= r.top;
    });
    if (inLetter) over.push_back(g);
  }
  return over;
}

// Every part of the selection becomes an LED channel whose LED letter holds
// the modules, LED or not. A typed text is broken into its letters first (its
// own undo step inside the group), so that each letter is a channel; a
// region lying in another's area (a traced letter's counter) becomes that
// letter's hole.
void LEDChannel(CLayoutEditor& editor) {
  std::vector<CGraphic*> parts;
  ForEachSelectedPart(editor, [&](CGraphic* part) { parts.push_back(part); });
  std::vector<CGraphic*> letters;
  for (CGraphic* part : parts) {
    if (!(part->Type & EO_TEXTLINE)) {
      letters.push_back(part);
      continue;
    }
    CGraphics made;
    int count = 0;
    CGraphic::BreakIntoLetters(part, true, &count, nullptr, nullptr, &made, 0);
    if (count == 0) letters.push_back(part);
    for (int i = 0; i < made.GetSize(); ++i)
      if (CGraphic* letter = made.GetAt(i)->GetAsPart()) letters.push_back(letter);
  }
  // A traced word comes region by region: its counters join their letters,
  // also those of a letter selected alone. Regions taken in only for that
  // (an island in a counter) stay as they are.
  const std::vector<CGraphic*> over = TracedRegionsOver(editor, letters);
  letters.insert(letters.end(), over.begin(), over.end());
  FoldCountersIntoLetters(letters, "LED Channel");
  letters.erase(std::remove_if(letters.begin(), letters.end(),
                               [&](CGraphic* g) {
                                 return std::find(over.begin(), over.end(), g) != over.end();
                               }),
                letters.end());
  std::vector<std::string> empty;
  const CLEDModule* emptyModule = nullptr;
  for (CGraphic* letter : letters) {
    auto* action = new COVDeepAction("LED Channel", letter, false, 0, 4308, kSource);
    AddRegenLayoutAction(4308, kSource);
    letter->AddPF4Flags(PF4_LED_CHANNEL);
    bool cancelled = false;
    const CGraphic* made = TurboLEDChannelFill(letter, &cancelled);
    // A cancelled analysis leaves this letter as it was and ends the command.
    if (cancelled) letter->ClearPF4Flags(PF4_LED_CHANNEL);
    action->Commit();
    if (cancelled) break;
    if (!made && HasClosedNonNeonLoop(letter)) {
      if (empty.empty()) emptyModule = ChannelModule(letter);
      empty.push_back(LEDLetterLabel(letter));
    }
  }
  if (!letters.empty()) AddLEDLayersOf(editor);
  // A letter whose walls hold no module is shown as a channel all the same:
  // the user is told which letters stayed empty and why.
  if (!empty.empty())
    AppMessageBox(NoModuleFitsText(empty, emptyModule, NoModuleRetry::LEDChannel).c_str(), nullptr,
                  MB_ICONEXCLAMATION);
}

void RemoveOpenPaths(CLayoutEditor& editor) {
  ForEachSelectedPart(editor, [](CGraphic* part) {
    auto* action = new COVDeepAction("Remove Open Paths", part, false, 0, 2386, kSource);
    RemoveOpenLoops(part);
    part->FlagRegen(0, 0, 0, 0);
    action->Commit();
  });
}

void RemoveInnerLoops(CLayoutEditor& editor) {
  ForEachSelectedPart(editor, [](CGraphic* part) {
    auto* action = new COVDeepAction("Remove Inner Loops", part, false, 0, 4275, kSource);
    part->ReorderLoops(kReorderDeleteInner, 0);
    part->FlagRegen(0, 0, 0, 0);
    action->Commit();
  });
}

// Break Apart at Corners: each selected letter filled with modules has its
// path broken at every joint sharper than 35 degrees, the piece before the
// joint pulled back by the module's largest spacing so that its last module
// keeps clear of the next piece's first, and its LED data built anew from
// the pieces. One undo step with the waiting group contours brought along.
void BreakApartRunsAtCorners(CLayoutEditor& editor) {
  constexpr double kCornerLimit = 0.6108652382777777;  // 35 degrees
  bool changed = false;
  ForEachSelectedPart(editor, [&](CGraphic* part) {
    if (!HasLEDModules(part)) return;
    auto* action = new COVDeepAction("Break Apart at Corners", part, false, 0, __LINE__, kSource);
    // The spacing is a layout length; the path is in the graphic's units.
    const float gap = part->LayoutToLocalLength(CLEDModule::GetMaxSpacing(part->LEDParams.Module));
    part->Vecs->BreakAtCorners(kCornerLimit, gap);
    part->FlagRegen(0, 0, 0, 0);
    part->ReleaseLEDData(true);
    part->RegenNeonTube(1, 1);
    action->Commit();
    changed = true;
  });
  if (changed) editor.UpdateContours(nullptr, 0, true);
}

// No question first: the one undo step brings everything back.
void RemoveAllLED(CLayoutEditor& editor) {
  for (const char* name : {"LED", "LED Info"})
    if (CLayer* layer = editor.GetLayerList().FindLayer(name, false))
      editor.DeleteAllPartsOnLayer(layer, nullptr, true);
  CGraphics list;
  CollectLEDGraphicsForTool(editor, list);
  for (int i = 0; i < list.GetSize(); ++i) {
    CGraphic* graphic = list.GetAt(i)->GetAsPart();
    if (!graphic) continue;
    if (HasRunsWithoutSource(graphic)) {
      // A freehand-populated letter stays; its runs go.
      auto* action = new COVDeepAction("Remove LED", graphic, false, 0, 3416, kSource);
      graphic->LEDParams.Runs->DeleteAll();
      action->Commit();
    } else if (graphic->IsLED()) {
      auto* action = new COVDeepAction("Remove LED Centerline", graphic, false, 0, 3424, kSource);
      editor.DeleteGraphic(graphic, true, true, 0, false, true);
      action->Commit();
    }
  }
}

// The selected graphics rebuilt with Beziers at the command's tolerance,
// each its own undo step, with a process dialog that can stop before the
// next graphic; the element counts before and after are told at the end
// (the graphic a cancel stopped at counted before only).
void RecreateSelectionAsBeziers(CLayoutEditor& editor, UINT id) {
  CGraphics list;
  list.FillFromGroup(editor.GetCurrentObject());
  long before = 0;
  long after = 0;
  {
    CProcessDialog dialog(editor.GetWorkWindow(), "Recreating with Beziers", "", list.GetSize());
    for (int i = 0; i < list.GetSize(); ++i) {
      CGraphic* graphic = list.GetAt(i)->GetAsPart();
      if (!graphic) continue;
      before += graphic->GetVectorCount();
      dialog.SetStage(FormatTemp("Cleaning: %s", CBaseGraphic::GetNameSafe(graphic)));
      if (ProcessDialogSetPos(dialog.GetWindow(), i)) break;
      RecreateAsBeziers(graphic, id, nullptr);
      after += graphic->GetVectorCount();
    }
  }
  // Nothing counted: no reduction.
  const float kept =
      before > 0 ? static_cast<float>(after) / static_cast<float>(before) * 100 : 100;
  AppMessageBox(FormatTemp(TranslateText(GetResString(kTextCleaningComplete)),
                           static_cast<int>(before), static_cast<int>(after), 100.0 - kept),
                nullptr, MB_ICONEXCLAMATION);
}

void RecreateAsBeziersTight(CLayoutEditor& editor) {
  RecreateSelectionAsBeziers(editor, IDM_LED_RECREATE_AS_BEZIERS_TIGHT);
}

void RecreateAsBeziersMedium(CLayoutEditor& editor) {
  RecreateSelectionAsBeziers(editor, IDM_LED_RECREATE_AS_BEZIERS_MEDIUM);
}

void RecreateAsBeziersLoose(CLayoutEditor& editor) {
  RecreateSelectionAsBeziers(editor, IDM_LED_RECREATE_AS_BEZIERS_LOOSE);
}

// ---- Small commands.

void UpdateStatistics(CLayoutEditor& editor) { UpdateLEDInfo(editor); }

void UpdateLEDNotes(CLayoutEditor& editor) {
  CGraphics graphics;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) graphics.Add(graphic);
  GetLEDSummary().BuildLEDSummary(graphics, true, editor.GetCurrentObject());
  for (int i = 0; i < graphics.GetSize(); ++i)
    if (CGraphic* graphic = graphics.GetAt(i)->GetAsPart()) graphic->RegenNote();
}

// The summary as it stands, headed by the layout's name, on the paper the
// layout prints on with the chosen printer (the print code's record of
// that printer); nothing when the dialog is cancelled.
void AddLEDInfoNotesCommand(CLayoutEditor& editor) { AddLEDInfoNotes(editor); }

void PrintSummary(CLayoutEditor& editor) {
  PRINTDLG request;
  request.hwndOwner = editor.GetWorkWindow();
  request.Flags = PD_NOPAGENUMS | PD_NOSELECTION;
  request.printerName = CurrentPrinterName();
  if (request.printerName == kPrintToFilePrinter) {
    request.Flags |= PD_PRINTTOFILE;
    request.outputFile = PrinterRecord().OutputFile;
  }
  PrintDialogChosen chosen;
  if (!PrintDlgChoose(&request, &chosen)) return;
  const bool toFile = !chosen.outputFile.empty();
  const CPrinterInfo printer =
      LookupPrinterRecord(toFile ? std::string(kPrintToFilePrinter) : chosen.printer);
  std::string error;
  const bool printed = PrintLEDSummary(
      toFile ? nullptr : chosen.printer.c_str(), toFile ? chosen.outputFile.c_str() : nullptr,
      editor.GetLayoutName(), error, printer.HasDevMode ? &printer.DevMode : nullptr);
  if (!printed) AppMessageBox(TranslateText(error.c_str()), nullptr, MB_ICONEXCLAMATION);
}

// ---- The title-block commands.

void SetInTitleBlockCommand(CLayoutEditor& editor) { SetInTitleBlock(editor, true); }

void MergeBrandTitleBlockCommand(CLayoutEditor& editor) { MergeBrandTitleBlock(editor, true); }

// The statistics template dialog; the layout is redrawn after it. OK
// rebuilds the LED information texts with the new templates.
void StatsTemplateSetup(CLayoutEditor& editor) {
  if (CLEDStatsTemplateSetupDlg(editor.GetWorkWindow()).DoModal() == IDOK)
    CreateLEDInfoText(editor, true, false, true);
}

// The statistics configurations' dialog; it stores its changes itself.
void ConfiguredStatsSetup(CLayoutEditor& editor) {
  CNewLEDStatsConfigDlg(editor.GetWorkWindow(), &editor).DoModal();
}

void ModulePricingSetup(CLayoutEditor& editor) {
  CSetupLEDModulePricingDlg(editor.GetWorkWindow()).DoModal();
}

void CustomizeSupplierList(CLayoutEditor& editor) {
  CCustomizeLEDSupplierList(editor.GetWorkWindow()).DoModal();
}

void CustomizePowerSupplyInfoText(CLayoutEditor& editor) {
  CCustomizePowerSupplyInfoTextDlg(editor.GetWorkWindow(), &editor).DoModal();
}

// The parts of the current object (a group's members) go to the export
// dialog; the steps it records form the command's one undo step.
void ExportAsModuleDrawing(CLayoutEditor& editor) {
  std::vector<CGraphic*> selected;
  ForEachSelectedPart(editor, [&](CGraphic* part) { selected.push_back(part); });
  if (selected.empty()) return;
  std::vector<CGraphic*> layout;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) layout.push_back(graphic);
  CExportModuleDrawingDlg(editor.GetWorkWindow(), selected, layout).DoModal();
}

void CustomModuleEditor(CLayoutEditor& editor) {
  CCustomModuleEditorDlg(editor.GetWorkWindow()).DoModal();
}

// The report workbook's set-up; OK reconnects the link with the new
// configuration.
void ExcelLinkSetup(CLayoutEditor& editor) {
  if (CLEDExcelSetup(editor.GetWorkWindow()).DoModal() == IDOK)
    PostMessage(editor.GetWorkWindow(), WM_COMMAND, IDM_LEDOPT_EXCEL_RECONNECT, 0);
}

void ReconnectExcel(CLayoutEditor&) { GetLEDExcelLink().Reconnect(); }

void StepByStepGuide(CLayoutEditor& editor) { ToggleLEDStepByStep(MakeStepByStepHost(editor)); }

void KradoLogin(CLayoutEditor& editor) { CKradoLoginDlg(editor.GetWorkWindow(), editor.GetLayoutPage()).DoModal(); }

// ---- The LED information texts.

void UpdateSelectionStatistics(CLayoutEditor& editor) {
  CreateLEDInfoText(editor, false, true, true);
}

void RecreateStatistics(CLayoutEditor& editor) { CreateLEDInfoText(editor, false, false, true); }

void ToggleInfoAutoUpdate(CLayoutEditor& editor) {
  Globals.LEDInfoAutoUpdate = Globals.LEDInfoAutoUpdate ? 0 : 1;
  if (Globals.LEDInfoAutoUpdate) CreateLEDInfoText(editor, false, false, false);
  SaveGlobals();
}

void EnsureStatsSpacing(CLayoutEditor& editor) { RespaceLEDInfoLabels(editor, false, true); }

void UniformStatsSpacing(CLayoutEditor& editor) { RespaceLEDInfoLabels(editor, true, true); }

void TitleBlockSetup(CLayoutEditor& editor) {
  CTitleBlockSetup(editor.GetWorkWindow(), editor).DoModal();
}

// The template merged and its fields filled, for a layout with LED letters.
void MergeTitleBlockTemplate(CLayoutEditor& editor) {
  std::vector<CGraphic*> letters;
  if (CollectLEDGraphicsStrict(editor, letters) == 0) {
    AppMessageBox(TranslateText(GetResString(kTextNoLEDObjects)), nullptr, MB_ICONEXCLAMATION);
    return;
  }
  MergeTitleBlock(editor, false);
  UpdateVariableText(editor);
}

// The cap height of a letter library's font: the current part's height
// on every letter of the layout.
void SetFontCapHeightFromSelection(CLayoutEditor& editor) {
  CGraphic* current = editor.GetCurPart();
  if (!current) return;
  const float height = current->GetBoundsHeight();
  int count = 0;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    graphic->LEDParams.FontCapHeight = height;
    ++count;
  }
  CLibraryManagerLink::ShowCapHeight(editor);
  AppMessageBox(FormatTemp511(TranslateText("%d letters' X height set to %.1f"), count, height),
                nullptr, MB_OK | MB_ICONINFORMATION);
}

// "Change All Modules": the module dialog for the editor's current
// graphic, a letter or a group of letters.
void ChangeAllModulesCommand(CLayoutEditor& editor) {
  RunChangeAllModulesDialog(editor.GetWorkWindow(), editor.GetCurrentObject());
}

// The tool that names LED letters lives with the tools; it registers how
// it starts.
void (*g_assignToolStarter)(CLayoutEditor&) = nullptr;

void StartAssignLettersTool(CLayoutEditor& editor) {
  if (g_assignToolStarter) g_assignToolStarter(editor);
}

void (*g_selectionWindowStarter)(CLayoutEditor&) = nullptr;

void OpenSelectionWindow(CLayoutEditor& editor) {
  if (g_selectionWindowStarter) g_selectionWindowStarter(editor);
}

// ---- Module markings, paths from modules and single runs.

// Each selected part's runs become open centred paths, one deep copy each.
void ConvertRunsToCenterPaths(CLayoutEditor& editor) {
  ForEachSelectedPart(editor, [](CGraphic* part) { ConvertRunToCenterPath(part, true); });
}

// The single run of a group of two parts trimmed to its letter's channel.
void PairSingleRunCommand(CLayoutEditor& editor) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current || !current->IsGroup()) return;
  current->RefreshGroup();
  std::vector<CBaseGraphic*> parts;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(current, position)) parts.push_back(part);
  PairSingleRunWithLetter(editor, parts);
}

// ---- Auto Join Runs and the end-of-run options.

void AutoJoinRunsCommand(CLayoutEditor& editor) {
  CGraphic* graphic = CBaseGraphic::GetAsPartSafe(editor.m_pToolGraphic);
  if (graphic && graphic->IsLED()) CLEDRuns::AutoJoinRuns(graphic, &editor);
}

// The state is read once from the current object, so that a selection with
// mixed states ends with the option on every LED part.
void ToggleSameStateLEDOption(CLayoutEditor& editor, DWORD bit, const char* name) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current) return;
  const bool on = current->HasLEDOption(bit, 0);
  ForEachSelectedPart(editor, [&](CGraphic* part) {
    if (!part->IsLED()) return;
    auto* action = new CChangeLEDFlagsAction(part, name);
    DWORD& flags = part->LEDParams.Flags;
    flags = on ? (flags & ~bit) : (flags | bit);
    action->Commit();
  });
}

void ToggleModuleAtEndOfRun(CLayoutEditor& editor) {
  ToggleSameStateLEDOption(editor, LEDF_MOD_END_OF_RUN, "LED Module at End of Run");
}

void ToggleOmitSingleEndModule(CLayoutEditor& editor) {
  ToggleSameStateLEDOption(editor, LEDF_OMIT_SINGLE_END_MODULE,
                           "Omit Single Module at End of Stroke");
}

// ---- The power-supply assignments (LEDCommands_powersupply.cpp).

void AddOnePowerSupplyPerLetterCommand(CLayoutEditor& editor) {
  RunPowerSupplyAssignment(editor, IDM_ADD_ONE_PS_PER_LETTER);
}
void AddOnePowerSupplyForAllCommand(CLayoutEditor& editor) {
  RunPowerSupplyAssignment(editor, IDM_ADD_ONE_PS_FOR_ALL);
}
void AddOptimalPowerSuppliesCommand(CLayoutEditor& editor) {
  RunPowerSupplyAssignment(editor, IDM_ADD_OPTIMAL_PS_BY_LETTER);
}
void AddOptimalPowerSuppliesByRunCommand(CLayoutEditor& editor) {
  RunPowerSupplyAssignment(editor, IDM_ADD_OPTIMAL_PS_BY_RUN);
}

// ---- Automatic spacing and the small commands.


void LoadReferencePricesCommand(CLayoutEditor&) { LoadReferencePrices(); }

// The logs are plain text files: the folder opens in the file manager.
void OpenLogsFolderCommand(CLayoutEditor&) { OpenLogsFolder(); }

// The current part's runs joined where a clear connection is left.
void AutoConnectCommand(CLayoutEditor& editor) {
  if (CGraphic* part = editor.GetCurPart()) AutoConnectLEDRuns(editor, part, true);
}

// The current part filtered by rasterizing and vectorizing it again.
void RasterizeVectorizeFilter(CLayoutEditor& editor) {
  if (CGraphic* part = editor.GetCurPart()) RasterizeVectorizeGraphic(&editor, part, false);
}
void RasterizeVectorizeFilterCorners(CLayoutEditor& editor) {
  if (CGraphic* part = editor.GetCurPart()) RasterizeVectorizeGraphic(&editor, part, true);
}

// The current object's outlines cleaned, in the developer mode only.
void CleanCurrentObject(CLayoutEditor& editor) {
  if (!IsDeveloperMode()) return;
  if (CBaseGraphic* current = editor.GetCurrentObject()) CleanIfNeeded(current, nullptr);
}

// The view of the window picture: the editor's shown layout rectangle on
// the display buffer's pixels.
EngineClipState DisplayView(CLayoutEditor& editor) {
  EngineClipState view;
  const FRECT& shown = editor.GetWorld();
  const float world[4] = {shown.left, shown.top, shown.right, shown.bottom};
  const int device[4] = {0, 0, g_Display.GetWidth(), g_Display.GetHeight()};
  InitEngineClipState(view, world, device, device, 0);
  return view;
}

// The glow of the current part's modules on the window picture, confined
// to the letter it was made from, then shown; in the developer mode only.
void DrawCurrentAlphaLEDs(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!IsDeveloperMode() || !part || !g_Display.IsAllocated()) return;
  CGraphic* face = part->SourceID.IsSet() ? editor.FindByLinkId(part->SourceID, part) : nullptr;
  if (DrawAlphaLEDs(part, g_Display, DisplayView(editor), face, nullptr) > 0)
    g_Display.BlitToTarget();
}

// The current part's face mask built at the window picture's size and
// dropped: a check that it can be made; in the developer mode only.
void BuildCurrentFaceMask(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!IsDeveloperMode() || !part) return;
  CDIBRenderSurface mask;
  BuildAlphaLEDFaceMask(part, nullptr, mask, g_Display.GetWidth(), g_Display.GetHeight(),
                        DisplayView(editor));
  mask.Free();
}

// The legacy module files converted; in the developer mode only.
void ConvertDATModulesToXML(CLayoutEditor&) {
  if (IsDeveloperMode()) GetLEDModules().ConvertDATFiles();
}

// Commands that are kept for their ids and do nothing.
void DoNothing(CLayoutEditor&) {}

// Rows of the families that are not here yet are added with their work;
// until then their ids answer 0 like any id of no row.
constexpr LEDCommand kLEDCommands[] = {
    {IDM_LEDIZE, "IDM_LEDIZE", "Convert directly to LED", kTextLEDize, nullptr, 4339, 4370,
     kLEDRedraw, &LEDize},
    {IDM_LEDCHANNEL, "IDM_LEDCHANNEL", "LED Channel", kTextLEDChannel, nullptr, 4305, 4315,
     kLEDRedraw, &LEDChannel},
    {IDM_LED_REMOVE_OPEN_PATHS, nullptr, "Remove open vector paths", 0, "Remove Open Paths", 2383,
     2391, kLEDRedraw, &RemoveOpenPaths},
    {IDM_ARRANGE_REMOVEINTERNALLOOPS, "IDM_ARRANGE_REMOVEINTERNALLOOPS", "Remove Internal Loops",
     kTextRemoveAllInnerLoops, nullptr, 4271, 4281, kLEDRedraw, &RemoveInnerLoops},
    {IDM_LED_REMOVE_ALL_LED_OBJECTS, "IDM_LED_REMOVE_ALL_LED_OBJECTS", "Remove all LED objects",
     kTextRemoveAllLED, nullptr, 3402, 3432, kLEDRegenerate, &RemoveAllLED},
    // Each rebuilt graphic is its own undo step: no group of their own.
    {IDM_LED_RECREATE_AS_BEZIERS_TIGHT, "IDM_LED_RECREATE_AS_BEZIERS_TIGHT",
     "Recreate as Beziers - Tight", 0, nullptr, 0, 0, kLEDRedraw, &RecreateAsBeziersTight},
    {IDM_LED_RECREATE_AS_BEZIERS_MEDIUM, "IDM_LED_RECREATE_AS_BEZIERS_MEDIUM",
     "Recreate as Beziers - Medium", 0, nullptr, 0, 0, kLEDRedraw, &RecreateAsBeziersMedium},
    {IDM_LED_RECREATE_AS_BEZIERS_LOOSE, "IDM_LED_RECREATE_AS_BEZIERS_LOOSE",
     "Recreate as Beziers - Loose", 0, nullptr, 0, 0, kLEDRedraw, &RecreateAsBeziersLoose},
    {IDM_LED_ASSIGN_TOOL, "IDM_LED_ASSIGN_TOOL", "Assign Letters Tool", 0, nullptr, 0, 0, 0,
     &StartAssignLettersTool},
    {IDM_SET_FONT_CAP_HEIGHT, nullptr, "Set Font Cap Height from Selection", 0, nullptr, 0, 0, 0,
     &SetFontCapHeightFromSelection},
    {IDM_LED_UPDATE_STATS, "IDM_LED_UPDATE_STATS", "Create/Update Statistics (F6)", 0,
     "Create/Update Statistics", 0, 0, kLEDRedraw, &UpdateStatistics},
    {IDM_UPDATE_LED_NOTES, "IDM_UPDATE_LED_NOTES", "", 0, nullptr, 0, 0, kLEDRedraw,
     &UpdateLEDNotes},
    {IDM_LED_PRINT_SUMMARY, nullptr, "Print LED Summary...", 0, nullptr, 0, 0, 0, &PrintSummary},
    {IDM_SET_IN_TITLE_BLOCK, "IDM_SET_IN_TITLE_BLOCK", "Set in Title Block", 0,
     "Set in Title Block", 0, 0, kLEDRedraw, &SetInTitleBlockCommand},
    {IDM_MERGE_WITH_TITLE_BLOCK, "IDM_MERGE_WITH_TITLE_BLOCK", "Load Last Title Block", 0,
     "Load Title Block", 0, 0, kLEDRedraw, &MergeBrandTitleBlockCommand},
    {IDM_LEDOPT_SE_IMPORT_TITLE_BLOCK_TEMPLATE, "IDM_LEDOPT_SE_IMPORT_TITLE_BLOCK_TEMPLATE",
     "Merge with title block", kTextMergeTitleBlock, nullptr, 0, 0, kLEDRedraw,
     &MergeTitleBlockTemplate},
    {IDM_LEDOPT_SE_SETUP_TITLE_BLOCK_TEMPLATE, "IDM_LEDOPT_SE_SETUP_TITLE_BLOCK_TEMPLATE",
     "Title Block Setup", 0, nullptr, 0, 0, kLEDRedraw, &TitleBlockSetup},
    {IDM_LEDOPT_SE_STATS_TEMPLATE_SETUP, "IDM_LEDOPT_SE_STATS_TEMPLATE_SETUP",
     "Statistics Template Setup", 0, nullptr, 0, 0, kLEDRedraw, &StatsTemplateSetup},
    {IDM_LED_MODULE_PRICING_SETUP, "undef", "Module Pricing Setup", 0, nullptr, 0, 0, 0,
     &ModulePricingSetup},
    {IDM_LED_POWER_SUPPLY_SETUP, "IDM_LED_POWER_SUPPLY_SETUP", "Configure Power Supplies", 0,
     nullptr, 0, 0, 0, &PowerSupplySetupCommand},
    {IDM_LEDOPT_PS_PRICING, "IDM_LEDOPT_PS_PRICING", "Power Supply Pricing Setup", 0, nullptr, 0,
     0, kLEDRegenerate, &PowerSupplyPricingCommand},
    {IDM_LED_GRID_SETTINGS_FOR_MODULES, nullptr, "Grid Settings for Modules", 0, nullptr, 0, 0, 0,
     &GridSettingsCommand},
    {IDM_CONVERT_DAT_MODULES_TO_XML, nullptr, "Convert .DAT modules to XML modules", 0, nullptr, 0,
     0, 0, &ConvertDATModulesToXML},
    {IDM_LEDOPT_SE_CUSTOMIZE_SUPPLIER_LIST, "IDM_LEDOPT_SE_CUSTOMIZE_SUPPLIER_LIST",
     "Customize LED Supplier List", 0, nullptr, 0, 0, 0, &CustomizeSupplierList},
    {IDM_LED_CUSTOMIZE_PS_INFO_TEXT, nullptr, "", 0, nullptr, 0, 0, 0,
     &CustomizePowerSupplyInfoText},
    {IDM_LEDOPT_SE_CREATE_MODULE_DRAWING_LAYOUT, "IDM_LEDOPT_SE_CREATE_MODULE_DRAWING_LAYOUT",
     "Create Layout Showing Each Module's Drawing", 0,
     "Create Layout Showing Each Module's Drawing", 0, 0, kLEDRedraw,
     &CreateModuleDrawingLayoutCommand},
    {IDM_LEDOPT_SE_EXPORT_AS_MODULE_DRAWING, "IDM_LEDOPT_SE_EXPORT_AS_MODULE_DRAWING",
     "Export a module drawing", 0, "Export a module drawing", 0, 0, 0, &ExportAsModuleDrawing},
    {IDM_LED_CUSTOM_MODULE_EDITOR, nullptr, "", 0, nullptr, 0, 0, kLEDRedraw,
     &CustomModuleEditor},
    {IDM_LEDOPT_EXCEL_EXCEL_SETUP, "IDM_LEDOPT_EXCEL_EXCEL_SETUP", "Configure Excel Link", 0,
     nullptr, 0, 0, 0, &ExcelLinkSetup},
    {IDM_LEDOPT_EXCEL_RECONNECT, "IDM_LEDOPT_EXCEL_RECONNECT", "Reconnect to Excel", 0, nullptr, 0,
     0, 0, &ReconnectExcel},
    {IDM_LED_STEPBYSTEPGUIDE, "IDM_LED_STEPBYSTEPGUIDE", "Step by Step Lumaform Guide", 0, nullptr,
     0, 0, 0, &StepByStepGuide},
    {IDM_KRADO_LOGIN, nullptr, "", 0, nullptr, 0, 0, 0, &KradoLogin},
    {IDM_LED_CONFIGURED_STATS, nullptr, "Configured LED Statistics", 0, nullptr, 0, 0, kLEDRedraw,
     &ConfiguredStatsSetup},
    {IDM_LED_UPDATE_STATS_SELECTION, "IDM_LED_UPDATE_STATS",
     "Create/Update Statistics on Selection Only (F6)", 0, "Create/Update Statistics", 0, 0,
     kLEDRedraw, &UpdateSelectionStatistics},
    {IDM_LED_RECREATE_STATS, nullptr, "Recreate Statistics", 0, "Recreate Statistics", 0, 0,
     kLEDRedraw, &RecreateStatistics},
    {IDM_LEDOPT_INFO_AUTO_UPDATE, "IDM_LEDOPT_INFO_AUTO_UPDATE", "Automatically Update LED Info", 0,
     "Automatically Update LED Info", 0, 0, kLEDRedraw, &ToggleInfoAutoUpdate},
    {IDM_LED_ENSURE_STATS_SPACING, nullptr, "Ensure space between stats objects", 0, nullptr, 0, 0,
     kLEDRedraw, &EnsureStatsSpacing},
    {IDM_LED_UNIFORM_STATS_SPACING, nullptr, "Uniformly Respace Stats", 0, nullptr, 0, 0,
     kLEDRedraw, &UniformStatsSpacing},
    {IDM_CREATE_TITLE_BLOCK_TEMPLATE, "IDM_CREATE_TITLE_BLOCK_TEMPLATE",
     "Create Title Block Template", 0, nullptr, 0, 0, kLEDRedraw, &CreateTitleBlockTemplate},
    {IDM_MARK_AS_TITLE_BLOCK, "IDM_MARK_AS_TITLE_BLOCK", "Mark as Title Block", 0, nullptr, 0, 0, 0,
     &ToggleTitleBlockMark},
    {IDM_MARK_AS_TITLE_BLOCK_CONTENT_BOX, "IDM_MARK_AS_TITLE_BLOCK_CONTENT_BOX",
     "Set the Title Block Content Area", 0, nullptr, 0, 0, 0, &ToggleTitleBlockContentMark},
    {IDM_TITLEBLOCK_USLETTER_PORTRAIT, "IDM_TITLEBLOCK_USLETTER_PORTRAIT", "", 0, nullptr, 0, 0, 0,
     &SetTitleBlockPagePortrait},
    {IDM_TITLEBLOCK_USLETTER_LANDSCAPE, "IDM_TITLEBLOCK_USLETTER_LANDSCAPE", "", 0, nullptr, 0, 0,
     0, &SetTitleBlockPageLandscape},
    {IDM_SETUPTITLEBLOCK_PAGESIZE, "IDM_SETUPTITLEBLOCK_PAGESIZE", "", 0, nullptr, 0, 0, 0,
     &SetupTitleBlockPageSize},
    {IDM_IMPORTTITLEBLOCK, "IDM_IMPORTTITLEBLOCK", "Import Title Block", 0, "Import Title Block", 0,
     0, kLEDRedraw, &ImportTitleBlock},
    {IDM_REMOVE_TITLE_BLOCK_GRAPHICS, nullptr, "Remove title block graphics", 0, nullptr, 0, 0,
     kLEDRedraw, &RemoveTitleBlockGraphics},
    {IDM_LOAD_TITLEBLOCK_FILE, "IDM_LOAD_TITLEBLOCK_FILE", "Load Title Block File", 0, nullptr, 0,
     0, 0, &LoadTitleBlockTemplateCommand},
    {IDM_LEDOPT_SE_UPLOAD_MODULE_DRAWINGS, "IDM_LEDOPT_SE_UPLOAD_MODULE_DRAWINGS",
     "Upload Module Drawings", 0, nullptr, 0, 0, 0, &UploadModuleDrawingsCommand},
    // The module change records its own group.
    {IDM_CHANGE_ALL_MODULES, "IDM_CHANGE_ALL_MODULES", "Change All Modules", 0, nullptr, 0, 0,
     kLEDRedraw, &ChangeAllModulesCommand},
    {ID_TEST_SELECTIONDUMPWINDOW, "ID_TEST_SELECTIONDUMPWINDOW", "", 0, nullptr, 0, 0, 0,
     &OpenSelectionWindow},
    // The clean-up opens its own undo group.
    {ID_TEST_CLEANIFNEEDED, "ID_TEST_CLEANIFNEEDED", "", 0, nullptr, 0, 0, kLEDRedraw,
     &CleanCurrentObject},
    {ID_LED_DRAWALPHALEDS, "ID_LED_DRAWALPHALEDS", "", 0, nullptr, 0, 0, 0, &DrawCurrentAlphaLEDs},
    {ID_TEST_ADDALPHALEDCLIPPER, "ID_TEST_ADDALPHALEDCLIPPER", "", 0, nullptr, 0, 0, 0,
     &BuildCurrentFaceMask},
    {IDM_LED_MODULE_EDITOR, nullptr, "Manage the LED Module Database", 0, nullptr, 0, 0, kLEDRedraw,
     &OpenModuleEditorCommand},
    {IDM_LED_LEDMODULES, "IDM_LED_LEDMODULES", "Configure LED Modules", 0, nullptr, 0, 0,
     kLEDRedraw, &ConfigureLEDModulesCommand},
    {IDM_LEDOPT_SE_UPDATE_DEV_MODULES_FOR_BRAND, "IDM_LEDOPT_SE_UPDATE_DEV_MODULES_FOR_BRAND",
     "Load LED Modules for Testing", 0, nullptr, 0, 0, kLEDRedraw | kLEDNeedsFreehandClosed,
     &LoadDevModulesCommand},
    {IDM_LED_UPDATE_LED_DATABASE, "IDM_LED_UPDATE_LED_DATABASE", "Update LED Database", 0, nullptr,
     0, 0, kLEDRedraw | kLEDNeedsFreehandClosed, &UpdateLEDDatabaseCommand},
    {IDM_LED_UPDATE_POWER_SUPPLY_DATABASE, "IDM_LED_UPDATE_POWER_SUPPLY_DATABASE", "", 0, nullptr,
     0, 0, kLEDRedraw | kLEDNeedsFreehandClosed, &UpdatePowerSupplyDatabaseCommand},
    {IDM_LED_EDIT_FACE_MATERIALS, nullptr, "Edit Face Materials", 0, nullptr, 0, 0, 0,
     &EditFaceMaterialsCommand},
    // The tool records its own steps (the row guides, then "Add Holes").
    {IDM_AUTO_MOUNTING_HOLES_TOOL, "IDM_AUTO_MOUNTING_HOLES_TOOL", "Auto Mounting Holes Tool", 0,
     nullptr, 0, 0, 0, &StartAutoMountingHolesTool},
    // The letter library and its font templates (led/library/).
    {IDM_SET_LMO_FONT_TEMPLATE_FIELDS, nullptr, "Set LMO Font Template Extra Font Fields", 0,
     nullptr, 0, 0, 0, &SetFontTemplateFields},
    {IDM_SCALE_TO_LIBRARY_CAP_HEIGHT, nullptr, "", 0, nullptr, 0, 0, kLEDRedraw,
     &ScaleToLibraryCapHeight},
    {IDM_SAVE_LIBRARY_FONT, nullptr, "", 0, nullptr, 0, 0, 0, &SaveLibraryFontCommand},
    {IDM_SAVE_LIBRARY_FONT_QUIET, nullptr, "", 0, nullptr, 0, 0, 0, &SaveLibraryFontQuietCommand},
    // Module markings and holes, paths from modules and single runs.
    {IDM_LED_CREATE_ROUTER_LAYER, "IDM_LED_CREATE_ROUTER_LAYER", "Create Router Layer", 0,
     "Create Router Layer", 0, 0, kLEDRedraw, &CreateModuleMarkings},
    {IDM_LED_CREATE_MODULE_HOLES, "IDM_LED_CREATE_ROUTER_LAYER",
     "Create holes from the module drawings", 0, "Create Module Holes", 0, 0, kLEDRedraw,
     &CreateModuleHoles},
    {IDM_LED_VECTOR_PATH_FROM_MODULES, nullptr, "Create a vector path from LED modules", 0,
     "Vector Path from Modules", 2460, 2542, kLEDRedraw, &CreateVectorPathFromModulesCommand},
    {IDM_LED_VECTOR_PATH_FROM_MODULES_NOTCHES, nullptr, "Create Vector Path from Modules w/Notches",
     0, "Vector Path from Modules", 2460, 2542, kLEDRedraw, &CreateVectorPathFromModulesCommand},
    {IDM_LED_CONVERT_RUN_TO_CENTER_PATH, nullptr, "Convert LED Run to Open Center Path", 50175,
     nullptr, 0, 0, kLEDRedraw, &ConvertRunsToCenterPaths},
    {IDM_LED_PAIR_SINGLE_RUN, "undef", "", 0, "Trim Single Run", 0, 0, kLEDRedraw,
     &PairSingleRunCommand},
    {IDM_LED_BREAKAPARTRUNS, "IDM_LED_BREAKAPARTRUNS", "Break Apart at Corners", 40113, nullptr,
     __LINE__, __LINE__, kLEDRedraw, &BreakApartRunsAtCorners},
    // The filter records its own step.
    {IDM_LED_RASTERIZE_VECTORIZE_FILTER, "IDM_LED_RASTERIZE_VECTORIZE_FILTER",
     "Filter by rasterizing then vectorizing", 0, nullptr, 0, 0, kLEDRedraw,
     &RasterizeVectorizeFilter},
    {IDM_LED_RASTERIZE_VECTORIZE_FILTER_CORNERS, "IDM_LED_RASTERIZE_VECTORIZE_FILTER_CORNERS",
     "Filter by rasterizing then vectorizing", 0, nullptr, 0, 0, kLEDRedraw,
     &RasterizeVectorizeFilterCorners},
    // The join lines are drawn on the editor and change no LED data: no
    // redraw or statistics refresh to wipe them.
    {IDM_RUDEVUVED_AUTO_JOIN_RUNS, "IDM_RUDEVUVED_AUTO_JOIN_RUNS", "Auto Join Runs", 0, nullptr, 0,
     0, kLEDSwitch, &AutoJoinRunsCommand},
    {IDM_LED_MOD_END_OF_RUN, "IDM_LED_MOD_END_OF_RUN", "", 40127, nullptr, 3225, 3245,
     kLEDRegenerate | kLEDRegenerateNeon, &ToggleModuleAtEndOfRun},
    {IDM_OMIT_SINGLE_MODULE_END_OF_STROKE, "IDM_OMIT_SINGLE_MODULE_END_OF_STROKE", "", 40128,
     nullptr, 3254, 3274, kLEDRegenerate | kLEDRegenerateNeon, &ToggleOmitSingleEndModule},
    // The tool adds its one step itself (the "RadarLED" graphic).
    {IDM_RADAR_LED_TOOL, "IDM_RADAR_LED_TOOL", "Radar LED Tool", 0, nullptr, 0, 0, 0,
     &StartRadarLEDToolCommand},
    {IDM_LIVE_LED_TOOL, "IDM_LIVE_LED_TOOL", "Live LED Tool", 0, nullptr, 0, 0, 0,
     &StartLiveLEDToolCommand},
    // The lit faces show at once.
    {IDM_ADD_LED_PREVIEW, "IDM_ADD_LED_PREVIEW", "Add LED Preview", 0, "Add LED Preview", 0, 0,
     kLEDRedraw, &AddLEDPreviewCommand},
    // The power-supply commands open their own undo groups, after the
    // deletion question's steps.
    {IDM_ADD_ONE_PS_PER_LETTER, "IDM_ADD_ONE_PS_PER_LETTER", "Add One Power Supply per Letter", 0,
     nullptr, 0, 0, 0, &AddOnePowerSupplyPerLetterCommand},
    {IDM_ADD_ONE_PS_FOR_ALL, "IDM_ADD_ONE_PS_FOR_ALL", "Add One Power Supply for All Letters", 0,
     nullptr, 0, 0, 0, &AddOnePowerSupplyForAllCommand},
    {IDM_ADD_OPTIMAL_PS_BY_LETTER, "IDM_ADD_OPTIMAL_PS_BY_LETTER",
     "Add Optimal Power Supplies by Letter", 0, nullptr, 0, 0, 0, &AddOptimalPowerSuppliesCommand},
    {IDM_ADD_OPTIMAL_PS_BY_RUN, "IDM_ADD_OPTIMAL_PS_BY_RUN", "Add Optimal Power Supplies by Run", 0,
     nullptr, 0, 0, 0, &AddOptimalPowerSuppliesByRunCommand},
    {IDM_SIMPLE_PS_LAYOUT, "IDM_SIMPLE_PS_LAYOUT", "Simple PS Layout", 0, nullptr, 0, 0, 0,
     &SimplePowerSupplyLayoutCommand},
    {IDM_REMOVE_STRAY_MODULES, "IDM_REMOVE_STRAY_MODULES",
     "Remove all modules falling outside of the letter", 0, nullptr, 0, 0, 0,
     &RemoveStrayModulesCommand},
    {IDM_CREATE_DEFAULT_PS, "IDM_CREATE_DEFAULT_PS", "Create default power supplies", 0, nullptr, 0,
     0, 0, &CreateDefaultPowerSupplies},
    // The deep copy of the letter is the command's one step.
    {IDM_LED_AUTOCONNECT, "IDM_LED_AUTOCONNECT", "Auto Connect LED Runs", 0, nullptr, 0, 0,
     kLEDRedraw, &AutoConnectCommand},
    {IDM_LED_LOAD_REFERENCE_PRICES, nullptr, "Load pricing data from online reference", 0, nullptr,
     0, 0, kLEDSwitch, &LoadReferencePricesCommand},
    {IDM_LED_LAUNCH_LOG_UTILITY, nullptr, "Launch Log Utility", 0, nullptr, 0, 0, kLEDSwitch,
     &OpenLogsFolderCommand},
    {IDM_LED_BREAK_RUNS, "IDM_LED_BREAK_RUNS", "", 0, nullptr, 0, 0, kLEDSwitch, &DoNothing},
    {IDM_LED_BML, nullptr, "BML", 0, nullptr, 0, 0, kLEDSwitch, &DoNothing},
    // The settings switches: the work flips, keeps and refreshes; the row
    // redraws or regenerates.
    {IDM_LEDOPT_SHOW_POWER_SUPPLY_WIRES, "IDM_LEDOPT_SHOW_POWER_SUPPLY_WIRES",
     "Draw wires from modules to power supplies", 0, nullptr, 0, 0, kLEDRedraw | kLEDSwitch,
     &SwitchPowerSupplyWires},
    {IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOXES, "IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOXES",
     "Show Power Supply Data Boxes", 0, nullptr, 0, 0, kLEDRedraw | kLEDSwitch,
     &SwitchDataBoxOption},
    {IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOX_BORDERS, "IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOX_BORDERS",
     "Show Power Supply Data Box Borders", 0, nullptr, 0, 0, kLEDRedraw | kLEDSwitch,
     &SwitchDataBoxOption},
    {IDM_LEDOPT_SHOW_MODULE_DRAWINGS, nullptr, "Show module drawings", 0, nullptr, 0, 0,
     kLEDRedraw | kLEDSwitch, &SwitchDataBoxOption},
    {IDM_LEDOPT_FILL_MODULES_WHITE, nullptr, "Fill modules with white", 0, nullptr, 0, 0,
     kLEDSwitch, &SwitchFillModulesWhite},
    {ID_LED_SHOW_MODULE_WIRE_CONTROL, "ID_LED_SHOW_MODULE_WIRE_CONTROL", "", 0, nullptr, 0, 0,
     kLEDRedraw | kLEDSwitch, &SwitchAndKeep},
    {IDM_LEDOPT_SHOW_CONNECTING_WIRES, "IDM_LEDOPT_SHOW_CONNECTING_WIRES",
     "Show Connecting Wires (K)", 0, nullptr, 0, 0,
     kLEDRegenerate | kLEDRegenerateNeon | kLEDSwitch, &SwitchConnectingWires},
    {IDM_LEDOPT_SHOW_ALL_DENSITY_AND_LETTERS, "IDM_LEDOPT_SHOW_ALL_DENSITY_AND_LETTERS",
     "Display density stats for each letter", 0, nullptr, 0, 0, kLEDRedraw | kLEDSwitch,
     &SwitchAndKeep},
    {IDM_LEDOPT_SHOW_ALL_LETTER_AND_BRIGHTNESS, "IDM_LEDOPT_SHOW_ALL_DENSITY_AND_LETTERS",
     "Show letter and brightness for all letters", 0, nullptr, 0, 0, kLEDRedraw | kLEDSwitch,
     &SwitchAndKeep},
    {IDM_LEDOPT_SE_SHOW_RUN_NUMBERS, "IDM_LEDOPT_SE_SHOW_RUN_NUMBERS", "Show run numbers", 0,
     nullptr, 0, 0, kLEDSwitch, &SwitchRunNumbers},
    {IDM_SHOWGROUPMEMBERNAMES, "IDM_SHOWGROUPMEMBERNAMES", "Show Group Member Names", 0, nullptr,
     0, 0, kLEDRedraw | kLEDSwitch, &SwitchNotKept},
    {IDM_SHOW_LT_OUTLINE, nullptr, "Show LT Outline", 0, nullptr, 0, 0,
     kLEDRegenerate | kLEDSwitch, &SwitchAndKeep},
    {IDM_SHOW_LT_PREVIEW, nullptr, "Show LT Preview", 0, nullptr, 0, 0,
     kLEDRegenerate | kLEDSwitch, &SwitchAndKeep},
    {IDM_HIDE_MODULES_IN_LT_PREVIEW, nullptr, "Hide Modules in LT Preview", 0, nullptr, 0, 0,
     kLEDRegenerate | kLEDSwitch, &SwitchAndKeep},
    {IDM_LEDOPT_TT_STATS_MODE, "IDM_LEDOPT_TT_STATS_MODE", "TrueType Stats Mode", 0, nullptr, 0, 0,
     kLEDSwitch, &SwitchTrueTypeStatsMode},
    {IDM_LEDOPT_FREE_MOVEMENT_AUTO_ROTATES,
     "IDM_LEDOPT_RUDEVUVED_FREE_MOVEMENT_AUTO_ROTATES_TO_LOCAL_AREA",
     "Non-snapping movement auto rotates", 0, nullptr, 0, 0, kLEDSwitch, &SwitchAndKeep},
    {IDM_LEDOPT_FREE_DRAG_AUTO_ROTATES, "IDM_LEDOPT_RUDEVUVED_FREE_DRAG_AUTO_ROTATES_TO_LOCAL_AREA",
     "Non-snapping drag auto rotates", 0, nullptr, 0, 0, kLEDSwitch, &SwitchAndKeep},
    {IDM_RUDEVUVED_CTRL_SNAP_TOGGLE, "IDM_RUDEVUVED_CTRL_SNAP_TOGGLE",
     "Ctrl key Enables Snapping (Ctrl+Space)", 0, nullptr, 0, 0, kLEDSwitch, &SwitchAndKeep},
    {IDM_USE_NEW_CENTER_STROKE_GUIDE_TEST, nullptr, "Use New Stroke-Based Guide Path Generation",
     0, nullptr, 0, 0, kLEDSwitch, &SwitchCenterStrokeGuide},
    {IDM_LEDOPT_AUTO_UPDATE_LED_POWER, "IDM_LEDOPT_AUTO_UPDATE_LED_POWER",
     "Auto Update LED Power Stats", 0, nullptr, 0, 0, kLEDSwitch, &SwitchLEDPowerAutoUpdate},
    {IDM_LEDOPT_EXCEL_ENABLED, "IDM_LEDOPT_EXCEL_ENABLED", "Enable LED Excel Link", 0, nullptr, 0,
     0, kLEDSwitch, &SwitchAndSaveAll},
    {IDM_LEDOPT_EXCEL_AUTO_UPDATE, "IDM_LEDOPT_EXCEL_AUTO_UPDATE", "Auto Update LED Excel link", 0,
     nullptr, 0, 0, kLEDSwitch, &SwitchExcelAutoUpdate},
    {IDM_LEDOPT_ENABLE_LOGGING, "IDM_LEDOPT_ENABLE_LOGGING", "", 0, nullptr, 0, 0, kLEDSwitch,
     &SwitchLogging},
    {IDM_LEDOPT_LOGGING_LL_NO_BUFFERING, "IDM_LEDOPT_LOGGING_LL_NO_BUFFERING", "", 0, nullptr, 0, 0,
     kLEDSwitch, &SetLogBufferSize},
    {IDM_LEDOPT_LOGGING_LL_BUFSIZE_5, "IDM_LEDOPT_LOGGING_LL_BUFSIZE_5", "", 0, nullptr, 0, 0,
     kLEDSwitch, &SetLogBufferSize},
    {IDM_LEDOPT_LOGGING_LL_BUFSIZE_10, "IDM_LEDOPT_LOGGING_LL_BUFSIZE_10", "", 0, nullptr, 0, 0,
     kLEDSwitch, &SetLogBufferSize},
    {IDM_LED_EXTRACT_TOOL, "IDM_LED_EXTRACT_TOOL", "Extraction Tool (F11)", 0, nullptr, 0, 0, 0,
     &ExtractToolCommand},
    {IDM_LED_TUBE_TOOL, nullptr, "LT Tool", 0, nullptr, 0, 0, 0, &StartLEDTubeToolCommand},
    {IDM_LED_TUBE_REBUILD, nullptr, "LT", 0, nullptr, 0, 0, kLEDRedraw, &RebuildLEDTubesCommand},
    {IDM_AUTO_NEON, "IDM_AUTO_NEON", "Automatic Neon", 0, "Automatic Neon", __LINE__, __LINE__,
     kLEDRedraw | kLEDNeedsFreehandClosed, &AutoNeonCommand},
    {IDM_AUTO_NEON_SINGLE_TUBE, "IDM_AUTO_NEON_SINGLE_TUBE", "Single-Tube Neon", 0, nullptr, 0, 0,
     kLEDSwitch, &SwitchAndKeep},
    {IDM_ADD_LED_INFO_NOTE, "IDM_ADD_LED_INFO_NOTE", "Add LED Info Note", 0, "Add LED Info Note",
     __LINE__, __LINE__, kLEDRedraw, &AddLEDInfoNotesCommand},
};

}  // namespace

namespace {
UINT g_currentLEDCommand = 0;
}  // namespace

UINT CurrentLEDCommandId() { return g_currentLEDCommand; }

const LEDCommand* FindLEDCommand(UINT id) {
  const UINT low = id & 0xFFFF;
  for (const LEDCommand& row : kLEDCommands)
    if (row.id == low) return &row;
  return nullptr;
}

std::vector<const LEDCommand*> GetLEDCommandRows() {
  std::vector<const LEDCommand*> rows;
  for (const LEDCommand& row : kLEDCommands) rows.push_back(&row);
  return rows;
}

bool IsInertLEDCommand(const LEDCommand& row) { return row.work == &DoNothing; }

bool RefuseWhileFreehandToolOpen(CLayoutEditor& editor) { return editor.WarnIfRudevUvedToolActive(); }

void UpdateLEDInfo(CLayoutEditor& editor) {
  // The mark goes also when there is nothing to update, so that the next
  // LED change can post the update again.
  struct ClearPending {
    ~ClearPending() { ClearStatsUpdatePending(); }
  } clear;
  // In title-block mode a layout without a title block gets one first;
  // otherwise the letters' labels follow their figures.
  if (IsTitleBlockMode()) {
    if (!HasTitleBlockObjects(editor)) MergeTitleBlock(editor, false);
  } else {
    CreateLEDInfoText(editor, false, false, false);
  }
  UpdateVariableText(editor);
  NoteLEDStatisticsUpdated(editor);
}

int CollectLEDGraphicsForTool(CPartEditor& editor, CGraphics& list) {
  int count = 0;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    if (!graphic->IsLED()) continue;
    list.Add(graphic);
    ++count;
  }
  return count;
}

LRESULT CLayoutEditor::OnLEDCommandGuarded(WPARAM command, LPARAM lParam, CBaseGraphic* graphic) {
  LRESULT answer = 0;
  const bool ended =
      RunGuardedCommand("LED command", [&] { answer = OnLEDCommand(command, lParam, graphic); });
  if (ended) return answer;
  CActivityLog::Global().LogCommand("Exception handled");
  LogTabPrintf("Exception handled\r\n");
  return 0;
}

LRESULT CLayoutEditor::OnLEDCommand(WPARAM command, LPARAM, CBaseGraphic*) {
  m_pToolGraphic = m_pTool ? m_pTool->GetGraphic() : nullptr;
  const LEDCommand* row = FindLEDCommand(static_cast<UINT>(command));
  if (!row) return 0;
  // The id the shared work of switch rows reads, for this command only.
  struct CurrentCommand {
    UINT former = g_currentLEDCommand;
    explicit CurrentCommand(UINT id) { g_currentLEDCommand = id; }
    ~CurrentCommand() { g_currentLEDCommand = former; }
  } current(row->id);
  if (row->logged) CActivityLog::Global().LogCommand(row->logged);
  if ((row->rules & kLEDNeedsFreehandClosed) && RefuseWhileFreehandToolOpen(*this)) return 1;
  const char* group = row->groupText ? GetResString(row->groupText) : row->groupName;
  if (group) {
    // A command that changed nothing (no selection, no letter to act on)
    // leaves no empty step in Edit | Undo.
    CActionGroupScope scope(group, row->openLine, kSource);
    scope.DropIfEmpty();
    row->work(*this);
    scope.Stop(row->closeLine, kSource);
  } else {
    row->work(*this);
  }
  if (row->rules & kLEDRegenerate) {
    RegenAllGraphics(true, (row->rules & kLEDRegenerateNeon) != 0);
  } else if (row->rules & kLEDRedraw) {
    DBUpdate(kRedrawAll, nullptr);
  }
  // The LED data changed: the summary and, once, the statistics texts follow.
  // (The statistics commands bring the texts up to date themselves.)
  // The summary commands change no LED data.
  if (!(row->rules & kLEDSwitch) && row->id != IDM_LED_UPDATE_STATS && row->id != IDM_LED_UPDATE_STATS_SELECTION &&
      row->id != IDM_LED_RECREATE_STATS && row->id != IDM_UPDATE_LED_NOTES &&
      row->id != IDM_LED_PRINT_SUMMARY)
    RefreshLEDStatistics();
  return 1;
}

void SetAssignToolStarter(void (*starter)(CLayoutEditor& editor)) { g_assignToolStarter = starter; }

void SetSelectionWindowStarter(void (*starter)(CLayoutEditor& editor)) {
  g_selectionWindowStarter = starter;
}
