/*
 * Fills the drop-down with one named entry per warp preset and paints each entry as a solid
 * polygon. The item data ties the two together: filling stores a preset's index there, and drawing
 * looks that index up in the program's current list. The list must therefore be refilled whenever
 * presets are added or removed.
 */
#include "ui/propbars/WarpComboBox.h"

#include <algorithm>
#include <string>

#include "effects/distort/WarpPresets.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

namespace {

constexpr int kInset = 3;

}  // namespace

void FillWarpCombo(CWarpComboBox& combo, const std::vector<WARPSHAPE>& presets) {
  combo.ResetContent();
  const std::vector<std::string> names = WarpPresetNames(presets);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int at = combo.AddString(names[i].c_str());
    if (at >= 0) combo.SetItemData(at, static_cast<LONG_PTR>(i));
  }
}

void CWarpComboBox::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  const std::vector<WARPSHAPE>& presets = GetWarpPresets();
  RECT r = item->rcItem;
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(item->hDC, &r, window);
  DeleteObject(window);
  // Windows passes item -1 when there is nothing to show; such an entry keeps just the background
  // painted above.
  const LONG_PTR index =
      static_cast<int>(item->itemID) >= 0 ? GetItemData(static_cast<int>(item->itemID)) : -1;
  if (index < 0 || index >= static_cast<LONG_PTR>(presets.size())) return;
  const WARPSHAPE& shape = presets[static_cast<std::size_t>(index)];
  // The four edges flattened into one polygon mapped into the item.
  std::vector<FPOINT> outline;
  for (const BEZ& edge : shape.Edges) edge.FlattenToVector(outline, 16);
  FRECT b = FRECT::Inverted();
  for (const FPOINT& p : outline) b.AddPoint(p);
  const int w = (r.right - r.left) - 2 * kInset, h = (r.bottom - r.top) - 2 * kInset;
  if (outline.size() < 3 || w <= 0 || h <= 0 || b.Width() <= 0 || b.Height() <= 0) return;
  std::vector<POINT> points;
  // Screen y runs downward, so y is measured up from the bottom. In a 60 high item h is 54, and
  // the outline's top lands 3 below the item's top.
  for (const FPOINT& p : outline)
    points.push_back(
        POINT{r.left + kInset + static_cast<LONG>((p.x - b.left) / b.Width() * w),
              r.bottom - kInset - static_cast<LONG>((p.y - b.bottom) / b.Height() * h)});
  HBRUSH brush = CreateSolidBrush(RGB(50, 50, 50));
  HGDIOBJ old = SelectObject(item->hDC, brush);
  Polygon(item->hDC, points.data(), static_cast<int>(points.size()));
  // GDI cannot delete a brush that is still selected.
  SelectObject(item->hDC, old);
  DeleteObject(brush);
}
