/*
 * Creates the 3D object tool and routes its later messages. Creation returns 0 unless the editor
 * is a CPartEditor with a current object, and calls Init before Start.
 */
#include "tools/view3d/3DTool.h"

#include "editor/PartEditor.h"

LRESULT C3DToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new C3DTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<C3DTool>(tool, message, wParam, lParam);
}
