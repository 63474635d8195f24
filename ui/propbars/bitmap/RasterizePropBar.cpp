/*
 * Keeps one set of render values and turns a graphic into a bitmap with them. The graphic arrives
 * from the running tool or from selection changes; typed values go through Apply to SettingOf,
 * which keeps resolution and pixel size in step through the graphic's true bounds. Rasterize
 * renders into the tool's preview, and OnApply wraps that in an undo group, inserts the preview
 * into the layout, stores the values and leaves the tool. The m_nUpdating counter is raised while
 * the code fills its own boxes, so that those changes are not taken for typing.
 */
#include "ui/propbars/bitmap/RasterizePropBar.h"

#include <cmath>
#include <memory>

#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/bitmap/RasterizeScope.h"
#include "graphics/Graphic.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/SettingsStore2.h"
#include "tools/raster/RasterizeTool.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CRasterizePropBar* g_rasterizeBar = nullptr;

constexpr float kMaxValue = 1e6f;

// The all-zero row ends the table, as InitValues is given no count. The colour well and Done are
// not rows here; CreateItems adds them afterwards.
const PROPBARITEM kItems[] = {
    {kRzDpi, 0, kRzDpi, PBI_FLOAT | PBI_LABEL, 50, 0, 0, 0, 0},
    {kRzWidth, 0, kRzWidth, PBI_INTEGER | PBI_LABEL, 50, 0, 0, 0, 0},
    {kRzHeight, 0, kRzHeight, PBI_INTEGER | PBI_LABEL, 50, 0, 0, 0, 0},
    {kRzMargin, 0, kRzMargin, PBI_PERCENT | PBI_LABEL, 40, 0, 0, 0, 0},
    {kRzOversample, 0, kRzOversample, PBI_FLOAT | PBI_LABEL, 50, 0, 0, 0, 0},
    {kRzReplace, 0, kRzReplace, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kRzTransparent, 0, kRzTransparent, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The default is passed twice, as text for the store and as a number for when there is no store;
// both must name the same value.
float StoredFloat(const char* key, const char* defaultText, float fallback) {
  float value = fallback;
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&value, key, defaultText);
  return value;
}

int StoredInt(const char* key, int fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, fallback) : fallback;
}

FRECT TrueBounds(CGraphic& graphic) {
  FRECT bounds;
  graphic.CalcTrueBounds(bounds, 1, 1, 0, 0);
  return bounds;
}

}  // namespace

CRasterizePropBar* GetRasterizePropBar() { return g_rasterizeBar; }

CRasterizePropBar::CRasterizePropBar() : background_(this, 1, 1) {
  SetBarCommand(kRasterizePropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  // The first bar constructed becomes the global one; a later bar leaves the pointer alone, and
  // the destructor clears it only for the bar it points to.
  if (!g_rasterizeBar) g_rasterizeBar = this;
}

CRasterizePropBar::~CRasterizePropBar() {
  // Raised and not lowered again, so that UpdateBar, Apply and SettingOf return at once if a
  // notification still arrives during teardown.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_rasterizeBar == this) g_rasterizeBar = nullptr;
}

int CRasterizePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                     bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Rasterize", autoApply, deferItems);
}

void CRasterizePropBar::OnInitialUpdate() {
  resolution_ = StoredFloat("RasterizeDPI", "72", 72);
  oversampling_ = StoredFloat("RasterizeOversample", "1", 1);
  replace_ = StoredInt("RasterizeReplace", 1) != 0;
  transparent_ = StoredInt("RasterizeTrans", 1) != 0;
  margin_ = StoredFloat("RasterizeMargin", ".05", 0.05f);
  // Without a running tool graphic_ stays as it was, and a selection change can still supply one.
  if (CRasterizeTool* tool = CRasterizeTool::GetRunning()) graphic_ = tool->GetSource();
  // The well starts with the page's background colour (white without one).
  CColor6 page;
  page.InitFromCOLORREF(RGB(255, 255, 255));
  if (CLayoutEditor* editor = Editor(); editor && editor->GetLayoutPage().Background.IsSet())
    page = editor->GetLayoutPage().Background;
  background_.SetColor(page);
  CPropBar::OnInitialUpdate();
}

void CRasterizePropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  if (background_.CreateWell(RECT{0, 0, 20, 20}, m_hWnd, static_cast<UINT>(kRzBackground),
                             "Background Color"))
    AddControl(&background_, kRzBackground, 4, 4, 20);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kRzDone, "Done", 0, false);
}

