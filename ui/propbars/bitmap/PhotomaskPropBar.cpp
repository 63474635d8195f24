/*
 * Edits a photomask's image shift, scale and feather from typed values, and ends the photomask
 * tool through Done or Detach. UpdateBar picks the photomask out of the bar's current graphic and
 * keeps it in object_, which the other methods work on. A typed item goes through Apply to
 * SettingOf, which changes the blender, commits one undo step and calls Refresh to repaint the
 * mask area and the running tool. While m_nUpdating is raised, Apply and SettingOf do nothing, so
 * filling the items is not taken for typing.
 */
#include "ui/propbars/bitmap/PhotomaskPropBar.h"

#include "bitmaps/blends/BlendShift.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderChangeAction.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PhotomaskTool.h"
#include "graphics/Graphic.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/Window.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

// The first bar constructed registers itself here. The destructor clears the pointer only if it is
// that bar, so destroying another one leaves it valid.
CPhotomaskPropBar* g_photomaskBar = nullptr;

// The label of the feather: "Feather: ".
constexpr int kFeatherLabel = 7484;
// Wide enough for any shift or scale a user types.
constexpr float kNoLimit = 1e6f;

// InitValues gets no count, so the row of zeros marks the end of the table and must stay last.
const PROPBARITEM kItems[] = {
    {kPmShiftX, 0, 0, PBI_MEASURE, 50, 0, 0, 0, 0},
    {kPmShiftY, 0, 0, PBI_MEASURE, 50, 0, 0, 0, 0},
    {kPmScale, 0, 0, PBI_FLOAT, 50, 0, 0, 0, 0},
    {kPmFeather, 0, kFeatherLabel, PBI_FLOAT | PBI_LABEL, 45, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The photomask graphic among what the bar is given, else null.
CGraphic* PhotomaskOf(CBaseGraphic* graphic) {
  // The Blender test is part of the rule: UpdateBar and SettingOf dereference object_->Blender
  // without checking it again.
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  return part && part->IsPhotoMask() && part->Blender ? part : nullptr;
}

}  // namespace

CPhotomaskPropBar* GetPhotomaskPropBar() { return g_photomaskBar; }

CPhotomaskPropBar::CPhotomaskPropBar() {
  SetBarCommand(kPhotomaskPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_photomaskBar) g_photomaskBar = this;
}

CPhotomaskPropBar::~CPhotomaskPropBar() {
  // Raised and never lowered, so an Apply that arrives while the window is torn down returns at
  // once.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_photomaskBar == this) g_photomaskBar = nullptr;
}

int CPhotomaskPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                     bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Photomask", autoApply, deferItems);
}

void CPhotomaskPropBar::OnInitialUpdate() {
  CPropBar::OnInitialUpdate();
  CPhotomaskTool* tool = CPhotomaskTool::GetRunning();
  if (tool && object_ && object_->Blender) {
    if (CLayoutEditor* editor = Editor()) {
      const FRECT area = object_->Blender->GetMaskArea();
      object_->InvalidateBounds(editor->GetRealWnd(), &area);
    }
  }
}

void CPhotomaskPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kPmDetach, "Detach", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kPmDone, "Done", 0, false);
}

void CPhotomaskPropBar::UpdateBar() {
  // Set before the test for built items, so the bar knows its photomask even while it has no
  // controls to fill.
  object_ = PhotomaskOf(GetObject());
  if (!AreItemsBuilt()) return;
  const int ids[] = {kPmShiftX, kPmShiftY, kPmScale, kPmFeather};
  for (int id : ids)
    if (CWnd* item = FindItemControl(id)) item->EnableWindow(object_ != nullptr);
  // Without a photomask the items are disabled above and keep their last numbers.
  if (!object_) return;
  ++m_nUpdating;
  const CBlender& blend = *object_->Blender;
  ShowItemValue(kPmScale, blend.ImageScale, 1, 0, 0, 0);
  ShowItemValue(kPmShiftX, blend.ImageOffset.x, 1, 0, 0, 0);
  ShowItemValue(kPmShiftY, blend.ImageOffset.y, 1, 0, 0, 0);
  ShowItemValue(kPmFeather, blend.GetFeather(), 1, 0, 0, 0);
  --m_nUpdating;
}

