// The part editor's common menu rules: the view options, the clipboard
// entries and the drawing-engine modes, run for every editor window before
// the editor's own rules whenever a menu of the main window opens.
#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/GlobalSettings.h"
#include "core/help/ShowHelpTopic.h"
#include "core/startup/LibInit.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "editor/CommandStates.h"
#include "editor/LayoutEditor.h"
#include "editor/MenuUpdate.h"
#include "editor/PartEditor.h"
#include "editor/view/ViewUpdateRules.h"
#include "geometry/list.h"
#include "render/DrawingEngineSelection.h"

namespace {

// Enabled while the editor's graphic list is not empty: 8103, 8104, 202,
// "Zoom All", Refresh.
constexpr UINT kNeedGraphics[] = {8103, 8104, 202, 214, 115, 0};
// Always greyed: the vector-edit entries of the node tools.
constexpr UINT kAlwaysGreyed[] = {245, 123, 124, 203, 6511, 199, 159, 0};
// Enabled while there is a current object: Cut, Copy, Copy Style, Delete,
// Properties, 204, "Zoom Object".
constexpr UINT kNeedCurrentObject[] = {175, 176, 23733, 11109, 138, 204, 914, 0};

constexpr UINT kCmdPasteSpecial = 23098;
constexpr UINT kCmdPaste = 177;
constexpr UINT kCmdWhatsNew = 23817;

bool On(const char* key, int defaultValue) { return GlobalIntSetting(key, defaultValue) != 0; }

}  // namespace

void CollectPartEditorMenuStates(CPartEditor* editor, CCommandStates& states) {
  if (!editor) return;
  // The view's update families first: the rules here and the layout
  // editor's after them override them where both speak of an id, on the
  // menu and on the buttons alike.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) CViewUpdateRules::Collect(*layout, states);
  const WORD view = editor->GetViewFlags();
  states.Check(9000, GetDebugLevel() != 0);
  states.Check(278, (view & kViewAutoSquare) != 0);
  states.Check(285, (view & kViewShowGuides) != 0);
  states.Check(286, GetVerticalRulerHwnd() != nullptr || GetHorizontalRulerHwnd() != nullptr);
  states.Check(10018, (view & kViewShowLoopDir) != 0);
  states.Check(24472, On("Globals.SnapDimensionsToGraphics", 1));
  states.Check(24176, On("Globals.TransBG", 0));
  states.Check(25542, (editor->GetLayoutFlags() & kLayoutOverrideLineSpacing) != 0);
  const bool standardPlus = On("Globals.StandardPlusMode", 0);
  states.Check(kStandardDrawingMode, IsStandardDrawingEngine() && !standardPlus);
  states.Check(26281, IsStandardDrawingEngine() && standardPlus);
  states.Check(kPixelBufferDrawingMode, IsAGGPBDrawingEngine());
  const bool raster = IsAGG2DrawingEngine();
  states.Check(kRasterDrawingMode, raster);
  Globals.NextGenerationEngine = raster ? 1 : 0;
  states.Check(kCmdStandardModeWhenFillsOff, IsStandardModeWhenFillsOff());
  states.Check(24230, On("Globals.NewOptWeld", 0));
  LIST* graphics = editor->GetGraphicList();
  states.EnableList(kNeedGraphics, graphics && graphics->GetCount() > 0);

  // The paste entries by the view's clipboard family (left as they were
  // when another window holds the clipboard); Paste Special with Paste.
  CViewUpdateRules::Clipboard(editor->GetWorkWindow(), states);
  if (const CCommandStates::State* paste = states.Find(kCmdPaste); paste && paste->enabled)
    states.Enable(kCmdPasteSpecial, *paste->enabled);

  states.Check(23256, GetAllowDebugOutput() != 0);
  states.EnableList(kAlwaysGreyed, false);
  states.EnableList(kNeedCurrentObject, editor->GetCurrentObject() != nullptr);
  states.Check(23043, On("Globals.ShowInfoBar", 1));
  states.Check(23042, On("Globals.ShowHelpBar", 1));
  states.Check(23099, On("Globals.ShowOutlines", 0));
  states.Grey(23101);
  states.Grey(24133);
  // What's New opens a help page: greyed, and saying why, while the pages
  // are not installed.
  const bool whatsNew = IsHelpTopicInstalled(kWhatsNewTopic);
  states.Enable(kCmdWhatsNew, whatsNew);
  states.SetTip(kCmdWhatsNew, whatsNew ? "" : kHelpNotInstalledTip);
}

void UpdatePartEditorMenu(CPartEditor* editor, HMENU menu) {
  CCommandStates states;
  CollectPartEditorMenuStates(editor, states);
  states.ApplyToMenu(menu);
}
