// The graphics of a layer: those of the current part editor's graphic list
// that carry the layer's identifier.
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"

int CLayer::GetGraphicCount() const {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return 0;
  int count = 0;
  void* position = nullptr;
  while (const CGraphic* g = editor->GetNextGraphic(position))
    if (g->LayerID == Id) ++count;
  return count;
}

int CLayer::CountOwnGraphics() const {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return 0;
  int count = 0;
  void* position = nullptr;
  while (const CGraphic* g = editor->GetNextGraphic(position))
    if (CGraphic::GetLayerById(g) == this) ++count;
  return count;
}

CGraphic* CLayer::GetGraphicAt(int n) const {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || n < 0) return nullptr;
  std::vector<CGraphic*> own;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (g->LayerID == Id) own.push_back(g);
  // Counted from the end of the list: the topmost graphic first.
  if (static_cast<std::size_t>(n) >= own.size()) return nullptr;
  return own[own.size() - 1 - static_cast<std::size_t>(n)];
}

void CLayer::MoveGraphicAfter(CGraphic* graphic, CGraphic* other) {
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->MoveGraphicAfter(graphic, other);
}

void CLayer::MoveGraphicBefore(CGraphic* graphic, CGraphic* other) {
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->MoveGraphicBefore(graphic, other);
}
