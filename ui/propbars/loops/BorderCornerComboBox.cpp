// CBorderCornerComboBox: the previews of the corner pieces.
#include "ui/propbars/loops/BorderCornerComboBox.h"

#include <algorithm>
#include <vector>

#include "geometry/veclist.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

namespace {

constexpr int kInset = 5;

}  // namespace

void CBorderCornerComboBox::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  RECT r = item->rcItem;
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(item->hDC, &r, window);
  DeleteObject(window);
  const int at = static_cast<int>(item->itemID);
  if (at < 0 || !corners_) return;
  const LONG_PTR index = GetItemData(at);
  if (index < 0 || index >= static_cast<LONG_PTR>(corners_->size())) return;
  VECLIST* piece = (*corners_)[static_cast<std::size_t>(index)]->GetPiece();
  if (!piece) return;
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  FrameRect(item->hDC, &r, black);
  DeleteObject(black);
  // The piece flattened, fitted with one scale for both directions.
  std::vector<std::vector<FPOINT>> runs;
  FPOINT previous(0, 0);
  std::vector<FPOINT> points;
  for (VEC* v = piece->GetFirst(); v; v = piece->GetNext(v)) {
    if (v->IsStart() || runs.empty()) {
      runs.emplace_back(1, v->end);
    } else {
      v->ToPoints(previous, 0.1, 8, points);
      runs.back().insert(runs.back().end(), points.begin(), points.end());
    }
    previous = v->end;
  }
  const FRECT b = piece->GetBounds();
  const int w = (r.right - r.left) - 2 * kInset, h = (r.bottom - r.top) - 2 * kInset;
  if (w <= 0 || h <= 0 || !(b.Width() > 0 || b.Height() > 0)) return;
  const float scale =
      std::min(b.Width() > 0 ? w / b.Width() : 1e9f, b.Height() > 0 ? h / b.Height() : 1e9f);
  const float ox = r.left + kInset + (w - b.Width() * scale) / 2;
  const float oy = r.bottom - kInset - (h - b.Height() * scale) / 2;
  for (const std::vector<FPOINT>& run : runs) {
    std::vector<POINT> device;
    for (const FPOINT& p : run)
      device.push_back(POINT{static_cast<LONG>(ox + (p.x - b.left) * scale),
                             static_cast<LONG>(oy - (p.y - b.bottom) * scale)});
    if (device.size() >= 2) Polyline(item->hDC, device.data(), static_cast<int>(device.size()));
  }
  if (item->itemState & ODS_SELECTED) InvertRect(item->hDC, &r);
}
