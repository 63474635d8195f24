// CBorderPropBar: the border tool's bar, its corner list and its boxes.
#include "ui/propbars/loops/BorderPropBar.h"

#include <filesystem>
#include <system_error>

#include "document/LayoutEditorHooks.h"
#include "graphics/Graphic.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "services/settings/SettingsStore2.h"
#include "tools/border/BorderTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

CBorderPropBar* g_borderBar = nullptr;

constexpr int kComboWidth = 70;
constexpr int kComboDropHeight = 100;
constexpr DWORD kComboStyle =
    WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

const PROPBARITEM kItems[] = {
    {kBorderThickness, 0, 0, PBI_MEASURE, 50, 0, 0.1f, 0, 0},
    {kBorderCornerWidth, 0, 20019, PBI_MEASURE | PBI_LABEL, 50, 0, 0.1f, 0, 0},
    {kBorderCornerHeight, 0, 20020, PBI_MEASURE | PBI_LABEL, 50, 0, 0.1f, 0, 0},
    {kBorderWidth, 0, 20021, PBI_MEASURE | PBI_LABEL, 60, 0, 0.1f, 0, 0},
    {kBorderHeight, 0, 20022, PBI_MEASURE | PBI_LABEL, 60, 0, 0.1f, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CBorderPropBar* GetBorderPropBar() { return g_borderBar; }

CBorderPropBar::CBorderPropBar() {
  SetBarCommand(kBorderPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_borderBar) {
    g_borderBar = this;
    // A corner saved from the layout shows in the list at once.
    GetLayoutEditorHooks().reloadBorderCorners = [] {
      if (g_borderBar) g_borderBar->ReloadCorners();
    };
  }
}

CBorderPropBar::~CBorderPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_borderBar == this) {
    g_borderBar = nullptr;
    GetLayoutEditorHooks().reloadBorderCorners = nullptr;
  }
}

int CBorderPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                  bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Borders", autoApply, deferItems);
}

void CBorderPropBar::CreateItems() {
  combo_.SetCorners(&corners_);
  AddComboBox(&combo_, kComboStyle, kBorderCornerList, kComboWidth, kComboDropHeight, 0, 0,
              nullptr);
  combo_.SetItemHeight(0, CBorderCornerComboBox::kItemHeight);
  combo_.SetItemHeight(-1, CBorderCornerComboBox::kItemHeight);
  AddSeparator(kPropItemSeparator, 0, 0);
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kBorderDeleteCorner, "Delete Corner", 0, false);
  AddTextButton(kBorderApply, "Apply", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(23711, "?", 0, false);
  ReloadCorners();
  const int stored =
      CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault("m_nSelCorner", 0) : 0;
  SelectCorner(stored >= 0 && stored < static_cast<int>(corners_.size()) ? stored : 0);
}

int CBorderPropBar::GetToolCommand() { return kBorderPropBarShowId; }

void CBorderPropBar::ReloadCorners() {
  const int keep = selected_;
  corners_ = LoadCornerList();
  if (!combo_.m_hWnd) {
    selected_ = corners_.empty() ? -1 : 0;
    return;
  }
  ++m_nUpdating;
  combo_.ResetContent();
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    const std::string name = std::filesystem::path(corners_[i]->GetPath()).stem().string();
    const int at = combo_.AddString(name.c_str());
    if (at >= 0) combo_.SetItemData(at, static_cast<LONG_PTR>(i));
  }
  --m_nUpdating;
  SelectCorner(keep >= 0 && keep < static_cast<int>(corners_.size()) ? keep : 0);
}

void CBorderPropBar::SelectCorner(int index) {
  selected_ = index >= 0 && index < static_cast<int>(corners_.size()) ? index : -1;
  if (combo_.m_hWnd) {
    ++m_nUpdating;
    combo_.SetCurSel(selected_);
    --m_nUpdating;
  }
}

int CBorderPropBar::GetSelectedIndex() {
  if (combo_.m_hWnd) {
    const int at = combo_.GetCurSel();
    selected_ = at >= 0 ? static_cast<int>(combo_.GetItemData(at)) : -1;
  }
  return selected_;
}

