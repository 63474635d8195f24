/*
 * Carries out the layout editor's outline, measuring, tablet and line-filter commands.
 * InstallLibraryCommands puts three handlers into the command chain, while the registrations made
 * at static initialization list the ids they take. A handler compares the id, asks the running
 * tool for consent where the command needs it, and then swaps the tool through ReplaceTool or
 * changes the current object. The tablet commands and the menu update read the same registry from
 * Digitizers(), so the menu's marks follow the registry's current driver.
 */
#include "editor/library/LibraryCommands.h"

#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "devices/DigitizerDrivers.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Menus.h"
#include "render/ViewFlags.h"
#include "services/resources/ResourceStrings.h"
#include "editor/tools/TabletDigitizeTool.h"
#include "tools/MeasureTool.h"
#include "tools/outline/OutlineTool.h"

namespace {

constexpr UINT kCmdLineFilter = 316;
constexpr UINT kCmdShowVecHandles = 1274;
constexpr unsigned kStrNoDigitizer = 7705;
constexpr double kLineFilterAngle = 0.8;

// Whether the current tool refuses the command (its callback answers 0 to
// the command message).
bool ToolRefuses(CPartEditor* editor, UINT command) {
  // No tool, or a tool without a message procedure, counts as consent. The question really sends
  // WM_COMMAND to the tool's callback, so callers ask once, after their cheaper tests.
  CEditTool* tool = editor->GetTool();
  return tool && tool->GetMessageProc() && tool->SendToCallback(WM_COMMAND, command, 0) == 0;
}

// Ends the current tool when it may end and starts the factory's tool in
// its place with the argument; the tool type is given to a tool that set
// none.
void ReplaceTool(CPartEditor* editor, EDITTOOLPROC factory, WPARAM argument, int type) {
  CEditTool* old = editor->GetTool();
  // A tool that may not end stays current and nothing is created, yet the callers still answer 1
  // for the command.
  if (old && !old->CanReplace()) return;
  if (old) {
    // The editor lets go of the old tool before it is destroyed, so it does not hold a pointer to
    // a dead tool.
    editor->SetEditTool(nullptr);
    DestroyEditTool(old, editor);
  }
  CEditTool* made = CreateEditTool(factory, editor, argument, 0);
  // A measure tool that left its type at 0 becomes 20 here, the id HandleOutlineCommands passes to
  // IsCurrentTool.
  if (made && made->m_Type == 0 && made->GetMessageProc() == factory) made->m_Type = type;
  // A failed creation stores null, which leaves the editor without a tool; HandleDigitizerCommands
  // tests for that.
  editor->SetEditTool(made);
}

// The commands each handler takes, beside its dispatch.
const bool kOutlineCommandsListed = RegisterLayoutSwitchCommands(
    {"HandleOutlineCommands",
     {kCmdOffset, kCmdOffsetAlt, kCmdInOutline, kCmdToolsOutline, kCmdInline, kCmdToolsMeasure},
     [](CLayoutEditor& e, UINT c) {
       return static_cast<int>(HandleOutlineCommands(&e, c, e.GetCurrentObject()));
     }});
// The driver items are given as a range: with the first at 2000 and, say, 5 drivers, the last is
// 2004. The handler itself checks against the registry's count at run time.
const bool kDigitizerCommandsListed = RegisterLayoutSwitchCommands(
    {"HandleDigitizerCommands",
     {kCmdDigitize, kCmdDigitizerSetup},
     [](CLayoutEditor& e, UINT c) {
       return static_cast<int>(HandleDigitizerCommands(&e, c, e.GetCurrentObject()));
     },
     kCmdFirstDigitizer,
     kCmdFirstDigitizer + kDigitizerDriverCount - 1});
const bool kVectorizeCommandsListed = RegisterLayoutSwitchCommands(
    {"HandleVectorizeCommands",
     {kCmdLineFilter, kCmdShowVecHandles},
     [](CLayoutEditor& e, UINT c) {
       return static_cast<int>(HandleVectorizeCommands(&e, c, e.GetCurrentObject()));
     }});

}  // namespace

LRESULT HandleOutlineCommands(CPartEditor* editor, UINT command, CBaseGraphic*) {
  if (!editor) return 0;
  int kind = -1;
  switch (command) {
    case kCmdOffset:
    case kCmdOffsetAlt:
    case kCmdInOutline:
      CActivityLog::Global().LogCommand("IDM_OFFSET");
      CActivityLog::Global().LogCommand("IDM_INOUTLINE");
      kind = kOutlineKindOffset;
      break;
    case kCmdToolsOutline:
      CActivityLog::Global().LogCommand("IDM_TOOLS_OUTLINE");
      kind = kOutlineKindOutline;
      break;
    case kCmdInline:
      CActivityLog::Global().LogCommand("IDM_INLINE");
      kind = kOutlineKindInline;
      break;
    case kCmdToolsMeasure:
      CActivityLog::Global().LogCommand("IDM_TOOLS_MEASURE");
      if (!editor->IsCurrentTool(kMeasureToolId))
        ReplaceTool(editor, &MeasureToolProc, 0, kMeasureToolId);
      return 1;
    default:
      // The neon tube's regeneration belongs to the neon commands' step.
      return 0;
  }
  // With no current object, or with the outline tool already running in whichever kind, nothing
  // starts, but the command still counts as taken. The kind reaches the new tool as its creation
  // argument.
  if (editor->GetCurrentObject() && !editor->IsCurrentTool(kOutlineToolId))
    ReplaceTool(editor, &OutlineToolProc, static_cast<WPARAM>(kind), kOutlineToolId);
  return 1;
}

