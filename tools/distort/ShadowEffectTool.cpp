/*
 * Applies values from the bar to a shadow effect and has the result recomputed. Notices arrive in
 * OnCommand, which handles the face buttons itself and hands box values to SetItem. Amount and
 * percentage describe the same size, so setting one writes the other back into its box, and
 * m_UpdatingControls keeps that write from being taken for user input.
 */
#include "tools/distort/ShadowEffectTool.h"

#include "editor/LayoutCommandChain.h"
#include "platform/windows/FocusCapture.h"
#include "tools/distort/DistortionTool.h"
#include "ui/propbars/ShadowEffectPropBar.h"

namespace {

CShadowEffectTool* g_runningShadow = nullptr;

constexpr unsigned kCursorShadow = 22;
constexpr WPARAM kEditChange = 0x300;

}  // namespace

CShadowEffectTool* GetRunningShadowEffectTool() { return g_runningShadow; }

CShadowEffectTool::CShadowEffectTool(CGraphic* target, CDistortionTool* tool) {
  auto effect = std::make_unique<CShadowEffect>();
  effect_ = effect.get();
  Init(tool, target, "Shadow", true, kCursorShadow);
  g_runningShadow = this;
  effect_->LoadFromGraphic(target);
  // The effect gets the address of the distorter's own source copy, so it must not be used once
  // that copy is gone.
  effect_->LoopGraphic = &GetSourceCopy();
  SetEffect(std::move(effect));
  if (CShadowEffectPropBar* bar = GetShadowEffectPropBar()) {
    m_PropBar = bar;
    if (tool) bar->SetTool(tool, true);
  }
  if (tool) tool->m_PropBarId = kShadowEffectPropBarShowId;
}

CShadowEffectTool::~CShadowEffectTool() {
  if (g_runningShadow == this) g_runningShadow = nullptr;
}

int CShadowEffectTool::OnLButtonUp(UINT, POINT) {
  ReleaseCapture();
  m_Dragging = 0;
  Recalc(0, true);
  return 0;
}

// The flags passed in are dropped, so a caller asking with 0 gets the same calculation as one
// asking with 4.
void CShadowEffectTool::CalcPreview(DWORD) { CDistorter::CalcPreview(4); }

void CShadowEffectTool::SetItem(UINT id, float value) {
  switch (id) {
    case kShadowShiftXItem:
      effect_->Shift.x = value;
      break;
    case kShadowShiftYItem:
      effect_->Shift.y = value;
      break;
    case kShadowPercentItem:
      effect_->SetPercent(value);
      if (m_PropBar) {
        // Raised around the write because a change notice caused by it would come back through
        // OnCommand and set the amount from its own box, which would then write the percentage,
        // and so on. Being a counter, it also allows nested updates.
        ++m_UpdatingControls;
        m_PropBar->ShowItemValue(static_cast<int>(kShadowAmountItem), effect_->Amount, 0, 0, 0, 0);
        --m_UpdatingControls;
      }
      break;
    case kShadowAmountItem:
      effect_->SetAmount(value);
      if (m_PropBar) {
        ++m_UpdatingControls;
        m_PropBar->ShowItemValue(static_cast<int>(kShadowPercentItem), effect_->Percent, 0, 0, 0,
                                 0);
        --m_UpdatingControls;
      }
      break;
    default:
      // An id that is not one of the boxes changes nothing, so no recalculation follows.
      return;
  }
  Recalc(4, true);
}

namespace {
// The commands the distorter's command slot takes, beside it: the bar's
// buttons and boxes.
const bool kShadowEffectCommandsListed = RegisterLayoutSwitchCommands(
    {"CShadowEffectTool::OnCommand",
     {kShadowWithFace, kShadowWithoutFace, kShadowShiftXItem, kShadowShiftYItem, kShadowPercentItem,
      kShadowAmountItem},
     &RunDistorterCommandHook<kDistortShadow>, 0, 0, {}, &KeepDistorterSceneHook<kDistortShadow>});
}  // namespace

LRESULT CShadowEffectTool::OnCommand(WPARAM command, LPARAM value) {
  const UINT id = LOWORD(command);
  if (id == kShadowWithFace || id == kShadowWithoutFace) {
    if (id == kShadowWithFace)
      effect_->ShadowOptions |= SHADOW_INCLUDE_FACE;
    else
      effect_->ShadowOptions &= static_cast<WORD>(~SHADOW_INCLUDE_FACE);
    // The option bit is already changed at this point; during an update only the recalculation is
    // left out.
    if (!m_UpdatingControls) Recalc(4, true);
    return 0;
  }
  // Every notice of the boxes stays here: their ids are commands of the
  // layout window too, which a focus notice passed on would start.
  if (id == kShadowShiftXItem || id == kShadowShiftYItem || id == kShadowPercentItem ||
      id == kShadowAmountItem) {
    if (HIWORD(command) == kEditChange && !m_UpdatingControls && m_PropBar)
      SetItem(id, m_PropBar->GetItemValue(static_cast<int>(id), -1e6f, 1e6f));
    return 0;
  }
  return CDistorter::OnCommand(command, value);
}
