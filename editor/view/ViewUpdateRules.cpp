#include "editor/view/ViewUpdateRules.h"

#include <algorithm>
#include <initializer_list>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/startup/LibInit.h"
#include "editor/CommandStates.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Grid.h"
#include "editor/tools/EditTool.h"
#include "effects/DynEffectHelpers.h"
#include "effects/Effect.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/system/Clipboard.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

// U1 and U15: a selection.
constexpr UINT kSelectionIds[] = {914,  23437, 23438, 23440, 23441, 25119, 25120,
                                  23496, 23497, 176,   23733, 8269,  138,   25869,
                                  24746, 24343, 24747, 25314, 25329};
// U2: an unlocked selection.
constexpr UINT kUnlockedIds[] = {24271, 24080, 24174, 258, 259,   908,   904, 185,   190,
                                 284,   229,   222,   170, 23660, 24822, 196, 24242, 22032,
                                 22033, 162,   175,   240, 249,   22014, 242, 23047, 25291};
// U3: an unlocked group.
constexpr UINT kUnlockedGroupIds[] = {23792, 23793, 23349, 23251, 23252, 121};
constexpr UINT kCmdCreateGroup = 302;
// U4: the tool buttons (22015, the polygon, is also always enabled).
constexpr UINT kToolCheckIds[] = {117, 1117,  161,   160,   163,   309, 198, 226, 130,
                                  25646, 24931, 24614, 144, 145, 191, 192, 193, 22015};
// U5: the freehand LED tool's commands (25798 is also Use Spanish of the
// language menu, which must not grey with the tool, so it is left out).
constexpr UINT kFreehandIds[] = {
    25968, 25904, 26108, 26092, 26093, 26046, 26040, 26033, 25897, 26103, 25870,
    25974, 25886, 25878, 26039, 25889, 25903, 25813, 25783, 26044, 25857,
    25797, 25885, 25884, 25887, 26106, 25877, 25791, 25792};
// U6: the node tools' commands.
constexpr UINT kNodeIds[] = {6511,  123,   124,   281,   253,   23936, 25421, 23887, 1264,
                             1265,  252,   297,   246,   1181,  7853,  24120, 271,   272,
                             273,   274,   275,   276,   277,   1184,  1185,  1188,  186,
                             1190,  1191,  25493, 20096, 10106, 10107, 10108, 23442, 23443,
                             25439, 318,   1105,  23010, 23012, 25632, 23683, 172,   23056,
                             169,   167,   1107,  166,   23837, 171,   24323};
// The node edit tool's rows of the main menu (Tools > Node Editing and
// Add Arc of the debug menu): greyed like U6 while no node tool is current.
constexpr UINT kNodeMenuIds[] = {168,  174,  304,   311,   906,  1178,
                                 1179, 1190, 1191, 11023, 22030, 1289};
constexpr UINT kFirstNodeUpdate = 8000;
constexpr UINT kLastNodeUpdate = 8100;
// U7: the loop tool's. U8: the dimension tool's.
constexpr UINT kLoopIds[] = {203, 199, 159, 1287, 23403, 22021};
constexpr UINT kDimensionIds[] = {23405, 23545, 23606, 23503, 23448, 23395,
                                  23396, 23398, 23420, 23421, 23423, 23404};
constexpr UINT kCmdDimensions = 22031;
constexpr UINT kCmdKnife = 23534;
// The tool types of the families.
constexpr int kFreehandToolId = 25646;
constexpr int kNodeToolTypes[] = {8, 5};
constexpr int kLoopToolType = 7;
constexpr int kDimensionToolType = 34;
constexpr int kKnifeToolType = 35;
// U10's members in mode "any" without a condition.
constexpr UINT kToolAnyIds[] = {305, 23481, 23506, 154, 1525, 24220, 282, 289, 22025};
constexpr UINT kToolPartSelectionIds[] = {23057, 25297, 25299, 22016};
constexpr UINT kToolBitmapIds[] = {23648, 23843, 23844, 23846, 23277};
constexpr UINT kCmdTrimTransparent = 24497;
constexpr UINT kCmdToolGroup = 22035;
// The warp, perspective, sphere and shadow start on the current part or
// group only.
constexpr UINT kToolAnySelectionIds[] = {25281, 23091, 221, 207, 220, 23940, 23941};
// The distortion commands and the effect kind each applies: Warp,
// Cylinder, Sphere, Perspective and Text on Path.
struct DistortionCheck {
  UINT id;
  SHORT effect;
};
constexpr DistortionCheck kDistortionChecks[] = {{221, EFFECT_WARP},
                                                 {282, EFFECT_CYLINDER},
                                                 {220, EFFECT_SPHERE},
                                                 {207, EFFECT_PERSPECTIVE},
                                                 {23939, EFFECT_TEXTONPATH}};
