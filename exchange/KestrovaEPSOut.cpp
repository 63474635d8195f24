/*
 * Builds the header comments that announce a layout's spot colours. One walk over the editor's
 * graphics gathers the colours in a list, and both comment blocks are written from that list, so
 * names and CMYK values stand in the same order.
 */
#include "exchange/KestrovaEPSOut.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "render/partdraw.h"

namespace {

// The buffer is one byte longer than the field and zeroed, so a name that fills the whole field
// still ends in a zero.
std::string NameOf(const CColor6& color) {
  char name[sizeof color.name + 1] = {};
  std::memcpy(name, color.name, sizeof color.name);
  return CPSOut::EscapeString(name);
}

// The four fractions with four decimals, each followed by a blank, then
// the name in parentheses.
std::string CmykEntry(const CColor6& color) {
  std::string text;
  char number[32];
  for (int i = 0; i < 4; ++i) {
    // Components are divided by 100: 50 is written as "0.5000 ".
    std::snprintf(number, sizeof number, "%.4f ", color.GetComponent(i) / 100.0);
    text += number;
  }
  return text + "(" + NameOf(color) + ")";
}

}  // namespace

int CKestrovaEPSOut::GetCustomColorsHeader(std::string& result, CEditorLink* editor) {
  result.clear();
  if (!editor) return 1;
  std::vector<CColor6> entries;
  // Null starts the walk at the first graphic; GetNextGraphic moves the position on.
  void* position = nullptr;
  while (CGraphic* graphic = editor->GetNextGraphic(position)) {
    const CColor6 fill = graphic->GetFillColor();
    if (fill.IsSpot()) entries.push_back(fill);
    const CColor6 stroke = graphic->GetStrokeColor();
    if (stroke.IsSpot()) entries.push_back(stroke);
    if (graphic->IsContourCutPath()) entries.push_back(GetContourCutColor());
  }
  if (entries.empty()) return 1;
  // The first entry carries the keyword and later ones continue it with "%%+", which is why both
  // loops start at 1.
  result = "%%DocumentCustomColors: (" + NameOf(entries[0]) + ")\r\n";
  for (std::size_t i = 1; i < entries.size(); ++i) result += "%%+ (" + NameOf(entries[i]) + ")\r\n";
  result += "%%CMYKCustomColor: " + CmykEntry(entries[0]) + "\r\n";
  for (std::size_t i = 1; i < entries.size(); ++i)
    result += "%%+ " + CmykEntry(entries[i]) + "\r\n";
  return 1;
}
