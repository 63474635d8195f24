#include "document/binary/LayoutFile7.h"

#include <cstdio>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/LEDData.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/GlobalSettings.h"

CLayoutFile7::CLayoutFile7() { Version = 7.0f; }

CLayoutFile* CLayoutFile7::Open(const std::string& path, int mode, CLayoutFileEditor* editor) {
  CLayoutFile6::Open(path, mode, editor);
  VersionWord = kVersionWord7;
  return this;
}

int CLayoutFile7::DBF_ReadHeader() {
  TraceMsg(">> CLayoutFile7::ReadHeader()");
  return CLayoutFile6::DBF_ReadHeader();
}

int CLayoutFile7::Load(CLayoutFileEditor* editor, const std::string& path) {
  (void)path;
  TraceMsg(">> CLayoutFile7::Load()");
  if (!editor || !File) return 0;
  return LoadParts(*editor);
}

void CLayoutFile7::AfterLoad(CLayoutFileEditor& editor, bool recovering) {
  if (!recovering) editor.GetLayoutPage().TrueTypeStatsMode = false;
  if (IsDeveloperMode()) {
    // Diagnostic runs tell the unnamed vector graphics apart.
    int number = 0;
    void* position = nullptr;
    CEditorLink& parts = editor.GetEditorLink();
    for (CGraphic* g = parts.GetNextGraphic(position); g; g = parts.GetNextGraphic(position))
      if (std::string(g->Name) == "Vector Graphic")
        std::snprintf(g->Name, sizeof g->Name, "Vector Graphic %d", ++number);
  }
  editor.RebuildImageFillCategories();
  editor.ResolveGraphicLinks();
  editor.FixDuplicateLayerIDs();
  editor.ApplyNeonCenterlineScales();
  editor.AttachGroups();
  editor.VerifyLayers();
  editor.UpdateAllGroups();
  editor.DeleteCorruptGraphics(0);
  RegenLEDGraphicsKeepingModules(editor);
  editor.RegenParaTexts();
  editor.RefreshAllTexts();
  editor.CheckImageFillReferences();
  editor.RefreshLEDAfterLoad();
}

void CLayoutFile7::RegenLEDGraphicsKeepingModules(CLayoutFileEditor& editor) {
  // The regeneration rebuilds the letters' LED data graphics from their
  // runs; a fully automatic letter would also have its modules placed
  // again, and a layout that was edited by hand after placing would not
  // open as it was saved. So the file's modules are kept, once, and each
  // letter's own "keep" bit is put back as the file held it.
  struct Kept {
    CGraphic* graphic;
    DWORD noRegen;
  };
  std::vector<Kept> kept;
  void* position = nullptr;
  CEditorLink& parts = editor.GetEditorLink();
  for (CGraphic* g = parts.GetNextGraphic(position); g; g = parts.GetNextGraphic(position)) {
    if (!g->LEDParams.Runs || g->LEDParams.Runs->GetModuleCount() == 0) continue;
    kept.push_back({g, g->LEDParams.Flags & LEDF_NO_REGEN});
    g->LEDParams.Flags |= LEDF_NO_REGEN;
  }
  editor.RegenLEDGraphics(false);
  for (const Kept& k : kept) {
    if (!parts.GetGraphicList() || !parts.GetGraphicList()->ContainsPresent(k.graphic)) continue;
    k.graphic->LEDParams.Flags = (k.graphic->LEDParams.Flags & ~LEDF_NO_REGEN) | k.noRegen;
  }
}