// U10's effect toggles, checked from the current part.
constexpr UINT kCmdGlowEffect = 25294;
constexpr UINT kCmdSoftShadow = 23546;
constexpr UINT kCmdBevel = 24771;
constexpr UINT kCmdDynamicOutline = 25238;
constexpr UINT kCmdDynamicShadow = 25242;
constexpr UINT kEffectToggleIds[] = {24500, 23025, 24771, 25238, 25242};
// U11: paragraph text.
constexpr UINT kParaTextIds[] = {24658, 24667, 25512, 24999, 25545, 25185, 25245, 24716};
constexpr UINT kCmdParaFrameBit = 24996;
constexpr UINT kCmdParaWrapBit = 24910;
constexpr DWORD kParaMenuBoardBit = 0x100000;
constexpr DWORD kParaSimpleWrapBit = 0x20000;
// U12: alignment, with the alignment each checks.
constexpr UINT kCmdAlignLeft = 231;
constexpr struct {
  UINT id;
  int alignment;
} kAlignIds[] = {{232, 1}, {233, 2}, {25058, 4}};
constexpr DWORD kParaTextNoAlign = 0x10000000;
// U13: the layout has graphics.
constexpr UINT kNeedGraphicsIds[] = {153, 24422, 205, 103, 104, 26249, 23808, 24317, 23829};
// U14: the paste entries.
constexpr UINT kCmdPaste = 177;
constexpr UINT kCmdPasteInPlace = 24094;
constexpr UINT kPasteAttributeIds[] = {24005, 24006, 24008};
constexpr UINT kCmdPasteStyle = 23734;
constexpr UINT kCfBitmap = 2;
constexpr UINT kCfDib = 8;
constexpr UINT kCfEnhMetafile = 14;
// U17.
constexpr UINT kAlwaysEnabledIds[] = {126, 230, 26413, 25319};
constexpr UINT kCmdShowGroupMemberNames = 24455;
constexpr UINT kCmdAlwaysGreyed = 25398;
// The object toggles.
constexpr UINT kCmdLock = 4800;
constexpr UINT kCmdEditable = 25221;
constexpr UINT kCmdSelectOnEdge = 26188;
constexpr DWORD kSelectOnEdgeBit = 0x40000000;
constexpr struct {
  UINT id;
  DWORD bit;
} kLockBits[] = {{26388, EO2_SCALE_LOCK}, {26392, EO2_SLANT_LOCK}, {26393, EO2_ROTATE_LOCK}};
constexpr UINT kCmdSignBlank = 13476;
// The bitmap commands: those the image processor must accept, the colour
// depths with the depth each checks, and those any bitmap graphic takes.
constexpr UINT kProcessedBitmapIds[] = {23068, 23069, 23071, 23072, 23074};
constexpr struct {
  UINT id;
  int bits;
} kDepthIds[] = {{23078, 1}, {23079, 4}, {23080, 8}, {23081, 16}, {23082, 24}, {23182, 32}};
constexpr UINT kAnyBitmapIds[] = {24169, 24170, 24029, 23264, 25452};
// Rows of subsystems not built yet: the housings dialog's list box (1384), and
// the bitmap operations of the imaging subsystem still to come: halftone
// (23083), the display zooms (24021 to 24026), the blend image's fill
// (24033), the pending adjustments (24566) and the dirt
// filter (23339); the problem-report page (23728, no contact
// details are kept).
constexpr UINT kMissingSubsystemIds[] = {23728, 1384,  23083, 24021, 24022, 24023,
                                         24024, 24026, 24033, 24566, 23339};

// The font editor's commands: only while a font is edited; Character
// Spacing also needs a current character.
constexpr UINT kFontCommandIds[] = {227,   918,   922,   926,   927,  928,
                                    1021,  12001, 12004, 12007, 12008, 12013, 23100};
