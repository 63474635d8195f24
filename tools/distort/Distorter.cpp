/*
 * Edits one effect on copies of a graphic and touches the target's effect and shape only at the
 * commit. Init copies the target to a prepared source copy, and CalcPreview rebuilds the preview
 * from that copy on every change, so distortions never pile up. Drawing goes through the hosting
 * tool, which is told by flags how much to draw. ApplyEffect writes the result, closes the undo
 * group that the tool opened in its set-up and asks the editor to leave the tool, so it has to be
 * the last step.
 */
#include "tools/distort/Distorter.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "effects/EffectList.h"
#include "effects/distort/ModifyEffectAction.h"
#include "geometry/veclist.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/VGAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/RectOps.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"
#include "tools/distort/DistortionTool.h"
#include "ui/propbars/PropBar.h"

namespace {

// CloneInto's flag for the working copies: the copy is not a view.
constexpr DWORD kWorkingCopy = 0x200000;
// How far the dirty area reaches past the preview, in pixels.
constexpr int kDirtyMargin = 25;

// These graphics are regenerated by their text engine, so the effect is not applied to their
// vectors directly.
bool IsTextGraphic(CGraphic* g) { return g && ((g->Type & EO_TEXTLINE) || g->IsParaText(0)); }

// A working copy is no graphic of the layout: moving it must not hand it
// to the editor's tool, which would make it the editor's current object
// and leave the editor pointing at it once the tool is gone.
void DetachFromOwnerEditor(CGraphic& copy) { copy.OwnerEditor = nullptr; }

}  // namespace

// Only the result graphic is created here; the source copy and the preview are filled by Init.
CDistorter::CDistorter() {
  result_.Create(nullptr, nullptr, false);
  DetachFromOwnerEditor(result_);
}

CDistorter::~CDistorter() {
  sourceCopy_.Delete();
  preview_.Delete();
  result_.Delete();
}

int CDistorter::OnLButtonDown(UINT, POINT) { return 0; }
int CDistorter::OnMouseMove(UINT, POINT) { return 0; }
int CDistorter::OnLButtonUp(UINT, POINT) { return 0; }

// The qualified call skips virtual dispatch. A plain call would reach CDistortionTool::OnCommand,
// which hands the command back here, and the two would recurse without end.
LRESULT CDistorter::OnCommand(WPARAM command, LPARAM value) {
  return tool_ ? tool_->CEditTool::OnCommand(command, value) : 1;
}

void CDistorter::SetEffect(std::unique_ptr<CEffect> effect) {
  effectOwner_ = std::move(effect);
  effect_ = effectOwner_.get();
  // The effect points back at this distorter, so the link has to be cut before the distorter goes;
  // Finish and ApplyEffect do that.
  if (effect_) effect_->Editor = this;
}

void CDistorter::Init(CDistortionTool* tool, CGraphic* target, const char* name, bool subdivide,
                      unsigned cursorId) {
  name_ = name ? name : "";
  tool_ = tool;
  target_ = target;
  m_AuxGraphic = nullptr;
  m_Editor = tool ? tool->GetLayoutEditor() : nullptr;
  m_Cursor = LoadResCursor(cursorId);
  // Without a target the copies stay empty, but the name, tool and cursor are already set.
  if (!target) return;
  target->CloneTo(sourceCopy_, kWorkingCopy);
  DetachFromOwnerEditor(sourceCopy_);
  if (sourceCopy_.Vecs) {
    // The larger side sets the piece length: bounds of 200 by 50 give pieces of 200 / 10 = 20
    // units.
    const FRECT b = sourceCopy_.GetVectorBounds();
    if (subdivide)
      sourceCopy_.Vecs->SubdivideLines(std::max(b.Width(), b.Height()) / 10.0, false, 0);
    else
      sourceCopy_.ToArcs(0.5, 0.5, false, false, true, true);
  }
  sourceCopy_.CloneTo(preview_, kWorkingCopy);
  DetachFromOwnerEditor(preview_);
  m_RefBounds = sourceCopy_.GetRotatedBounds();
}

