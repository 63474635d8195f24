#include "ledtools/commands/RecreateAsBeziers.h"

#include "geometry/device/RealWnd.h"
#include "graphics/host/EditorLink.h"
#include "tools/RecreateWithBeziers.h"

float RecreateAsBeziersTolerance(UINT id) {
  switch (id) {
    case IDM_LED_RECREATE_AS_BEZIERS_MEDIUM:
      return 0.003f;
    case IDM_LED_RECREATE_AS_BEZIERS_LOOSE:
      return 0.005f;
    default:
      return 0.001f;
  }
}

void RecreateAsBeziers(CGraphic* graphic, UINT id, HWND progressControl) {
  RecreateWithBeziers(graphic, RecreateAsBeziersTolerance(id), true, progressControl == nullptr,
                      progressControl, false);
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->GetRealWnd()->InvalidateAll();
}
