#include "editor/commands/PTCmds.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/CircleUnMapAction.h"
#include "editor/actions/RemoveFrameAction.h"
#include "editor/actions/SetupBackBufferAction.h"
#include "geometry/curves/bez.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "text/paragraph/ParaTextFlagChangeAction.h"
#include "text/paragraph/ResetKerningAction.h"
#include "text/paragraph/ResetRotationAction.h"
#include "text/paragraph/ResetScalingAction.h"

namespace {

constexpr const char* kSourceFile = "PTCmds";
// The redraw of the whole layout after a display change.
constexpr UINT kRedrawLayout = 0x10000;

const char* const kCircleMessage =
    "This command requires a group with\none Paragraph Text object and one circle or just a single "
    "Paragraph Text object.\n\nYou can use the Convert to Paragraph command to \nconvert Basic "
    "Text to Paragraph Text";
const char* const kPathMessage =
    "This command requires a group with\none Paragraph Text object and one vector object, \nor a "
    "single Paragraph text object.\n\nYou can use the Convert to Paragraph command to \nconvert "
    "Basic Text to Paragraph Text";

struct CommandName {
  UINT id;
  const char* name;
  // Taken and logged, with no behaviour of its own.
  bool inert = false;
};
constexpr CommandName kNames[] = {
    {kCmdParaTextTool, "IDM_PARA_TEXT_TOOL", true},
    {kCmdPTAddFrame, "IDM_PT_ADD_FRAME"},
    {kCmdPTFrameTracksParagraph, "IDM_PT_FRAME_TRACKS_PARAGRAPH_SIZE"},
    {kCmdPTConvertToParagraph, "IDM_PT_CONVERT_TO_PARAGRAPH"},
    {kCmdPTConvertToBasicText, "IDM_PT_CONVERT_TO_BASIC_TEXT"},
    {kCmdPTRemoveFrame, "IDM_PT_REMOVEFRAME"},
    {kCmdPTShowFrames, "IDM_PT_SHOW_PARATEXT_FRAMES"},
    {kCmdPTSimpleWrapMode, "IDM_PT_SIMPLE_WRAP_MODE"},
    {kCmdPTDefaultSimpleWrap, "IDM_PTDEF_SIMPLE_WRAP"},
    {kCmdPTShowKerningHandles, "IDM_PT_SHOW_LETTER_KERNING_HANDLES"},
    {kCmdPTMenuBoardMode, "IDM_PT_MENU_BOARD_MODE"},
    {kCmdPTJustifyWordLetter, "IDM_PT_FULL_JUSTIFY_WORD_LETTER"},
    {kCmdPTJustifyLetter, "IDM_PT_FULL_JUSTIFY_LETTER"},
    {kCmdPTLayoutKerningHandles, "IDM_PT_ENABLE_LAYOUT_PT_KERNING_HANDLES"},
    {kCmdPTTabsToColumns, nullptr},
    {kCmdPTMapToCircle, "IDM_PT_MAP_TO_CIRCLE"},
    {kCmdPTUnmap, "IDM_PT_UNMAP"},
    {kCmdPTMapToPath, "IDM_PT_MAP_TO_PATH"},
    {kCmdPTWeld, "IDM_PT_WELD"},
    {kCmdEditBaseline, "IDM_EDIT_BASELINE", true},
    {kCmdPTRemoveHardReturns, "IDM_PT_REMOVE_HARD_RETURNS"},
    {kCmdPTResetRotation, "IDM_PT_RESET_CUSTOM_LETTER_ROTATION"},
    {kCmdPTResetKerning, "IDM_PT_CLEAR_CUSTOM_LETTER_KERNING"},
    {kCmdPTResetScaling, "IDM_PT_CLEAR_CUSTOM_LETTER_SCALING"},
    {kCmdEditBaselineBezier, "IDM_EDIT_BASELINE_BEZIER", true},
};

const CommandName* FindCommand(UINT id) {
  for (const CommandName& c : kNames)
    if (c.id == id) return &c;
  return nullptr;
}

// The dispatcher takes the ids of its table and no other; the lists are
// read from the same table.
std::vector<UINT> ParaTextCommandIds(bool inert) {
  std::vector<UINT> ids;
  for (const CommandName& c : kNames)
    if (c.inert == inert) ids.push_back(c.id);
  return ids;
}

const bool kParaTextCommandsListed = RegisterLayoutSwitchCommands(
    {"OnParaTextCommand", ParaTextCommandIds(false),
     [](CLayoutEditor& editor, UINT id) { return static_cast<int>(OnParaTextCommand(editor, id)); },
     0, 0, ParaTextCommandIds(true)});

CTextEngine2& Engine() { return CTextEngine2::Instance(); }

// The current part when it holds a paragraph.
CGraphic* CurrentParagraphPart(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  return part && part->ParaText ? part : nullptr;
}

void StoreSetting(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

void Justify(CLayoutEditor& editor, DWORD bit, DWORD other, const char* name) {
  CGraphic* part = CurrentParagraphPart(editor);
  if (!part || part->ParaText->HasFlags(PT_MAPPED)) return;
  auto* action = new CParaTextFlagChangeAction(name, part);
  CParaText& paragraph = *part->ParaText;
  paragraph.Flags ^= bit;
  if (paragraph.HasFlags(other)) paragraph.Flags &= ~other;
  action->Commit();
  paragraph.RegenParaText(*part, true, true, CParaText::DrawsSeparateLetters(part), false);
}

// The current text line, or group of text lines, becomes a paragraph
// text, which is then the selection.
void ConvertToParagraph(CLayoutEditor& editor) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current || CBaseGraphic::IsLocked(current)) return;
  const bool textGroup = CBaseGraphic::GetAsGroupSafe(current) && (current->Type & EO_TEXTGROUP);
  const bool textLine = !CBaseGraphic::GetAsGroupSafe(current) && (current->Type & EO_TEXTLINE);
  if (!textGroup && !textLine) return;
  CGraphic* paragraph = Engine().ConvertToParagraph(current);
  if (!paragraph) return;
  editor.SelectGraphic(paragraph, false, false, 0, 0, 0, false, false);
  editor.DBUpdate(kRedrawLayout, nullptr);
}

