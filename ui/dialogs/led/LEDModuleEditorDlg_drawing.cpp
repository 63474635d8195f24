// "Edit Module Drawing" of the module editor: the layout is cleared and the
// edited module's drawing laid out in it, so that the user can draw the
// module over; the editor then closes. A drawing with a file of its own is
// imported from it as it was drawn; one made from the module's size comes
// one graphic per loop.
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/filters/Filters.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/modules/LEDModuleDrawing.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

namespace {

// The drawing's loops as the vector list shows them: a loop whose start
// carries its own colour is a light of the module, filled with the
// module's light colour; the first loop is the body. A name once given
// stays for the loops after it.
void LayOutLoops(CLayoutEditor& editor, const CLEDModuleDrawing& drawing, const CLEDModule& module,
                 std::vector<CGraphic*>& collected) {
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
      fill.SetFromCOLORREF(module.Color & 0xFFFFFF, true);
      part.FillColor = fill;
    } else {
      part.FillColor.Clear();
    }
    part.Update(0, 0);
    if (CGraphic* copy = editor.AddPartCopy(part, false, false)) collected.push_back(copy);
    working = std::make_unique<VECLIST>("VEC");
  };
  const VECARRAY& vectors = drawing.DisplayOutline;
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
}

}  // namespace

int CLEDModuleEditorDlg::OnEditModuleDrawing() {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor || !editor->BlankAndReset()) return 0;
  const CLEDModuleDrawing* drawing = GetModuleDrawing(editedModule);
  if (!drawing) return 0;
  std::vector<CGraphic*> collected;
  const std::string file = DrawingFileExists(editedModule) ? drawing->GetFilePath(false) : "";
  if (!file.empty()) {
    // The file's graphics come in where the file puts them, without the
    // label an import gives, and every graphic of the layout is the
    // module's.
    g_FileFilter.targetEditor = editor;
    g_FileFilter.ImportFile2(file.c_str(), 0, kImportMode, FLT_NOPLACE | kModuleDrawingNoLabel);
    g_FileFilter.targetEditor = nullptr;
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position)) collected.push_back(g);
  } else {
    LayOutLoops(*editor, *drawing, editedModule, collected);
  }
  // Every graphic carries the module it draws.
  for (CGraphic* graphic : collected) graphic->LEDParams.AssignModule(&editedModule);
  editor->CalcZoomAllRect(nullptr, 0.02f, false, false);
  // Nothing is selected: the info bar tells the new page's size and what
  // it holds, not what the cleared layout held.
  editor->ShowLayoutStatus();
  editor->RepaintViewAtOnce();
  if (modeless_)
    DestroyWindow(dialog_);
  else
    EndDialog(dialog_, IDOK);
  return static_cast<int>(collected.size());
}
