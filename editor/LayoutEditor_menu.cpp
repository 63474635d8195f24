// The layout editor's menu rules: the fixed list of rules, run in order
// each time a menu of the main window opens, that set the enabled and
// checked state of every command from the current object, the layout, the
// settings and the editor's options, and the Undo and Redo texts with their
// shortcut keys. A later rule for the same command overrides an earlier
// one. The rules of subsystems that answer nothing yet (effects, bitmaps,
// paragraph text, neon collections, the raster engine's switches) read the
// answers the graphics give today, so their entries stay greyed and
// unchecked.
#include <functional>
#include <string>
#include <utility>

#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/GlobalSettings.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceStrings.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "debug/DebugSwitches.h"
#include "editor/CommandStates.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/ViewUpdateRules.h"
#include "editor/MenuUpdate.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/excel/LEDExcelLink.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/Menus.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "ui/frame/AccelArray.h"
#include "ui/frame/AppLink.h"

namespace {

constexpr UINT kCmdUndo = 23694;
constexpr UINT kCmdRedo = 23695;
constexpr unsigned kStrCantUndo = 50198;
constexpr unsigned kStrCantRedo = 50199;
constexpr unsigned kStrUndo = 50200;
constexpr unsigned kStrRedo = 50201;

// The nearest step below the history's position (forward: at or above
// it) whose undoable flag is set; null when there is none. Each entry of
// the history is one command's action or its group.
const CAction* NearestStep(const CActionHistory* history, bool forward) {
  if (!history) return nullptr;
  const int position = history->GetPosition();
  const int size = history->GetSize();
  for (int i = forward ? position : position - 1; forward ? i < size : i >= 0;
       i += forward ? 1 : -1) {
    CAction* action = history->GetAt(i);
    if (CAction::IsValid(action) && action->IsShown()) return action;
  }
  return nullptr;
}

// The check marks that mirror a setting: command, key, default.
constexpr MenuSettingCheck kSettingChecks[] = {
    {24484, "Globals.OpenMP", 0},
    {24487, "Globals.JITRendering", 0},
    {24482, "Globals.DisplayPathLength", 0},
    {25707, "Globals.GPMode", 0},
    {24446, "Globals.SVCHighlight", 0},
    {23109, "Globals.ShowPrintableArea", 0},
    {23675, "Globals.ForceLoopOrder", 1},
    {25733, "Globals.AlwaysLEDAtEndofRun", 0},
    {24601, "Globals.DrawUpdateRect", 0},
    {25497, "Globals.FlushAfterEachGraphic", 0},
    {25288, "Globals.CacheWelds", 0},
    {24645, "Globals.MappedDIBMode", 0},
    {25048, "Globals.MTBrush", 1},
    {25050, "Globals.SSEBrush", 0},
    {24721, "Globals.NewLogging", 0},
    {24734, "Globals.CreateRMods", 0},
    {24739, "Globals.FilterLEDSpurs", 1},
    {25321, "Globals.HCIconMode", 1},
    {26364, "Globals.RadiusLEDCorners", 0},
    {26369, "Globals.FewestModulesMode", 0},
    {24964, "Globals.ShowConnectingWires", 1},
    {26139, "Globals.PFCtrlSnaps", 0},
    {26154, "Globals.PFFreeMovementAutoRotatesToLocalArea", 1},
    {26156, "Globals.PFFreeDragAutoRotatesToLocalArea", 0},
    {25729, "Globals.UseNewLEDFlow", 0},
    {25731, "Globals.PlaceModulesAtCorners", 0},
    {25304, "Globals.HideSingleGraphicRegMarks", 0},
    {24660, "Globals.LiveSpellCheck", 0},
    {25362, "Globals.LiveSpellCheck", 0},
    {24914, "Globals.SimpleWrapMode", 1},
    {24379, "Globals.SelectableGuidelines", 0},
    {25475, "Globals.ShowGroupsInLayerList", 1},
    {25453, "Globals.MTWeld", 0},
    {25447, "Globals.MTDyns", 1},
    {25448, "Globals.MTDynsTop", 0},
    {25449, "Globals.STLSetWeld", 0},
    {25451, "Globals.DynOLSSWeld", 0},
    {25352, "Globals.OptimalNodes", 0},
    {26435, "Globals.UseNewCenterStrokeGuide", 0},
    {26436, "Globals.UseNewCenterStrokeGuide", 0},
    {24933, "Globals.SimplyLEDMode", 0},
    {25508, "Globals.ParallelBlurs", 1},
    {25499, "Globals.ShowDynamicEffectsInLayers", 0},
    {25751, "Globals.ShowModuleWireControls", 0},
    {24878, "Globals.ShowLEDCells", 1},
    {24760, "Globals.ShowPixelGrid", 0},
    {24960, "Globals.ShowLEDPreview", 1},
    {25124, "Globals.PTLowerLeftRightKerningHandles", 1},
    {24754, "Globals.ShowParaTextFrames", 1},
    {25286, "Globals.OutlineMT", 0},
    {25354, "Globals.GPath", 0},
    {24211, "Globals.GPCWeld", 0},
    {24216, "Globals.AltOutline", 0},
    {24215, "Globals.OutlineDebrisCleanup", 0},
    {24463, "Globals.HistoryOutput", 0},
    {24597, "Globals.ExtraHistoryLogging", 1},
    {26607, "Globals.DevLoggingEnabled", 1},
    {26608, "Globals.DevLogActions", 1},
    {24824, "Globals.AlphaLED", 0},
    {25538, "Globals.ParaTextNotes", 1},
    {26086, "Globals.PFAutoJoin", 1},
    {26149, "Globals.PFFiltering", 1},
    {26545, "Globals.ShowDensityAndLettersForAll", 1},
    {26096, "Globals.ShowDensityAndLettersForAll", 1},
    {26137, "Globals.PFCtrlSnaps", 0},
    {24013, "Globals.HighQualityEditMode", 0},
    {25941, "Globals.ShowPowerSupplyWires", 1},
    {26313, "Globals.ShowPowerSupplyDataBoxes", 1},
    {26397, "Globals.ShowPowerSupplyDataBoxBorders", 0},
    {26402, "Globals.ShowModuleDrawings", 1},
    {24749, "Globals.AltLED", 1},
    {24424, "Globals.ShowLEDNumbers", 0},
    {24431, "Globals.LEDInfoAutoUpdate", 0},
    {25749, "Globals.LEDPowerAutoUpdate", 0},
    {24430, "Globals.LEDExcelEnabled", 0},
    {25730, "Globals.ShowConnectingWires", 1},
    {26410, "Globals.FillModulesWhite", 0},
    {26755, "Globals.DrawLEDModulesOnDemand", 1},
    {24455, "Globals.ShowGroupMemberNames", 0},
    {26451, "Globals.ShowLTOutline", 0},
    {26452, "Globals.ShowLTPreview", 0},
    {26454, "Globals.HideModulesInLTPreview", 0},
    {26217, "Globals.EnableLL", 0},
    {26469, "Globals.SingleTubeNeon", 0},
};

// What the rules read, worked out once before they run.
struct MenuFacts {
  CBaseGraphic* object = nullptr;  // the current object
  CGraphic* part = nullptr;        // the current object when it is a part
  CBaseGraphic* group = nullptr;   // the current object when it is a group
  bool unlocked = false;
  bool bitmapPart = false;
  bool paraText = false;
  bool textLine = false;   // the current part is a text line
  bool textGroup = false;  // the current group is a text group
  bool graphics = false;   // the graphic or the group list holds something
  bool graphicList = false;
  WORD view = 0;
};

// The conditions of the command lists.
enum class ListCondition {
  UnlockedTextGroup,
  Unlocked,
  Object,
  UnlockedNotGroup,
  EditsFont,
  UnlockedGroup,
  UnlockedSelectionGroup,
  UnlockedText,
  UnlockedTextOrGroup,
  UnlockedTextLineParaOrTextGroup,
  UnlockedBitmapOrText,
};

struct CommandList {
  ListCondition condition;
  const UINT* ids;
};

constexpr UINT kList1[] = {236, 0};
constexpr UINT kList2[] = {
    24500, 25452, 239,   241,   240,   284,   24723, 242,   243,   244,   249,   207,   258,
    259,   8269,  256,   22014, 222,   231,   232,   233,   22029, 24056, 904,   916,   908,
    23047, 12006, 185,   190,   22032, 22033, 22016, 25294, 221,   154,   1525,  24220, 22026,
    23110, 23983, 220,   282,   289,   22036, 305,   23481, 23506, 24372, 25485, 23091, 25281,
    311,   304,   310,   25270, 283,   162,   22025, 23546, 24771, 25238, 25242, 22035, 22024,
    1294,  24728, 24792, 23441, 23440, 23437, 23438, 25120, 25119, 23496, 23497, 24174, 24080,
    24271, 24524, 24526, 24527, 24525, 24528, 24858, 25297, 25299, 0};
constexpr UINT kList3[] = {315, 0};
constexpr UINT kList4[] = {13476, 25247, 24771, 25361, 25360, 23025, 23057, 23088, 0};
constexpr UINT kList5[] = {162, 0};
constexpr UINT kList6[] = {13474, 121, 23251, 23252, 23349, 0};
constexpr UINT kList7[] = {302, 0};
constexpr UINT kList8[] = {178, 230, 266, 23108, 23114, 23113, 23115, 23110, 23658, 0};
constexpr UINT kList9[] = {229, 0};
constexpr UINT kList10[] = {266, 0};
constexpr UINT kList11[] = {266, 0};

// In their order: a later list decides a command two lists name.
constexpr CommandList kCommandLists[] = {
    {ListCondition::UnlockedTextGroup, kList1},
    {ListCondition::Unlocked, kList2},
    {ListCondition::Object, kList3},
    {ListCondition::UnlockedNotGroup, kList4},
    {ListCondition::EditsFont, kList5},
    {ListCondition::UnlockedGroup, kList6},
    {ListCondition::UnlockedSelectionGroup, kList7},
    {ListCondition::UnlockedText, kList8},
    {ListCondition::UnlockedTextOrGroup, kList9},
    {ListCondition::UnlockedTextLineParaOrTextGroup, kList10},
    {ListCondition::UnlockedBitmapOrText, kList11},
};

// The bitmap commands: greyed without a bitmap part (F), processing
// entries of a bitmap the imaging layer takes (G), the vector commands a
// bitmap part cannot take (H).
constexpr UINT kListF[] = {23077, 24343, 23068, 23069, 24169, 24170, 24177, 23071,
                           23072, 23717, 23718, 23074, 23277, 23264, 23648, 24392,
                           24394, 23078, 23079, 23080, 23081, 23082, 23182, 23083,
                           23724, 24746, 24747, 24578, 25040, 25042, 24953, 0};
constexpr UINT kListH[] = {301,   22026, 22035, 23025, 258,   259,  170, 23660,
                           24822, 24242, 196,   10111, 23877, 1294, 0};

// The object's text tests look at the object itself, not at its part.
bool ObjectIsText(CBaseGraphic* object) {
  return object &&
         ((object->Type & (EO_TEXTGROUP | EO_TEXTLINE)) != 0 || CBaseGraphic::TestParaText(object));
}

bool ListHolds(ListCondition condition, const MenuFacts& f, bool editsFont) {
  CBaseGraphic* o = f.object;
  switch (condition) {
    case ListCondition::UnlockedTextGroup:
      return f.unlocked && (o->Type & EO_TEXTGROUP) != 0;
    case ListCondition::Unlocked:
      return f.unlocked;
    case ListCondition::Object:
      return o != nullptr;
    case ListCondition::UnlockedNotGroup:
      return f.unlocked && !f.group;
    case ListCondition::EditsFont:
      return editsFont;
    case ListCondition::UnlockedGroup:
      return f.unlocked && f.group;
    case ListCondition::UnlockedSelectionGroup:
      return f.unlocked && f.group && (o->Type2 & EO2_SELECTION) != 0;
    case ListCondition::UnlockedText:
      return f.unlocked && ObjectIsText(o);
    case ListCondition::UnlockedTextOrGroup:
      return f.unlocked &&
             ((o->Type & EO_TEXTLINE) != 0 || CBaseGraphic::TestParaText(o) || f.group != nullptr);
    case ListCondition::UnlockedTextLineParaOrTextGroup:
      return f.unlocked && ObjectIsText(o);
    case ListCondition::UnlockedBitmapOrText:
      return f.unlocked && (o->HasBitmap() || ObjectIsText(o));
  }
  return false;
}

// A bit of a flag word in any part of the object.
bool AnyPartHas(CBaseGraphic* object, int word, DWORD mask) {
  bool any = false;
  CPartEditor::ForEachPartOf(object, [&](CGraphic* part) {
    if (part->TestFlag(word, mask, 0, 0)) any = true;
  });
  return any;
}

bool On(const char* key, int defaultValue) { return GlobalIntSetting(key, defaultValue) != 0; }

std::function<void(CCommandStates&)>& BarStateRule() {
  static std::function<void(CCommandStates&)> rule;
  return rule;
}

}  // namespace