constexpr UINT kCmdCharSpacing = 12000;
constexpr UINT kCmdCombineChars = 12012;
constexpr int kSpaceEditToolId = 11;

// What the families read, worked out once.
struct Facts {
  CBaseGraphic* object = nullptr;
  CGraphic* part = nullptr;
  CBaseGraphic* group = nullptr;
  CEditTool* tool = nullptr;
  bool unlocked = false;
  bool bitmap = false;
};

Facts Read(CLayoutEditor& editor) {
  Facts f;
  f.object = editor.GetCurrentObject();
  f.part = editor.GetCurPart();
  f.group = f.object && (f.object->Type & EO_GROUP) != 0 ? f.object : nullptr;
  f.tool = editor.GetTool();
  f.unlocked = f.object && !CBaseGraphic::IsLocked(f.object);
  f.bitmap = f.part && f.part->NeedsTransparency(0);
  return f;
}

template <class Ids>
void EnableAll(CCommandStates& states, const Ids& ids, bool on) {
  for (UINT id : ids) states.Enable(id, on);
}

bool ToolHasType(CEditTool* tool, int type) { return CEditTool::HasType(tool, type); }

bool AnyFormat(std::initializer_list<LibClipboardFormat> formats) {
  for (LibClipboardFormat f : formats) {
    const UINT id = GetLibClipboardFormat(f);
    if (id != 0 && IsClipboardFormatAvailable(id)) return true;
  }
  return false;
}

}  // namespace

void CViewUpdateRules::Collect(CLayoutEditor& editor, CCommandStates& states) {
  Selection(editor, states);
  UnlockedSelection(editor, states);
  UnlockedGroup(editor, states);
  ToolFamilies(editor, states);
  ToolRules(editor, states);
  ParagraphText(editor, states);
  TextAlignment(editor, states);
  NeedGraphics(editor, states);
  Clipboard(editor.GetWorkWindow(), states);
  Singles(editor, states);
  ObjectToggles(editor, states);
  Bitmaps(editor, states);
  ToolCheck(editor, states);
  MissingSubsystems(states);
}

void CViewUpdateRules::Selection(CLayoutEditor& editor, CCommandStates& states) {
  EnableAll(states, kSelectionIds, editor.GetCurrentObject() != nullptr);
}

void CViewUpdateRules::UnlockedSelection(CLayoutEditor& editor, CCommandStates& states) {
  EnableAll(states, kUnlockedIds, Read(editor).unlocked);
}

void CViewUpdateRules::UnlockedGroup(CLayoutEditor& editor, CCommandStates& states) {
  const Facts f = Read(editor);
  EnableAll(states, kUnlockedGroupIds, f.group && f.unlocked);
  states.Enable(kCmdCreateGroup, f.group && (f.group->Type2 & EO2_SELECTION) != 0);
}

void CViewUpdateRules::ToolCheck(CLayoutEditor& editor, CCommandStates& states) {
  CEditTool* tool = editor.GetTool();
  if (tool)
    for (UINT id : kToolCheckIds) states.Check(id, tool->IsToolId(static_cast<int>(id)));
  states.Enable(22015, true);
  states.Enable(kCmdDimensions, true);
  if (tool) states.Check(kCmdDimensions, ToolHasType(tool, kDimensionToolType));
  states.Enable(kCmdKnife, editor.GetGraphicCount() > 0);
  if (tool) states.Check(kCmdKnife, ToolHasType(tool, kKnifeToolType));
}

void CViewUpdateRules::ToolFamilies(CLayoutEditor& editor, CCommandStates& states) {
  CEditTool* tool = editor.GetTool();
  EnableAll(states, kFreehandIds, tool && tool->IsToolId(kFreehandToolId));
  const bool node = std::any_of(std::begin(kNodeToolTypes), std::end(kNodeToolTypes),
                                [tool](int type) { return ToolHasType(tool, type); });
  // While the family's tool is current its own rules decide; else greyed.
  if (!node) {
    EnableAll(states, kNodeIds, false);
    EnableAll(states, kNodeMenuIds, false);
    states.Check(25493, false);
    for (UINT id = kFirstNodeUpdate; id <= kLastNodeUpdate; ++id) states.Grey(id);
  }
  if (!ToolHasType(tool, kLoopToolType)) EnableAll(states, kLoopIds, false);
  if (!ToolHasType(tool, kDimensionToolType)) EnableAll(states, kDimensionIds, false);
}