LRESULT HandleDigitizerCommands(CPartEditor* editor, UINT command, CBaseGraphic*) {
  if (!editor) return 0;
  DigitizerRegistry& registry = Digitizers();
  if (command == kCmdDigitize) {
    CActivityLog::Global().LogCommand("IDM_DIGITIZE");
    if (ToolRefuses(editor, command)) return 0;
    if (!registry.current) {
      AppMessageBox(GetResString(kStrNoDigitizer), nullptr, MB_OK);
      return 1;
    }
    // A driver that cannot open its port has told the user why; the editor
    // goes back to the layout tool.
    ReplaceTool(editor, &TabletDigitizeToolProc, 0, kTabletToolId);
    // Null means that the new tool was not created; a tool that would not be replaced is still set
    // and keeps running.
    if (!editor->GetTool()) SendMessage(editor->GetWorkWindow(), WM_COMMAND, kCmdLayoutTool, 0);
    return 1;
  }
  if (command == kCmdDigitizerSetup) {
    CActivityLog::Global().LogCommand("IDM_DIGSETUP");
    if (ToolRefuses(editor, command)) return 0;
    SetupCurrentDigitizer(editor->GetWorkWindow());
    return 1;
  }
  // The offset from the first id is the driver's index: with four drivers 2003 picks index 3, and
  // 2004 is passed on.
  if (command >= kCmdFirstDigitizer &&
      command < kCmdFirstDigitizer + static_cast<UINT>(registry.count)) {
    SelectDigitizer(static_cast<int>(command - kCmdFirstDigitizer), editor->GetWorkWindow());
    return 1;
  }
  return 0;
}

int UpdateDigitizerMenu(HMENU menu) {
  const DigitizerRegistry& registry = Digitizers();
  if (menu) {
    EnableMenuItem(menu, kCmdDigitizerSetup,
                   MF_BYCOMMAND | (registry.current ? MF_ENABLED : MF_GRAYED));
    // Both states are written, so the mark of the driver chosen before is cleared in the same
    // pass.
    for (int i = 0; i < registry.count; ++i)
      CheckMenuItem(menu, kCmdFirstDigitizer + static_cast<UINT>(i),
                    MF_BYCOMMAND | (i == registry.currentIndex ? MF_CHECKED : MF_UNCHECKED));
  }
  return registry.count;
}

LRESULT HandleVectorizeCommands(CPartEditor* editor, UINT command, CBaseGraphic*) {
  if (!editor) return 0;
  CGraphic* part = CBaseGraphic::GetAsPartSafe(editor->GetCurrentObject());
  if (command == kCmdLineFilter) {
    CActivityLog::Global().LogCommand("IDM_LINEFILTER");
    // ToolRefuses stands last so that the tool is asked only when there are vectors to merge.
    if (part && part->Vecs && !ToolRefuses(editor, command)) {
      part->Vecs->MergeCollinearLines(kLineFilterAngle);
      part->FlagRegen(0, 0, 0, 0);
      part->Update(0, 0);
      // The info bar and the LED summary show the part's new figures.
      if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) layout->ShowLayoutAfterSteps();
    }
    return 0;
  }
  if (command == kCmdShowVecHandles) {
    CActivityLog::Global().LogCommand("IDM_SHOWVECHANDLES");
    if (!editor->GetCurrentObject() || ToolRefuses(editor, command)) return 0;
    // The wanted state is the opposite of the present one, so one command turns the markers on and
    // off. For an object that is no part the flag still flips and only the drawing is left out.
    const bool on = (editor->GetViewFlags() & kViewShowNodeMarkers) == 0;
    editor->SetViewFlags(kViewShowNodeMarkers, on);
    if (part) part->DrawNodeMarkers(false, PATCOPY);
    return 1;
  }
  return 0;
}

void TranslateScaleGraphic(CGraphic* graphic, float dx, float dy, float factor) {
  if (!graphic || !graphic->Vecs) return;
  // The move comes before the scaling, so the offset is scaled too: x = 10 with dx = 5 and factor
  // 2 gives 30, while scaling first would give 25.
  graphic->Vecs->Offset(dx, dy);
  graphic->Vecs->Scale(factor);
  // The bounds come from the vectors, so they are recalculated after both changes. Nothing is
  // redrawn here; that is left to the caller.
  CGraphic::RecalcBoundsKeepPlace(graphic);
  graphic->FlagRegen(0, 0, 0, 0);
}

void InstallLibraryCommands() {
  // The low word of WM_COMMAND's wParam is the id and the high word a notification code, so
  // 0x000100E2 from an accelerator still compares as 226.
  SetLayoutCommandHandler(LayoutCommandStep::Digitizer,
                          [](CLayoutEditor& editor, HWND, WPARAM wParam, LPARAM) -> LRESULT {
                            return HandleDigitizerCommands(&editor, LOWORD(wParam),
                                                           editor.GetCurrentObject());
                          });
  SetLayoutCommandHandler(LayoutCommandStep::Vectorize,
                          [](CLayoutEditor& editor, HWND, WPARAM wParam, LPARAM) -> LRESULT {
                            return HandleVectorizeCommands(&editor, LOWORD(wParam),
                                                           editor.GetCurrentObject());
                          });
  SetLayoutCommandHandler(LayoutCommandStep::OffsetOutline,
                          [](CLayoutEditor& editor, HWND, WPARAM wParam, LPARAM) -> LRESULT {
                            return HandleOutlineCommands(&editor, LOWORD(wParam),
                                                         editor.GetCurrentObject());
                          });
}