void CDistorter::ShowCursor() const {
  if (m_Cursor) SetCursor(m_Cursor);
}

FPOINT CDistorter::WindowToPreview(POINT point) const {
  if (!tool_ || !tool_->GetEditor())
    return FPOINT(static_cast<float>(point.x), static_cast<float>(point.y));
  return preview_.WindowToLocal(point, *tool_->GetEditor());
}

// Measures between two window points on one row, so the result is a length and has no sign.
float CDistorter::PixelsToPreview(int pixels) const {
  if (!tool_ || !tool_->GetEditor()) return static_cast<float>(pixels);
  const FPOINT a = tool_->GetEditor()->WindowToReal(0, 0);
  const FPOINT b = tool_->GetEditor()->WindowToReal(pixels, 0);
  return preview_.LayoutToLocalLength(static_cast<float>(a.DistanceTo(b)));
}

void CDistorter::Reset() {
  Redraw(0);
  CalcPreview(0);
  DrawPreview(true, 16);
}

void CDistorter::Recalc(DWORD flags, bool draw) {
  // A kind that cannot preview fully keeps its old preview here unless 0x8 forces the calculation.
  if (CanPreviewFully() || (flags & 0x8)) CalcPreview(flags);
  if (draw) DrawPreview(true, 16);
}

void CDistorter::CalcPreview(DWORD flags) {
  // Taken before the old preview is deleted, because the area it covered must be repainted as
  // well.
  const FRECT before = preview_.GetRotatedBounds();
  preview_.Delete();
  sourceCopy_.CloneTo(preview_, kWorkingCopy);
  DetachFromOwnerEditor(preview_);
  CEffectList* list = preview_.EnsureEffects();
  // The interactive option is on only while the effect runs and is switched off again below.
  list->SetOptionBits(EFFECT_INTERACTIVE, true, 0);
  if (effect_) {
    list->MarkCurrentType(effect_->GetType());
    effect_->EnableInGraphic(&preview_);
    if (IsTextGraphic(&preview_)) {
      if (CTextEngine* engine = CBaseGraphic::GetTextEngine(&preview_))
        engine->RecreateText(&preview_, static_cast<int>(flags), 0);
    } else {
      // The bounds are handed over before Apply, while the preview still has its undistorted
      // shape.
      effect_->SetOrigBounds(preview_.Actual);
      effect_->Apply(&preview_, flags);
    }
  }
  list->SetOptionBits(EFFECT_INTERACTIVE, false, 0);
  m_PreviewBounds = preview_.GetRotatedBounds();
  const FRECT extra = GetBounds();
  // Empty bounds are left out, since a union with them could stretch the area to the origin. A
  // flat frame with just a width still counts.
  if (extra.Width() > 0 || extra.Height() > 0) m_PreviewBounds.Union(extra);
  if (tool_ && tool_->GetEditor()) {
    FRECT dirty = m_PreviewBounds;
    dirty.Union(before);
    RECT device = tool_->GetEditor()->RealToWindowRect(dirty);
    InflateRect(&device, kDirtyMargin, kDirtyMargin);
    // Joined to the tool's existing dirty area, so regions of earlier steps that are not yet
    // painted are kept. A device span of 100 to 200 becomes 75 to 225 through the margin.
    UnionRect(&tool_->m_DirtyRect, &tool_->m_DirtyRect, &device);
  }
  preview_.RecalcBoundsDefault();
  preview_.FlagRegen(0, 0, 0, 0);
  // With a tool rectangle from 10 to 50 the preview is centred on (10 + 50) / 2 = 30.
  if (CentersPreview()) preview_.MoveCenterXTo((m_ToolRect.left + m_ToolRect.right) / 2);
  TraceMsg("Distortion calc preview: left1 = %f  left2 = %f", before.left,
           preview_.GetRotatedBounds().left);
}