CBorderCorner* CBorderPropBar::GetSelectedCorner() {
  const int at = GetSelectedIndex();
  return at >= 0 && at < static_cast<int>(corners_.size())
             ? corners_[static_cast<std::size_t>(at)].get()
             : nullptr;
}

void CBorderPropBar::ReadBoxes() {
  CBorderTool* tool = GetBorderTool();
  if (!tool || !AreItemsBuilt()) return;
  BORDERREC& b = tool->m_Border;
  b.thickness = -GetItemValue(kBorderThickness, 0, 0);
  if (const float w = GetItemValue(kBorderCornerWidth, 0, 0); w > 0) b.cornerWidth = w;
  if (const float h = GetItemValue(kBorderCornerHeight, 0, 0); h > 0) b.cornerHeight = h;
  if (const float w = GetItemValue(kBorderWidth, 0, 0); w > 0) b.width = w;
  if (const float h = GetItemValue(kBorderHeight, 0, 0); h > 0) b.height = h;
  // The rectangle keeps the centre of the graphic's bounds.
  if (CGraphic* g = tool->GetGraphic()) {
    const FRECT r = g->GetRotatedBounds();
    const float cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    tool->m_Rect.InitLBRT(cx - b.width / 2, cy - b.height / 2, cx + b.width / 2, cy + b.height / 2);
  }
}

void CBorderPropBar::Apply(CWnd*, int) {
  CBorderTool* tool = GetBorderTool();
  if (!tool || !tool->GetGraphic()) return;
  tool->GetGraphic()->Update(0, 0);
  ReadBoxes();
  tool->ApplyBorder(false);
  tool->GetGraphic()->Update(0, 0);
}

void CBorderPropBar::ApplyAndFinish() {
  CBorderTool* tool = GetBorderTool();
  if (!tool || !tool->GetGraphic()) return;
  tool->GetGraphic()->Update(0, 0);
  ReadBoxes();
  tool->m_Applied = true;
  tool->ApplyBorder(true);
  tool->GetGraphic()->Update(0, 0);
  ToLayoutTool();
}

void CBorderPropBar::DeleteCurrentCorner() {
  CBorderTool* tool = GetBorderTool();
  CBorderCorner* corner = tool ? tool->m_pCorner : nullptr;
  if (!corner) return;
  std::error_code error;
  std::filesystem::remove(corner->GetPath(), error);
  tool->m_pCorner = nullptr;
  ReloadCorners();
}

bool CBorderPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  if (msg == WM_COMMAND && !m_nUpdating) {
    switch (LOWORD(wParam)) {
      case kBorderCornerList:
        if (HIWORD(wParam) == CBN_SELCHANGE) Apply(nullptr, 0);
        return answer(0);
      case kBorderApply:
        ApplyAndFinish();
        return answer(0);
      case kBorderDeleteCorner:
        DeleteCurrentCorner();
        return answer(0);
      default:
        break;
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

void CBorderPropBar::UpdateBar() {
  CPropBar::UpdateBar();
  CBorderTool* tool = GetBorderTool();
  if (!tool || !tool->GetGraphic() || !AreItemsBuilt()) return;
  const bool saved = tool->m_Updating;
  tool->m_Updating = true;
  const BORDERREC& b = tool->m_Border;
  ShowItemValue(kBorderThickness, -b.thickness, 1, 0, 0, 0);
  ShowItemValue(kBorderCornerWidth, b.cornerWidth, 1, 0, 0, 0);
  ShowItemValue(kBorderCornerHeight, b.cornerHeight, 1, 0, 0, 0);
  ShowItemValue(kBorderWidth, tool->GetGraphic()->GetWidth(), 1, 0, 0, 0);
  ShowItemValue(kBorderHeight, tool->GetGraphic()->GetHeight(), 1, 0, 0, 0);
  tool->m_Updating = saved;
}

int CBorderPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void CBorderPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  if (cmdUI->m_nID == static_cast<UINT>(kBorderDeleteCorner)) {
    CBorderTool* tool = GetBorderTool();
    cmdUI->Enable(tool && tool->m_pCorner);
  }
}
