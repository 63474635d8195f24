// The statistics pictures of a layout: graphics that carry a bitmap and a
// template-text object whose template is not empty. The real-time
// statistics find the picture that shows an item's template through them.
#pragma once

#include <string>
#include <vector>

class CEditorLink;
class CGraphic;

// Empties the list, appends every statistics picture of the editor in the
// order of its graphic list (CGraphics::CGraphicsFromEditor) and answers
// the list's size.
int CollectStatisticsPictures(CEditorLink* editor, std::vector<CGraphic*>& list);
// The first statistics picture whose template equals the text byte for
// byte; null when there is none.
CGraphic* FindStatisticsPicture(CEditorLink* editor, const std::string& text);