void CLayoutEditor::CollectMenuStates(CCommandStates& s) {
  TraceMsgTagged2("MenuUpdate");
  MenuFacts f;
  f.object = GetCurrentObject();
  f.part = GetCurPart();
  f.group = f.object && (f.object->Type & EO_GROUP) != 0 ? f.object : nullptr;
  f.unlocked = f.object && !CBaseGraphic::IsLocked(f.object);
  f.bitmapPart = f.part && f.part->NeedsTransparency(0);
  f.paraText = CBaseGraphic::HasParaTextSafe(f.part);
  f.textLine = f.part && (f.part->Type & EO_TEXTLINE) != 0;
  f.textGroup = f.group && (f.group->Type & EO_TEXTGROUP) != 0;
  LIST* graphicList = GetGraphicList();
  LIST* groupList = GetGroupList();
  f.graphicList = graphicList && graphicList->GetCount() > 0;
  f.graphics = f.graphicList || (groupList && groupList->GetCount() > 0);
  f.view = CPartEditor::GetViewFlags();
  const bool object = f.object != nullptr;
  const bool part = f.part != nullptr;

  // Check marks that mirror a setting.
  for (const MenuSettingCheck& c : kSettingChecks) s.Check(c.id, On(c.key, c.defaultValue));
  Globals.SnapToGuides = GlobalIntSetting("Globals.SnapToGuides", 1);
  SetLayoutFlags(kLayoutSnapToGuides, Globals.SnapToGuides != 0);
  s.Check(23221, (GetLayoutFlags() & kLayoutSnapToGuides) != 0);
  s.Check(24403, !On("Globals.AllowLayoutSizeDrag", 0));
  s.Check(25365, !On("Globals.HCIconMode", 1));
  const int titlePage = GlobalIntSetting("Globals.TitleBlockPageSize", 24848);
  s.Check(24849, titlePage == 24849);
  s.Check(24848, titlePage == 24848);
  s.Check(26654, (GlobalIntSetting("Globals.SLNFlags", 0) & 0x1) != 0);
  s.Enable(24429, On("Globals.LEDExcelEnabled", 0));
  s.Check(24429, GetLEDExcelLink().IsAutoUpdate());
  // The activity log's buffer size, and the TrueType statistics mode.
  {
    const int buffer = CActivityLog::Global().GetBufferSize();
    s.Check(26224, buffer == 1);
    s.Check(26225, buffer == 5);
    s.Check(26226, buffer == 10);
  }
  s.Check(25967, GetLayoutPage().TrueTypeStatsMode);
  // The developer's switches, as they stand.
  for (const DebugSwitch& row : DebugSwitches()) s.Check(row.id, DebugSwitchValue(row.id) != 0);
  // A switch that is a constant and on.
  s.Check(25631, true);

  // The other rules, in their order.
  s.Grey(23837);
  s.Check(24372, f.object && f.object->CollectFlags2(0x400000) != 0);
  s.Check(25485, f.object && f.object->CollectFlags2(0x10000000) != 0);
  {
    bool clipped = false;
    if (f.group) {
      void* position = nullptr;
      while (CBaseGraphic* member = f.group->NextMember(position))
        if (member->HasActiveClipPath()) clipped = true;
    }
    s.Enable(23852, f.group != nullptr);
    s.Check(23852, clipped);
  }
  s.Enable(23029, f.graphics);
  s.Check(23110, part && f.part->TestFlag(2, PF2_SMALLCAPS, 0, 0));
  const bool lineOrChar = f.object && (f.object->Type & (EO_TEXTLINE | EO_CHAR)) != 0;
  s.Enable(23116, lineOrChar);
  s.Check(23116, lineOrChar && part && f.part->TestFlag(2, PF2_VERTICALTEXT, 0, 0));
  s.Check(10018, (f.view & kViewShowLoopDir) != 0);
  s.Check(184, (f.view & kViewShowColors) != 0);
  s.Check(23971, (f.view & 0x200) == 0);
  s.Check(23973, (f.view & 0x400) == 0);
  s.Check(23891, (f.view & kViewShowStrokes) != 0);
  s.Enable(198, true);
  s.Enable(25755, true);
  {
    const char* code = GetLanguageCode();
    const std::string language = code ? code : "";
    s.Check(25740, language.empty() || language == "en");
    s.Check(25741, language == "fr");
    s.Check(25798, language == "es");
    s.Check(25799, language == "it");
    s.Check(25800, language == "ru");
    s.Check(26420, language == "de");
  }
  s.Enable(24497, f.bitmapPart && f.part->HasTransBitmap());
  s.Check(25487, part && f.part->TestFlag(6, 0x1000000, 0, 0));
  for (UINT id : {24620u, 24626u, 24629u, 24630u, 24631u, 24632u, 24628u}) s.Grey(id);
  s.Enable(24064, true);
  s.Enable(25545, f.paraText);
  s.Grey(25659);
  // Paragraph text: its commands, checked from the paragraph's options.
  const DWORD paraFlags = f.paraText && f.part->ParaText ? f.part->ParaText->Flags : 0;
  for (UINT id : {24658u, 24667u, 25245u, 24996u, 25058u}) s.Enable(id, f.paraText);
  s.Check(24667, (paraFlags & PT_FIT_FRAME_TO_PARA) != 0);
  s.Check(25245, (paraFlags & PT_WELD) != 0);
  s.Check(24996, (paraFlags & PT_MENU_BOARD) != 0);
  s.Check(25058, (paraFlags & PT_JUSTIFY) != 0);
  s.Check(25059, (paraFlags & PT_JUSTIFY_LETTERS) != 0);
  s.Grey(25581);
  // LED options of the current object.
  s.Enable(24966, object);
  s.Check(24966, object && f.object->TestFlag(4, 0x800000, 0, 0));
  s.Enable(24968, object);
  s.Check(24968, object && f.object->TestFlag(4, 0x400000, 0, 0));
  s.Enable(24970, object);
  s.Check(24970, object && f.object->TestFlag(4, 0x1000000, 0, 0));
  s.Enable(25770, object);
  s.Check(25770, object && f.object->HasLEDOption(32, 0));
  s.Enable(25646, object);
  s.Enable(25763, object);
  s.Check(25763, object && f.object->HasLEDOption(16, 0));
  // Break Apart at Corners acts on the letters of the current object.
  s.Enable(24851, object);
  {
    // The single run and its letter: a group of exactly two.
    int members = 0;
    void* position = nullptr;
    if (f.group)
      while (f.group->NextMember(position)) ++members;
    s.Enable(25747, members == 2);
  }
  s.Check(25297, part && f.part->TestFlag(6, 0x8, 0, 0));
  s.Check(25299, part && f.part->TestFlag(6, 0x40, 0, 0));
  s.Enable(24716, f.paraText);
  s.Enable(24715, f.textLine || f.textGroup);
  // Both colour pickers colour the current object.
  s.Enable(23762, object);
  s.Enable(23761, object);
  {
    CGrid& grid = GetGrid();
    s.Enable(148, grid.IsActive());
    s.Enable(143, grid.IsActive());
    s.Check(148, grid.IsActive() && (grid.flags & 0x2) != 0);
    s.Check(143, grid.IsActive() && (grid.flags & 0x1) != 0);
  }
  s.Enable(24737, f.graphics);
  s.Enable(24608, f.graphics);
  // Square Up and Shift/Scale work on the font being edited.
  const bool editsFont = IsFontMode();
  s.Enable(12008, editsFont);
  s.Enable(12004, editsFont);
  s.Grey(6511);
  for (UINT id : {205u, 23534u, 134u}) s.Enable(id, f.graphicList);
  s.Enable(122, part);
  s.Enable(312, true);
  for (UINT id : {121u, 23792u, 23793u, 248u}) s.Enable(id, f.group != nullptr);
  s.Enable(24595, f.graphics);
  {
    // The paragraph's frame: added when it has none, removed when it has
    // one; simple wrap is for a paragraph without a frame.
    const bool framed = f.paraText && CTextEngine2::Instance().GetFrame(f.part, true) != nullptr;
    s.Enable(24658, f.paraText && !framed);
    s.Enable(24753, framed);
    s.Enable(24910, f.paraText && !framed);
    s.Check(24910, f.paraText && !framed && (paraFlags & PT_SIMPLE_WRAP) != 0);
    s.Enable(24918, f.paraText);
    s.Check(24918, (paraFlags & PT_SHOW_LETTER_KERNING_HANDLES) != 0);
    s.Enable(25124, f.paraText);
  }
  s.Enable(26456, object);
  s.Enable(26439, object);
  s.Enable(25212, f.paraText || f.group != nullptr);
  s.Enable(23939, part && !f.group);
  s.Check(23255, part && (f.part->Flags & PF_NOCOLOR) == 0);
  s.Check(13472, (GetLayoutFlags() & kLayoutFixedPageSize) != 0);
  s.Enable(24256, f.graphics);
  s.Enable(24172, f.graphics);
  for (UINT id : {196u, 24242u, 170u}) s.Enable(id, object);
  for (UINT id : {23660u, 24822u, 10111u, 23877u}) s.Enable(id, part);
  for (UINT id : {57612u, 43682u, 23808u, 24317u, 23829u}) s.Enable(id, f.graphics);
  // Alignment marks: the text alignment code of the current object.
  if (object) {
    const int alignment = CBaseGraphic::GetTextAlignment(f.object);
    s.Check(231, alignment == 0 && (f.object->Type & EO_PART) != 0);
    s.Check(232, alignment == 1);
    s.Check(233, alignment == 2);
  } else {
    for (UINT id : {231u, 232u, 233u, 25058u, 258u, 259u}) s.Check(id, false);
  }
  s.Enable(23854, part);
  s.Check(23854, object && f.object->HasActiveClipPath());
  s.Enable(24043, GetGraphicCount() > 0);
  s.Enable(24836, object);
  s.Check(24836, object && f.object->TestFlag(5, 0x2000, 0, 0));
  s.Enable(24833, object);
  s.Check(24833, object && f.object->TestFlag(5, 0x4000, 0, 0));
  s.Check(25983, false);

  // The command lists, in their order.
  for (const CommandList& list : kCommandLists) {
    const bool holds = ListHolds(list.condition, f, editsFont);
    // The font list only enables.
    if (list.condition == ListCondition::EditsFont && !holds) continue;
    s.EnableList(list.ids, holds);
  }
  // Duplicate in Place duplicates as Duplicate does, without the offset.
  s.Enable(25483, s.IsEnabled(256));

  // Transform locks: checked unless every part carries the lock.
  struct TransformLock {
    UINT id;
    DWORD lock;
  };
  for (const TransformLock& t :
       {TransformLock{26388, EO2_SCALE_LOCK}, TransformLock{26392, EO2_SLANT_LOCK},
        TransformLock{26393, EO2_ROTATE_LOCK}}) {
    s.Enable(t.id, object);
    s.Check(t.id, object && !f.object->AllPartsHaveFlags2(t.lock));
  }
  s.Enable(25892, object);
  s.Enable(26205, true);
  s.Enable(26010, true);
  s.Enable(4800, object);
  s.Check(4800, object && CBaseGraphic::IsLocked(f.object));
  s.Enable(25221, object);
  s.Check(25221, CBaseGraphic::HasEditableOption(f.object));
  if (!f.bitmapPart) s.EnableList(kListF, false);
  s.Enable(24343, f.bitmapPart);
  s.Enable(26008, true);

  // Undo and Redo: the nearest undoable step on each side of the history's
  // position names the entry.
  {
    const CAction* undo = NearestStep(m_pHistory, false);
    const CAction* redo = NearestStep(m_pHistory, true);
    s.SetText(kCmdUndo, undo ? FormatTemp(GetResString(kStrUndo), undo->GetName())
                             : GetResString(kStrCantUndo));
    s.SetText(kCmdRedo, redo ? FormatTemp(GetResString(kStrRedo), redo->GetName())
                             : GetResString(kStrCantRedo));
    s.Enable(kCmdUndo, undo != nullptr);
    s.Enable(kCmdRedo, redo != nullptr);
  }
  s.Enable(320, f.graphicList);
  if (f.bitmapPart) s.EnableList(kListH, false);
  s.Enable(23724, f.bitmapPart);
  s.Check(9000, GetDebugLevel() != 0);
  s.Check(1274, (f.view & kViewShowNodeMarkers) != 0);
  s.Enable(298, part);
  s.Enable(1163, true);
  s.Enable(31164, true);
  s.Check(25334, AnyPartHas(f.object, 6, 0x2000));
  s.Enable(24560, object);
  s.Enable(130, true);
  {
    bool notes = false;
    if (CLayer* layer = GetLayerList().FindLayer("Notes", false)) notes = layer->IsVisible();
    s.Check(23869, notes);
  }
  s.Enable(24758, Globals.DownloadUpdateEnabled != 0);
  s.Check(24302, object && f.object->CollectFlags2(EO2_ADOBECLIP) != 0);
  s.Enable(23811, part);
  s.Enable(23896, true);
  s.Enable(26188, object);
  s.Check(26188, object && (f.object->Type2 & 0x40000000) != 0);
  s.Enable(25765, object);
  s.Enable(23893, object);
  for (UINT id : {24099u, 24108u, 24111u}) s.Enable(id, true);
  s.Enable(23643, object && f.object->ContainsNeon() && (f.object->Type2 & EO2_LOCKED) == 0);
  s.Enable(23025, part);
  s.Enable(23057, part);
  s.Enable(23279, part);
  s.Enable(24023, f.bitmapPart);
  // Remove All Contour Cut Paths and Create Contour for Bitmap of the Tools
  // menu act from the current object; De-multiply Alpha on a bitmap part.
  s.Enable(25290, object);
  s.Enable(25301, object);
  s.Enable(24769, f.bitmapPart);
  s.Enable(26413, true);
  {
    const int mode = GlobalIntSetting("Globals.DefaultPowerSupplyMode", 26309);
    for (UINT id : {26306u, 26307u, 26309u, 26411u}) {
      s.Enable(id, f.graphics);
      s.Check(id, mode == static_cast<int>(id));
    }
    s.Enable(26541, f.graphics);
    s.Check(26541, mode == 0 || mode == 26541);
  }
  s.Enable(26302, IsDeveloperMode());
  // The tube rebuild works only in the diagnostic mode.
  s.Enable(26445, IsDeveloperMode());
  s.Check(26198, object && f.object->HasLEDOption(8192, 0));
  if (BarStateRule()) BarStateRule()(s);
  // Last: the rows whose subsystem is not built yet stay greyed.
  CViewUpdateRules::MissingSubsystems(s);
}

