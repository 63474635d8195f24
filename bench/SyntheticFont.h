// A native font made for the benchmarks: count characters from code 0x20 (the space),
// each of six loops mixing lines, an arc and a Bezier (60 elements), with
// 224-column spacing tables, written once to the temporary folder.
#pragma once

#include <filesystem>
#include <string>

#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "text/fonts/KestrovaFont.h"

namespace bench {

constexpr int kSyntheticLoopsPerChar = 6;

// A character of six loops, each a start, lines, an arc and a Bezier.
inline void FillSyntheticOutline(VECLIST& list, int code) {
  for (int loop = 0; loop < kSyntheticLoopsPerChar; ++loop) {
    const float x = static_cast<float>(loop % 3) * 3 + static_cast<float>(code % 7) * 0.1f;
    const float y = static_cast<float>(loop / 3) * 4;
    list.AddVec(VEC(VT_START, x, y));
    list.AddVec(VEC(VT_LINE, x + 2, y));
    VEC arc;
    arc.SetArc(FPOINT(x + 2, y + 2), FPOINT(x + 2, y + 1), kPi, 0);
    list.AddVec(arc);
    list.AddVec(VEC(VT_LINE, x + 1, y + 3));
    VEC bez;
    bez.SetBezier(FPOINT(x + 0.5f, y + 3), FPOINT(x, y + 2.5f), FPOINT(x, y + 2));
    list.AddVec(bez);
    list.AddVec(VEC(VT_LINE, x, y + 1));
    list.AddVec(VEC(VT_LINE, x + 0.2f, y + 0.5f));
    list.AddVec(VEC(VT_LINE, x + 0.1f, y + 0.2f));
    list.AddVec(VEC(VT_LINE, x + 0.05f, y + 0.1f));
    list.AddVec(VEC(VT_LINE | VT_END, x, y));
  }
}

// Writes the font of count characters under the name in the temporary
// folder and answers its path.
inline std::string WriteSyntheticFont(const char* name, int count) {
  const std::string file = (std::filesystem::temp_directory_path() / name).string();
  CKestrovaFont font;
  font.Open(file, DBFILE::create);
  font.InitNew();
  font.SetTitle("Benchmark");
  font.SetExpectedCharCount(count);
  for (int i = 0; i < count; ++i) {
    const int code = 0x20 + i;
    CGraphic letter;
    letter.Name[0] = static_cast<char>(code);
    letter.Size.cx = 10;
    letter.Size.cy = 10;
    letter.Actual.InitLBRT(0, 0, 9, 8);
    letter.Vecs = new VECLIST("VEC");
    FillSyntheticOutline(*letter.Vecs, code);
    SetFontCharacterHook(letter, true);
    font.Append(&letter);
    font.SetCharMapEntry(code, static_cast<BYTE>(i + 1 > 224 ? 0 : i + 1));
  }
  font.Close();
  return file;
}

}  // namespace bench
