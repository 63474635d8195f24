/*
 * Builds the controls of a docked bar and turns their messages into changes on the parts of one
 * shown graphic. OnSelChange and SetObject put the selection into shown_, the handlers edit it,
 * and UpdateBar reads it back into the controls. Joins, caps, widths and the stroke-behind flag
 * are changed here part by part, while colour choices go to the layout editor's window as a
 * message. m_nUpdating is raised while the code writes to the controls, so that their
 * notifications are not taken for input. UpdateBar and Apply do nothing until CreateItems has run.
 */
#include "ui/propbars/colour/ColorPropBar.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "effects/PenWidths.h"
#include "graphics/Graphic.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/actions/PropActionScope.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "graphics/actions/SetStrokeWidthAction.h"
#include "graphics/actions/StrokeAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/stores/ActiveStore.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/colour/ColorPickCtrl.h"
#include "ui/colour/VinylColorComboBox.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/StrokeWidthComboBox.h"
#include "ui/toolbars/Notifier.h"
#include "ui/toolbars/ValueDragCtrl.h"

namespace {

CColorPropBar* g_colorBar = nullptr;

constexpr UINT kColorPickedMessage = 2065;
// The kinds travel as wParam of the colour-picked message and tell the editor which colour is
// meant; lParam carries the colour itself.
constexpr WPARAM kPickFill = 0x1;
constexpr WPARAM kPickStroke = 0x2;
constexpr WPARAM kPickBackground = 0x1000;
constexpr unsigned kSetStrokeWidthName = 40021;
constexpr unsigned kStrokeBehindName = 40022;
constexpr const char* kShownKey = "JobPaletteShown";
constexpr const char* kStrokeBehindKey = "Globals.StrokeBehind";
constexpr int kSeparator = 12;

constexpr float kWidthListStep = 0.02f;
constexpr int kWidthListWidth = 80;
constexpr int kWidthListDropHeight = 400;
constexpr int kWidthListDropWidth = 300;
constexpr int kWidthDragSlot = 30;
constexpr int kStatusBoxWidth = 120;
constexpr const char* kSavingPenWidths = "Saving pen widths";

// The short caption of a command: the text after the line break of its
// string, else the whole string.
const char* ButtonCaption(int command) {
  // The caption lives in one static string, so the returned pointer holds only until the next
  // call. Use or copy it before asking for another caption.
  static std::string caption;
  caption = GetResString(static_cast<unsigned>(command));
  if (const std::size_t lf = caption.find('\n'); lf != std::string::npos)
    caption = caption.substr(lf + 1);
  return caption.c_str();
}

// The group name and the code of the join and cap commands.
struct StrokeCommand {
  int command;
  unsigned nameId;
  // True for a join, false for a cap: it decides which setter ChangeParts calls with the code and
  // which getter IsChecked compares with it.
  bool join;
  int code;
  // Whether ChangeParts puts the change between BeginBatchUpdate and EndBatchUpdate.
  bool batched;
};
constexpr StrokeCommand kStrokeCommands[] = {
    {CColorPropBar::kJoinMiter, 40023, true, STROKE_JOIN_MITER, true},
    {CColorPropBar::kJoinRound, 40024, true, STROKE_JOIN_ROUND, true},
    {CColorPropBar::kJoinBevel, 40028, true, STROKE_JOIN_BEVEL, false},
    {CColorPropBar::kCapSquare, 40025, false, STROKE_CAP_SQUARE, false},
    {CColorPropBar::kCapRound, 40026, false, STROKE_CAP_ROUND, false},
    {CColorPropBar::kCapFlat, 40027, false, STROKE_CAP_FLAT, false},
};

// Null means that the command is neither a join nor a cap; ChangeParts then takes the
// stroke-behind path, and OnBarCommand goes on to its other commands.
const StrokeCommand* FindStrokeCommand(int command) {
  for (const StrokeCommand& c : kStrokeCommands)
    if (c.command == command) return &c;
  return nullptr;
}

// The parts of a graphic, in order.
std::vector<CGraphic*> PartsOf(CBaseGraphic* graphic) {
  // The parts are gathered before the caller changes the first one, so the walk is over by the
  // time parts are edited. Steps of the walk that yield no CGraphic are left out.
  std::vector<CGraphic*> parts;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(graphic, position))
    if (CGraphic* g = part->GetAsPart()) parts.push_back(g);
  return parts;
}