const MenuSettingCheck* FindMenuSettingCheck(UINT id) {
  for (const MenuSettingCheck& c : kSettingChecks)
    if (c.id == id) return &c;
  return nullptr;
}

void CLayoutEditor::MenuUpdate(HWND window, HMENU menu) {
  (void)window;
  CCommandStates states;
  CollectMenuStates(states);
  states.ApplyToMenu(menu);
  // The shortcut keys of both editable tables after the new texts, Redo
  // first; last, each entry is enabled exactly when its text names a step.
  if (CAppLink* app = CAppLink::Get(); app && app->GetCustomAccelerators()) {
    CAccelArray* alpha = app->GetCustomAlphaAccelerators();
    app->GetCustomAccelerators()->UpdateMenuItemText(menu, kCmdRedo, alpha);
    app->GetCustomAccelerators()->UpdateMenuItemText(menu, kCmdUndo, alpha);
  }
  for (UINT id : {kCmdRedo, kCmdUndo})
    if (GetMenuState(menu, id, MF_BYCOMMAND) != kMenuNoItem)
      EnableMenuItem(menu, id, MF_BYCOMMAND | (states.IsEnabled(id) ? MF_ENABLED : MF_GRAYED));
}

bool CLayoutEditor::UpdateCommandUI(CCmdUI* ui) {
  if (!ui) return false;
  // Both routines into one record: the later rule wins, as on the menu.
  CCommandStates states;
  CollectPartEditorMenuStates(this, states);
  CollectMenuStates(states);
  return states.UpdateCmdUI(ui);
}

