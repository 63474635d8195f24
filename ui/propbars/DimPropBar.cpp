// CDimPropBar: its items, the values of the current dimension and the
// dimension settings it shows, and their apply.
#include "ui/propbars/DimPropBar.h"

#include <algorithm>

#include "editor/LayoutEditor.h"
#include "editor/tools/DimensionEditTool.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Dimension.h"
#include "platform/framework/CmdUI.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

CDimPropBar* g_dimBar = nullptr;

// The thinnest line a dimension is drawn with.
constexpr float kThinnestLine = 0.01f;

// The length, then the buttons of the tool's modes.
const PROPBARITEM kFirstItems[] = {
    {kDimBarLength, 0, kDimBarLength, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {static_cast<int>(kCmdDimAutoLength), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdDimCreateMode), 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdDimDiagonalSnaps), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdDimLink), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The settings of all dimensions, then their buttons.
const PROPBARITEM kSecondItems[] = {
    {kDimBarArrowLength, 0, kDimBarArrowLength, PBI_FLOAT | PBI_LABEL | PBI_SEPARATOR, 45, 0, 0.1f,
     0, 0},
    {kDimBarTextHeight, 0, kDimBarTextHeight, PBI_FLOAT | PBI_LABEL, 45, 0, 0.1f, 0, 0},
    {kDimBarLineWidth, 0, kDimBarLineWidth, PBI_MEASURE | PBI_LABEL, 50, 0, 0, 0, 0},
    {static_cast<int>(kCmdDimArrow1), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdDimArrow2), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdDimArrow3), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdWhiteDimensions), 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdDimDelete), 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kPropBarHelpCommand, 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// A null control or one without a window gives 0, which matches none of the item ids, so Apply
// then takes the path of the single dimension.
int ControlId(CWnd* control) {
  return control && control->m_hWnd ? control->GetDlgCtrlID() : 0;
}

// The graphic is a present dimension of the layout.
bool IsLayoutDimension(const CGraphic* g) {
  // The dimension flag alone is not enough: the graphic must also turn up in the walk over the
  // layout. Each call may visit every graphic, so it does not belong inside another loop over the
  // layout.
  if (!g || !g_LayoutEditor || !(g->Flags2 & PF2_DIMENSION)) return false;
  void* position = nullptr;
  while (CGraphic* present = g_LayoutEditor->GetNextGraphic(position))
    if (present == g) return true;
  return false;
}

// Without a settings store the value lives only in Globals.
void StoreSetting(const char* key, float value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat(key, value);
}

}  // namespace

CDimPropBar* GetDimPropBar() { return g_dimBar; }

CDimPropBar::CDimPropBar() {
  SetBarCommand(kDimPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_dimBar) g_dimBar = this;
}

CDimPropBar::~CDimPropBar() {
  // Raised and not lowered again: Apply returns at its first check while the count is above zero,
  // so no edit is taken from a bar being destroyed.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_dimBar == this) g_dimBar = nullptr;
}

int CDimPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                               bool deferItems) {
  // The caller's name is ignored; the title is fixed.
  return CPropBar::CreatePropBar(frame, barId, "Dimension", autoApply, deferItems);
}

void CDimPropBar::CreateItems() {
  InitValues(kFirstItems, 0, 0, nullptr);
  InitValues(kSecondItems, 0, 0, nullptr);
  SetButtonPicturesFrom(kBuiltInPictures);
  // Widths and heights are never negative; a length of 0 means "computed".
  for (int id : {kDimBarLength, kDimBarArrowLength, kDimBarTextHeight, kDimBarLineWidth})
    if (CEditBox* box = GetItem(id)) box->SetStyleFlags(box->GetStyleFlags() | EBF_NONEGATIVE);
  UpdateBar();
}

int CDimPropBar::GetToolCommand() { return kDimPropBarShowId; }

void CDimPropBar::UpdateBar() {
  if (!m_bItemsBuilt) return;
  // The dimension is looked up again at each refresh, so one that has left the layout is dropped
  // here and the boxes are emptied.
  if (!IsLayoutDimension(object_)) {
    object_ = nullptr;
    ResetItemTexts(0);
    return;
  }
  // Apply ignores notifications while this count is raised. Otherwise writing a box here could
  // come back as an edit and make an undo step.
  ++m_nUpdating;
  ShowItemValue(kDimBarLength, static_cast<float>(object_->Dimension.Length), 0, 0, 0, 0);
  ShowItemValue(kDimBarArrowLength, Globals.DimArrowLength, 0, 0, 0, 0);
  ShowItemValue(kDimBarTextHeight, Globals.DimTextHeight, 0, 0, 0, 0);
  // The setting itself is raised, not just the number shown: a stored width of 0 becomes 0.01.
  if (Globals.DimLineWidth <= 0) Globals.DimLineWidth = kThinnestLine;
  ShowItemValue(kDimBarLineWidth, Globals.DimLineWidth, 0, 0, 0, 0);
  --m_nUpdating;
}

