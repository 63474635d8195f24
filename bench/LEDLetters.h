// The letters of the LED benchmarks: 100 glyph outlines of DejaVu Sans
// (A-Z, a-z, 0-9 and 38 punctuation marks, 6 inches high) as vector lists
// and AGG paths, read with FreeType unhinted, and the 2 x 0.5 module whose
// centres stand at most 3 apart that fills them.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <agg2/agg_path_storage.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"

namespace bench_led {

inline constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr double kHeight = 6.0;  // inches, the font's em square

inline const std::string& Characters() {
  static const std::string text =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
      "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\xa7\xa9\xae\xb6\xb0\xb1";
  return text;
}

// One glyph outline, in inches, as a vector list and as an AGG path.
struct Letter {
  std::unique_ptr<VECLIST> vecs;
  agg::path_storage path;
};

struct Decomposer {
  VECLIST* list;
  agg::path_storage* path;
  double scale;
  FPOINT last;
  VEC* start = nullptr;

  FPOINT At(const FT_Vector* v) const {
    return FPOINT(static_cast<float>(v->x * scale), static_cast<float>(v->y * scale));
  }
  void EndLoop() {
    if (start && list->GetLast() != start) list->GetLast()->flags |= VT_END;
    start = nullptr;
  }
};

inline std::vector<Letter> LoadLetters() {
  std::vector<Letter> letters;
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return letters;
  FT_Face face;
  if (FT_New_Face(library, kFontFile, 0, &face) != 0) {
    FT_Done_FreeType(library);
    return letters;
  }
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    d->EndLoop();
    d->last = d->At(to);
    d->start = d->list->AddVec(VEC(VT_START, d->last.x, d->last.y));
    d->path->move_to(d->last.x, d->last.y);
    return 0;
  };
  funcs.line_to = [](const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    d->last = d->At(to);
    d->list->AddVec(VEC(VT_LINE, d->last.x, d->last.y));
    d->path->line_to(d->last.x, d->last.y);
    return 0;
  };
  funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    const FPOINT c = d->At(control);
    const FPOINT e = d->At(to);
    // The quadratic as the cubic of the same curve.
    const FPOINT c1(d->last.x + 2.0f / 3 * (c.x - d->last.x),
                    d->last.y + 2.0f / 3 * (c.y - d->last.y));
    const FPOINT c2(e.x + 2.0f / 3 * (c.x - e.x), e.y + 2.0f / 3 * (c.y - e.y));
    VEC v;
    v.SetBezier(c1, c2, e);
    d->list->AddVec(v);
    d->path->curve3(c.x, c.y, e.x, e.y);
    d->last = e;
    return 0;
  };
  funcs.cubic_to = [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    const FPOINT c1 = d->At(a), c2 = d->At(b), e = d->At(to);
    VEC v;
    v.SetBezier(c1, c2, e);
    d->list->AddVec(v);
    d->path->curve4(c1.x, c1.y, c2.x, c2.y, e.x, e.y);
    d->last = e;
    return 0;
  };
  const double scale = kHeight / face->units_per_EM;
  for (unsigned char code : Characters()) {
    if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
    Letter letter;
    letter.vecs = std::make_unique<VECLIST>();
    Decomposer d{letter.vecs.get(), &letter.path, scale, FPOINT()};
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &d);
    d.EndLoop();
    if (letter.vecs->GetCount() > 0) letters.push_back(std::move(letter));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return letters;
}

// CreateLED on every graphic (the placement its flags and "Globals.AltLED"
// choose): the modules placed in all.
inline long CreateLEDAll(std::vector<std::unique_ptr<CGraphic>>& graphics) {
  long modules = 0;
  for (auto& g : graphics) {
    VECLIST outlines;
    g->CreateLED(nullptr, &outlines);
    modules += g->LEDParams.GetModuleCount();
  }
  return modules;
}

inline CLEDModule FixtureModule() {
  CLEDModule m;
  m.Length = 2;
  m.Width = 0.5f;
  m.Max_Center_To_Center = 3;
  // A module of the database always has these; runs of a module without
  // them are dropped as unusable when the runs are renumbered.
  CopyStr51(m.Brand, "Bench");
  CopyStr51(m.Part_Number, "B-2");
  CopyStr51(m.Module_Name, "Bar");
  return m;
}

}  // namespace bench_led