void CDistorter::Redraw(UINT flags) {
  CalcPreview(0);
  // Redraw(0) thus draws with 0x10 for a kind that previews fully and with 0x30 for one that shows
  // only handles.
  if (tool_) tool_->DrawNew(flags | 0x10 | (CanPreviewFully() ? 0 : 0x20));
}

void CDistorter::DrawQuick() {
  if (tool_) tool_->DrawNew(512 | 0x200);
}

// DrawPreview(false, 0) gives 0x40 for a kind that previews fully and 0x20 + 0x40 = 0x60 for one
// that does not.
void CDistorter::DrawPreview(bool full, UINT flags) {
  if (!full && !CanPreviewFully()) {
    TraceMsg("DrawPreview: only handles");
    flags |= 0x20;
  }
  if (!tool_) return;
  tool_->DrawNew(flags | (full ? 0 : 0x40));
}

void CDistorter::UpdatePropBar() {
  if (m_PropBar) m_PropBar->ValuesToControls();
}

void CDistorter::Finish() {
  if (effect_) effect_->Editor = nullptr;
  ApplyEffect();
}

void CDistorter::ShowResultAsPreview() {
  if (tool_) tool_->SetShownGraphic(&result_);
}

void CDistorter::ApplyEffect() {
  if (target_) target_->ClearNoDraw(0);
  // For a combined selection the target is a temporary part, so the effect goes to the real group
  // that was hidden for the preview.
  if (m_Combined) {
    CGroup* group = CBaseGraphic::GetAsGroupSafe(m_HiddenGroup);
    if (effect_ && group) {
      group->Update(1024, 0);
      effect_->ApplyToGroup(group, 3);
      SetGroupShown(group, true);
      group->Update(1024, 0);
    }
  } else if (effect_ && target_) {
    target_->Update(0, 0);
    // Created before the effect is stored in the target; SetAfter then hands it the new state.
    auto* modify = new CModifyEffectAction(target_, effect_->GetType());
    const std::string name = name_ + " Effect";
    effect_->SetEnabled(!m_Remove);
    effect_->StoreInGraphic(target_, !m_Remove);
    modify->SetAfter(*effect_);
    // Opened before the shape is regenerated and committed once the new bounds are known.
    auto* deep = new COVDeepAction(name.c_str(), target_, false, 0, __LINE__, __FILE__);
    if (IsTextGraphic(target_)) {
      if (CTextEngine* engine = CBaseGraphic::GetTextEngine(target_))
        engine->RecreateText(target_, 1, 0);
    } else if (!m_Remove) {
      effect_->SetOrigBounds(target_->Actual);
      effect_->Apply(target_, 3);
    }
    target_->RecalcBoundsDefault();
    deep->Commit();
    effect_->Editor = nullptr;
    // The effect stored in the target outlives this distorter, so its link back must be cleared
    // too.
    if (CEffect* stored = target_->FindEffect(effect_->GetType())) stored->Editor = nullptr;
    target_->ClearNoDraw(0);
    target_->Update(0, 0);
  }
  // The counterpart of the tool's "Hide" step, recorded before the undo group is closed.
  if (m_HiddenGroup) {
    auto* show = new CVGAction("Show", m_HiddenGroup, false, false, __LINE__, __FILE__);
    SetGroupShown(m_HiddenGroup, true);
    show->Commit();
  }
  StopActionGroup(__LINE__, __FILE__);
  if (tool_) {
    // Cancel, Process and the double click test this mark so that the commit does not run twice,
    // and Close then leaves out its undo.
    tool_->m_Applied = 1;
    if (m_Editor) m_Editor->PostLayoutToolCommand();
  }
}

void CDistorter::ApplyNow() {
  // Set first, because ApplyEffect reads it to store the effect switched off. The 8 on the next
  // line forces a new preview even for a kind that shows only handles.
  m_Remove = 1;
  Recalc(8, true);
  ApplyEffect();
}
