// The enumerator over the letter vectors of a graphic's paragraph text:
// the element array, its count and the next index are fixed when it is
// made, and Next ignores its argument.
#pragma once

#include "raster/paths/VecEnumer.h"

class CPTVecEnumer : public CVecEnumer {
 public:
  // A graphic without paragraph text gives an empty walk.
  explicit CPTVecEnumer(CGraphic* graphic);
  VEC* Next(VEC* previous) override;

  int GetCount() const { return m_Count; }

 private:
  int m_Index = 0;
  int m_Count = 0;
  VEC* m_First = nullptr;
};

// Whether the graphic has a paragraph text with letter vectors, so that
// its walk goes over them and not over its vector list.
bool HasParaTextLetterVectors(const CGraphic* graphic);
