#include "document/LayoutFileEditor.h"

#include "core/undo/ActionHistory.h"
#include "document/DocumentPath.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "layers/LayerList.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"

void CLayoutFileEditor::BlankLayout(int mode) {
  GetEditorLink().DeleteAllData();
  GetEditorLink().NoSelection();
  GetLayoutPage() = LAYOUTPAGE();
  SetRecordTitle("");
  imported_ = nullptr;
  // A new layout is saved as an XML layout, or as a database when the
  // program is set to make databases by default.
  format_.Xml = true;
  format_.Database = Globals.UseSQLFilesDefault != 0;
  format_.Version = 7.0f;
  (void)mode;
}

CLayerList& CLayoutFileEditor::GetLayerList() { return *GetGlobalLayerList(false); }

void CLayoutFileEditor::SetDocumentPath(const std::string& path) {
  ::SetDocumentPath(path.c_str());
}

void CLayoutFileEditor::MarkSaved() {
  if (CActionHistory* history = CActionHistory::GetCurrent()) history->MarkSaved();
}

bool CLayoutFileEditor::HasNeonGraphics() {
  void* position = nullptr;
  while (CGraphic* g = GetEditorLink().GetNextGraphic(position))
    if (g->IsNeon()) return true;
  return false;
}

int CLayoutFileEditor::RecreateFlaggedTexts() {
  int rebuilt = 0;
  void* position = nullptr;
  while (CGraphic* g = GetEditorLink().GetNextGraphic(position)) {
    if (!(g->Flags & TE_RECREATE) || !((g->Type & EO_TEXTLINE) || g->ParaText)) continue;
    CBaseGraphic::GetTextEngine(g)->RecreateText(g, 1, 0);
    ++rebuilt;
  }
  return rebuilt;
}

namespace {

// The 1-based index of the colour in the palette, taking the first index
// no colour of this save claimed yet when it is missing; 0 when the palette
// is full.
BYTE PaletteIndex(COLORREF (&palette)[kV4PaletteSize], bool (&claimed)[kV4PaletteSize],
                  COLORREF color) {
  for (int i = 0; i < kV4PaletteSize; ++i)
    if (palette[i] == color) {
      claimed[i] = true;
      return static_cast<BYTE>(i + 1);
    }
  for (int i = 0; i < kV4PaletteSize; ++i)
    if (!claimed[i]) {
      claimed[i] = true;
      palette[i] = color;
      return static_cast<BYTE>(i + 1);
    }
  return 0;
}

}  // namespace

void CLayoutFileEditor::MapColorsToV4Palette() {
  LAYOUTPAGE& page = GetLayoutPage();
  bool claimed[kV4PaletteSize] = {};
  void* position = nullptr;
  while (CGraphic* g = GetEditorLink().GetNextGraphic(position))
    g->ObjType = g->FillColor.IsSet()
                     ? PaletteIndex(page.V4Palette, claimed, g->FillColor.ToCOLORREF() & 0xFFFFFF)
                     : 0;
  page.BackgroundIndex =
      page.Background.IsSet()
          ? PaletteIndex(page.V4Palette, claimed, page.Background.ToCOLORREF() & 0xFFFFFF)
          : 0;
}

CGraphic* CLayoutFileEditor::CombineMergedGraphics(CGroup& group, double tolerance) {
  (void)group, (void)tolerance;
  return nullptr;
}