bool CViewUpdateRules::ToolRule(CLayoutEditor& editor, CCommandStates& states, UINT id, Mode mode,
                                bool condition) {
  const Facts f = Read(editor);
  if (!f.tool) return false;
  states.Check(id, f.tool->IsToolId(static_cast<int>(id)));
  bool on = f.unlocked && condition;
  if (mode == Mode::Part) on = on && f.part;
  if (mode == Mode::Group) on = on && f.group;
  states.Enable(id, on);
  return on;
}

void CViewUpdateRules::ToolRules(CLayoutEditor& editor, CCommandStates& states) {
  const Facts f = Read(editor);
  for (UINT id : kToolAnyIds) ToolRule(editor, states, id, Mode::Any, true);
  for (UINT id : kToolPartSelectionIds) ToolRule(editor, states, id, Mode::Part, f.object);
  for (UINT id : kToolBitmapIds) ToolRule(editor, states, id, Mode::Part, f.bitmap);
  const bool alphaBitmap = f.bitmap && f.part->NeedsTransparencyStrict();
  ToolRule(editor, states, kCmdTrimTransparent, Mode::Part, alphaBitmap);
  ToolRule(editor, states, kCmdToolGroup, Mode::Group, f.group);
  for (UINT id : kToolAnySelectionIds) ToolRule(editor, states, id, Mode::Any, f.object);
  // The distortion commands are checked too while the current part carries
  // their kind's effect, enabled.
  for (const DistortionCheck& c : kDistortionChecks)
    if (CGraphic::IsEffectEnabled(f.part, c.effect)) states.Check(c.id, true);
  // The effect toggles: the rule, then the check from the current part.
  if (!f.tool) return;
  for (UINT id : kEffectToggleIds) ToolRule(editor, states, id, Mode::Any, true);
  const bool source = f.part && (f.part->Flags3 & PF3_SOFTSHADOW_SOURCE) != 0;
  ToolRule(editor, states, kCmdGlowEffect, Mode::Any, true);
  states.Check(kCmdGlowEffect, source && (f.part->Flags6 & PF6_GLOW) != 0);
  ToolRule(editor, states, kCmdSoftShadow, Mode::Any, true);
  states.Check(kCmdSoftShadow, source);
  // Bevel, dynamic outline and dynamic shadow show whether the current part
  // has the effect on.
  const CBlender* blend = f.part ? f.part->Blender.Made() : nullptr;
  states.Check(kCmdBevel, blend && IsBevelEnabled(blend->Bevel));
  states.Check(kCmdDynamicOutline, blend && IsDynOutlineEnabled(blend->DynOutline));
  states.Check(kCmdDynamicShadow, IsDynShadowOn(f.part));
}

void CViewUpdateRules::ParagraphText(CLayoutEditor& editor, CCommandStates& states) {
  const Facts f = Read(editor);
  const bool para = f.unlocked && CBaseGraphic::HasParaTextSafe(f.object);
  EnableAll(states, kParaTextIds, para);
  states.Enable(kCmdParaWrapBit, para);
  // The second entry of 24996 needs only an unlocked selection.
  states.Enable(kCmdParaFrameBit, f.unlocked);
  // Menu Board Mode and Simple Wrap Mode are checked from the paragraph's
  // options.
  states.Check(kCmdParaFrameBit, para && f.object->TestParaTextFlag(kParaMenuBoardBit));
  states.Check(kCmdParaWrapBit, para && f.object->TestParaTextFlag(kParaSimpleWrapBit));
}

void CViewUpdateRules::TextAlignment(CLayoutEditor& editor, CCommandStates& states) {
  const Facts f = Read(editor);
  states.Enable(kCmdAlignLeft, f.unlocked);
  states.Check(kCmdAlignLeft, f.part && f.part->GetTextAlignment() == 0);
  const bool free = f.unlocked && !f.object->TestParaTextFlag(kParaTextNoAlign);
  for (const auto& [id, alignment] : kAlignIds) {
    states.Enable(id, free);
    states.Check(id, f.part && f.part->GetTextAlignment() == alignment);
  }
}