void RemoveFrame(CLayoutEditor& editor) {
  CGraphic* text = GetCurrentParaText(editor);
  CGraphic* frame = text ? Engine().GetFrame(text, true) : nullptr;
  if (!frame) return;
  text->Update(0, 0);
  auto* action = new CRemoveFrameAction(text, frame);
  action->Commit();
  text->Update(0, 0);
  editor.SelectGraphic(text, false, false, 0, 0, 0, false, false);
}

void SimpleWrap(CLayoutEditor& editor) {
  CGraphic* part = CurrentParagraphPart(editor);
  if (!part) return;
  {
    CActionGroupScope scope("Simple Wrap Mode", __LINE__, kSourceFile);
    if (Engine().GetFrame(part, true)) {
      OnParaTextCommand(editor, kCmdPTRemoveFrame);
    } else {
      auto* action = new COVDeepAction("Wrap", part, false, 0, __LINE__, kSourceFile);
      CParaText& paragraph = *part->ParaText;
      TogglePTFlag(paragraph, PT_SIMPLE_WRAP);
      if (paragraph.HasFlags(PT_SIMPLE_WRAP) && paragraph.WrapWidth == 0) {
        const float scale = part->scale * part->xScale;
        paragraph.WrapWidth = scale != 0 ? editor.GetPageWidth() / 2 / scale : 0;
      }
      action->Commit();
      part->Update(0, 0);
      paragraph.FormatAndCopy(*part);
      part->Update(0, 0);
    }
  }
}

template <class Reset>
void ResetLetters(CLayoutEditor& editor, const char* name, bool onlyScaled) {
  CGraphic* part = GetCurrentParaText(editor) ? CurrentParagraphPart(editor) : nullptr;
  if (!part) return;
  CParaText& paragraph = *part->ParaText;
  {
    CActionGroupScope scope(name, __LINE__, kSourceFile);
    for (CNewLetter& letter : paragraph.Letters) {
      if (onlyScaled && letter.ScaleX == 1 && letter.ScaleY == 1) continue;
      new Reset(part, letter);
      if constexpr (std::is_same_v<Reset, CResetRotationAction>) letter.Rotation = 0;
      if constexpr (std::is_same_v<Reset, CResetKerningAction>) letter.ManualKerning = 0;
      if constexpr (std::is_same_v<Reset, CResetScalingAction>) letter.ScaleX = letter.ScaleY = 1;
    }
  }
  part->Update(0, 0);
  paragraph.FormatAndCopy(*part);
  part->Update(0, 0);
}

// A graphic made for mapping: no fill, the stroke colour reset, named.
void PrepareShape(CGraphic& shape, const char* name) {
  shape.Create(nullptr, nullptr, false);
  shape.FillColor.Clear();
  shape.Stroke.Color.Clear();
  shape.SetName(name);
}

// The two members of a group of exactly two graphics, or false.
bool PairOf(CBaseGraphic* current, CGraphic*& text, CGraphic*& other) {
  CGroup* group = current ? current->GetAsGroup() : nullptr;
  if (!group || group->GetMemberCount() != 2) return false;
  const std::vector<CBaseGraphic*> members = group->GetMembers();
  CGraphic* a = members[0] ? members[0]->GetAsPart() : nullptr;
  CGraphic* b = members[1] ? members[1]->GetAsPart() : nullptr;
  text = a && a->ParaText ? a : (b && b->ParaText ? b : nullptr);
  other = text == a ? b : a;
  return true;
}