// True only when both sides are above zero. SettingOf divides by these sides, so it must not go on
// after false.
bool CRasterizePropBar::Size(float& width, float& height) const {
  if (!graphic_) return false;
  const FRECT bounds = TrueBounds(*graphic_);
  width = std::fabs(bounds.Width());
  height = std::fabs(bounds.Height());
  return width > 0 && height > 0;
}

void CRasterizePropBar::ShowPixels() {
  float w = 0, h = 0;
  if (!Size(w, h)) return;
  ++m_nUpdating;
  // The cast cuts off the fraction: a side of 2.5 at 75 per unit is 187.5 and shows as 187.
  SetItemValue(kRzWidth, static_cast<DWORD>(w * resolution_), 1);
  SetItemValue(kRzHeight, static_cast<DWORD>(h * resolution_), 1);
  --m_nUpdating;
}

void CRasterizePropBar::UpdateBar() {
  if (!graphic_ || !AreItemsBuilt() || m_nUpdating) return;
  // Transparency needs an anti-aliasing drawing engine.
  const bool antiAliased = IsAnyAGGDrawingEngine();
  // The member itself is cleared, not just the check box, so the value kept by the bar agrees with
  // the disabled box.
  if (!antiAliased) transparent_ = false;
  ++m_nUpdating;
  ShowItemValue(kRzDpi, std::round(resolution_), 1, 0, 0, 0);
  ShowItemValue(kRzOversample, oversampling_, 1, 0, 0, 0);
  ShowItemValue(kRzMargin, margin_, 1, 0, 0, 0);
  SetItemCheck(kRzReplace, replace_);
  SetItemCheck(kRzTransparent, transparent_);
  if (CWnd* box = FindItemControl(kRzTransparent)) box->EnableWindow(antiAliased);
  --m_nUpdating;
  // Called after the counter is back down; ShowPixels raises and lowers it for itself.
  ShowPixels();
}

// Collects the items that have no effect on other boxes. The resolution is left out on purpose:
// its box shows a rounded number, and reading that back would lose the fraction held in
// resolution_.
void CRasterizePropBar::ReadItems() {
  replace_ = IsItemChecked(kRzReplace) != 0;
  transparent_ = IsItemChecked(kRzTransparent) != 0 && IsAnyAGGDrawingEngine();
  oversampling_ = GetItemValue(kRzOversample, 0, 64);
  margin_ = GetItemValue(kRzMargin, 0, kMaxValue);
}

void CRasterizePropBar::Apply(CWnd* control, int) {
  if (m_nUpdating) return;
  // No control means that no single box was edited, so the call counts as Done.
  if (!control) {
    OnApply();
    return;
  }
  SettingOf(::GetDlgCtrlID(control->GetSafeHwnd()));
}

// Needs a graphic with a real size, since pixels are the side times the resolution. Replace,
// Transparent and the margin fall through to the default; ReadItems fetches them before a render.
void CRasterizePropBar::SettingOf(int id) {
  if (!graphic_ || m_nUpdating) return;
  float w = 0, h = 0;
  if (!Size(w, h)) return;
  switch (id) {
    case kRzDpi:
      resolution_ = GetItemValue(kRzDpi, 0, kMaxValue);
      ShowPixels();
      break;
    case kRzOversample:
      oversampling_ = GetItemValue(kRzOversample, 0, 64);
      break;
    case kRzWidth:
    case kRzHeight: {
      const int pixels = GetItemInt(id);
      // An empty or zero box would give a resolution of 0, so the old one is kept.
      if (pixels <= 0) break;
      // The resolution follows, as a whole number, and the other side.
      resolution_ = std::round(static_cast<float>(pixels) / (id == kRzWidth ? w : h));
      ++m_nUpdating;
      // Only the resolution and the opposite side are rewritten; the typed box stays as entered.
      // With a graphic 3 wide and 2 high, a width of 500 gives 166.67, rounded to 167, and the
      // height box shows 334.
      ShowItemValue(kRzDpi, resolution_, 1, 0, 0, 0);
      if (id == kRzWidth)
        SetItemValue(kRzHeight, static_cast<DWORD>(h * resolution_), 1);
      else
        SetItemValue(kRzWidth, static_cast<DWORD>(w * resolution_), 1);
      --m_nUpdating;
      break;
    }
    default:
      break;
  }
}

