// A layout editor held in memory for the layout file and active store tests
// and fuzz targets: the page settings, the record title, size and grid, the
// store's layout settings, and a part editor of its own, which is the
// current one while the object lives.
#pragma once

#include <cstring>
#include <vector>

#include "editor/PartEditor.h"
#include "graphics/ActiveStoreEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"

class CMemoryLayoutEditor : public CActiveStoreEditor {
 public:
  CMemoryLayoutEditor() {
    parts.CreateLists();
    CPartEditor::SetCurrent(&parts);
  }
  ~CMemoryLayoutEditor() override {
    parts.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  const char* GetRecordTitle() const override { return title; }
  void SetRecordTitle(const char* text) override {
    std::memset(title, 0, sizeof title);
    std::strncpy(title, text, sizeof title - 1);
  }
  void GetLayoutSizeAndGrid(float& w, float& h, float& gx, float& gy) const override {
    w = width, h = height, gx = gridX, gy = gridY;
  }
  void SetLayoutSizeAndGrid(float w, float h, float gx, float gy) override {
    width = w, height = h, gridX = gx, gridY = gy;
  }
  LAYOUTPAGE& GetLayoutPage() override { return page; }
  CPartEditor& GetPartEditor() override { return parts; }
  LAYOUTSETTINGS& GetLayoutSettings() override { return settings; }
  // A restore replaces the layout unless keepOnRestore is set.
  bool DiscardLayoutForRestore() override {
    if (keepOnRestore) return false;
    parts.DeleteAllData();
    return true;
  }

  std::vector<CGraphic*> Graphics() const {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = parts.GetNextGraphic(position)) out.push_back(g);
    return out;
  }
  std::vector<CGroup*> Groups() const {
    std::vector<CGroup*> out;
    void* position = nullptr;
    while (CGroup* g = parts.GetNextGroup(position)) out.push_back(g);
    return out;
  }

  char title[CRecordFileEditor::kTitleSize] = {};
  float width = 0, height = 0, gridX = 0, gridY = 0;
  LAYOUTPAGE page;
  LAYOUTSETTINGS settings;
  bool keepOnRestore = false;
  CPartEditor parts;
};
