// The steps of the layout editor's command chain, in their fixed order
// (CLayoutEditor::DispatchLayoutCommand). Seven steps are the layout
// editor's own dispatchers and the LED step is its LED command dispatcher
// (CLayoutEditor::OnLEDCommandGuarded); the others belong to the editor's
// command tables and to other subsystems, which put their handler in their
// step when the program starts. A step without a handler answers "not
// mine".
//
// The table and the tool starters are program-wide. User-interface thread
// only.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "editor/tools/EditTool.h"
#include "platform/windows/WinTypes.h"

class CLayoutEditor;
class CPartEditor;

enum class LayoutCommandStep {
  VecEditTools,   // the vector-edit tool family's starter (given the wParam)
  File,           // CLayoutEditor::OnFileCommands
  Edit,           // CLayoutEditor::OnEditCommands
  ViewTable,      // the editor's view command table
  Arrange,        // CLayoutEditor::OnArrangeCommands
  Text,           // CLayoutEditor::OnTextCommands
  ParagraphText,  // the paragraph-text commands
  OffsetOutline,  // offset, outline, inline and measuring
  Contour,        // CLayoutEditor::OnContourCommands
  Help,           // CLayoutEditor::OnHelpCommands
  ToolTable,      // the editor's tool command table
  Mode,           // CLayoutEditor::OnModeCommands
  Vectorize,      // vectorizing, line filters, add character
  Neon,           // the neon commands
  LED,            // the LED commands: a non-zero answer goes back unchanged
  Digitizer,      // the digitizer set-up commands
  Debug,          // the debug and test commands: answered as 0 or 1
  Count
};

// (editor, window, wParam, lParam) -> non-zero when the step took the
// command.
using LayoutCommandHandler = std::function<LRESULT(CLayoutEditor&, HWND, WPARAM, LPARAM)>;

constexpr std::size_t kLayoutCommandSteps = static_cast<std::size_t>(LayoutCommandStep::Count);
// The table the chain runs, and what the layout editor puts in it itself.
std::array<LayoutCommandHandler, kLayoutCommandSteps>& LayoutCommandHandlerTable();
std::array<LayoutCommandHandler, kLayoutCommandSteps> DefaultLayoutCommandHandlers();

// Puts a handler in a step (an empty one empties it).
void SetLayoutCommandHandler(LayoutCommandStep step, LayoutCommandHandler handler);
// Every step back to what the layout editor puts there itself.
// Only the tests call it; defined in tests/support/probes.
void ResetLayoutCommandHandlers();

// A dispatcher of the layout editor's command path (a step of the chain,
// the font editor's commands before it, the part editor's level after it)
// that takes its commands in a switch, with the ids its switch takes,
// listed beside the switch and registered as the program loads. A family (the recent files) is one range. A unit test runs
// each dispatcher with every id outside the lists and expects none taken, so
// a case added to a switch without its id on the list fails.
struct LayoutSwitchCommands {
  const char* dispatcher;
  std::vector<UINT> commands;
  // (editor, id) -> above zero when the dispatcher took the command.
  std::function<int(CLayoutEditor&, UINT)> run;
  UINT familyFirst = 0;
  UINT familyLast = 0;
  // Ids the dispatcher takes only to stop them going further, doing
  // nothing with them.
  std::vector<UINT> inert = {};
  // Made before the unit test's sweep of the dispatcher and kept until its
  // end (a bar the dispatcher needs); empty or null: nothing.
  std::function<std::shared_ptr<void>(CLayoutEditor&)> prepare = {};
};
// Registers a dispatcher's list; the answer is true, for a registration
// made by a static initializer.
bool RegisterLayoutSwitchCommands(LayoutSwitchCommands commands);
const std::vector<LayoutSwitchCommands>& GetLayoutSwitchCommands();

// The run of a tool's command hook (its OnCommand, answering 0 for a
// command it took, as a tool's command slot does): the tool made ready for
// the editor and offered the command; 1 when it took it, else 0. A tool's
// file registers its hook's ids with RunToolCommandHook<its class>.
int RunToolCommand(CEditTool& tool, CLayoutEditor& editor, UINT command);
template <class Tool>
int RunToolCommandHook(CLayoutEditor& editor, UINT command) {
  Tool tool;
  return RunToolCommand(tool, editor, command);
}
// A tool made ready for the editor, as RunToolCommand makes it.
void InitToolForCommand(CEditTool& tool, CLayoutEditor& editor);
// The command offered to a tool made ready: 1 when it took it, else 0.
int OfferToolCommand(CEditTool& tool, UINT command);
// The run of the hook of a tool whose bar controls act on a command and
// still answer "not taken", so that the bar and the control go on with the
// notice: 1 when the tool's OnBarControl (given the command as an edit box's
// change) reports one of its controls, else RunToolCommand's answer.
template <class Tool>
int RunToolControlHook(CLayoutEditor& editor, UINT command) {
  constexpr WORD kEditBoxChange = 0x300;
  Tool tool;
  InitToolForCommand(tool, editor);
  if (tool.OnBarControl(MAKEWPARAM(static_cast<WORD>(command), kEditBoxChange), 0)) return 1;
  return OfferToolCommand(tool, command);
}

// The factory of the tool a tool command starts; the tools' subsystems
// register theirs. A command whose tool has no factory is not taken.
void SetLayoutToolFactory(UINT command, EDITTOOLPROC factory);
EDITTOOLPROC GetLayoutToolFactory(UINT command);
// The factories by command.
std::map<UINT, EDITTOOLPROC>& LayoutToolFactoryTable();
// Only the tests call it; defined in tests/support/probes.
void ClearLayoutToolFactories();
// The tool commands of the layout editor's tool table, with their names,
// and the commands that have a registered factory now.
std::vector<std::pair<UINT, const char*>> GetLayoutToolCommands();
std::vector<UINT> GetLayoutToolFactoryCommands();
// The editor's current tool destroyed and a new one made by the factory
// (with its argument) made current.
void ReplaceEditTool(CPartEditor& editor, EDITTOOLPROC factory, int argument);

// The tool command that edits the current part's outline effect (the
// distortion tool's outline kind); a double click on a part that has one
// sends it too.
constexpr UINT kCmdOutlineEffect = 23941;