bool CRasterizePropBar::Rasterize(bool apply) {
  CRasterizeTool* tool = CRasterizeTool::GetRunning();
  CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : Editor();
  if (!graphic_ || !editor) return false;
  // The rendering selects the copies it draws, which the bar hears of: the
  // graphic is held here.
  CGraphic* source = graphic_;
  source->ClearNoDraw(0);
  // The old preview goes before the new render, so a failed render leaves the tool without one.
  if (tool) tool->SetPreview(nullptr);
  if (AreItemsBuilt()) ReadItems();
  const FRECT bounds = TrueBounds(*source);
  // margin_ is a fraction of the height, and the same absolute margin is used on all four sides.
  const float margin = std::fabs(bounds.Height()) * margin_;
  std::unique_ptr<CGraphic> made;
  {
    // The well's colour is the background where the bitmap is opaque.
    CRasterizeScope scope(*editor, background_.HasNoColor() ? nullptr : &background_.GetColor());
    made.reset(editor->RasterizeGraphic(source, resolution_, oversampling_, transparent_, margin,
                                        nullptr));
  }
  // Selection messages during the render may have changed or cleared graphic_ through OnSelChange;
  // this puts it back, also when the render failed.
  graphic_ = source;
  if (!made) return false;
  if (replace_ && apply) {
    // For bounds of 4 by 2 and a margin of .05, the margin is 0.1 and the bitmap becomes 4.2 by
    // 2.2. The bounds were taken before the render, and the source is deleted only after the
    // bitmap is in place.
    made->SetSize(std::fabs(bounds.Width()) + 2 * margin, std::fabs(bounds.Height()) + 2 * margin);
    made->MoveCenterTo(FPOINT((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2),
                       true);
    editor->DeleteGraphic(source, true, true);
    graphic_ = nullptr;
  }
  if (tool)
    tool->SetPreview(made.release());
  return true;
}

void CRasterizePropBar::OnApply() {
  CRasterizeTool* tool = CRasterizeTool::GetRunning();
  CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : Editor();
  if (editor && graphic_) {
    // The scope covers both the deletion of the source inside Rasterize and the insertion below,
    // so one undo reverts the two together.
    CActionGroupScope group("Rasterize", __LINE__, __FILE__);
    if (Rasterize(true) && tool) {
      // Ownership moves from the tool to this block. What gets selected is the graphic returned by
      // the insertion, not the preview.
      std::unique_ptr<CGraphic> preview = tool->TakePreview();
      if (preview) {
        CGraphic* placed = editor->InsertPartOnLayer(*preview, "Rasterize", false, 0);
        if (placed) editor->SelectGraphic(placed);
      }
    }
  }
  // Runs even when there was no graphic or the render failed, so the values are remembered
  // whenever Done is used.
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("RasterizeDPI", resolution_);
    CurrentSettingsStore->SetFloat("RasterizeOversample", oversampling_);
    CurrentSettingsStore->SetInt("RasterizeReplace", replace_ ? 1 : 0);
    CurrentSettingsStore->SetInt("RasterizeTrans", transparent_ ? 1 : 0);
    CurrentSettingsStore->SetFloat("RasterizeMargin", margin_);
  }
  // A box of the bar that keeps the keyboard would take the keys meant for
  // the layout (Ctrl+Z among them) once the bar is gone.
  if (editor && ContainsWindow(::GetFocus()))
    if (HWND work = editor->GetWorkWindow()) ::SetFocus(work);
  ToLayoutTool();
}

// Returns 1 only when a different, valid graphic is taken. The same graphic just refreshes the
// bar, and null or something that is not a part leaves the current one in place.
int CRasterizePropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  if (part == graphic_) {
    if (refresh) UpdateBar();
    return 0;
  }
  if (!part || !CBaseGraphic::IsValid(part)) return 0;
  graphic_ = part;
  if (refresh) UpdateBar();
  return 1;
}

int CRasterizePropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // Kind 1 drops the held graphic first, so that a null or unsuitable new one leaves the bar
  // empty; with other kinds SetObject would keep the old graphic.
  if (kind == 1) graphic_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

bool CRasterizePropBar::OnBarCommand(UINT id) {
  if (id == static_cast<UINT>(kRzDone)) {
    OnApply();
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

void CRasterizePropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (cmdUI && cmdUI->m_nID == static_cast<UINT>(kRzDone)) cmdUI->Enable(graphic_ != nullptr);
}
