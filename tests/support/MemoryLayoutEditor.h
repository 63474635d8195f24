// A layout editor held in memory for the layout file and active store tests
// and fuzz targets: the page settings, the record title, size and grid, and
// a part editor of its own, which is the current one while the object lives.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/undo/ActionHistory.h"

#include "document/LayoutFileEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/stores/ActiveStoreEditor.h"

class CMemoryLayoutEditor : public CActiveStoreEditor {
 public:
  CMemoryLayoutEditor() : CMemoryLayoutEditor(std::make_unique<CPartEditor>()) {}
  // With a part editor of the test's own kind.
  explicit CMemoryLayoutEditor(std::unique_ptr<CPartEditor> ownParts)
      : ownParts_(std::move(ownParts)), parts(*ownParts_) {
    parts.CreateLists();
    CPartEditor::SetCurrent(&parts);
  }
  ~CMemoryLayoutEditor() override {
    parts.Close();
    parts.m_pHistory = nullptr;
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
  CEditorLink& GetEditorLink() override { return parts; }
  CEditorLink& GetLayoutParts() override { return parts; }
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
  // Gives the part editor an undo history of its own, which becomes the
  // one actions are recorded into.
  CActionHistory& EnableHistory() {
    history = std::make_unique<CActionHistory>();
    parts.m_pHistory = history.get();
    return *history;
  }
  // Appends a unit square outline named name on the layer, without undo.
  CGraphic* AddSquare(const char* name, LONG layerId, float x = 0, float y = 0) {
    CGraphic square;
    square.Create(nullptr, nullptr, false);
    square.SetName(name);
    square.AddRectLoop(0, 1, 1, 0);
    square.CalcBoundsFromVectors();
    square.Org = FPOINT(x, y);
    square.LayerID = layerId;
    return parts.AddPart(square, false, false, 0);
  }
  // The names of the present graphics in list order.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (CGraphic* g : Graphics()) out.push_back(g->Name);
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
  bool keepOnRestore = false;

 private:
  std::unique_ptr<CPartEditor> ownParts_;

 public:
  CPartEditor& parts;
  std::unique_ptr<CActionHistory> history;
};
