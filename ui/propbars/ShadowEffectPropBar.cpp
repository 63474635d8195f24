/*
 * Builds the shadow bar's items and mirrors the running shadow effect tool in them.
 * ValuesToControls copies the tool's amount, percentage and shift into the boxes, and
 * OnUpdateCommand turns the tool's face option and the typed shift into button states. The tool is
 * looked up on each call instead of being kept, so with none running the boxes are left as they
 * are and the face and Done buttons are disabled.
 */
#include "ui/propbars/ShadowEffectPropBar.h"

#include "platform/framework/CmdUI.h"
#include "tools/distort/ShadowEffectTool.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CShadowEffectPropBar* g_shadowBar = nullptr;

// The boxes' labels.
constexpr int kOutlineLabel = 9105;
constexpr int kPercentLabel = 9106;
constexpr int kToleranceLabel = 9109;
constexpr int kShiftXLabel = 9110;
constexpr int kShiftYLabel = 9111;
// The outline angle tolerance and the perspective percentage, shown but
// not used by this tool.
constexpr int kToleranceItem = 20007;
constexpr int kPerspectiveItem = 17047;
constexpr int kExtrudedShadow = 23692;
constexpr int kPerspectiveShadow = 23693;

// The all-zero row closes the table and has to stay last, because InitValues is handed the array
// without its length.
const PROPBARITEM kItems[] = {
    {static_cast<int>(kShadowAmountItem), 0, kOutlineLabel, PBI_MEASURE | PBI_LABEL, 45, 0, 0, 0,
     0},
    {static_cast<int>(kShadowPercentItem), 0, kPercentLabel, PBI_FLOAT | PBI_LABEL, 45, 0, 0, 0, 0},
    {kToleranceItem, 0, kToleranceLabel, PBI_FLOAT | PBI_LABEL, 35, 0, 0, 0, 0},
    {static_cast<int>(kShadowShiftXItem), 0, kShiftXLabel, PBI_MEASURE | PBI_LABEL, 45, 0, 0, 0, 0},
    {static_cast<int>(kShadowShiftYItem), 0, kShiftYLabel, PBI_MEASURE | PBI_LABEL, 45, 0, 0, 0, 0},
    {kPerspectiveItem, 0, 0, PBI_FLOAT, 40, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CShadowEffectPropBar* GetShadowEffectPropBar() { return g_shadowBar; }

CShadowEffectPropBar::CShadowEffectPropBar() {
  SetBarCommand(kShadowEffectPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  // The first bar constructed is the one GetShadowEffectPropBar returns; a further instance leaves
  // it in place, and its destructor does not clear it either.
  if (!g_shadowBar) g_shadowBar = this;
}

CShadowEffectPropBar::~CShadowEffectPropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_shadowBar == this) g_shadowBar = nullptr;
}

int CShadowEffectPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool,
                                        bool deferItems) {
  // Auto-apply is passed on as false whatever the caller asked for.
  return CPropBar::CreatePropBar(frame, barId, "Shadow", false, deferItems);
}

void CShadowEffectPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(static_cast<int>(kShadowWithFace), "With Face", 0, false);
  AddTextButton(static_cast<int>(kShadowWithoutFace), "Face Cut Out", 0, false);
  AddTextButton(kExtrudedShadow, "Extruded", 0, false);
  AddTextButton(kPerspectiveShadow, "Perspective", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kPropBarApplyCommand, "Done", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddButton(kPropBarHelpCommand, 0, -1, false);
}

void CShadowEffectPropBar::ValuesToControls() {
  CShadowEffectTool* tool = GetRunningShadowEffectTool();
  if (!tool || !m_hWnd || !AreItemsBuilt()) return;
  // This is a counter, so a nested refresh cannot lower it too early. The early return stands
  // above it, which keeps each raise paired with its lowering.
  ++tool->m_UpdatingControls;
  const CShadowEffect& shadow = tool->Shadow();
  ShowItemValue(static_cast<int>(kShadowAmountItem), shadow.Amount, 0, 0, 0, 0);
  ShowItemValue(static_cast<int>(kShadowPercentItem), shadow.Percent, 0, 0, 0, 0);
  ShowItemValue(static_cast<int>(kShadowShiftXItem), shadow.Shift.x, 0, 0, 0, 0);
  ShowItemValue(static_cast<int>(kShadowShiftYItem), shadow.Shift.y, 0, 0, 0, 0);
  --tool->m_UpdatingControls;
}

int CShadowEffectPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (!m_hWnd || !IsWindowVisible()) return 0;
  return SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
}

void CShadowEffectPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  CShadowEffectTool* tool = GetRunningShadowEffectTool();
  // Without a tool this is false as well, which is why the "Face Cut Out" check below tests the
  // tool again: with no tool neither button is checked.
  const bool face = tool && (tool->Shadow().ShadowOptions & SHADOW_INCLUDE_FACE) != 0;
  switch (cmdUI->m_nID) {
    case kShadowWithFace:
      cmdUI->Enable(tool != nullptr);
      cmdUI->SetCheck(face ? 1 : 0);
      break;
    case kShadowWithoutFace:
      cmdUI->Enable(tool != nullptr);
      cmdUI->SetCheck(tool && !face ? 1 : 0);
      break;
    case kExtrudedShadow:
    case kPerspectiveShadow:
      cmdUI->Enable(false);
      break;
    case kPropBarApplyCommand:
      // The shift is read from the boxes and not from the tool. One value is enough: 0 and 0.25
      // enable Done, 0 and 0 disable it.
      cmdUI->Enable(tool && (GetItemValue(static_cast<int>(kShadowShiftXItem), -1e6f, 1e6f) != 0 ||
                             GetItemValue(static_cast<int>(kShadowShiftYItem), -1e6f, 1e6f) != 0));
      break;
    default:
      break;
  }
}
