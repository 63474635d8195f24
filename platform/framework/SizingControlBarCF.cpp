/*
 * Draws the gripper band as a framed caption, with the window title in it when the bar is docked
 * on a side, and the hide button last. Geometry comes from the base class: the band is placed from
 * the client rectangle and from the origin of hide_, so both must stem from the same size change.
 */
#include "platform/framework/SizingControlBarCF.h"

#include <string>

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiStockObjects.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"

RECT CSizingControlBarCF::GetCaptionBand(const RECT& client) const {
  if (IsHorizontalDock(GetDockBarId()))
    return RECT{client.left - gripper_, hide_.origin.y + CSCBButton::kSize + 2, client.left - 1,
                client.bottom};
  // With a client bottom of 180, a right edge of 200 and a gripper of 14, the button starts at x
  // 188 and the band covers y 181 to 193, ending before x 186.
  return RECT{client.left, client.bottom + 1, hide_.origin.x - 2, client.bottom + gripper_};
}

void CSizingControlBarCF::PaintCaption(HDC dc, const RECT& client) {
  if (!HasGripper()) return;
  RECT band = GetCaptionBand(client);
  HBRUSH shade = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
  ::FrameRect(dc, &band, shade);
  ::DeleteObject(shade);
  if (!IsHorizontalDock(GetDockBarId())) {
    const std::string title = GetWindowText();
    RECT text{band.left + 3, band.top, band.right - 2, band.bottom};
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF color = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ font = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawText(dc, title.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::SelectObject(dc, font);
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, mode);
  }
  hide_.Paint(dc, CSCBButton::kGlyphClose);
}