// Without an editor or its work window the choice is dropped silently. SendMessage returns only
// after the window has handled the message, which is why lParam may point to a local copy; a
// posted message would outlive it.
void SendToEditor(WPARAM kind, const CColor6& color) {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor || !editor->GetWorkWindow()) return;
  CColor6 copy = color;
  ::SendMessage(editor->GetWorkWindow(), kColorPickedMessage, kind,
                reinterpret_cast<LPARAM>(&copy));
}

}  // namespace

CColorPropBar* GetColorPropBar() { return g_colorBar; }

CColorPropBar::CColorPropBar() {
  SetBarCommand(kShowCommand);
  SetAutoApply(true);
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().AddWindow(this);
  // The last argument is the default: without a stored value the bar counts as shown.
  if (CurrentSettingsStore)
    jobPaletteShown_ = CurrentSettingsStore->GetInt(nullptr, kShownKey, "1");
  // The first bar made becomes the one GetColorPropBar answers; a later one does not replace it,
  // and the destructor clears the pointer only for the bar that holds it.
  if (!g_colorBar) g_colorBar = this;
}

CColorPropBar::~CColorPropBar() {
  // Raised and never lowered again, so that Apply and the list handlers ignore what the controls
  // send while the bar is taken down.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  // Actions still held here belong to a drag that got no release. They were never committed, so
  // the bar still owns them.
  for (auto& held : dragActions_) delete held.second;
  if (g_colorBar == this) g_colorBar = nullptr;
  // The active store holds the window handle of the status box and must let go of it before the
  // box is gone.
  if (statusBox_) CActiveStore::SetStatusWindow(nullptr);
}

int CColorPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool) {
  TraceMsg("Creating Property Bar: CColorPropBar");
  if (CPropBar::CreatePropBar(frame, barId, "Job Palette", true, true) == -1) return -1;
  // The items are made here, not at the first showing.
  m_bLazyItems = true;
  // Both flags are set before CreateItems, so the base class already finds the items marked as
  // built.
  m_bItemsBuilt = true;
  CreateItems();
  return 1;
}

