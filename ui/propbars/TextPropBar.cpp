// CTextPropBar: its items, the current text, showing the values of a line
// or a group, the font and category combos and the bar's own commands.
#include "ui/propbars/TextPropBar.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/TextEditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/TextEncoding.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "text/TextEngine.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/AutoFontCatComboBox.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/FontCatComboBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

CTextPropBar* g_textBar = nullptr;

constexpr const char* kAlterAspectKey = "TextAlterAspect";
constexpr DWORD kComboStyle = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kSortedCombo = 0x0100;  // CBS_SORT
constexpr DWORD kNoIntegralHeight = 0x0400;

// The first row after the font combo: the two measures.
const PROPBARITEM kMeasureItems[] = {
    {kTpbHeight, 0, kTpbHeight, PBI_MEASURE | PBI_LABEL, 55, 0, 0.25f, 0, 0},
    {kTpbLength, 0, kTpbLength, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// After the anchor control: the buttons of the first row. The buttons have
// no images in the resources, so each shows its caption from the string
// table (the command's own string).
const PROPBARITEM kButtonItems[] = {
    {kTpbAlterAspect, 0, kTpbAlterAspect, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kTpbAlignLeft, 0, kTpbAlignLeft, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kTpbAlignCenter, 0, kTpbAlignCenter, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kTpbAlignRight, 0, kTpbAlignRight, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kTpbLiveSpell, 0, kTpbLiveSpell, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kTpbExcel, 0, kTpbExcel, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kTpbCopy, 0, kTpbCopy, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kTpbScaledPdf, 0, kTpbScaledPdf, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kTpbExportPdf, 0, kTpbExportPdf, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kTpbAssign, 0, kTpbAssign, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kTpbStats, 0, kTpbStats, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kTpbMerge, 0, kTpbMerge, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The second row, after the category combo.
const PROPBARITEM kValueItems[] = {
    {kTpbScale, 0, kTpbScale, PBI_FLOAT | PBI_LABEL, 45, 0, 0.1f, 0, 0},
    {kTpbLetterSpacing, 0, kTpbLetterSpacing, PBI_PERCENT | PBI_LABEL, 0, 0, 0, 0, 0},
    {kTpbWordSpacing, 0, kTpbWordSpacing, PBI_FACTOR | PBI_LABEL, 0, 0, 0, 0, 0},
    {kTpbLineSpacing, 0, kTpbLineSpacing, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kTpbExtend, 0, kTpbExtend, PBI_PERCENT | PBI_LABEL, 0, 0, 0, 0, 0},
    {kTpbX, 0, kTpbX, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kTpbY, 0, kTpbY, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kTpbSlant, 0, kTpbSlant, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kTpbVerticalShear, 0, kTpbVerticalShear, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kTpbRotation, 0, kTpbRotation, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kPropBarApplyCommand, 0, kPropBarApplyCommand, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPropBarHelpCommand, 0, kPropBarHelpCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Every value box, for emptying and enabling.
constexpr int kValueBoxes[] = {
    kTpbHeight, kTpbLength, kTpbScale, kTpbLetterSpacing, kTpbWordSpacing,   kTpbLineSpacing,
    kTpbExtend, kTpbX,      kTpbY,     kTpbSlant,         kTpbVerticalShear, kTpbRotation};

CTextEngine& Engine() { return CTextEngine::Instance(); }

// The start index -1 makes the search cover the whole list. The match is of the entire string but
// ignores case, and a miss gives a negative index, which the callers test for.
int FindExact(const CComboBox& combo, const char* text) {
  return static_cast<int>(combo.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(text)));
}

// The window test comes first because the bar can be asked before its combos exist.
bool IsDropped(const CComboBox& combo) {
  return combo.m_hWnd && combo.SendMessage(CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// Null is allowed and gives false; a single character object counts as text just like a line.
bool IsTextLine(const CBaseGraphic* g) { return g && (g->Type & (EO_TEXTLINE | EO_CHAR)); }

// The text lines of a group, in member order.
std::vector<CGraphic*> TextMembers(CGroup* group) {
  // Looks at the direct members alone, so text inside a nested group is not collected. A null
  // group gives an empty list.
  std::vector<CGraphic*> lines;
  if (!group) return lines;
  for (CBaseGraphic* member : group->GetMembers())
    if (IsTextLine(member))
      if (CGraphic* part = member->GetAsPart()) lines.push_back(part);
  return lines;
}

// The common value of the members, false when two differ or there are
// none.
template <typename Get>
bool Common(const std::vector<CGraphic*>& lines, Get get, float& value) {
  if (lines.empty()) return false;
  // The value is already written when a later member differs, so it may be used only after a true
  // result. The comparison is exact: 0.5, 0.5 and 0.6 give false with 0.5 left in it.
  value = get(lines.front());
  for (CGraphic* line : lines)
    if (get(line) != value) return false;
  return true;
}

// Where the bar shows the position of a text: its anchor point, or its
// origin when it has no anchor (SetPosition moves the origin then).
FPOINT ShownPosition(const CGraphic* text) {
  return text->GetAnchorIndex() < 0 ? text->Org : text->GetAnchorPoint();
}

}  // namespace

CTextPropBar* GetTextPropBar() { return g_textBar; }

CTextPropBar::CTextPropBar() {
  // The switch is off until it has been saved once by ToggleAlterAspect.
  alterAspect_ = AppGetProfileInt(kSettingsSection, kAlterAspectKey, 0) != 0;
  if (Globals.UseNewAutoFontCatsCombo71)
    categories_ = std::make_unique<CAutoFontCatComboBox>();
  else
    categories_ = std::make_unique<CFontCatComboBox>();
  SetBarCommand(kTextPropBarCommand);
  // The callback holds this bar's pointer, which is fine because the anchor control is a member
  // and goes with the bar.
  anchor_.SetOwnerCallback([this](int index) { return OnAnchorChosen(index); });
  GetPropbarNotifier().AddWindow(this);
  // The second notifier's notices (2452) carry a graphic and the graphic
  // whose placement the bar shows through it.
  GetSecondPropbarNotifier().SetMessage(kSecondPropbarNotifyMessage);
  // Registered after the message number is set, so that the first notice already arrives under the
  // number OnWndMsg tests for.
  GetSecondPropbarNotifier().AddWindow(this);
  if (!g_textBar) {
    g_textBar = this;
    // The text tool reaches the program's bar through this link.
    SetTextToolBarLink({this, [this] { RefreshMeasures(); }});
  }
}

CTextPropBar::~CTextPropBar() {
  // Nothing is applied while the bar's windows go (a box losing the focus
  // would apply with auto-apply on).
  m_bAutoApply = 0;
  // Raised without being lowered again, since the bar is going away.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  // Only the bar that set the link clears it. The link holds a callback into this object and must
  // not outlive it.
  if (g_textBar == this) {
    g_textBar = nullptr;
    SetTextToolBarLink({});
  }
}

// ---- Items.

void CTextPropBar::CreateItems() {
  TraceMsg("CTextPropBar::CreateItems");
  // The calls below add the items from left to right, and AddRowBreak starts the second row, so
  // their order is the layout. The separate tables exist because the combos and the anchor control
  // have to go in between.
  AddComboBox(&fontCombo_, kComboStyle | kNoIntegralHeight, kTpbFonts, 175, 300, 0, 0, nullptr);
  fontCombo_.SetWindowText("Fonts");
  InitValues(kMeasureItems, 0, 0, nullptr);
  AddSeparator(kPropItemSpacer, 0, 0);
  // The control's window has to exist before AddControl places it among the items.
  anchor_.CreateCtrl(RECT{0, 0, CAnchorCtrl::kSide, CAnchorCtrl::kSide}, m_hWnd, kTpbAnchor);
  AddControl(&anchor_, kTpbAnchor, 4, 4, CAnchorCtrl::kSide);
  InitValues(kButtonItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddRowBreak();
  // The keyword combo keeps its own order; only the plain category combo is sorted by Windows.
  const DWORD categoryStyle =
      kComboStyle | (dynamic_cast<CAutoFontCatComboBox*>(categories_.get()) ? 0 : kSortedCombo);
  AddComboBox(categories_.get(), categoryStyle, kTpbCategories, 150, 300, 0, 0, nullptr);
  InitValues(kValueItems, 0, 0, nullptr);
  SetFirstFocusItem(GetItem(kTpbHeight));
  // The boxes, combos and the anchor control show their tooltip names
  // (the buttons' tips come from the bar).
  auto tip = [](HWND control, int id) {
    if (control)
      SetControlToolTip(control, GetResStringAfterNewline(static_cast<unsigned>(id)).c_str());
  };
  // Runs after all tables were added, because a box that does not exist yet would be passed over
  // without its tip.
  for (int id : kValueBoxes)
    if (CWnd* box = FindItemControl(id)) tip(box->m_hWnd, id);
  tip(fontCombo_.m_hWnd, kTpbFonts);
  tip(categories_->m_hWnd, kTpbCategories);
  tip(anchor_.m_hWnd, kTpbAnchor);
}

void CTextPropBar::OnInitialUpdate() {
  // A bar shown after the selection was made picks the selection up here:
  // hidden bars are not told of selections.
  if (!line_ && !group_) SetObject(GetObject(), false);
  CPropBar::OnInitialUpdate();
}

// ---- The current text.

void CTextPropBar::ValidateCurrent() {
  // The font found for a line is dropped together with it. This has to run before the stored
  // pointers are compared or read.
  if (line_ && !CBaseGraphic::IsValidPtr(line_)) line_ = nullptr, lineFont_ = nullptr;
  if (group_ && !CBaseGraphic::IsValidPtr(group_)) group_ = nullptr;
}

// Returns 1 when the current text changed and 0 when it stayed the same, and refreshes the boxes
// in both cases if asked. At most one of line and group is set afterwards.
int CTextPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  TraceMsg("CTextPropBar::SetObject");
  ValidateCurrent();
  if (graphic && (graphic == line_ || graphic == group_)) {
    if (refresh) UpdateBar();
    return 0;
  }
  if (!graphic && !line_ && !group_) {
    if (refresh) UpdateBar();
    return 0;
  }
  line_ = nullptr;
  group_ = nullptr;
  lineFont_ = nullptr;
  // The type may be read only after this check, as the notice can carry a graphic that is already
  // gone.
  if (graphic && !CBaseGraphic::IsValidPtr(graphic)) return 1;
  if (IsTextLine(graphic) && graphic->GetAsPart()) {
    line_ = graphic->GetAsPart();
    lineFont_ = Engine().FindFont(line_);
  } else if (graphic && (graphic->Type & EO_GROUP) && graphic->GetAsGroup()) {
    CGroup* group = graphic->GetAsGroup();
    // A group without text lines is not taken over; neither pointer is set then, and the refresh
    // empties the boxes.
    if (!TextMembers(group).empty()) {
      group_ = group;
      group_->RewindMembers();
    }
  }
  if (refresh) UpdateBar();
  return 1;
}

int CTextPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // Kind 1 forgets the text first, so that SetObject looks at the same graphic afresh. With a null
  // graphic it then finds nothing selected and the refresh empties the boxes.
  if (kind == 1) {
    line_ = nullptr;
    group_ = nullptr;
    lineFont_ = nullptr;
  }
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

// Shows a line with the placement of another graphic, without moving the line for good. The second
// graphic's values are lent to the line for the length of one UpdateBar: a line rotated by 0 with
// a shown graphic rotated by 30 puts 30 in the box and is back at 0 afterwards.
int CTextPropBar::SetObject2(CBaseGraphic* graphic, CBaseGraphic* shown, bool refresh) {
  TraceMsg("SetObject2");
  if (!IsShownOrCurrent()) return 0;
  if (graphic && !CBaseGraphic::IsValidPtr(graphic)) graphic = nullptr;
  if (IsTextLine(graphic) && graphic->GetAsPart()) {
    line_ = graphic->GetAsPart();
    group_ = nullptr;
    lineFont_ = Engine().FindFont(line_);
    if (shown && shown != graphic && CBaseGraphic::IsValidPtr(shown)) {
      // The line's own placement is saved before the loan. Each field overwritten below needs its
      // copy here and its restoring line after the refresh.
      const FPOINT org = line_->Org;
      const float scale = line_->scale, xScale = line_->xScale;
      const float italic = line_->Italic, shear = line_->Shear, rotation = line_->Rotation;
      line_->Org = shown->Org;
      line_->scale = shown->scale;
      line_->xScale = shown->xScale;
      line_->Italic = shown->Italic;
      line_->Shear = shown->Shear;
      line_->Rotation = shown->Rotation;
      if (refresh) UpdateBar();
      // Nothing may return between the loan and this point, or the line would keep the other
      // graphic's placement.
      line_->Org = org;
      line_->scale = scale;
      line_->xScale = xScale;
      line_->Italic = italic;
      line_->Shear = shear;
      line_->Rotation = rotation;
    } else if (refresh) {
      UpdateBar();
    }
  } else if (graphic && (graphic->Type & EO_GROUP) && graphic->GetAsGroup()) {
    // The group is taken without looking for text lines; UpdateGroup empties the boxes when it has
    // none.
    group_ = graphic->GetAsGroup();
    line_ = nullptr;
    if (refresh) UpdateBar();
  } else {
    group_ = nullptr;
  }
  return 1;
}

void CTextPropBar::ClearSelection() {
  // Only the pointers go; the boxes keep their texts until the next UpdateBar.
  line_ = nullptr;
  group_ = nullptr;
  lineFont_ = nullptr;
}

// ---- Showing values.

void CTextPropBar::Show(int id, float value) {
  ShowItemValue(id, value, 1, 0, 0, 0);
  // Has to follow the write: the text now in the box is what EditedSinceShown compares with to
  // tell whether the user typed something.
  RememberShownText(id);
}

void CTextPropBar::Empty(int id) {
  if (CEditBox* box = GetItem(id)) {
    // The emptying must not be taken as typing, and the remembered text is dropped with it so that
    // no old value is compared later.
    ++m_nUpdating;
    box->SetWindowText("");
    --m_nUpdating;
    ForgetShownText(id);
  }
}

bool CTextPropBar::Edited(int id) const { return EditedSinceShown(id); }

bool CTextPropBar::IsEmptyBox(int id) const {
  CEditBox* box = GetItem(id);
  // A box the bar does not have counts as empty, and so does one holding just blanks or tabs.
  if (!box) return true;
  const std::string text = box->GetWindowText();
  return text.find_first_not_of(" \t") == std::string::npos;
}

float CTextPropBar::Value(int id) const { return GetItemValue(id, 0, 0); }

void CTextPropBar::UpdateBar() {
  TraceMsg("CTextPropBar::UpdateBar");
  if (!m_hWnd || !AreItemsBuilt()) return;
  // Deleted graphics are dropped before the choice below, so a line or group that is gone ends in
  // empty boxes.
  ValidateCurrent();
  ++m_nUpdating;
  if (group_)
    UpdateGroup();
  else if (line_)
    UpdateLine();
  else
    for (int id : kValueBoxes) Empty(id);
  --m_nUpdating;
}

void CTextPropBar::UpdateGroup() {
  // Each box shows a value only when the lines agree on it: heights of 2, 2 and 3 leave the height
  // box empty, while three equal slants are shown.
  const std::vector<CGraphic*> lines = TextMembers(group_);
  if (lines.empty()) {
    for (int id : kValueBoxes) Empty(id);
    return;
  }
  // The font only when every line has the same one (exact names).
  std::string font(lines.front()->FontFileName, strnlen(lines.front()->FontFileName, 200));
  bool oneFont = true;
  for (CGraphic* line : lines)
    if (std::strcmp(line->FontFileName, font.c_str()) != 0) oneFont = false;
  if (!oneFont) {
    // With mixed fonts the combo shows none, so that no single font appears to stand for the whole
    // group.
    fontCombo_.SetCurSel(-1);
  } else if (SelectFontInCombo(font.c_str())) {
    lineFont_ = Engine().FindFont(lines.front());
  }
  float v = 0;
  CTextEngine& engine = Engine();
  // The common value travels through v: the call to Common is an argument, so it has filled v
  // before this body reads it.
  auto show = [&](int id, bool common) {
    if (common)
      Show(id, v);
    else
      Empty(id);
  };
  show(kTpbHeight, Common(
                       lines, [&](CGraphic* g) { return engine.GetTextHeight(g); }, v));
  Empty(kTpbLength);
  // The box starts at 1 for a group as it does for a line, and not at the scale stored in the
  // text.
  Show(kTpbScale, 1);
  show(kTpbExtend, Common(
                       lines, [](CGraphic* g) { return g->xScale; }, v));
  show(kTpbSlant, Common(
                      lines, [](CGraphic* g) { return g->Italic; }, v));
  show(kTpbVerticalShear, Common(
                              lines, [](CGraphic* g) { return g->Shear; }, v));
  Empty(kTpbRotation);
  show(kTpbLineSpacing, Common(
                            lines, [](CGraphic* g) { return g->LineSpacing; }, v));
  show(kTpbLetterSpacing, Common(
                              lines, [](CGraphic* g) { return g->CharSpacing; }, v));
  show(kTpbWordSpacing, Common(
                            lines, [](CGraphic* g) { return g->WordSpacing; }, v));
  // No common position is worked out for a group, so both boxes stay empty, like length and
  // rotation above.
  Empty(kTpbX);
  Empty(kTpbY);
  anchor_.SetAnchor(group_->GetAnchorIndex());
  // UpdateLine may have disabled these boxes for a line that cannot be slanted or rotated, so they
  // are enabled again for the group.
  for (int id : {kTpbSlant, kTpbVerticalShear, kTpbRotation, kTpbExtend})
    if (CWnd* box = FindItemControl(id)) box->EnableWindow(true);
}

void CTextPropBar::UpdateLine() {
  CGraphic* line = line_;
  const char* file = line->FontFileName;
  // The combo is left alone while it is open, while a font is being previewed or while a font
  // change is under way; otherwise the refresh would move the selection under the user's hand.
  if (!IsDropped(fontCombo_) && !CFontComboBox::IsPreviewing() && !fontBusy_) {
    const bool listed = SelectFontInCombo(file);
    // A leading underscore in the file name marks a TrueType font.
    const bool trueType = file[0] == '_';
    bool reset = false;
    // A font missing from the list sends the bar back to the first category and refills the combo.
    // A TrueType font is left out of this when the full list excludes such fonts, since the refill
    // would not bring it in; the next block switches to the TrueType category for it.
    if (!listed && (!trueType || Globals.IncludeTTInAllFonts)) {
      if (categories_->m_hWnd) categories_->SetCurSel(0);
      TraceMsg("font %s (%s) not selected - Setting font cat index to 0", file,
               fontCombo_.GetWindowText().c_str());
      ApplyCategory();
      reset = true;
    }
    if (trueType && !Globals.IncludeTTInAllFonts && !reset && categories_->m_hWnd) {
      const int index = FindExact(*categories_, kTrueTypeCategory);
      // Switches only when another category is selected, which spares a refill of the font list on
      // each refresh.
      if (index >= 0 && index != categories_->GetCurSel()) {
        categories_->SetCurSel(index);
        ApplyCategory();
      }
    }
    // A font the combo does not list leaves no other font selected, so an
    // apply never takes a stale pick for the line's font.
    if (!SelectFontInCombo(file)) fontCombo_.SetCurSel(-1);
    SetCurrentFont(file);
  }
  CTextEngine& engine = Engine();
  const float height = engine.GetTextHeight(line);
  Show(kTpbHeight, height);
  SetLastTextHeight(height);
  Show(kTpbLineSpacing, line->LineSpacing);
  Show(kTpbScale, 1);
  Show(kTpbSlant, line->Italic);
  Show(kTpbVerticalShear, line->Shear);
  Show(kTpbRotation, line->Rotation);
  const FPOINT at = ShownPosition(line);
  Show(kTpbX, at.x);
  Show(kTpbY, at.y);
  Show(kTpbLetterSpacing, line->CharSpacing);
  Show(kTpbWordSpacing, line->WordSpacing);
  Show(kTpbExtend, line->xScale);
  const std::pair<int, bool> enable[] = {{kTpbSlant, line->CanSlant()},
                                         {kTpbVerticalShear, line->CanVerticalShear()},
                                         {kTpbRotation, line->CanRotate()},
                                         {kTpbExtend, line->CanExtendCondense()}};
  // Each line decides which of these changes it allows, so the boxes are set anew for each one
  // shown.
  for (const auto& [id, on] : enable)
    if (CWnd* box = FindItemControl(id)) box->EnableWindow(on);
  anchor_.SetAnchor(line->GetAnchorIndex());
  if (anchor_.m_hWnd) anchor_.Invalidate(true);
  lineFont_ = engine.FindFont(line);
  Show(kTpbLength, static_cast<float>(ShownLength(line)));
}

// The short refresh the text tool calls through its link. It rewrites height, position and length
// of a single line and leaves the fonts and the other boxes alone; a group is not touched.
void CTextPropBar::RefreshMeasures() {
  ValidateCurrent();
  if (!line_) return;
  ++m_nUpdating;
  const float height = Engine().GetTextHeight(line_);
  Show(kTpbHeight, height);
  SetLastTextHeight(height);
  const FPOINT at = ShownPosition(line_);
  Show(kTpbX, at.x);
  Show(kTpbY, at.y);
  // With an empty Name the length box keeps what it shows.
  if (line_->Name[0]) Show(kTpbLength, static_cast<float>(ShownLength(line_)));
  --m_nUpdating;
}

// ---- Fonts and categories.

bool CTextPropBar::SelectFontInCombo(const char* fileName) {
  if (!fontCombo_.m_hWnd || !fileName || !*fileName) return false;
  // An empty combo is filled first, with this font as the one to select; a negative result means
  // it is not in the list.
  if (fontCombo_.GetCount() == 0) return fontCombo_.Fill(fileName, 0, false) >= 0;
  CFontManager& fonts = CFontManager::Instance();
  fonts.EnsureListLoaded();
  const FONTDESC* entry = fonts.FindByFileName(fileName);
  if (!entry) return false;
  // The font list holds its names in code page 1252, while the combo is searched with UTF-8 text,
  // so names with accents would not match unconverted.
  const std::string name = Cp1252ToUtf8(entry->DisplayName);
  int index = FindExact(fontCombo_, name.c_str());
  if (index < 0) {
    // Two fonts of one display name are listed with their file names.
    const std::string both = name + " (" + Cp1252ToUtf8(entry->FileName) + ")";
    index = FindExact(fontCombo_, both.c_str());
  }
  if (index < 0) return false;
  if (fontCombo_.GetCurSel() != index) fontCombo_.SetCurSel(index);
  fontIndex_ = index;
  return true;
}

void CTextPropBar::ApplyCategory() {
  if (!categories_->m_hWnd) return;
  // The class was chosen once in the constructor, so the setting alone does not tell which combo
  // is there; both have to agree before the keyword functions are used.
  auto* keywords = dynamic_cast<CAutoFontCatComboBox*>(categories_.get());
  std::string category;
  if (Globals.UseNewAutoFontCatsCombo71 && keywords) {
    // A list this short is refilled and the call ends here, so the category and the fonts stay as
    // they were this time.
    if (keywords->GetCount() < 10) {
      keywords->Refill(true);
      return;
    }
    category = keywords->GetSelectedCategory();
  } else {
    category = categories_->GetSelectedCategory();
  }
  // With no category picked, the current one and the font list stay unchanged.
  if (category.empty()) return;
  SetCurrentFontCategory(category);
  categoryIndex_ = categories_->GetCurSel();
  // Comes after SetCurrentFontCategory because Fill is not handed the category itself.
  fontCombo_.Fill(Globals.CurFont, 0, false);
}

void CTextPropBar::OnFontSelEndOk() {
  TraceMsg("TPB: CBN_SELENDOK");
  if (line_) {
    // A running text tool is suspended around the change and then edits
    // the line again with its new font.
    CGraphic* line = line_;
    // The local copy makes both notices name the same line even if Apply changes the current one,
    // which is also why line_ is tested again before it is regenerated.
    OnTextFontChanging(line);
    Apply(&fontCombo_, 0);
    OnTextFontChanged(line);
    if (line_) line_->Regenerate(0, false, true);
  } else if (group_) {
    Apply(&fontCombo_, 0);
  } else {
    // With no text selected the pick just becomes the current font.
    const std::string picked = fontCombo_.GetPickedFontFile();
    if (!picked.empty()) SetCurrentFont(picked.c_str());
  }
  // The focus goes back to the layout, so that the next keys do not land in the combo.
  if (HWND layout = GetEditorHwnd()) SetFocus(layout);
}

void CTextPropBar::OnFontSelChange() {
  TraceMsg("TPB: CBN_SELCHANGE");
  // The pick becomes the current font; the line takes it when the pick
  // ends (CBN_SELENDOK), as one "Change Font" step.
  const std::string picked = fontCombo_.GetPickedFontFile();
  if (!picked.empty() && !line_ && !group_) SetCurrentFont(picked.c_str());
}

void CTextPropBar::OnCategorySelChange() {
  TraceMsg("OnSelChangeFontCats");
  // Moving the focus and opening the list can send further notices while this runs; the flag keeps
  // a second category change from starting inside the first.
  if (categoryBusy_) return;
  categoryBusy_ = true;
  ApplyCategory();
  if (fontCombo_.m_hWnd) {
    // The font list is opened right after a category is picked, so that the user can go on to
    // choose a font from it.
    SetFocus(fontCombo_.m_hWnd);
    fontCombo_.SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
  }
  categoryBusy_ = false;
}

// ---- Commands.

void CTextPropBar::ToggleAlterAspect() {
  alterAspect_ = !alterAspect_;
  // Written at once, so the constructor of the next bar starts with the same state.
  AppWriteProfileInt(kSettingsSection, kAlterAspectKey, alterAspect_ ? 1 : 0);
  const int index = CommandToIndex(kTpbAlterAspect);
  // Negative when the bar has no such button; the switch itself has been flipped and saved by
  // then.
  if (index >= 0) {
    TBBUTTON button{};
    if (GetButton(index, &button)) {
      // The button shows the switch as its checked state.
      button.fsState = alterAspect_ ? static_cast<BYTE>(button.fsState | TBSTATE_CHECKED)
                                    : static_cast<BYTE>(button.fsState & ~TBSTATE_CHECKED);
      // The button is taken out and put back at the same index with its new state; the other state
      // bits are carried over from the one read above.
      DeleteButton(index);
      InsertButton(index, button);
      Invalidate(false);
    }
  }
}

int CTextPropBar::OnAnchorChosen(int index) {
  ValidateCurrent();
  if (line_) {
    // A line is changed directly, a group through its own anchor. With neither there is nothing to
    // anchor and the boxes are not refreshed.
    line_->SetAnchor(index);
    line_->Update(0, 0);
  } else if (group_) {
    group_->SetAnchor(index);
    group_->Update(1024, 0);
  } else {
    return 0;
  }
  // A line's position boxes show its anchor point, so another anchor changes X and Y even though
  // the text stays where it is.
  UpdateBar();
  return 0;
}

bool CTextPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kTpbAlterAspect:
      ToggleAlterAspect();
      return true;
    case kPropBarApplyCommand:
      OnApply();
      return true;
    case kPropBarHelpCommand:
      GetHelpID();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

void CTextPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  if (cmdUI->m_nID == static_cast<UINT>(kTpbAlterAspect)) {
    // Enabled for a single line; with a group selected the button is greyed but keeps its check.
    cmdUI->Enable(line_ != nullptr);
    cmdUI->SetCheck(alterAspect_ ? 1 : 0);
  } else if (cmdUI->m_nID == static_cast<UINT>(kTpbAnchor)) {
    cmdUI->Enable(line_ != nullptr);
  } else if (cmdUI->m_nID == static_cast<UINT>(kTpbLiveSpell)) {
    cmdUI->SetCheck(Globals.LiveSpellCheck ? 1 : 0);
  }
}

bool CTextPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Ends a handled message: the value is stored when the caller wants one, and true keeps the
  // message from the base class.
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  if (msg == kSecondPropbarNotifyMessage) {
    // lParam the graphic, wParam the graphic shown through it (none: the
    // graphic's own values; 1 is the notifier's clearing notice).
    auto* shown = wParam > 1 ? reinterpret_cast<CBaseGraphic*>(wParam) : nullptr;
    return answer(SetObject2(reinterpret_cast<CBaseGraphic*>(lParam), shown, true));
  }
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The combos' notices are told apart by item id and code. SELENDOK applies the pick to the
    // text, whereas SELCHANGE also arrives while the user merely moves through the list.
    if (id == kTpbFonts && code == CBN_SELENDOK) {
      OnFontSelEndOk();
      return answer(0);
    }
    if (id == kTpbFonts && code == CBN_SELCHANGE) {
      OnFontSelChange();
      return answer(0);
    }
    if (id == kTpbCategories && code == CBN_SELCHANGE) {
      OnCategorySelChange();
      return answer(0);
    }
    // Notices of this item are swallowed whatever their code.
    if (id == kTpbStyles) return answer(0);
    // The code 0 marks a click rather than a control's notice; since it is answered here, the base
    // class does not see the message.
    if (code == 0 && id == kTpbAlterAspect) {
      ToggleAlterAspect();
      return answer(0);
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
