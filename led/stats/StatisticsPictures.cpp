/*
 * Gathers the graphics of a layout that can show a statistics template and finds one by its text.
 * FindStatisticsPicture builds the list anew on each call, and the conditions checked while
 * collecting are what let it read TTDrawObj without a null test.
 */
#include "led/stats/StatisticsPictures.h"

#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/records/TTDrawObj.h"

int CollectStatisticsPictures(CEditorLink* editor, std::vector<CGraphic*>& list) {
  list.clear();
  if (!editor) return 0;
  const std::unique_ptr<CGraphics> graphics = CGraphics::CGraphicsFromEditor(editor);
  // A null collection ends the loop at once and gives an empty list.
  for (int i = 0; graphics && i < graphics->GetSize(); ++i) {
    auto* graphic = dynamic_cast<CGraphic*>(graphics->GetAt(i));
    if (graphic && graphic->HasBitmap() && graphic->TTDrawObj && graphic->TTDrawObj->HasTemplate())
      list.push_back(graphic);
  }
  return static_cast<int>(list.size());
}

CGraphic* FindStatisticsPicture(CEditorLink* editor, const std::string& text) {
  std::vector<CGraphic*> pictures;
  CollectStatisticsPictures(editor, pictures);
  for (CGraphic* picture : pictures)
    if (picture->TTDrawObj->Template == text) return picture;
  return nullptr;
}