void CColorPropBar::CreateItems() {
  // A second call, or one before the window exists, does nothing. The flag is set at once because
  // UpdateBar, called at the end, returns early without it.
  if (itemsAdded_ || !m_hWnd) return;
  itemsAdded_ = true;
  jobList_ = std::make_unique<CVinylColorComboBox>();
  AddComboBox(jobList_.get(), CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | CBS_HASSTRINGS,
              kJobList, 175, 300, 0, 0, nullptr);
  jobList_->ShowCodes();
  jobList_->SetPalette(&GetWorkingColorPalette());
  AddSeparator(kSeparator, 0, 0);

  // Makes one labelled well in a 20 by 20 slot. The member holds the control even when its window
  // cannot be made; then it is only left out of the bar's layout.
  auto addWell = [this](std::unique_ptr<CColorPickCtrl>& well, const char* label, int kind, int id,
                        const char* text, unsigned lastString) {
    AddLabel(label, 0, 0);
    well = std::make_unique<CColorPickCtrl>(this, kind, 0, 7732, 7777, 7778, lastString);
    RECT r{0, 0, 20, 20};
    if (well->CreateWell(r, m_hWnd, static_cast<UINT>(id), text))
      AddControl(well.get(), id, 2, 2, 20);
    AddSeparator(kSeparator, 0, 0);
  };
  addWell(fillWell_, "Fill:", 1, kFillWell, "Fill Color", 1580);
  addWell(strokeWell_, "Stroke:", 2, kStrokeWell, "Stroke Color", 1581);

  for (int command : {kJoinMiter, kJoinRound, kJoinBevel})
    AddTextButton(command, ButtonCaption(command), 0, false);
  AddSeparator(kSeparator, 0, 0);
  for (int command : {kCapFlat, kCapSquare, kCapRound})
    AddTextButton(command, ButtonCaption(command), 0, false);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(kStrokeBehind, ButtonCaption(kStrokeBehind), 0, false);
  AddSeparator(kSeparator, 0, 0);

  AddLabel("Stroke Width:", 0, 0);
  widthList_ = std::make_unique<CStrokeWidthComboBox>(this, kWidthListStep);
  if (AddComboBox(widthList_.get(),
                  CBS_DROPDOWN | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL, kStrokeWidth,
                  kWidthListWidth, kWidthListDropHeight, 0, 0, nullptr)) {
    // The open list is 300 wide although the box itself takes only 80 on the bar.
    widthList_->SendMessage(CB_SETDROPPEDWIDTH, kWidthListDropWidth, 0);
    widthList_->LoadWidths(&penWidths_);
  }
  // The drag control steps the shown graphic's width itself: its target is
  // the bar, not the list.
  RECT d{};
  AddControlSlotRect(kWidthDrag, kWidthDragSlot, &d);
  widthDrag_ = std::make_unique<CValueDragCtrl>();
  // The control fills only the left 10 pixels of its 30 pixel slot; the rest stays as a gap before
  // the next button.
  d.right = d.left + 10;
  if (widthDrag_->Create(WS_CHILD | WS_VISIBLE, d, m_hWnd, static_cast<UINT>(kWidthDrag))) {
    // The owner receives the change message, which OnWndMsg passes on to OnStrokeWidthChange.
    widthDrag_->SetOwner(this);
    widthDrag_->SetOnToolbar(true);
  }
  AddTextButton(kAddPenWidth, ButtonCaption(kAddPenWidth), 0, false);
  AddTextButton(kDeletePenWidth, ButtonCaption(kDeletePenWidth), 0, false);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(kClearStroke, ButtonCaption(kClearStroke), 0, false);
  // The diagnostic mode's status box: the active store's write counters.
  if (IsDeveloperMode()) {
    statusBox_ = new CEditBox();
    AddPropEditBox(statusBox_, WS_CHILD | ES_READONLY, kStatusBox, kStatusBoxWidth, 0, nullptr, 0);
    if (statusBox_->m_hWnd) {
      statusBox_->SetWindowText("Scaled");
      CActiveStore::SetStatusWindow(statusBox_->m_hWnd);
    }
  }
  SetBarName("Job Palette");
  UpdateBar();
}

float CColorPropBar::GetStrokeWidthSel(CBaseGraphic* graphic) {
  CGraphic* part = graphic ? graphic->GetAsGraphic() : nullptr;
  return part ? part->GetStrokeWidth() : 0.0f;
}

