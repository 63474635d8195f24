/*
 * Reads version-7 layouts by reusing the version-6 reader, then runs the editor's repair steps in
 * a fixed order over the loaded parts.
 */
#include "document/LayoutFile7.h"

#include <cstdio>

#include "app/GlobalSettings.h"
#include "core/DeveloperMode.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"

CLayoutFile7::CLayoutFile7() { Version = 7.0f; }

CLayoutFile* CLayoutFile7::Open(const std::string& path, int mode, CLayoutFileEditor* editor) {
  CLayoutFile6::Open(path, mode, editor);
  // Set after the base call so this word stands whatever that call stored.
  VersionWord = kVersionWord7;
  // Returned whatever the base call answered, so Load tests File itself.
  return this;
}

int CLayoutFile7::DBF_ReadHeader() {
  std::fputs(">> CLayoutFile7::ReadHeader()\n", stdout);
  return CLayoutFile6::DBF_ReadHeader();
}

int CLayoutFile7::Load(CLayoutFileEditor* editor, const std::string& path) {
  (void)path;
  std::fputs(">> CLayoutFile7::Load()\n", stdout);
  if (!editor || !File) return 0;
  return LoadParts(*editor);
}

void CLayoutFile7::AfterLoad(CLayoutFileEditor& editor, bool recovering) {
  // A new page starts with this true; a recovery load leaves it as it is.
  if (!recovering) editor.GetLayoutPage().TrueTypeStatsMode = false;
  if (IsDeveloperMode()) {
    // Diagnostic runs tell the unnamed vector graphics apart.
    int number = 0;
    void* position = nullptr;
    CPartEditor& parts = editor.GetPartEditor();
    // The first match becomes "Vector Graphic 1"; numbered names no longer match on a later pass.
    for (CGraphic* g = parts.GetNextGraphic(position); g; g = parts.GetNextGraphic(position))
      if (std::string(g->Name) == "Vector Graphic")
        std::snprintf(g->Name, sizeof g->Name, "Vector Graphic %d", ++number);
  }
  editor.RebuildImageFillCategories();
  editor.ResolveGraphicLinks();
  editor.FixDuplicateLayerIDs();
  editor.ApplyNeonCenterlineScales();
  // Rebuilds member lists from owner ids, so it precedes UpdateAllGroups.
  editor.AttachGroups();
  editor.VerifyLayers();
  editor.UpdateAllGroups();
  editor.DeleteCorruptGraphics(0);
  editor.RegenParaTexts();
  editor.RefreshAllTexts();
  editor.CheckImageFillReferences();
}