void MapToCircle(CLayoutEditor& editor) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (CGraphic* text = current && !current->GetAsGroup() ? GetCurrentParaText(editor) : nullptr) {
    // A circle under the text, which the text is then mapped onto. The
    // pair needs no group of its own: the mapping links them.
    CActionGroupScope scope("Map to Circle", __LINE__, kSourceFile);
    new CSetupBackBufferAction();
    const FRECT b = text->GetRotatedBounds();
    const float r = 0.45f * (b.right - b.left);
    const FPOINT centre((b.left + b.right) / 2, b.bottom - r / 2);
    CGraphic made;
    PrepareShape(made, "Circle");
    made.AddCircleLoop(r, r, r);
    made.CalcBoundsFromVectors();
    made.Org = FPOINT(centre.x - r, centre.y - r);
    CGraphic* circle = editor.AddPart(made, true, false, 0);
    Engine().MapToCircle(text, circle, true);
    new CSetupBackBufferAction();
    editor.SelectGraphic(text, false, false, 0, 0, 0, false, false);
    return;
  }
  CGraphic* text = nullptr;
  CGraphic* other = nullptr;
  if (!PairOf(current, text, other)) return;
  CGroup* group = current->GetAsGroup();
  CActionGroupScope scope("Map to Circle", __LINE__, kSourceFile);
  group->Update(1024, 0);
  if (text && other && std::string(other->Name) == "Circle") {
    Engine().MapToCircle(text, other, true);
    group->UnGroup(false, true, false);
  } else {
    AppMessageBox(kCircleMessage, nullptr, MB_OK | MB_ICONINFORMATION);
    text = nullptr;
  }
  new CSetupBackBufferAction();
  if (text) editor.SelectGraphic(text, false, false, 0, 0, 0, false, false);
}

void MapToPath(CLayoutEditor& editor) {
  CBaseGraphic* current = editor.GetCurrentObject();
  CGraphic* path = nullptr;
  if (CGraphic* text = current && !current->GetAsGroup() ? GetCurrentParaText(editor) : nullptr) {
    CActionGroupScope scope("Map to Path", __LINE__, kSourceFile);
    new CSetupBackBufferAction();
    const FRECT b = text->GetRotatedBounds();
    const float w = b.right - b.left;
    BEZ curve;
    curve.InitFromLine(FPOINT(0, 0), FPOINT(w, 0), 0.4);
    curve.p1.y += 0.1f * w;
    curve.p2.y -= 0.1f * w;
    CGraphic made;
    PrepareShape(made, "Text Path");
    made.AddVector(VEC(VT_START, 0, 0), false, false, false);
    VEC segment(VT_BEZIER | VT_END, w, 0);
    segment.SetBezier(curve.p1, curve.p2, curve.p3);
    made.AddVector(segment, false, false, false);
    made.CalcBoundsFromVectors();
    made.Org = text->Org;
    path = editor.AddPart(made, true, false, 0);
    Engine().MapToPath(text, path, true);
    new CSetupBackBufferAction();
  } else {
    CGraphic* other = nullptr;
    if (!PairOf(current, text, other)) return;
    CGroup* group = current->GetAsGroup();
    CActionGroupScope scope("Map to Path", __LINE__, kSourceFile);
    group->Update(1024, 0);
    if (text && other) {
      Engine().MapToPath(text, other, true);
      group->UnGroup(false, true, false);
      path = other;
    } else {
      AppMessageBox(kPathMessage, nullptr, MB_OK | MB_ICONINFORMATION);
    }
    new CSetupBackBufferAction();
  }
  if (path) {
    editor.SelectGraphic(path, false, false, 0, 0, 0, false, false);
    editor.PostCommand(kCmdNodeEditTool);
  }
}

}  // namespace

CGraphic* GetCurrentParaText(CLayoutEditor& editor) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current || !current->IsParaText(0)) return nullptr;
  return current->GetAsPart();
}

DWORD TogglePTFlag(CParaText& paragraph, DWORD bits) {
  if (paragraph.Flags & bits)
    paragraph.Flags &= ~bits;
  else
    paragraph.Flags |= bits;
  return paragraph.Flags & bits;
}