void CColorPropBar::UpdateBar() {
  if (!itemsAdded_) return;
  // The bar does not own the graphic, which may have been deleted since it was selected; the
  // pointer is checked before its first use.
  if (shown_ && !CBaseGraphic::IsValidPtr(shown_)) shown_ = nullptr;
  ++m_nUpdating;
  if (shown_) {
    // Both start as default colours and stay so when shown_ yields no CGraphic, so the wells then
    // show the same as without a selection.
    CColor6 fill, stroke;
    if (CGraphic* g = shown_->GetAsGraphic()) {
      g->GetColor(fill, false);
      g->GetColor(stroke, true);
    }
    jobList_->SelectColor(&fill);
    fillWell_->SetColor(fill);
    strokeWell_->SetColor(stroke);
    if (widthList_ && widthList_->m_hWnd)
      widthList_->SetWindowText(FormatLengthWithUnit(GetStrokeWidthSel(shown_), -1, true));
  } else {
    jobList_->SelectColor(nullptr);
    fillWell_->SetColor(CColor6());
    strokeWell_->SetColor(CColor6());
    if (widthList_ && widthList_->m_hWnd) widthList_->SetWindowText("");
  }
  --m_nUpdating;
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

int CColorPropBar::SetObject(CBaseGraphic* graphic, bool) {
  // Null passes on purpose and empties the controls. Any other pointer must be valid before its
  // name is read for the trace.
  if (!graphic || CBaseGraphic::IsValid(graphic)) {
    shown_ = graphic;
    TraceMsg("pSelectedGraphic : %p (%s)", static_cast<void*>(graphic),
             CBaseGraphic::GetNameSafe(graphic));
    UpdateBar();
  } else {
    shown_ = nullptr;
  }
  return 1;
}

int CColorPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void CColorPropBar::CheckStrokesShown() {
  if (g_LayoutEditor) g_LayoutEditor->AskShowStrokes();
}

void CColorPropBar::Apply(CWnd*, int) {
  // The m_nUpdating test keeps a text written by UpdateBar from being applied to the graphic as if
  // the user had typed it.
  if (!shown_ || m_nUpdating || !itemsAdded_) return;
  // A text that does not begin with a number is the width 0; an empty one
  // changes nothing.
  const std::string text = widthList_ && widthList_->m_hWnd ? widthList_->GetWindowText() : "";
  if (text.empty()) return;
  // atof stops at the first character that is not part of the number, so the unit UpdateBar writes
  // behind the value does no harm. A negative entry such as -2 becomes 0.
  const float width =
      std::max(0.0f, static_cast<float>(DisplayUnitsToInches(std::atof(text.c_str()))));
  if (CGraphic* g = shown_->GetAsGraphic()) g->Update(0x400, 0);
  CheckStrokesShown();
  SetStrokeWidth(width, true);
  SafeSaveStateToAS(shown_);
}

void CColorPropBar::SetStrokeWidth(float width, bool undo) {
  TraceMsg("SetStrokeWidth(%f, undo %d)", width, undo ? 1 : 0);
  if (!shown_) return;
  if (undo) StartActionGroup(GetResString(kSetStrokeWidthName), __LINE__, __FILE__);
  BeginBatchUpdate();
  shown_->RefreshGroup();
  for (CGraphic* part : PartsOf(shown_)) {
    // The action is made before the width and colour change and committed after both, so that it
    // spans the whole change of the part. Without undo it stays null.
    CSetStrokeWidthAction* action = undo ? new CSetStrokeWidthAction(part) : nullptr;
    part->SetStrokeWidth(width, false, true);
    if (!part->GetStrokeColor().IsSet()) {
      CColor6 black;
      black.InitFromCOLORREF(0);
      part->GetActiveStrokeRecord().Color = black;
    }
    if (action) action->Commit();
  }
  if (CGraphic* g = shown_->GetAsGraphic()) {
    g->UpdateEffects(1, 1);
    g->FlagRegen(0, 0, 0, 0);
    g->Update(0x400, 0);
  }
  if (undo) StopActionGroup(__LINE__, __FILE__);
  EndBatchUpdate();
  UpdateBar();
}

void CColorPropBar::OnStrokeWidthChange(int delta, int phase) {
  TraceMsg("OnStrokeWidthChange() Delta %d  Done %d", delta, phase);
  if (!shown_) return;
  BeginBatchUpdate();
  // Only the release opens the undo group, since only then are actions committed; press and moves
  // change no undo history.
  if (phase == 2) StartActionGroup(GetResString(kSetStrokeWidthName), __LINE__, __FILE__);
  shown_->RefreshGroup();
  // One window pixel in layout units.
  const float pixel = g_LayoutEditor ? g_LayoutEditor->WindowToRealLength(1) : 0.01f;
  for (CGraphic* part : PartsOf(shown_)) {
    part->Update(0, 0);
    const float height = part->GetHeight();
    const bool stroked = part->IsStroked();
    // The delta is added to the width the part has now, so each call moves on from the last.
    // Without an editor a pixel is 0.01: width 0.05 with delta 3 gives 0.08, with delta -10 it
    // stops at 0. An unstroked part ignores the delta and starts at a hundredth of its height,
    // 0.02 for a height of 2.
    float width =
        stroked ? std::max(0.0f, GetStrokeWidthSel(part) + delta * pixel) : height * 0.01f;
    auto held = std::find_if(dragActions_.begin(), dragActions_.end(),
                             [part](const auto& h) { return h.first == part; });
    // The press only takes the actions and leaves the widths alone. A part that already has one
    // keeps it, so a repeated press does not move the starting point.
    if (phase == 3) {
      // The width at the press is the one undo goes back to.
      if (held == dragActions_.end())
        dragActions_.emplace_back(part, new CSetStrokeWidthAction(part));
      continue;
    }
    part->SetStrokeWidth(width, false, true);
    if (!stroked) {
      CColor6 color;
      // The new stroke has to stand out from the fill: a black fill gets a grey stroke, any other
      // fill a black one. The mask leaves only the three colour bytes to compare.
      color.InitFromCOLORREF((part->FillColor.ToCOLORREF() & 0xFFFFFF) == 0 ? 0x808080 : 0);
      part->GetActiveStrokeRecord().Color = color;
    }
    if (phase == 2) {
      CSetStrokeWidthAction* action =
          held != dragActions_.end() ? held->second : new CSetStrokeWidthAction(part);
      // Taken out of the list before the commit, because what remains there is deleted at the end
      // of the release.
      if (held != dragActions_.end()) dragActions_.erase(held);
      action->Commit();
      part->UpdateEffects(1, 1);
    }
    TraceMsg("New stroke width = %f", GetStrokeWidthSel(part));
    part->Update(0, 0);
    SafeSaveStateToAS(part);
  }
  if (phase == 2) {
    if (CGraphic* g = shown_->GetAsGraphic()) g->UpdateEffects(1, 1);
    SafeSaveStateToAS(shown_);
    StopActionGroup(__LINE__, __FILE__);
    // Left are actions of parts that were pressed but are no longer among the shown graphic's
    // parts; they are dropped without a commit.
    for (auto& left : dragActions_) delete left.second;
    dragActions_.clear();
  }
  EndBatchUpdate();
  UpdateBar();
}

void CColorPropBar::ChangeParts(unsigned nameId, int command, bool batched) {
  const char* name = GetResString(nameId);
  StartActionGroup(name, __LINE__, __FILE__);
  if (batched) BeginBatchUpdate();
  if (shown_) {
    shown_->RefreshGroup();
    // The command selects the change: kJoinRound finds its row and sets STROKE_JOIN_ROUND on each
    // part, while kStrokeBehind has no row and flips the flag instead.
    const StrokeCommand* stroke = FindStrokeCommand(command);
    for (CGraphic* part : PartsOf(shown_)) {
      if (stroke) {
        // The scope is opened before the setter and lasts to the end of the block, so the change
        // lies inside it.
        CPropActionScope scope(new CStrokeAction(name, part, __LINE__, __FILE__));
        if (stroke->join) {
          part->SetLineJoin(stroke->code, 1);
          part->UpdateEffects(0, 0);
        } else {
          part->SetLineCap(stroke->code, 1);
        }
      } else {
        CPropActionScope scope(new CFlagChangeAction(name, part, __LINE__, __FILE__));
        // Each part flips from its own state, and the setting is written for each in turn, so the
        // last part decides the stored value.
        const bool behind = (part->Flags3 & PF3_STROKEFIRST) == 0;
        if (behind)
          part->SetPF3Flags(PF3_STROKEFIRST, true);
        else
          part->ClearPF3Flags(PF3_STROKEFIRST);
        if (CurrentSettingsStore) CurrentSettingsStore->SetInt(kStrokeBehindKey, behind ? 1 : 0);
        part->Update(0, 0);
      }
    }
  }
  if (batched) EndBatchUpdate();
  StopActionGroup(__LINE__, __FILE__);
  UpdateBar();
}

void CColorPropBar::ToggleStrokeBehind() {
  ChangeParts(kStrokeBehindName, kStrokeBehind, true);
  // Behind the fill half the stroke shows: the entries' bars change.
  if (widthList_ && widthList_->m_hWnd) widthList_->RefreshForZoom(true);
}

// The graphic is not touched here: a default colour, sent as the stroke, asks the editor to do it.
void CColorPropBar::ClearStroke() { SendToEditor(kPickStroke, CColor6()); }

void CColorPropBar::OpenColorWell(bool fill) {
  CColorPickCtrl* well = fill ? fillWell_.get() : strokeWell_.get();
  if (well) well->ShowPicker(fill ? "Fill Color" : "Stroke Color");
}

void CColorPropBar::ChooseJobColor(int index, bool ctrl) {
  const CColorPalette& working = GetWorkingColorPalette();
  // A list without a selection answers -1, which is refused here along with entries beyond the
  // palette; with 5 colours only 0 to 4 pass.
  if (index < 0 || index >= working.GetCount()) return;
  SendToEditor(ctrl ? kPickBackground : kPickFill, working.GetColor(index));
}

void CColorPropBar::RefillJobList() {
  if (!jobList_ || !jobList_->m_hWnd) return;
  // Filling and selecting must not reach ChooseJobColor, which would recolour the selection.
  ++m_nUpdating;
  jobList_->FillFromPalette(-1);
  CColor6 fill;
  if (shown_ && CBaseGraphic::IsValidPtr(shown_))
    if (CGraphic* g = shown_->GetAsGraphic()) g->GetColor(fill, false);
  jobList_->SelectColor(shown_ ? &fill : nullptr);
  --m_nUpdating;
}

bool CColorPropBar::IsChecked(int command) const {
  // The buttons show the state of a single part. When the shown graphic is not itself a part, they
  // all stay unchecked.
  CGraphic* g = shown_ && CBaseGraphic::IsValidPtr(shown_) ? shown_->GetAsPart() : nullptr;
  if (!g) return false;
  if (command == kStrokeBehind) return (g->Flags3 & PF3_STROKEFIRST) != 0;
  const StrokeCommand* c = FindStrokeCommand(command);
  if (!c) return false;
  return c->join ? g->GetLineJoin() == c->code : g->GetLineCap() == c->code;
}

bool CColorPropBar::OnBarCommand(UINT id) {
  const int command = static_cast<int>(id);
  if (const StrokeCommand* c = FindStrokeCommand(command)) {
    ChangeParts(c->nameId, command, c->batched);
    return true;
  }
  if (command == kStrokeBehind) {
    ToggleStrokeBehind();
    return true;
  }
  if (command == kClearStroke) {
    ClearStroke();
    return true;
  }
  if (command == kAddPenWidth) {
    AddPenWidth();
    return true;
  }
  if (command == kDeletePenWidth) {
    DeletePenWidth();
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

bool CColorPropBar::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  const int command = static_cast<int>(id);
  const bool penWidth = command == kAddPenWidth || command == kDeletePenWidth;
  const bool own =
      FindStrokeCommand(command) || command == kStrokeBehind || command == kClearStroke || penWidth;
  if (own && code == CN_COMMAND) return OnBarCommand(id);
  if (own && code == CN_UPDATE_COMMAND_UI && extra) {
    auto* ui = static_cast<CCmdUI*>(extra);
    // The buttons stay enabled even with nothing shown, because the handlers cope with a null
    // shown_. Clear stroke and the two pen-width buttons are plain actions and get no check mark.
    ui->Enable(true);
    if (command != kClearStroke && !penWidth) ui->SetCheck(IsChecked(command) ? 1 : 0);
    return true;
  }
  return CPropBar::OnCmdMsg(id, code, extra, handlerInfo);
}

bool CColorPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == CValueDragCtrl::GetChangeMessage()) {
    // wParam carries a signed delta; the cast through INT_PTR keeps a drag to smaller widths
    // negative. lParam is the phase.
    OnStrokeWidthChange(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
    if (result) *result = 0;
    return true;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == kJobList && HIWORD(wParam) == CBN_SELCHANGE) {
    // The high bit of GetKeyState says that Ctrl is down, which sends the colour to the background
    // instead of the fill.
    if (!m_nUpdating && jobList_)
      ChooseJobColor(jobList_->GetCurSel(), (GetKeyState(VK_CONTROL) & 0x8000) != 0);
    if (result) *result = 0;
    return true;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == kStrokeWidth &&
      (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE)) {
    // A width chosen from the list is applied at once, as if typed.
    if (!m_nUpdating && widthList_) {
      const int chosen = widthList_->GetCurSel();
      if (chosen >= 0) {
        // Apply reads the text of the box, and at CBN_SELCHANGE that is still the old text, so the
        // chosen entry is written there first.
        widthList_->SetWindowText(widthList_->GetLBText(chosen).c_str());
        Apply(widthList_.get(), 0);
        UpdateBar();
      }
    }
    if (result) *result = 0;
    return true;
  }
  if (msg == WM_HSCROLL) {
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

LRESULT CColorPropBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The hide of the bar's creation is no choice of the user's: the flag
  // follows the bar from the frame's placing on.
  if (msg == WM_SHOWWINDOW && trackShown_) {
    // For WM_SHOWWINDOW wParam is nonzero when the window is being shown. The message still goes
    // on to the base class.
    jobPaletteShown_ = wParam ? 1 : 0;
    if (CurrentSettingsStore) CurrentSettingsStore->SetInt(kShownKey, jobPaletteShown_);
  }
  return CPropBar::WindowProc(msg, wParam, lParam);
}

void CColorPropBar::StoreAndRefillPenWidths() {
  // The list shows what the file holds; widths that could not be written
  // stay in memory.
  if (SavePenWidths(penWidths_))
    LoadPenWidths(penWidths_);
  else
    ShowSystemError(kSavingPenWidths, errno, MB_ICONINFORMATION);
  if (!widthList_ || !widthList_->m_hWnd) return;
  // The typed text is kept over the refill and put back, so the user can go on editing or delete
  // the width just added.
  const std::string typed = widthList_->GetWindowText();
  widthList_->FillList(penWidths_);
  widthList_->SetWindowText(typed.c_str());
}

void CColorPropBar::AddPenWidth() {
  if (!widthList_ || !widthList_->m_hWnd) return;
  const std::string text = widthList_->GetWindowText();
  if (text.empty()) return;
  // The width is stored in inches, whatever unit is displayed, and goes to the end even when the
  // list already has it.
  penWidths_.push_back(static_cast<float>(DisplayUnitsToInches(std::atof(text.c_str()))));
  StoreAndRefillPenWidths();
}

void CColorPropBar::DeletePenWidth() {
  if (!widthList_ || !widthList_->m_hWnd) return;
  const std::string text = widthList_->GetWindowText();
  const auto at = std::find_if(penWidths_.begin(), penWidths_.end(), [&text](float w) {
    // Compared as text, in the format UpdateBar writes, which avoids float rounding; the text must
    // match to the character, unit included. Only the first match goes, so a width entered twice
    // stays once.
    return text == FormatLengthWithUnit(w, -1, true);
  });
  if (at != penWidths_.end()) penWidths_.erase(at);
  StoreAndRefillPenWidths();
}
