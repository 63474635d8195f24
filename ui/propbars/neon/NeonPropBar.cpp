/*
 * Runs the neon property bar: it builds the items once, keeps track of the graphic being edited
 * and passes combo picks on to the combos, which do the changes themselves. Graphics arrive
 * through OnSelChange and SetObject or, when the bar is first updated, from the editors. Each
 * refresh then goes through UpdateBar to the info fields and the tube-size box. The base's
 * m_nUpdating counter holds back the combo handling while it is not zero, and m_bItemsBuilt guards
 * the code that needs the controls.
 */
#include "ui/propbars/neon/NeonPropBar.h"

#include "core/FormatText.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/loops/NeonHousing.h"
#include "neon/Housings.h"
#include "neon/NeonCommands.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/toolbars/Notifier.h"
#include "ui/propbars/neon/NeonPropBarInternals.h"

namespace neon_prop_bar_internals {

// The first bar constructed; a later one leaves it alone. It goes back to null when that first bar
// is destroyed, even if another bar still exists.
CNeonPropBar* g_neonBar = nullptr;

}  // namespace neon_prop_bar_internals

using neon_prop_bar_internals::g_neonBar;

namespace {


constexpr int kVecEditBarCommand = 33011;
constexpr int kComboSlotWidth = 70;
constexpr int kComboDropHeight = 200;
constexpr const char* kNotApplicable = "N/A";

// The row of zeros ends the table, since InitValues is given no count; new rows go before it.
const PROPBARITEM kItems[] = {
    {kNeonBarTotal, 0, 233, PBI_NOSPACE | PBI_MEASURE, 60, 0, 0, 0, 0},
    {kNeonBarTube, 0, 31039, PBI_NOSPACE | PBI_MEASURE, 60, 0, 0, 0, 0},
    {kNeonBarObject, 0, 31038, PBI_NOSPACE | PBI_MEASURE, 60, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The neon editing commands of the vector edit tool and the view.
constexpr int kButtons[] = {169,   166,  171,  1181,  246,   123,   124, 253,   6511, 172,
                            23683, 1107, 1105, 23010, 23837, 23954, 167, 24323, 33025};

// The tool of the current editor, or null when there is none or its mode bits lack VEM_NEON.
CVecEditTool* NeonEditingTool() {
  CVecEditTool* tool = GetVecEditTool(CPartEditor::GetCurrent());
  return tool && (tool->m_Mode & VEM_NEON) ? tool : nullptr;
}

CGraphic* CurrentPart() {
  CPartEditor* editor = CPartEditor::GetCurrent();
  return editor ? editor->GetCurPart() : nullptr;
}

}  // namespace

// Null until CreateItems has begun, so a caller gets no combo from a bar that has no items yet.
CMountingHoleComboBox* GetNeonMountingHoleCombo() {
  return g_neonBar && g_neonBar->AreItemsBuilt() ? &g_neonBar->HoleCombo() : nullptr;
}

CNeonPropBar::CNeonPropBar() {
  SetBarCommand(kNeonPropBarShowId);
  // The break is command 169, which is also the first entry of kButtons; reordering that table
  // moves the place the break refers to.
  m_nBreakCommand = kNeonBarRowBreak;
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().AddWindow(this);
  if (!g_neonBar) {
    g_neonBar = this;
    // The callback holds this bar's address, so the destructor has to clear it. It does nothing
    // before the items are built, as the custom-housing combo has no window to fill then.
    SetHousingsComboRefresher([this] {
      if (m_bItemsBuilt) FillCustomHousings();
    });
  }
}

CNeonPropBar::~CNeonPropBar() {
  // Raised and not lowered again, so that no combo notification is acted on while the bar is being
  // torn down.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  // Only the bar that installed the refresher removes it; destroying a second bar leaves the first
  // one's callback in place.
  if (g_neonBar == this) {
    g_neonBar = nullptr;
    SetHousingsComboRefresher(nullptr);
  }
}

int CNeonPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply, bool) {
  // The name and the last argument of the caller are ignored: the items are deferred in every case
  // and come with OnInitialUpdate.
  return CPropBar::CreatePropBar(frame, barId, "Neon Tools", autoApply, true);
}

void CNeonPropBar::CreateItems() {
  // Set before the first item is made, so an OnInitialUpdate arriving during the building does not
  // build a second set.
  m_bItemsBuilt = true;
  InitValues(kItems, 0, 0, nullptr);
  AddLabel("Size: ", 0, 0);
  AddComboBox(&tubeSize_, 0, kNeonTubeSizeComboId, kComboSlotWidth, kComboDropHeight, 0, 0,
              nullptr);
  AddLabel("Hole: ", 0, 0);
  AddComboBox(&holes_, 0, kNeonBarHoleCombo, kComboSlotWidth, CMountingHoleComboBox2::kDropHeight,
              0, 0, nullptr);
  AddLabel("Housing: ", 0, 0);
  AddComboBox(&stdHousings_, 0, kNeonBarStdHousingCombo, kComboSlotWidth,
              CStdHousingsComboBox::kDropHeight, 0, 0, nullptr);
  AddLabel("Custom: ", 0, 0);
  AddComboBox(&customHousings_, 0, kNeonBarCustomHousingCombo, kComboSlotWidth,
              CCustomHousingsComboBox::kDropHeight, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  for (int command : kButtons) AddButton(command, 0, -1, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddButton(23643, 0, -1, false);
  AddTextButton(kNeonBarApplyCommand, "Apply", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddButton(kPropBarHelpCommand, 0, -1, false);
  ClearPinButtons();
  SetButtonPicturesFrom(kBuiltInPictures);
  LayoutButtonRows();
}

void CNeonPropBar::FillCustomHousings() { customHousings_.Fill(); }

void CNeonPropBar::OnInitialUpdate() {
  if (!m_bItemsBuilt) CreateItems();
  CPropBar::OnInitialUpdate();
  // The vector edit tool edits a graphic without making it the editor's
  // current one: the bar then refers to the tool's graphic.
  object_ = CurrentPart();
  if (!object_ && g_LayoutEditor) object_ = g_LayoutEditor->GetToolGraphic();
  UpdateBar();
}

// The object is not owned and may have been deleted since it was noted, so its pointer is checked
// before it is used. The neon mode of the vector edit tool is the second chance, for when the
// object is gone or is not neon.
int CNeonPropBar::GetToolCommand() {
  if (object_ && CBaseGraphic::IsValidPtr(object_) && IsNeonGraphic(object_->GetAsPart()))
    return kNeonPropBarShowId;
  if (NeonEditingTool()) return kNeonPropBarShowId;
  return kVecEditBarCommand;
}

int CNeonPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  // Comes before the validity check, so null given while there is no current object still
  // refreshes the bar and answers 0.
  if (graphic == object_) {
    if (refresh) UpdateBar();
    return 0;
  }
  if (!CBaseGraphic::IsValidPtr(graphic)) return 1;
  // A valid graphic that is not a part leaves the old object in place, yet the bar is refreshed
  // and the answer is 1.
  if (graphic->Type & EO_PART) object_ = graphic;
  if (refresh) UpdateBar();
  return 1;
}

int CNeonPropBar::OnSelChange(WPARAM wParam, LPARAM lParam) {
  // A bar neither shown nor current misses these changes; OnInitialUpdate looks the object up
  // afresh.
  if (!IsShownOrCurrent()) return 0;
  // Dropped first, so that with wParam 1 and a null graphic SetObject finds null equal to null and
  // refreshes the emptied bar.
  if (wParam == 1) object_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(lParam), true);
  return 0;
}

void CNeonPropBar::UpdateBar() {
  CPropBar::UpdateBar();
  if (!m_bItemsBuilt) return;
  UpdateInfoFields();
  if (tubeSize_.m_hWnd) tubeSize_.ShowCurrentSize();
}

// Looks for a tube in falling order of certainty: the picked element, the tool's current one, the
// first centerline start, then the first element of a list with a single loop. With two loops and
// none of the first three, no tube is identified. While the neon tool is active its answer is
// final; the layout editor's tool graphic counts only without it, and only with exactly one loop.
bool CNeonPropBar::TubeIdentified() const {
  if (CVecEditTool* tool = NeonEditingTool()) {
    VECLIST* list = tool->m_pVecs;
    if (!list) return false;
    VEC* element = nullptr;
    if (tool->m_pPick && tool->m_pPick->element)
      element = tool->m_pPick->element;
    else if (tool->m_pCurVec)
      element = tool->m_pCurVec;
    else
      element = list->NextCenterlineStart(nullptr, 0);
    if (!element && list->CountLoops() == 1) element = list->GetFirst();
    return element && object_;
  }
  CBaseGraphic* tool = g_LayoutEditor ? g_LayoutEditor->GetToolGraphic() : nullptr;
  CGraphic* part = tool && CBaseGraphic::IsValidPtr(tool) ? tool->GetAsPart() : nullptr;
  return part && part->Vecs && part->Vecs->CountLoops() == 1 && part->Vecs->GetFirst();
}

void CNeonPropBar::UpdateInfoFields() {
  // Setting texts can send change notifications to the bar; the counter marks them as the bar's
  // own and must be lowered again on the way out.
  ++m_nUpdating;
  SetItemWindowText(kNeonBarTotal, kNotApplicable);
  SetItemWindowText(kNeonBarObject, kNotApplicable);
  SetItemWindowText(kNeonBarTube, TubeIdentified() ? kNotApplicable : "");
  --m_nUpdating;
}

void CNeonPropBar::Apply(CWnd*, int) {
  // Called without the picked flag, so the typed text is what counts, and a selected item only
  // when the field is empty.
  if (tubeSize_.m_hWnd) tubeSize_.ApplySize();
}

bool CNeonPropBar::ApplyStdHousing(int entry) {
  // Selecting by code sends no CBN_SELCHANGE, so the combo's handler is called directly below. An
  // entry of -1 clears the selection and the answer is false.
  if (entry != stdHousings_.GetCurSel()) stdHousings_.SetCurSel(entry);
  return stdHousings_.OnSelChange();
}

bool CNeonPropBar::OnBarCommand(UINT id) {
  if (id == static_cast<UINT>(kNeonBarApplyCommand)) {
    Apply(FocusedItem(), 1);
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

bool CNeonPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  // The low word of wParam is the control id and the high word the notification code. For the four
  // combos every code is answered here, so focus and drop-down notes do not reach the base.
  if (msg == WM_COMMAND && !m_nUpdating) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // At CBN_SELCHANGE the edit field still shows the old text, so the pick is read from the list
    // by passing true.
    if (id == kNeonTubeSizeComboId) {
      // Typing in the field applies nothing until the apply command.
      if (code == CBN_SELCHANGE) tubeSize_.ApplySize(true);
      return answer(0);
    }
    if (id == kNeonBarStdHousingCombo) {
      if (code == CBN_SELCHANGE) ApplyStdHousing(stdHousings_.GetCurSel());
      return answer(0);
    }
    if (id == kNeonBarCustomHousingCombo) {
      if (code == CBN_SELCHANGE) customHousings_.OnSelChange();
      return answer(0);
    }
    if (id == kNeonBarHoleCombo) {
      // The preset picked starts placing holes of its size.
      if (code == CBN_SELCHANGE) holes_.OnSelChange();
      return answer(0);
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