void CViewUpdateRules::NeedGraphics(CLayoutEditor& editor, CCommandStates& states) {
  EnableAll(states, kNeedGraphicsIds, editor.GetGraphicCount() > 0);
}

void CViewUpdateRules::Clipboard(HWND owner, CCommandStates& states) {
  // A clipboard another window holds leaves the entries as they were.
  if (!OpenClipboard(owner)) return;
  const bool layoutFormats =
      AnyFormat({kCfInternalFormat, kCfInternalLoop, kCfKestrova5Loop, kCfKestrova5Object,
                 kCfKestrova6Object, kCfKestrova7Object, kCfDesignStyle, kCfLumaformAix,
                 kCfPortableDocument, kCfHtml});
  states.Enable(kCmdPaste, layoutFormats || IsClipboardFormatAvailable(kCfBitmap) ||
                               IsClipboardFormatAvailable(CF_TEXT) ||
                               IsClipboardFormatAvailable(kCfDib) ||
                               IsClipboardFormatAvailable(kCfEnhMetafile));
  states.Enable(kCmdPasteInPlace, AnyFormat({kCfInternalFormat, kCfKestrova5Object,
                                             kCfKestrova6Object, kCfKestrova7Object}));
  EnableAll(states, kPasteAttributeIds, AnyFormat({kCfKestrova6Object, kCfKestrova7Object}));
  states.Enable(kCmdPasteStyle, AnyFormat({kCfDesignStyle}));
  CloseClipboard();
}

void CViewUpdateRules::Singles(CLayoutEditor& editor, CCommandStates& states) {
  const Facts f = Read(editor);
  EnableAll(states, kAlwaysEnabledIds, true);
  states.Grey(kCmdAlwaysGreyed);
  states.Check(24372, f.object && (f.object->CollectFlags2(0x400000) & 0x400000) != 0);
  states.Enable(24715, f.object && (f.object->Type & (EO_TEXTGROUP | EO_CHARGROUP)) != 0);
  const bool changeCopy =
      f.object && (((f.object->Type & EO_PART) &&
                    ((f.object->Type & EO_TEXTGROUP) || CBaseGraphic::HasParaTextSafe(f.object))) ||
                   ((f.object->Type & EO_GROUP) && (f.object->Type & EO_CHARGROUP)) ||
                   f.object->HasBitmap());
  states.Enable(266, changeCopy);
  states.Enable(11001, f.bitmap && GetImageProcessor());
  // Quick Vectorize traces a bitmap part that is no photomask.
  states.Enable(24611, f.bitmap && GetImageProcessor() && !f.part->IsPhotoMask());
  states.Enable(23724, f.bitmap);
  states.Enable(23643, f.unlocked);
  if (f.tool) states.Check(23077, f.tool->IsToolId(23077));
  states.Enable(23077, f.unlocked && f.bitmap && GetImageProcessor());

  // The display options and the guide bits.
  const WORD view = editor.CPartEditor::GetViewFlags();
  states.Check(184, (view & kViewShowColors) != 0);
  states.Check(278, (view & kViewAutoSquare) != 0);
  states.Check(285, (view & kViewShowGuides) != 0);
  states.Check(10018, (view & kViewShowLoopDir) != 0);
  states.Check(143, (editor.GetGrid().flags & kGridShown) != 0);
  states.Check(148, (editor.GetGrid().flags & kGridSnap) != 0);
  // The program-wide copy first, so two editors never disagree.
  editor.SetLayoutFlags(kLayoutSnapToGuides, Globals.SnapToGuides != 0);
  states.Check(23221, (editor.GetLayoutFlags() & kLayoutSnapToGuides) != 0);
  states.Check(13472, Globals.FixedLayoutSize != 0);
  states.Check(24379, Globals.SelectableGuidelines != 0);
  states.Check(24403, Globals.AllowLayoutSizeDrag == 0);
  // Colours shown with colour management.
  states.Check(24081, IsColorManaged());
  states.Check(kCmdShowGroupMemberNames, IsShowGroupMemberNames());
  const bool font = editor.IsFontMode();
  EnableAll(states, kFontCommandIds, font);
  // The tools start on the current character.
  states.Enable(kCmdCharSpacing, font && f.object != nullptr);
  states.Enable(kCmdCombineChars, font && f.object != nullptr);
  states.Check(kCmdCharSpacing, f.tool && f.tool->IsToolId(kSpaceEditToolId));
}