LRESULT OnParaTextCommand(CLayoutEditor& editor, UINT id) {
  const UINT command = LOWORD(id);
  const CommandName* known = FindCommand(command);
  if (!known) return 0;
  if (known->name) CActivityLog::Global().LogCommand(known->name);
  switch (command) {
    case kCmdPTAddFrame:
      if (CGraphic* text = GetCurrentParaText(editor)) Engine().AddFrame(text, nullptr, false);
      break;
    case kCmdPTFrameTracksParagraph:
      if (CGraphic* part = CurrentParagraphPart(editor))
        TogglePTFlag(*part->ParaText, PT_FIT_FRAME_TO_PARA);
      break;
    case kCmdPTConvertToParagraph:
      ConvertToParagraph(editor);
      break;
    case kCmdPTConvertToBasicText:
      if (CGraphic* text = GetCurrentParaText(editor)) Engine().ConvertToBasicText(text);
      break;
    case kCmdPTRemoveFrame:
      RemoveFrame(editor);
      break;
    case kCmdPTShowFrames:
      Globals.ShowParaTextFrames = Globals.ShowParaTextFrames ? 0 : 1;
      StoreSetting("Globals.ShowParaTextFrames", Globals.ShowParaTextFrames);
      editor.RegenAllGraphics(true, false);
      break;
    case kCmdPTSimpleWrapMode:
      SimpleWrap(editor);
      break;
    case kCmdPTDefaultSimpleWrap:
      Globals.SimpleWrapMode = Globals.SimpleWrapMode ? 0 : 1;
      StoreSetting("Globals.SimpleWrapMode", Globals.SimpleWrapMode);
      break;
    case kCmdPTShowKerningHandles:
      if (CGraphic* part = CurrentParagraphPart(editor)) {
        auto* action =
            new COVDeepAction("Show Letter Kerning Handles", part, false, 0, __LINE__, kSourceFile);
        TogglePTFlag(*part->ParaText, PT_SHOW_LETTER_KERNING_HANDLES);
        action->Commit();
        editor.DBUpdate(kRedrawLayout, nullptr);
      }
      break;
    case kCmdPTMenuBoardMode:
      if (CGraphic* part = CurrentParagraphPart(editor)) {
        TogglePTFlag(*part->ParaText, PT_MENU_BOARD);
        part->ParaText->RegenParaText(*part, true, true, CParaText::DrawsSeparateLetters(part),
                                      false);
      }
      break;
    case kCmdPTJustifyWordLetter:
      Justify(editor, PT_JUSTIFY, PT_JUSTIFY_LETTERS, "Word+Letter Justify");
      break;
    case kCmdPTJustifyLetter:
      Justify(editor, PT_JUSTIFY_LETTERS, PT_JUSTIFY, "Letter Justify");
      break;
    case kCmdPTLayoutKerningHandles:
      Globals.PTLowerLeftRightKerningHandles = Globals.PTLowerLeftRightKerningHandles ? 0 : 1;
      StoreSetting("Globals.PTLowerLeftRightKerningHandles",
                   Globals.PTLowerLeftRightKerningHandles);
      break;
    case kCmdPTTabsToColumns:
      if (CGraphic* text = GetCurrentParaText(editor)) Engine().ConvertTabsToColumns(text);
      break;
    case kCmdPTMapToCircle:
      MapToCircle(editor);
      break;
    case kCmdPTUnmap:
      if (CGraphic* text = GetCurrentParaText(editor)) new CCircleUnMapAction(text);
      break;
    case kCmdPTMapToPath:
      MapToPath(editor);
      break;
    case kCmdPTWeld:
      if (CGraphic* part = CurrentParagraphPart(editor)) {
        TogglePTFlag(*part->ParaText, PT_WELD);
        part->FlagRegen(0, 0, 0, 0);
        part->UpdateWeldEffect();
        part->RegenAndUpdate(0);
      }
      break;
    case kCmdPTRemoveHardReturns:
      if (CGraphic* text = GetCurrentParaText(editor)) Engine().RemoveHardReturns(text);
      break;
    case kCmdPTResetRotation:
      ResetLetters<CResetRotationAction>(editor, "Reset Rotation", false);
      break;
    case kCmdPTResetKerning:
      ResetLetters<CResetKerningAction>(editor, "Reset Kerning", false);
      break;
    case kCmdPTResetScaling:
      ResetLetters<CResetScalingAction>(editor, "Reset Scaling", true);
      break;
    default:
      // The inert rows (the paragraph text tool and the baseline editing
      // commands) have no behaviour; they count as handled.
      break;
  }
  return 1;
}

void InstallParaTextCommands() {
  SetLayoutCommandHandler(LayoutCommandStep::ParagraphText,
                          [](CLayoutEditor& editor, HWND, WPARAM wParam, LPARAM) -> LRESULT {
                            return OnParaTextCommand(editor, static_cast<UINT>(wParam));
                          });
}
