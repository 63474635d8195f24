// C3DEffectPropBar: the 3D effect tools' bars: their items, the record they
// show and apply, and the removal of the effect.
#include "ui/propbars/view3d/3DEffectPropBar.h"

#include <cstring>

#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "led/live/view3d/3DView.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/view3d/3DEffectTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

// One slot for each kind, indexed by the enum's own value, so the values of Effect3DKind must stay
// within 0 to 2. A new kind needs a larger array and a case in BarCommandOf.
C3DEffectPropBar* g_bars[3] = {nullptr, nullptr, nullptr};

int IndexOf(Effect3DKind kind) { return static_cast<int>(kind); }

// The light, the material and the geometry; the bevel's and the convex's
// bars also the width and the two switches their geometry reads.
const PROPBARITEM kItems[] = {
    {k3DLightX, 0, 7796, PBI_MEASURE | PBI_LABEL | PBI_SPIN, 50, 0, 1, 0, 0},
    {k3DLightY, 0, 7797, PBI_MEASURE | PBI_LABEL | PBI_SPIN, 50, 0, 1, 0, 0},
    {k3DLightZ, 0, 7798, PBI_MEASURE | PBI_LABEL | PBI_SPIN, 50, 0, 1, 0, 0},
    {k3DWidth, 0, 7814, PBI_PERCENT | PBI_LABEL | PBI_SPIN, 50, 0, 1, 0, 0},
    {k3DShininess, 0, 7277, PBI_FLOAT | PBI_LABEL | PBI_SPIN, 50, 0, 2, 0, 0},
    {k3DSpecular, 0, 7275, PBI_PERCENT | PBI_LABEL | PBI_SPIN, 50, 0, 2, 0, 0},
    {k3DDepth, 0, 7582, PBI_PERCENT | PBI_LABEL | PBI_SPIN, 50, 0, 2, 0, 0},
    {k3DUseProfile, 0, 7292, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {k3DMitered, 0, 7821, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The 3D object's bar: no width and no switches (its geometry reads
// neither).
const PROPBARITEM kObjectItems[] = {
    {k3DLightX, 0, 7796, PBI_MEASURE | PBI_LABEL | PBI_SPIN, 50, 0, 1, 0, 0},
    {k3DLightY, 0, 7797, PBI_MEASURE | PBI_LABEL | PBI_SPIN, 50, 0, 1, 0, 0},
    {k3DLightZ, 0, 7798, PBI_MEASURE | PBI_LABEL | PBI_SPIN, 50, 0, 1, 0, 0},
    {k3DShininess, 0, 7277, PBI_FLOAT | PBI_LABEL | PBI_SPIN, 50, 0, 2, 0, 0},
    {k3DSpecular, 0, 7275, PBI_PERCENT | PBI_LABEL | PBI_SPIN, 50, 0, 2, 0, 0},
    {k3DDepth, 0, 7582, PBI_PERCENT | PBI_LABEL | PBI_SPIN, 50, 0, 2, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The string of the Done button's caption.
constexpr int kDoneTextId = 50042;

// The object's bar shares the final return with any value that has no case of its own.
UINT BarCommandOf(Effect3DKind kind) {
  switch (kind) {
    case Effect3DKind::Bevel:
      return 33074;
    case Effect3DKind::Convex:
      return 33088;
    case Effect3DKind::Object:
      break;
  }
  return 33080;
}

// 0 for a null control, which no case in Setting takes.
int ControlId(CWnd* control) { return control ? ::GetDlgCtrlID(control->GetSafeHwnd()) : 0; }

}  // namespace

C3DEffectPropBar* Get3DEffectPropBar(Effect3DKind kind) { return g_bars[IndexOf(kind)]; }

C3DEffectPropBar::C3DEffectPropBar(Effect3DKind kind) : kind_(kind) {
  SetBarCommand(BarCommandOf(kind));
  GetPropbarNotifier().AddWindow(this);
  // The first bar of a kind fills the slot; the destructor empties it only if this bar is the one
  // in it.
  if (!g_bars[IndexOf(kind)]) g_bars[IndexOf(kind)] = this;
}

C3DEffectPropBar::~C3DEffectPropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_bars[IndexOf(kind_)] == this) g_bars[IndexOf(kind_)] = nullptr;
}

int C3DEffectPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                    bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "3D", autoApply, deferItems);
}