const std::vector<UINT>& CLayoutEditor::GetToolCheckCommands() {
  // The tools, the dimension tool and the knife.
  static const std::vector<UINT> commands{117, 1117, 161,   160,   163,   309,  198,
                                          226, 130,  25646, 24931, 24614, 144,  145,
                                          191, 192,  193,   22015, 22031, 23534};
  return commands;
}

namespace {

constexpr UINT kCmdTextEntryTool = 163;
constexpr UINT kCmdPolygonTool = 22015;
constexpr UINT kCmdDimensionTool = 22031;
constexpr UINT kCmdKnifeTool = 23534;
constexpr int kDimensionToolType = 34;
constexpr int kKnifeToolType = 35;

}  // namespace

bool CLayoutEditor::CanStartTool(UINT command) const {
  if (command == static_cast<UINT>(kLayoutToolCommand) ||
      command == static_cast<UINT>(kLayoutToolEndCommand))
    return true;
  if (command == kCmdTextEntryTool) return GetTextEntryProc() != nullptr;
  return GetLayoutToolFactory(command) != nullptr;
}

void CLayoutEditor::UpdateToolCommandUI(CCmdUI* ui) {
  if (!ui) return;
  const UINT id = ui->m_nID;
  UpdateCommandUI(ui);
  // What a rule greyed stays greyed; a tool nobody has registered cannot
  // run, so its button is greyed too.
  const bool ruled = !ui->EnableChanged() || ui->IsEnabled();
  switch (id) {
    case kCmdDimensionTool:
      ui->Enable(true);
      ui->SetCheck(IsCurrentTool(kDimensionToolType) ? 1 : 0);
      return;
    case kCmdKnifeTool:
      ui->Enable(ruled && GetGraphicCount() > 0 && CanStartTool(id));
      ui->SetCheck(IsCurrentTool(kKnifeToolType) ? 1 : 0);
      return;
    case kCmdPolygonTool:
      ui->Enable(true);
      break;
    default:
      ui->Enable(ruled && CanStartTool(id));
      break;
  }
  if (m_pTool) ui->SetCheck(m_pTool->IsToolId(static_cast<int>(id)) ? 1 : 0);
}

void SetMenuBarStateRule(std::function<void(CCommandStates&)> rule) {
  BarStateRule() = std::move(rule);
}
