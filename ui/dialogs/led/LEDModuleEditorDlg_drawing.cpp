// "Edit Module Drawing" of the module editor: the layout is cleared and the
// edited module's drawing laid out in it, one graphic per loop, so that the
// user can draw the module over; the editor then closes.
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/modules/LEDModuleDrawing.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

int CLEDModuleEditorDlg::OnEditModuleDrawing() {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor || !editor->BlankAndReset()) return 0;
  const CLEDModuleDrawing* drawing = GetModuleDrawing(editedModule);
  if (!drawing) return 0;
  // The drawing's loops as the vector list shows them: a loop whose start
  // carries its own colour is a light of the module, filled with the
  // module's light colour; the first loop is the body. A name once given
  // stays for the loops after it.
  std::vector<CGraphic*> collected;
  std::string name;
  bool light = false;
  auto working = std::make_unique<VECLIST>("VEC");
  auto finish = [&] {
    if (working->CountLoops() == 0) return;
    CGraphic part;
    part.Type |= EO_PART;
    part.Vecs = working.release();
    if (!name.empty()) part.SetNameInline(name.c_str());
    if (light) {
      CColor6 fill;
      fill.SetFromCOLORREF(editedModule.Color & 0xFFFFFF, true);
      part.FillColor = fill;
    } else {
      part.FillColor.Clear();
    }
    part.Update(0, 0);
    if (CGraphic* copy = editor->AddPartCopy(part, false, false)) collected.push_back(copy);
    working = std::make_unique<VECLIST>("VEC");
  };
  const VECARRAY& vectors = drawing->DisplayOutline;
  for (int i = 0; i < vectors.GetCount(); ++i) {
    VEC v = vectors[i];
    if (v.IsStart()) {
      const bool started = working->CountLoops() > 0;
      if (started) {
        finish();
        light = v.HasNewColor() && v.GetColor() != 0xFFFFFFFF;
        if (light) name = "Light";
      }
      v.flags &= ~VT_NEWCOLOR;
    }
    working->AddVec(v);
  }
  finish();
  // Every graphic carries the module it draws.
  for (CGraphic* graphic : collected) graphic->LEDParams.AssignModule(&editedModule);
  editor->CalcZoomAllRect(nullptr, 0.02f, false, false);
  editor->RepaintViewAtOnce();
  if (modeless_)
    DestroyWindow(dialog_);
  else
    EndDialog(dialog_, IDOK);
  return static_cast<int>(collected.size());
}