void CPhotomaskPropBar::Apply(CWnd* control, int) {
  if (m_nUpdating) return;
  if (!control) {
    if (object_) Refresh();
    return;
  }
  SettingOf(::GetDlgCtrlID(control->GetSafeHwnd()));
}

void CPhotomaskPropBar::SettingOf(int id) {
  if (!object_ || m_nUpdating) return;
  CBlender& blend = *object_->Blender;
  CBlenderChangeAction* step = nullptr;
  switch (id) {
    case kPmShiftX:
    case kPmShiftY: {
      step = new CBlenderChangeAction(object_, "Photomask Shift", __LINE__, __FILE__);
      // Both items are read whichever one was typed, because the shift is applied as a whole
      // point. Typing 12 in X while Y shows 5 moves the image to (12, 5).
      const FPOINT shift(GetItemValue(kPmShiftX, -kNoLimit, kNoLimit),
                         GetItemValue(kPmShiftY, -kNoLimit, kNoLimit));
      MoveBlendShift(*object_, blend.ImageOffset, shift, false, false, false);
      blend.Invalidate();
      break;
    }
    case kPmScale: {
      // The value is tested before the step is created, so an ignored 0 leaves no open step
      // behind.
      const float scale = GetItemValue(kPmScale, -kNoLimit, kNoLimit);
      // A scale of 0 would make the image vanish: it is ignored.
      if (scale == 0) return;
      step = new CBlenderChangeAction(object_, "Photomask Scale", __LINE__, __FILE__);
      blend.ImageScale = scale;
      blend.Invalidate();
      break;
    }
    case kPmFeather:
      // The step is created before the feather changes, as in the other cases, so it can hold the
      // earlier state.
      step = new CBlenderChangeAction(object_, "Feather", __LINE__, __FILE__);
      blend.SetFeather(GetItemValue(kPmFeather, -kNoLimit, kNoLimit));
      blend.Invalidate();
      object_->ClearStroke();
      break;
    default:
      // An id that is not one of the bar's values must leave here, since step is still null and is
      // dereferenced below.
      return;
  }
  step->Commit();
  blend.InvalidateAndRefresh();
  Refresh();
}

void CPhotomaskPropBar::Refresh() {
  if (!object_ || !object_->Blender) return;
  if (CLayoutEditor* editor = Editor()) {
    const FRECT area = object_->Blender->GetMaskArea();
    object_->InvalidateBounds(editor->GetRealWnd(), &area);
  }
  if (CPhotomaskTool* tool = CPhotomaskTool::GetRunning()) tool->DrawNew(1);
}

void CPhotomaskPropBar::OnApply() {
  // With no control, Apply only refreshes. Typed values were committed one by one as they arrived,
  // so Done has none left to store.
  Apply(nullptr, 0);
  if (object_) {
    object_->ClearNoDraw(0);
    object_->Update(0, 0);
  }
  ToLayoutTool();
}

void CPhotomaskPropBar::Detach() {
  if (!object_) return;
  // When the running tool edits this very photomask, the tool does the whole job. Otherwise the
  // graphic is split directly below and the bar returns to the layout tool itself.
  if (CPhotomaskTool* tool = CPhotomaskTool::GetRunning(); tool && tool->GetEdited() == object_) {
    object_ = nullptr;
    // The tool drops its open step, splits the photomask and ends.
    tool->Detach();
    return;
  }
  // The pointer is kept in a local and object_ is cleared first, so a call that comes back into
  // the bar during the split finds no photomask to edit.
  CGraphic* graphic = object_;
  object_ = nullptr;
  graphic->DetachPhotomask();
  ToLayoutTool();
}

bool CPhotomaskPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kPmDetach:
      Detach();
      return true;
    case kPmDone:
      OnApply();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

void CPhotomaskPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  if (cmdUI->m_nID == kPmDetach) cmdUI->Enable(object_ != nullptr);
}

int CPhotomaskPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // Kind 1 drops the photomask before the new graphic is handed to the base class; UpdateBar
  // derives object_ again from GetObject().
  if (kind == 1) object_ = nullptr;
  CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