void C3DEffectPropBar::CreateItems() {
  InitValues(kind_ == Effect3DKind::Object ? kObjectItems : kItems, 0, 0, nullptr);
  // The object's bar has no Remove button, in step with OnRemove, which refuses that kind.
  if (kind_ != Effect3DKind::Object) {
    AddSeparator(kPropItemSeparator, 0, 0);
    AddTextButton(k3DRemove, "Remove", 0, false);
  }
  AddTextButton(k3DPreview, "Preview", 0, false);
  AddDoneButton(true, k3DDone, kDoneTextId);
  SetFirstFocusItem(GetItem(k3DLightX));
}

void C3DEffectPropBar::OnInitialUpdate() {
  CPropBar::OnInitialUpdate();
  SetAutoApply(false);
  closing_ = false;
  part_ = CBaseGraphic::GetAsPartSafe(CBaseGraphic::ToGraphic(graphic_));
  // The rebuild is requested before the preview so that the preview's redraw can take it up. The
  // preview goes through Apply, so opening the bar on a part without the effect already adds the
  // effect.
  C3DView::Get().rebuildRequest = true;
  OnPreview();
}

void C3DEffectPropBar::ClearSelection() {
  graphic_ = nullptr;
  part_ = nullptr;
}

CGraphic* C3DEffectPropBar::EditedPart() const {
  // The tool's part comes before the bar's own, so that both work on the same graphic while the
  // tool runs; part_ serves when there is no tool or it has no part yet.
  if (const C3DEffectTool* tool = Get3DEffectTool(kind_); tool && tool->GetPart())
    return tool->GetPart();
  return part_;
}

void C3DEffectPropBar::UpdateBar() {
  CGraphic* part = EditedPart();
  if (!graphic_ || !part || !AreItemsBuilt()) return;
  // Setting tests both guards and OnWndMsg tests m_nUpdating, so filling the items is not taken
  // for an edit by the user.
  updating_ = true;
  ++m_nUpdating;
  const Effect3DValues v = ReadEffect3D(*part, kind_);
  ShowItemValue(k3DLightX, static_cast<float>(v.light.x), 1, 0, 0, 0);
  ShowItemValue(k3DLightY, static_cast<float>(v.light.y), 1, 0, 0, 0);
  ShowItemValue(k3DLightZ, static_cast<float>(v.light.z), 1, 0, 0, 0);
  ShowItemValue(k3DDepth, v.depth, 1, 0, 0, 0);
  ShowItemValue(k3DSpecular, v.specular, 1, 0, 0, 0);
  ShowItemValue(k3DShininess, v.shininess, 1, 0, 0, 0);
  if (kind_ != Effect3DKind::Object) {
    ShowItemValue(k3DWidth, v.width, 1, 0, 0, 0);
    SetItemCheck(k3DUseProfile, v.profile);
    SetItemCheck(k3DMitered, v.miter);
  }
  --m_nUpdating;
  updating_ = false;
}

void C3DEffectPropBar::StoreMiterSetting(bool miter) const {
  // Kept twice: in Globals for the running program, and in the settings store if there is one.
  Globals.BevelMiter = miter ? 1 : 0;
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Globals.BevelMiter", miter ? 1 : 0);
}

void C3DEffectPropBar::RequestRebuild(CGraphic& part) const {
  C3DView::Get().rebuildRequest = true;
  // The edited graphic rebuilds even when another 3D graphic is drawn
  // first and takes the shared request.
  FlagEffect3DRebuild(part, kind_);
}

