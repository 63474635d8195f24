/*
 * Creates the real convex tool and routes its later messages. Creation returns 0 unless the editor
 * is a CPartEditor with a current object, and calls Init before Start.
 */
#include "tools/view3d/RealConvexTool.h"

#include "editor/PartEditor.h"

LRESULT CRealConvexToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CRealConvexTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CRealConvexTool>(tool, message, wParam, lParam);
}
