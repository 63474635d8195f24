// CArrowPropBar: its items, the arrow it shows and its two switches.
#include "ui/propbars/ArrowPropBar.h"

#include "graphics/Graphic.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "ui/toolbars/Notifier.h"

namespace {

CArrowPropBar* g_arrowBar = nullptr;

const PROPBARITEM kItems[] = {
    {kArrowBarConstrain, 0, kArrowBarConstrain, PBI_CHECK | PBI_LABEL, 80, 0, 0, 0, 0},
    {kArrowBarDefaultShape, 0, kArrowBarDefaultShape, PBI_CHECK | PBI_LABEL, 100, 0, 0, 0, 0},
    {kPropBarApplyCommand, 0, kPropBarApplyCommand, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPropBarHelpCommand, 0, kPropBarHelpCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

bool ValidArrow(CBaseGraphic* graphic) {
  return graphic && CBaseGraphic::IsValid(graphic) && graphic->GetAsPart();
}

}  // namespace

CArrowPropBar* GetArrowPropBar() { return g_arrowBar; }

CArrowPropBar::CArrowPropBar() {
  SetBarCommand(kArrowPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().AddWindow(this);
  GetPostEditNotifier().AddWindow(this);
  if (!g_arrowBar) g_arrowBar = this;
}

CArrowPropBar::~CArrowPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  GetPostEditNotifier().RemoveWindow(this);
  if (g_arrowBar == this) g_arrowBar = nullptr;
}

int CArrowPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                 bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Arrow", autoApply, deferItems);
}

void CArrowPropBar::CreateItems() { InitValues(kItems, 0, 0, nullptr); }

void CArrowPropBar::OnInitialUpdate() {
  CPropBar::OnInitialUpdate();
  constrain_ =
      CurrentSettingsStore ? (CurrentSettingsStore->GetIntDefault("ArrowConstrain", 1) ? 1 : 0) : 1;
  if (!arrow_) SetObject(GetObject(), true);
}

void CArrowPropBar::SetCheck(int id, bool on) {
  if (CWnd* control = FindItemControl(id))
    control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CArrowPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  if (arrow_ && !CGraphic::IsValidGraphic(arrow_)) arrow_ = nullptr;
  if (graphic && graphic == arrow_) {
    if (refresh) UpdateBar();
    return 0;
  }
  if (!ValidArrow(graphic)) return 0;
  arrow_ = graphic->GetAsPart();
  if (refresh) UpdateBar();
  return 1;
}

void CArrowPropBar::UpdateBar() {
  if (arrow_ && !CGraphic::IsValidGraphic(arrow_)) arrow_ = nullptr;
  ++m_nUpdating;
  if (!arrow_) {
    ResetItemTexts(0);
    defaultShape_ = 0;
  } else {
    SetCheck(kArrowBarConstrain, constrain_ != 0);
    defaultShape_ = arrow_->Arrow.SameShape(ARROW::ComparisonDefaults()) ? 1 : 0;
    SetCheck(kArrowBarDefaultShape, defaultShape_ != 0);
    if (CurrentSettingsStore) CurrentSettingsStore->SetInt("ArrowConstrain", constrain_);
  }
  --m_nUpdating;
}

void CArrowPropBar::OnConstrain(bool checked) {
  constrain_ = checked ? 1 : 0;
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("ArrowConstrain", constrain_);
}

void CArrowPropBar::OnDefaultShape(bool checked) {
  defaultShape_ = checked ? 1 : 0;
  if (arrow_ && checked) arrow_->Arrow.SaveAsDefaults();
}

void CArrowPropBar::Apply(CWnd*, int reason) {
  if (!arrow_) return;
  constrain_ = IsItemChecked(kArrowBarConstrain) ? 1 : constrain_;
  if (reason & 1) ToLayoutTool();
}

void CArrowPropBar::OnApply() { ToLayoutTool(); }

int CArrowPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  if (kind == 1) arrow_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

int CArrowPropBar::OnObjectModified(int kind, CBaseGraphic* graphic) {
  return OnSelChange(static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(graphic));
}

int CArrowPropBar::PreviewObject(CBaseGraphic* source, CBaseGraphic* preview, bool update) {
  // The preview graphic stands in for the source while the bar refreshes.
  CBaseGraphic* shown = ValidArrow(preview) ? preview : source;
  if (!ValidArrow(shown)) return 1;
  CGraphic* own = arrow_;
  arrow_ = shown->GetAsPart();
  if (update) UpdateBar();
  arrow_ = own;
  return 1;
}

bool CArrowPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kArrowBarConstrain:
      OnConstrain(IsItemChecked(kArrowBarConstrain) != 0);
      return true;
    case kArrowBarDefaultShape:
      OnDefaultShape(IsItemChecked(kArrowBarDefaultShape) != 0);
      return true;
    case kPropBarApplyCommand:
      OnApply();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CArrowPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  if (msg == kSecondPropbarNotifyMessage)
    return answer(PreviewObject(reinterpret_cast<CBaseGraphic*>(wParam),
                                reinterpret_cast<CBaseGraphic*>(lParam), true));
  if (msg == WM_COMMAND && !m_nUpdating) {
    const UINT id = LOWORD(wParam);
    if (id == kArrowBarConstrain || id == kArrowBarDefaultShape) {
      OnBarCommand(id);
      return answer(0);
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