void CViewUpdateRules::ObjectToggles(CLayoutEditor& editor, CCommandStates& states) {
  const Facts f = Read(editor);
  states.Enable(kCmdLock, f.object);
  states.Check(kCmdLock, f.object && CBaseGraphic::IsLocked(f.object));
  states.Enable(kCmdEditable, f.object);
  states.Check(kCmdEditable, CBaseGraphic::HasEditableOption(f.object));
  states.Enable(kCmdSelectOnEdge, f.unlocked);
  states.Check(kCmdSelectOnEdge, f.object && (f.object->Type2 & kSelectOnEdgeBit) != 0);
  for (const auto& [id, bit] : kLockBits)
    states.Check(id, f.object && (f.object->CollectFlags2(bit) & bit) != 0);
  states.Enable(kCmdSignBlank, f.part);
  states.Check(kCmdSignBlank, f.part && (f.part->Flags3 & PF3_SIGNBLANK) != 0);
}

void CViewUpdateRules::Bitmaps(CLayoutEditor& editor, CCommandStates& states) {
  const Facts f = Read(editor);
  CImageProcessor* processor = GetImageProcessor();
  EnableAll(states, kProcessedBitmapIds, f.bitmap && processor && processor->CanEditImage(f.part));
  EnableAll(states, kAnyBitmapIds, f.bitmap);
  const int bits = f.bitmap && processor ? processor->GetBitsPerPixel(f.part) : 0;
  for (const auto& [id, depth] : kDepthIds) {
    states.Enable(id, f.bitmap);
    states.Check(id, f.bitmap && bits == depth);
  }
}

void CViewUpdateRules::MissingSubsystems(CCommandStates& states) {
  for (UINT id : kMissingSubsystemIds) states.Grey(id);
}

const std::vector<UINT>& CViewUpdateRules::GetMissingSubsystemIds() {
  static const std::vector<UINT> ids(std::begin(kMissingSubsystemIds),
                                     std::end(kMissingSubsystemIds));
  return ids;
}

const std::vector<UINT>& CViewUpdateRules::GetFamilyIds() {
  static const std::vector<UINT> ids = [] {
    std::vector<UINT> all;
    auto add = [&all](const auto& list) {
      for (UINT id : list) all.push_back(id);
    };
    add(kSelectionIds);
    add(kUnlockedIds);
    add(kUnlockedGroupIds);
    add(kToolCheckIds);
    add(kFreehandIds);
    add(kNodeIds);
    add(kNodeMenuIds);
    add(kLoopIds);
    add(kDimensionIds);
    add(kToolAnyIds);
    add(kToolPartSelectionIds);
    add(kToolBitmapIds);
    add(kToolAnySelectionIds);
    add(kEffectToggleIds);
    add(kParaTextIds);
    add(kNeedGraphicsIds);
    add(kPasteAttributeIds);
    add(kAlwaysEnabledIds);
    add(kProcessedBitmapIds);
    add(kAnyBitmapIds);
    add(kMissingSubsystemIds);
    add(kFontCommandIds);
    all.push_back(kCmdCharSpacing);
    all.push_back(kCmdCombineChars);
    all.push_back(kCmdShowGroupMemberNames);
    for (const auto& entry : kDepthIds) all.push_back(entry.id);
    for (const auto& entry : kAlignIds) all.push_back(entry.id);
    for (const auto& entry : kLockBits) all.push_back(entry.id);
    add(std::initializer_list<UINT>{kCmdCreateGroup, kCmdDimensions, kCmdKnife, kCmdTrimTransparent,
                                    kCmdToolGroup, kCmdGlowEffect, kCmdSoftShadow, kCmdParaFrameBit,
                                    kCmdParaWrapBit, kCmdAlignLeft, kCmdPaste, kCmdPasteInPlace,
                                    kCmdPasteStyle, kCmdAlwaysGreyed, 24372, 24715, 266, 11001, 24611,
                                    23724, 23643, 23077, 184, 278, 285, 10018, 143, 148, 23221,
                                    13472, 24379, 24403, 24081, kCmdLock, kCmdEditable, kCmdSelectOnEdge,
                                    kCmdSignBlank});
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }();
  return ids;
}
