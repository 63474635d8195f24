/*
 * Carries one number, the viewing distance, between its box and the live spherical distorter.
 * Apply takes it from the box and has the effect applied, ValuesToControls writes the distorter's
 * own distance back, and both do nothing when no distorter is live.
 */
#include "ui/propbars/SpherePropBar.h"

#include "tools/distort/SphericalDistorter.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CSpherePropBar* g_sphereBar = nullptr;
constexpr int kDistanceLabel = 9100;

const PROPBARITEM kItems[] = {
    {static_cast<int>(kSphereDistanceItem), 0, kDistanceLabel, PBI_FLOAT | PBI_LABEL | PBI_SPIN, 0,
     0, 0.1f, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CSpherePropBar* GetSpherePropBar() { return g_sphereBar; }

CSpherePropBar::CSpherePropBar() {
  SetBarCommand(kSpherePropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_sphereBar) g_sphereBar = this;
}

CSpherePropBar::~CSpherePropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_sphereBar == this) g_sphereBar = nullptr;
}

int CSpherePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  // Auto-apply is passed on as false whatever the caller asked for.
  return CPropBar::CreatePropBar(frame, barId, "Sphere", false, deferItems);
}

void CSpherePropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kPropBarApplyCommand, "Done", 0, false);
}

void CSpherePropBar::Apply(CWnd*, int) {
  CSphericalDistorter* sphere = GetLiveSphericalDistorter();
  if (!sphere || !m_hWnd || !GetItem(static_cast<int>(kSphereDistanceItem))) return;
  const float s = GetItemValue(static_cast<int>(kSphereDistanceItem), 0, 0);
  if (s == 0) return;
  // The distance has to be set before ApplyEffect, which is not handed the value.
  sphere->SetDistance(s);
  sphere->ApplyEffect();
}

void CSpherePropBar::ValuesToControls() {
  CSphericalDistorter* sphere = GetLiveSphericalDistorter();
  if (!sphere || !m_hWnd || !AreItemsBuilt()) return;
  // Raised around the write so that the new text is not taken as typing, which could apply the
  // distance just shown.
  ++m_nUpdating;
  ShowItemValue(static_cast<int>(kSphereDistanceItem), sphere->GetDistance(), 0, 0, 0, 0);
  --m_nUpdating;
}

int CSpherePropBar::OnSelChange(WPARAM, LPARAM graphic) {
  // A hidden bar leaves its object unchanged.
  if (!m_hWnd || !IsWindowVisible()) return 0;
  return SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
}