void C3DEffectPropBar::Apply(CWnd*, int) {
  CGraphic* part = EditedPart();
  if (!graphic_ || !part) return;
  // A part that has the effect takes the values from the items, which must therefore show that
  // part already, as UpdateBar sees to. A part without it only gets the effect added, and the
  // items are not read.
  if (HasEffect3DFlag(part, kind_)) {
    // Starting from the stored record keeps what this bar has no items for: on the object's bar
    // the width, profile and miter go back unchanged.
    Effect3DValues v = ReadEffect3D(*part, kind_);
    v.light.x = GetItemValue(k3DLightX, 0, 0);
    v.light.y = GetItemValue(k3DLightY, 0, 0);
    v.light.z = GetItemValue(k3DLightZ, 0, 0);
    v.shininess = GetItemValue(k3DShininess, 0, 0);
    v.specular = GetItemValue(k3DSpecular, 0, 0);
    v.depth = GetItemValue(k3DDepth, 0, 0);
    if (kind_ != Effect3DKind::Object) {
      v.width = GetItemValue(k3DWidth, 0, 0);
      v.profile = IsItemChecked(k3DUseProfile) != 0;
      v.miter = IsItemChecked(k3DMitered) != 0;
      if (kind_ == Effect3DKind::Bevel) StoreMiterSetting(v.miter);
    }
    WriteEffect3D(*part, kind_, v);
  } else {
    AddEffect3D(part, kind_);
  }
  // Runs on both paths: the part is marked for regeneration before its editor, if the tool has
  // one, redraws everything.
  part->FlagRegen(0, 0, 0, 0);
  if (const C3DEffectTool* tool = Get3DEffectTool(kind_); tool && tool->GetPartEditor())
    tool->GetPartEditor()->DBUpdate(kRedrawAll, nullptr);
}

void C3DEffectPropBar::OnPreview() { Apply(nullptr, 0); }

bool C3DEffectPropBar::OnUpdateColor(TOOLCOLORRECORD colour, DWORD) {
  static_assert(sizeof(CColor6) <= sizeof(TOOLCOLORRECORD), "a picked colour fits its record");
  CGraphic* part = EditedPart();
  if (!part) return false;
  CColor6 picked;
  // Copies only the leading bytes that make up a CColor6; the assertion above keeps the copy from
  // reading past the record.
  std::memcpy(static_cast<void*>(&picked), &colour, sizeof picked);
  part->SetFillColor(picked, 0);
  OnPreview();
  return true;
}

void C3DEffectPropBar::OnApply() {
  // Set before the tool changes; OnInitialUpdate clears it when the bar is opened again.
  closing_ = true;
  ToLayoutTool();
}

