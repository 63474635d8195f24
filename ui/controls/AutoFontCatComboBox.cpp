#include "ui/controls/AutoFontCatComboBox.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinStyles.h"

namespace {

constexpr int kRemembered = 5;
int g_instances = 0;
CAutoFontCatComboBox* g_remembered[kRemembered] = {};

}  // namespace

CAutoFontCatComboBox::CAutoFontCatComboBox(CFontKeywordDB* database) : database_(database) {}

CAutoFontCatComboBox::~CAutoFontCatComboBox() {
  if (instance_ >= 0 && instance_ < kRemembered && g_remembered[instance_] == this)
    g_remembered[instance_] = nullptr;
}

CFontKeywordDB& CAutoFontCatComboBox::Database() const {
  return database_ ? *database_ : CFontKeywordDB::Instance();
}

CAutoFontCatComboBox* CAutoFontCatComboBox::FromInstance(int instance) {
  return instance >= 0 && instance < kRemembered ? g_remembered[instance] : nullptr;
}

bool CAutoFontCatComboBox::CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return Create(style | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rect, parent, id);
}

void CAutoFontCatComboBox::OnCreated() {
  CFontKeywordDB& db = Database();
  if (!db.IsOpen()) db.Open(false);
  tree_.SetDatabase(&db);
  tree_.BuildKeywords(true, false);
  tree_.BuildVisibleKeywords();
  tree_.FillKeywordCombo(m_hWnd);
  instance_ = g_instances++;
  if (instance_ < kRemembered) g_remembered[instance_] = this;
  SetCurSel(0);
  hotItem_ = 0;
}

void CAutoFontCatComboBox::Refill(bool rebuild) {
  tree_.SetDatabase(&Database());
  if (rebuild) tree_.BuildKeywords(true, false);
  tree_.BuildVisibleKeywords();
  tree_.FillKeywordCombo(m_hWnd);
}

void CAutoFontCatComboBox::ToggleHotKeyword() {
  if (hotItem_ < 0) return;
  tree_.ToggleKeyword(hotItem_ - 2);
  Refill(false);
  SetCurSel(hotItem_);
}

bool CAutoFontCatComboBox::SelectKeyword(const FontKeywordNode& node) {
  const int item = tree_.FindVisibleItem(node);
  const int before = GetCurSel();
  SetCurSel(item);
  hotItem_ = item;
  return before != item;
}

std::string CAutoFontCatComboBox::GetSelectedCategory() {
  const int index = GetCurSel();
  std::string path;
  if (index < 0 || !tree_.GetCategoryPath(index, path, nullptr)) return {};
  return path;
}