// Whichever box was edited, the three shared settings are read and stored again. The length counts
// only when its own box was edited; otherwise a computed length that is merely displayed would
// become fixed on the next change of, say, the arrow length.
void CDimPropBar::Apply(CWnd* control, int) {
  if (m_nUpdating || !m_bItemsBuilt || !IsLayoutDimension(object_)) return;
  CGraphic* dimension = object_;
  const int item = ControlId(control);
  // Created before the first change and committed after the last, so the edits of this dimension
  // fall within one step.
  auto* action = new COVDeepAction("Dimensions", dimension, false, 0, __LINE__, __FILE__);
  // A 0 here or in the text height is not accepted and the old setting stays.
  if (const float arrow = GetItemValue(kDimBarArrowLength, 0, 0); arrow != 0)
    Globals.DimArrowLength = arrow;
  if (const float height = GetItemValue(kDimBarTextHeight, 0, 0); height != 0)
    Globals.DimTextHeight = height;
  // Unlike the two settings above, a 0 is taken and raised to the minimum: 0 and 0.005 both become
  // 0.01, 0.02 stays.
  Globals.DimLineWidth = std::max(GetItemValue(kDimBarLineWidth, 0, 0), kThinnestLine);
  StoreSetting("Globals.DimArrowLength", Globals.DimArrowLength);
  StoreSetting("Globals.DimTextHeight", Globals.DimTextHeight);
  StoreSetting("Globals.DimLineWidth", Globals.DimLineWidth);

  if (item == kDimBarLength) {
    // A typed length fixes the label; 0 gives it back to the handles.
    const float length = GetItemValue(kDimBarLength, 0, 0);
    if (length != 0) {
      dimension->Dimension.Length = length;
      dimension->Dimension.Flags |= DIM_FIXED_LENGTH;
    } else {
      // Only the flag is cleared; this branch does not write Length.
      dimension->Dimension.Flags &= ~DIM_FIXED_LENGTH;
    }
  }
  CLayoutEditor* editor = g_LayoutEditor;
  // The stroke width is set on each graphic separately, so a new width must be carried to every
  // dimension of the layout, not just the one shown.
  if (item == kDimBarLineWidth && editor) {
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position)) {
      if (!(g->Flags2 & PF2_DIMENSION)) continue;
      g->SetStrokeWidth(Globals.DimLineWidth, true, false);
      g->Update(0, 0);
    }
  }
  // Arrow length, text height and line width concern all dimensions and need the full
  // recalculation. A length edit, or an apply without a known control, touches only the current
  // dimension.
  if ((item == kDimBarArrowLength || item == kDimBarTextHeight || item == kDimBarLineWidth) &&
      editor) {
    editor->RecalcDimensions();
  } else {
    // Update runs on both sides of the recalculation, once with the old geometry and once with the
    // new.
    dimension->Update(0, 0);
    CDimension::RecalcDimensionData(dimension, true);
    dimension->Update(0, 0);
  }
  action->Commit();
  // Shows what was really stored, for example 0.01 after a typed width of 0.
  UpdateBar();
}

int CDimPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  // A group is not taken; another graphic leaves the bar without a
  // dimension.
  if (graphic && !part) return 1;
  if (part && !IsLayoutDimension(part)) {
    object_ = nullptr;
    if (refresh) UpdateBar();
    return 1;
  }
  // Compared before object_ is overwritten. The answer is 0 when the same dimension, or again
  // none, is set.
  const int changed = part == object_ ? 0 : 1;
  object_ = part;
  // Skipped when the dimension is already the editor's current object, so a notice about the
  // current selection does not select it once more.
  if (part && g_LayoutEditor && g_LayoutEditor->GetCurrentObject() != part)
    g_LayoutEditor->SelectGraphic(part, false, false, 0, 0, 0, true, false);
  if (refresh) UpdateBar();
  return changed;
}

// A bar that is neither shown nor current ignores the notice. The reset has to clear object_
// itself, because SetObject returns early for a group and would keep the old dimension.
int CDimPropBar::OnSelChange(WPARAM code, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  if (code == 1) object_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

bool CDimPropBar::OnBarCommand(UINT id) {
  // The tool's commands go to the running tool.
  if (CDimensionEditTool* tool = CDimensionEditTool::GetCurrent();
      tool && id != static_cast<UINT>(kPropBarHelpCommand) && id != kPropBarApplyCommand) {
    // The tool answers 0 for a command it has handled, and the boxes are then refreshed. Any other
    // answer passes the command on to the base class.
    if (tool->OnCommand(id, 0) == 0) {
      UpdateBar();
      return true;
    }
  }
  return CPropBar::OnBarCommand(id);
}

void CDimPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  CDimensionEditTool* tool = CDimensionEditTool::GetCurrent();
  // Without a running tool the command's state is left as it is.
  if (!cmdUI || !tool) return;
  cmdUI->Enable(tool->IsCommandEnabled(cmdUI->m_nID));
  cmdUI->SetCheck(tool->IsCommandChecked(cmdUI->m_nID) ? 1 : 0);
}