void C3DEffectPropBar::Setting(CWnd* control) {
  CGraphic* part = EditedPart();
  // updating_ keeps out a nested call while this one works. The closing OnPreview still gets
  // through, because Apply does not test either guard.
  if (!graphic_ || !part || updating_ || m_nUpdating) return;
  updating_ = true;
  lastChange_ = GetTickCount();
  const int id = ControlId(control);
  Effect3DValues v = ReadEffect3D(*part, kind_);
  bool matched = true;
  // Depth, width, profile and miter shape the geometry and need a rebuild; the light and the
  // material only need the part drawn again.
  bool rebuild = false;
  const bool object = kind_ == Effect3DKind::Object;
  switch (id) {
    case k3DLightZ:
      v.light.z = GetItemValue(id, 0, 0);
      break;
    case k3DLightX:
    case k3DLightY:
      // The bevel's and the convex's light x and y are taken by the next
      // preview; the object's preview at once.
      matched = object;
      if (object) (id == k3DLightX ? v.light.x : v.light.y) = GetItemValue(id, 0, 0);
      break;
    case k3DShininess:
      v.shininess = GetItemValue(id, 0, 0);
      break;
    case k3DSpecular:
      v.specular = GetItemValue(id, 0, 0);
      break;
    case k3DDepth:
      v.depth = GetItemValue(id, 0, 0);
      rebuild = true;
      break;
    case k3DUseProfile:
      v.profile = IsItemChecked(id) != 0;
      rebuild = true;
      break;
    case k3DMitered:
    case k3DNotMitered:
      // k3DNotMitered means no miter whatever its own state; only k3DMitered is read from its
      // check box.
      v.miter = id == k3DMitered ? IsItemChecked(id) != 0 : false;
      if (kind_ != Effect3DKind::Convex) StoreMiterSetting(v.miter);
      rebuild = true;
      break;
    case k3DWidth:
      v.width = GetItemValue(id, 0, 0);
      rebuild = true;
      break;
    default:
      matched = false;
      break;
  }
  if (matched) {
    // The record is written first and the rebuild flagged next, so that the preview at the end
    // works from the new values.
    WriteEffect3D(*part, kind_, v);
    if (rebuild) RequestRebuild(*part);
    OnPreview();
  }
  // Each path after the guard was set must come through here: a return from inside the switch
  // would leave the bar ignoring further edits.
  updating_ = false;
}

int C3DEffectPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  // The same graphic only refreshes the items and gives 0; part_ is not looked up again. Null
  // never takes this way out, so it can replace the current graphic.
  if (graphic && graphic == graphic_) {
    if (refresh) UpdateBar();
    return 0;
  }
  // The object's bar turns down a graphic that is not valid and keeps the one it had, but still
  // returns 1.
  if (kind_ == Effect3DKind::Object && graphic && !CBaseGraphic::IsValid(graphic)) return 1;
  graphic_ = graphic;
  const bool valid = kind_ != Effect3DKind::Bevel || CBaseGraphic::IsValid(graphic);
  if (valid) {
    part_ = CBaseGraphic::GetAsPartSafe(CBaseGraphic::ToGraphic(graphic));
    if (refresh) UpdateBar();
  }
  return 1;
}

int C3DEffectPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // Clearing first makes SetObject treat even the same graphic as new, so its part is looked up
  // again; otherwise the shortcut there would keep the old part_.
  if (kind == 1) ClearSelection();
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void C3DEffectPropBar::OnRemove() {
  C3DEffectTool* tool = Get3DEffectTool(kind_);
  // The graphic comes from the tool, not from graphic_, so without a running tool nothing is
  // removed.
  CBaseGraphic* graphic = tool ? tool->GetGraphic() : nullptr;
  if (!graphic || kind_ == Effect3DKind::Object) return;
  closing_ = true;
  // The order matters: one update while the graphic still has the effect, then the removal, then
  // the regeneration without it, and only then the change of tool.
  graphic->Update(1024, 0);
  RemoveEffect3D(graphic, kind_);
  graphic->RegenAndUpdate(0);
  ToLayoutTool();
}

bool C3DEffectPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case k3DPreview:
      OnPreview();
      return true;
    case k3DDone:
      OnApply();
      return true;
    case k3DRemove:
      OnRemove();
      return true;
    case k3DUseProfile:
    case k3DMitered:
    case k3DNotMitered:
      // A check box takes the same way as an edited value: Setting gets the control and reads the
      // item from its id.
      Setting(FindItemControl(static_cast<int>(id)));
      return true;
    case kCmd3DModeCamera:
    case kCmd3DModeLight:
      if (C3DEffectTool* tool = Get3DEffectTool(kind_))
        tool->SetMode(id == kCmd3DModeCamera ? 0 : 1);
      // The mode commands count as handled even when no tool is running.
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool C3DEffectPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The bar's buttons and check boxes report their clicks to the bar.
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !m_nUpdating &&
      OnBarCommand(LOWORD(wParam))) {
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
