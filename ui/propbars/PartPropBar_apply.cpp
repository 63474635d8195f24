// CPartPropBar: the coupling of height, width and scale while the user
// types, and Apply, which writes every field to the graphic as one undo
// step "Graphic Change".
//
// A field whose text is no number (the edit box's rules refuse it) leaves
// its value as it was; a Height or Width of 0 changes nothing.
#include <cmath>
#include <memory>
#include <string>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/page/GrowLayoutToContents.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "layers/LayerListRefresh.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/PartPropBar.h"

namespace {

constexpr const char* kSourceFile = "PartPropBar_apply.cpp";
// The PF2_ bit that marks a graphic edited through the bar.
constexpr DWORD kPF2EditedInBar = 0x20000000;

// Guards ApplySize against running inside itself (a field it shows tells
// the bar again).
bool g_sizing = false;

int ControlId(CWnd* control) { return control && control->m_hWnd ? control->GetDlgCtrlID() : 0; }

// Moves the graphic so that its anchor point, as the bar shows it (the
// lower left of its bounds without an anchor code), lands on the point.
void MoveAnchorTo(CGraphic* g, const FPOINT& point) {
  const FPOINT anchor = g->GetAnchorPoint();
  const FPOINT d(point.x - anchor.x, point.y - anchor.y);
  if (d.x == 0 && d.y == 0) return;
  g->Translate(d.x, d.y, 0);
  g->OnMoveGraphic(0, 0);
}

}  // namespace

void CPartPropBar::ApplySize(CWnd* changed, CGraphic* graphic) {
  if (g_sizing || !graphic) return;
  const int id = ControlId(changed);
  if (id != kPpbHeight && id != kPpbWidth && id != kPpbScale) return;
  g_sizing = true;
  ++m_nUpdating;
  const float w0 = graphic->GetWidth();
  const float h0 = graphic->GetHeight();
  const float aspect = w0 != 0 ? h0 / w0 : 0;
  const FRECT bounds = graphic->GetVectorBounds();
  const float bw = bounds.Width();
  const float bh = bounds.Height();
  float h = 0, w = 0, s = 0;
  const bool haveH = ReadNumber(kPpbHeight, h);
  const bool haveW = ReadNumber(kPpbWidth, w);
  if (id == kPpbHeight) {
    if (haveH && haveW && h != 0 && w != 0 && bh != 0) {
      graphic->scale = h / bh;
      if (alterAspect_) {
        if (bw != 0 && graphic->scale != 0) {
          graphic->xScale = w / (bw * graphic->scale);
          Show(kPpbExtend, graphic->xScale);
        }
      } else if (aspect != 0) {
        Show(kPpbWidth, h / aspect);
      }
    }
  } else if (id == kPpbWidth) {
    if (haveW && haveH && w != 0 && h != 0 && bw != 0) {
      if (alterAspect_) {
        if (graphic->scale != 0) {
          graphic->xScale = w / (bw * graphic->scale);
          Show(kPpbExtend, graphic->xScale);
        }
      } else if (graphic->xScale != 0) {
        graphic->scale = w / (bw * graphic->xScale);
        Show(kPpbHeight, w * aspect);
      }
    }
  } else if (ReadNumber(kPpbScale, s) && s > 0) {
    Show(kPpbWidth, s * w0);
    Show(kPpbHeight, s * h0);
  }
  --m_nUpdating;
  g_sizing = false;
}

void CPartPropBar::Setting(CWnd* control) {
  if (m_nUpdating) return;
  ValidateGraphic();
  if (!graphic_) return;
  // The coupling runs on a view of the graphic, so that only the fields
  // change while the user types.
  CGraphic view;
  graphic_->CopyDataTo(view);
  ApplySize(control, &view);
}

void CPartPropBar::Apply(CWnd* control, int reason) {
  TraceMsg("CPartPropBar::Apply (%d)", reason);
  if (m_nUpdating || previewing_) return;
  ValidateGraphic();
  if (!AreItemsBuilt() || !graphic_ || !m_hWnd) return;
  CGraphic* g = graphic_;
  auto action =
      std::make_unique<COVDeepAction>("Graphic Change", g, false, 1, __LINE__, kSourceFile);
  g->Update(1024, 0);

  if (CEditBox* name = GetItem(kPpbName)) g->SetName(name->GetWindowText().c_str());
  const int anchor = anchor_.GetAnchor();
  if (anchor != g->GetAnchorIndex()) g->SetAnchor(anchor);
  // Only the boxes the user edited are read: one left as shown (rounded to
  // the display precision) keeps the exact value.
  const auto typed = [this](int id, float& out) {
    return EditedSinceShown(id) && ReadNumber(id, out);
  };

  // The size, extend and scale keep the anchor point where it stood (they
  // scale about the origin, which may lie far from the outline, as for a
  // letter read from a layout file).
  const FPOINT stood = g->GetAnchorPoint();
  ApplySize(control, g);
  const bool distort = g->CanDistort();
  float extend = 0;
  if (distort && typed(kPpbExtend, extend) && extend != 0) g->xScale = extend;
  float scale = 0;
  if (ReadNumber(kPpbScale, scale) && scale > 0) {
    if (scale != 1) g->MultiplyScaleFactor(scale);
    ++m_nUpdating;
    Show(kPpbScale, 1);
    --m_nUpdating;
  }
  MoveAnchorTo(g, stood);

  // The slant, shear and rotation turn the part where it stands: the
  // middle of its bounds stays (slant and shear work about the origin).
  float slant = g->Italic, shear = g->Shear, rotation = g->Rotation;
  typed(kPpbSlant, slant);
  typed(kPpbVerticalShear, shear);
  typed(kPpbRotation, rotation);
  if (distort) {
    const FPOINT middle = g->GetCenter(false);
    if (g->CanSlant()) g->Italic = slant;
    if (g->CanVerticalShear()) g->Shear = shear;
    if (g->CanRotate() && rotation != g->Rotation) g->RotateAbout(middle, rotation - g->Rotation);
    const FPOINT moved = g->GetCenter(false);
    if (moved.x != middle.x || moved.y != middle.y)
      g->Translate(middle.x - moved.x, middle.y - moved.y, 0);
  }

  // A position the user typed puts the anchor point there.
  FPOINT at = g->GetAnchorPoint();
  typed(kPpbX, at.x);
  typed(kPpbY, at.y);
  MoveAnchorTo(g, at);
  g->NotifyOwnerEditor(1);
  g->NotifyLEDChange();
  // The derived data of the new placement belongs to the step's after
  // state.
  g->Regenerate(0, false, true);
  action.release()->Commit();
  UpdateLayersPanel(true);
  CPartEditor* editor = CPartEditor::GetCurrent();
  if (editor) GrowLayoutToContents(*editor);
  g->AddPF2Flags(kPF2EditedInBar);
  g->Update(1024, 0);
  // The info bar's summary of the current object follows its new size.
  if (editor) ShowAppliedChange(*editor);
  UpdateBar();
}
