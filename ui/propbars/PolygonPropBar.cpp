// CPolygonPropBar: its items, showing a shape's values, applying them and
// its commands.
#include "ui/propbars/PolygonPropBar.h"

#include <cmath>

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/ProfileHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

CPolygonPropBar* g_polygonBar = nullptr;
constexpr int kExtractInlinesText = 40184;

const PROPBARITEM kValueItems[] = {
    {kPolyHeight, 0, kPolyHeight, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPolyWidth, 0, kPolyWidth, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPolyRadius, 0, kPolyRadius, PBI_MEASURE | PBI_LABEL, 0, 0, 0.1f, 0, 0},
    {kPolyInline, 0, kPolyInline, PBI_MEASURE | PBI_LABEL, 0, 0, 0.1f, 0, 0},
    {kPolySecondInline, 0, kPolySecondInline, PBI_MEASURE | PBI_LABEL, 0, 0, 0.1f, 0, 0},
    {kPolySides, 0, kPolySides, PBI_INTEGER | PBI_LABEL, 40, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const PROPBARITEM kButtonItems[] = {
    {kPolyConvertStatic, 0, kPolyConvertStatic, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {kPolyAlterAspect, 0, kPolyAlterAspect, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0,
     0},
    {kPolyNotched, 0, kPolyNotched, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPolyRound, 0, kPolyRound, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPolySeparate, 0, kPolySeparate, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPolyScaled, 0, kPolyScaled, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPolyAutoApply, 0, kPolyAutoApply, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kPropBarApplyCommand, 0, kPropBarApplyCommand, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPropBarHelpCommand, 0, kPropBarHelpCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The editor holding the shape, else the current part editor.
CPartEditor* EditorOf(CGraphic* g) {
  // The graphic must be null or valid, since its Editor field is read. A graphic held by something
  // other than a part editor falls through to the current one.
  if (auto* own = g ? dynamic_cast<CPartEditor*>(g->Editor) : nullptr) return own;
  return CPartEditor::GetCurrent();
}

}  // namespace

CPolygonPropBar* GetPolygonPropBar() { return g_polygonBar; }

// Alter Aspect starts on when there is no settings store or no stored value; any stored number
// except 0 also counts as on.
CPolygonPropBar::CPolygonPropBar() {
  SetBarCommand(kPolygonPropBarShowId);
  alterAspect_ =
      CurrentSettingsStore ? (CurrentSettingsStore->GetIntDefault("PolyAlterAspect", 1) ? 1 : 0) : 1;
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().AddWindow(this);
  GetPostEditNotifier().AddWindow(this);
  if (!g_polygonBar) g_polygonBar = this;
}

// The count stays raised for good and auto-apply goes off before the bar leaves its notifiers, so
// that nothing is applied during destruction.
CPolygonPropBar::~CPolygonPropBar() {
  m_bAutoApply = 0;
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  GetPostEditNotifier().RemoveWindow(this);
  if (g_polygonBar == this) g_polygonBar = nullptr;
}

// The caller's auto-apply argument is ignored: the stored setting decides, on by default. The
// kPolyAutoApply command writes the same setting.
int CPolygonPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  const bool autoApply = AppGetProfileInt(kSettingsSection, "Polygon-PropPar-Autoapply", 1) != 0;
  return CPropBar::CreatePropBar(frame, barId, "Polygon", autoApply, deferItems);
}

void CPolygonPropBar::CreateItems() {
  InitValues(kValueItems, 0, 0, nullptr);
  SetItemRange(kPolySides, 3, 100);
  InitValues(kButtonItems, 0, 0, nullptr);
  SetFirstFocusItem(GetItem(kPolyHeight));
  m_bItemsBuilt = true;
}

// Items deferred at creation are built here, before a shape is taken up. SetObject is told not to
// refresh.
void CPolygonPropBar::OnInitialUpdate() {
  if (!AreItemsBuilt()) CreateItems();
  if (!shape_) SetObject(GetObject(), false);
  CPropBar::OnInitialUpdate();
}

// Clears shape_ only when the graphic is no longer valid. A valid graphic that is no shape stays
// in shape_ but is answered with null, so callers must use the result and not shape_.
CGraphic* CPolygonPropBar::ValidShape() {
  if (shape_ && !CGraphic::IsValidGraphic(shape_)) shape_ = nullptr;
  return shape_ && CBaseGraphic::IsShapeGraphic(shape_) ? shape_ : nullptr;
}

// Null or an invalid graphic leaves the held shape as it is; OnSelChange drops it itself where
// that is wanted. Returns 1 only when a different part was taken up.
int CPolygonPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  if (!graphic || !CBaseGraphic::IsValid(graphic)) return 0;
  if (graphic != shape_ && (graphic->Type & EO_PART)) {
    shape_ = graphic->GetAsPart();
    if (refresh) UpdateBar();
    return 1;
  }
  if (refresh) UpdateBar();
  return 0;
}

void CPolygonPropBar::Show(int id, float value) { ShowItemValue(id, value, 1, 0, 0, 0); }

void CPolygonPropBar::UpdateBar() {
  if (!m_hWnd || !AreItemsBuilt()) return;
  ++m_nUpdating;
  CGraphic* g = ValidShape();
  if (!g) {
    ResetItemTexts(0);
    --m_nUpdating;
    return;
  }
  Show(kPolyHeight, g->GetHeight());
  Show(kPolyWidth, g->GetWidth());
  // WordSpacing holds the corner radius before scaling: 0.25 at scale 2 is shown as 0.5, and
  // ApplyItem divides by the scale again to store 0.25. CharSpacing holds the number of sides and
  // is not scaled.
  Show(kPolyRadius, g->WordSpacing * g->scale);
  Show(kPolySides, g->CharSpacing);
  // Inline amounts are stored negative; a positive one counts as none.
  if (g->LineSpacing > 0) g->LineSpacing = 0;
  if (g->SecondInline > 0) g->SecondInline = 0;
  // The sign is turned for display: a LineSpacing of -0.1 at scale 2 appears as 0.2.
  Show(kPolyInline, -g->LineSpacing * g->scale);
  Show(kPolySecondInline, -g->SecondInline * g->scale);
  --m_nUpdating;
}

// Without a shape the notice stops here, so leaving a box cannot start an apply.
LRESULT CPolygonPropBar::OnEditKillFocus(WPARAM ignored, CWnd* control) {
  if (!ValidShape()) return 0;
  return CPropBar::OnEditKillFocus(ignored, control);
}

void CPolygonPropBar::Apply(CWnd* control, int reason) {
  ApplyItem(control ? control->GetDlgCtrlID() : 0, reason);
}

// Reads the boxes into the shape. changedId names the box that drives the size; anything but Width
// uses the height. Bit 0 of mode makes the change an undo step and returns to the layout tool
// afterwards; modes 0 and 2 change the shape without either.
void CPolygonPropBar::ApplyItem(int changedId, int mode) {
  CGraphic* g = ValidShape();
  if (!g) return;
  COVDeepAction* action =
      (mode & 1) ? new COVDeepAction("Polygon Change", g, false, 0, __LINE__, __FILE__) : nullptr;
  g->Update(0, 0);
  // Actual serves as the size before scaling. For a shape 4 high and 2 wide, typing a Height of 6
  // gives scale 1.5. With the aspect kept, Width then shows 6 * 2 / 4 = 3; with Alter Aspect on
  // and 4.5 in Width, horizontal becomes 4.5 / (2 * 1.5) = 1.5.
  const float ownHeight = g->Actual.top - g->Actual.bottom;
  const float ownWidth = g->Actual.right - g->Actual.left;
  const float h = GetItemValue(kPolyHeight, 0, 0);
  const float w = GetItemValue(kPolyWidth, 0, 0);
  float horizontal = 1;
  bool sized = false;
  if (changedId == kPolyHeight) {
    if (h != 0 && ownHeight != 0) {
      g->scale = h / ownHeight;
      if (alterAspect_) {
        if (ownWidth != 0) horizontal = w / (ownWidth * g->scale);
      } else if (ownWidth != 0) {
        // The width the uniformly scaled shape gets.
        Show(kPolyWidth, h * ownWidth / ownHeight);
      }
      sized = true;
    }
  } else if (changedId == kPolyWidth) {
    if (w != 0 && ownWidth != 0) {
      TraceMsg("PolygonPropBar: IDPB_WIDTH");
      if (alterAspect_) {
        // With Alter Aspect on, a new width stretches the shape sideways only; the scale and so
        // the height stay.
        horizontal = w / (ownWidth * g->scale);
      } else {
        g->scale = w / ownWidth;
        if (ownHeight != 0) Show(kPolyHeight, w * ownHeight / ownWidth);
      }
      sized = true;
    }
  } else if (h != 0 && ownHeight != 0) {
    TraceMsg("PolygonPropBar: IDPB_HEIGHT");
    // Here sized stays false, so the radius, inlines and sides below are taken from the boxes even
    // when the corners are set to scale.
    g->scale = h / ownHeight;
  }
  // With the flag set, a size change leaves the stored radius and inlines alone, so they grow with
  // the shape. Otherwise they keep their size on the page: a radius of 0.5 is stored as 0.5 at
  // scale 1 and as 0.25 at scale 2.
  if (sized && (g->Flags6 & PF6_SHAPE_CORNERS_SCALED)) {
    TraceMsg("just scaling");
  } else if (g->scale != 0) {
    g->WordSpacing = GetItemValue(kPolyRadius, 0, 0) / g->scale;
    const float first = GetItemValue(kPolyInline, 0, 0);
    const float second = GetItemValue(kPolySecondInline, 0, 0);
    // The sign typed does not matter: 0.2 and -0.2 are both stored as a negative amount, as
    // UpdateBar expects.
    g->LineSpacing = first != 0 ? -std::fabs(first) / g->scale : 0;
    g->SecondInline = second != 0 ? -std::fabs(second) / g->scale : 0;
    const float sides = GetItemValue(kPolySides, 0, 0);
    // A value of 2 or less leaves the number of sides as it was.
    if (sides > 2) g->CharSpacing = std::round(sides);
    TraceMsg("[@RR] Thickness %f  Thickness sc %f", g->LineSpacing, g->LineSpacing * g->scale);
    g->RebuildShape(changedId == kPolyHeight ? 1 : 0, true, false);
  }
  if (action) action->Commit();
  if (horizontal != 1) {
    g->xScale = horizontal;
    NormalizeShape();
  }
  g->Update(0, 0);
  // Reads everything back from the shape, so the boxes show what was accepted and not what was
  // typed.
  UpdateBar();
  if (mode & 1) ToLayoutTool();
}

// The centre is taken before the part is normalized and restored after the rebuild, so the shape
// keeps its place whatever those steps do to its bounds.
void CPolygonPropBar::NormalizeShape() {
  CGraphic* g = ValidShape();
  if (!g) return;
  const FPOINT centre = g->GetCenter(true);
  g->NormalizePart(1024, false);
  g->Update(0, 0);
  g->RebuildShape(0, true, false);
  g->MoveCenterTo(centre);
  if (CPartEditor* editor = EditorOf(g)) editor->UpdateNow();
}

// Mode 2 leaves bit 0 clear: the shape itself changes, but no undo step is made and the tool
// stays. The focused box decides which size drives the change.
void CPolygonPropBar::OnPreview() {
  CWnd* focused = FocusedItem();
  ApplyItem(focused ? focused->GetDlgCtrlID() : 0, 2);
}

void CPolygonPropBar::OnApply() { ToLayoutTool(); }

// Both inlines must be present, because the second becomes the inline of the extracted copy. Being
// const, this checks validity itself and cannot clear a stale pointer.
bool CPolygonPropBar::CanExtractInlines() const {
  return shape_ && CGraphic::IsValidGraphic(shape_) && shape_->LineSpacing != 0 &&
         shape_->SecondInline != 0;
}

// Splits one shape into two: the original keeps its outline without inlines, and a new part takes
// the first inline as its outline. The group opened here holds the steps together for undo, so any
// return added after StartActionGroup must also close it.
void CPolygonPropBar::ExtractInlines() {
  CGraphic* g = ValidShape();
  if (!g || !g->Vecs) return;
  CPartEditor* editor = EditorOf(g);
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) layout->ResetEditTool(true);
  StartActionGroup(GetResString(kExtractInlinesText), __LINE__, __FILE__);
  // The copy without the outline: its first inline becomes its outline.
  CGraphic copy;
  CGraphic::CloneInto(*g, copy, 0);
  if (copy.Vecs && copy.Vecs->GetFirst()) copy.Vecs->DeleteLoop(copy.Vecs->GetFirst(), true);
  CGraphic::RecalcBoundsKeepPlace(&copy);
  copy.ReorderLoops(0, 0);
  // LineSpacing is negative, so this shrinks the radius by the inline distance: 0.5 with an inline
  // of -0.1 gives 0.4, both before scaling.
  copy.WordSpacing += g->LineSpacing;
  copy.LineSpacing = g->SecondInline;
  copy.SecondInline = 0;
  if (editor) editor->AddPart(copy, true, true, 0);
  auto* action = new COVDeepAction("Extract Inlines", g, false, 0, __LINE__, __FILE__);
  g->LineSpacing = 0;
  g->SecondInline = 0;
  action->Commit();
  // This refresh has to come before ApplyItem, which reads the inline boxes: with the old amounts
  // still in them it would write the inlines back into the shape.
  UpdateBar();
  // Id 0 takes the size from the height box, and mode 1 adds an undo step inside the open group.
  ApplyItem(0, 1);
  StopActionGroup(__LINE__, __FILE__);
}

void CPolygonPropBar::Reselect() {
  CGraphic* g = shape_ && CGraphic::IsValidGraphic(shape_) ? shape_ : nullptr;
  CPartEditor* editor = EditorOf(g);
  if (!editor || !g) return;
  editor->SelectGraphic(g);
  editor->SelectGraphic(g);
}

// The flag takes effect at the next size change, when ApplyItem tests it; nothing is rescaled
// here.
void CPolygonPropBar::ToggleScaled() {
  if (!shape_ || !CGraphic::IsValidGraphic(shape_)) return;
  shape_->TogglePF6Flags(PF6_SHAPE_CORNERS_SCALED);
  Reselect();
}

// Saved at once, so a bar constructed later starts with the same choice. The shape changes only
// when a size is next applied.
void CPolygonPropBar::ToggleAlterAspect() {
  alterAspect_ = alterAspect_ ? 0 : 1;
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("PolyAlterAspect", alterAspect_);
}

// Only the two shape flags are cleared; the outline is not rebuilt here.
void CPolygonPropBar::ConvertToStatic() {
  if (!shape_ || !CGraphic::IsValidGraphic(shape_)) return;
  shape_->Flags2 &= ~(PF2_ROUNDEDRECT | PF2_POLYGON);
  Reselect();
}

int CPolygonPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // SetObject would keep the old shape when it is given null, so kind 1 drops it first. It also
  // makes the same graphic count as newly taken up.
  if (kind == 1) shape_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

// OnSelChange does nothing while the bar is neither shown nor current, yet a shape still held is
// rebuilt here, even if the graphic in the notice is another one.
int CPolygonPropBar::OnObjectModified(int kind, CBaseGraphic* graphic) {
  OnSelChange(static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(graphic));
  if (CGraphic* g = ValidShape()) {
    g->Update(0, 0);
    g->RebuildShape(0, true, false);
    g->Update(0, 0);
  }
  return 0;
}

// Prefers the preview graphic and falls back to the source. shape_ is swapped only around
// UpdateBar, so there must be no return before it is put back.
int CPolygonPropBar::PreviewObject(CBaseGraphic* source, CBaseGraphic* preview, bool update) {
  CBaseGraphic* shown = preview && CBaseGraphic::IsValid(preview) ? preview : source;
  if (!shown || !CBaseGraphic::IsValid(shown) || !shown->GetAsPart()) return 1;
  CGraphic* own = shape_;
  shape_ = shown->GetAsPart();
  if (update) UpdateBar();
  shape_ = own;
  return 1;
}

bool CPolygonPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kPolyRound:
    case kPolyNotched: {
      // The sign of the radius chooses the corner style: Notched turns 0.25 into -0.25, and Round
      // turns it back. Pressing the style already in force, or either with a radius of 0, does
      // nothing. The box is changed first because ApplyItem reads the radius from it.
      const float radius = GetItemValue(kPolyRadius, 0, 0);
      if ((id == kPolyRound && radius < 0) || (id == kPolyNotched && radius > 0)) {
        Show(kPolyRadius, -radius);
        CWnd* focused = FocusedItem();
        ApplyItem(focused ? focused->GetDlgCtrlID() : 0, 0);
      }
      return true;
    }
    case kPolyAlterAspect:
      ToggleAlterAspect();
      return true;
    case kPolyScaled:
      ToggleScaled();
      return true;
    case kPolyConvertStatic:
      ConvertToStatic();
      return true;
    case kPolySeparate:
      // Tested again here, so the command does nothing without both inlines even if it arrives by
      // a way other than the button.
      if (CanExtractInlines()) ExtractInlines();
      return true;
    case kPolyAutoApply:
      m_bAutoApply = m_bAutoApply ? 0 : 1;
      AppWriteProfileInt(kSettingsSection, "Polygon-PropPar-Autoapply", m_bAutoApply);
      return true;
    case kPolyNormalize:
      NormalizeShape();
      return true;
    case kPropBarApplyCommand:
      OnApply();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

void CPolygonPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  // Taken from the box and not from the shape, so the Round and Notched marks follow a radius that
  // is typed but not yet applied. Before the items exist it is 0 and neither is checked.
  const float radius = AreItemsBuilt() ? GetItemValue(kPolyRadius, 0, 0) : 0;
  const bool flagged = shape_ && CGraphic::IsValidGraphic(shape_) &&
                       (shape_->Flags6 & PF6_SHAPE_CORNERS_SCALED);
  switch (cmdUI->m_nID) {
    case kPolyRound:
      cmdUI->SetCheck(radius > 0 ? 1 : 0);
      break;
    case kPolyNotched:
      cmdUI->SetCheck(radius < 0 ? 1 : 0);
      break;
    case kPolyAlterAspect:
      cmdUI->SetCheck(alterAspect_ ? 1 : 0);
      break;
    case kPolyScaled:
      cmdUI->SetCheck(flagged ? 1 : 0);
      break;
    case kPolyConvertStatic:
      cmdUI->Enable(true);
      break;
    case kPolySeparate:
      cmdUI->Enable(CanExtractInlines());
      break;
    case kPolyAutoApply:
      cmdUI->SetCheck(m_bAutoApply ? 1 : 0);
      break;
    default:
      break;
  }
}

bool CPolygonPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  // Here wParam is the source and lParam the preview graphic; PreviewObject checks both before
  // use.
  if (msg == kSecondPropbarNotifyMessage)
    return answer(PreviewObject(reinterpret_cast<CBaseGraphic*>(wParam),
                                reinterpret_cast<CBaseGraphic*>(lParam), true));
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
