/*
 * Opens one font face through FreeType and turns its glyphs into lists of pen moves. The
 * constructor acquires the library and then the face, the accessors read from that face, and the
 * destructor gives both back. LoadOutline loads a glyph into the face's glyph slot and lets
 * FT_Outline_Decompose walk it; the four callbacks receive the step list through the user pointer
 * and append to it in walking order.
 */
#include "platform/gdi/text/FontFileFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

struct FontFileFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

namespace {

using Steps = std::vector<FontFileFace::Step>;

// Divides FreeType's integer coordinates in float, so that the fraction survives: 96 becomes 1.5.
void Put(FontFileFace::Step& step, int i, const FT_Vector* v) {
  step.x[i] = static_cast<float>(v->x) / 64.0f;
  step.y[i] = static_cast<float>(v->y) / 64.0f;
}

// Returning 0 tells FT_Outline_Decompose to go on; another value would end the walk and come back
// as its error.
int MoveTo(const FT_Vector* to, void* user) {
  FontFileFace::Step step;
  step.kind = FontFileFace::Step::Move;
  Put(step, 0, to);
  static_cast<Steps*>(user)->push_back(step);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  FontFileFace::Step step;
  step.kind = FontFileFace::Step::Line;
  Put(step, 0, to);
  static_cast<Steps*>(user)->push_back(step);
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  FontFileFace::Step step;
  step.kind = FontFileFace::Step::Conic;
  Put(step, 0, control);
  Put(step, 1, to);
  static_cast<Steps*>(user)->push_back(step);
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  FontFileFace::Step step;
  step.kind = FontFileFace::Step::Cubic;
  Put(step, 0, c1);
  Put(step, 1, c2);
  Put(step, 2, to);
  static_cast<Steps*>(user)->push_back(step);
  return 0;
}

}  // namespace

FontFileFace::FontFileFace(const std::string& path) : impl_(std::make_unique<Impl>()) {
  if (const FT_Error error = FT_Init_FreeType(&impl_->library)) {
    impl_->library = nullptr;
    throw static_cast<int>(error);
  }
  if (const FT_Error error = FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face)) {
    // The destructor does not run when the constructor throws, so the library is released here by
    // hand.
    impl_->face = nullptr;
    FT_Done_FreeType(impl_->library);
    impl_->library = nullptr;
    throw static_cast<int>(error);
  }
}

FontFileFace::~FontFileFace() {
  // The face goes first, because FT_Done_FreeType also destroys the faces still open in its
  // library.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

std::string FontFileFace::FamilyName() const {
  return impl_->face->family_name ? impl_->face->family_name : "";
}

std::string FontFileFace::StyleName() const {
  return impl_->face->style_name ? impl_->face->style_name : "";
}

std::string FontFileFace::FullName() const { return FamilyName() + " " + StyleName(); }

std::vector<unsigned long> FontFileFace::CharCodes() const {
  std::vector<unsigned long> codes;
  FT_UInt glyph = 0;
  FT_ULong code = FT_Get_First_Char(impl_->face, &glyph);
  // Glyph index 0 marks the end of the map; a face without a character map gives an empty list at
  // once.
  while (glyph != 0) {
    codes.push_back(code);
    code = FT_Get_Next_Char(impl_->face, code, &glyph);
  }
  return codes;
}

std::vector<FontFileFace::Step> FontFileFace::LoadOutline(unsigned long code, long* height) const {
  if (height) *height = 0;
  // A code the face has no glyph for would load the face's missing-glyph
  // box: it has no outline of its own.
  if (FT_Get_Char_Index(impl_->face, code) == 0) return {};
  if (const FT_Error error = FT_Load_Char(impl_->face, code, FT_LOAD_NO_SCALE))
    throw static_cast<int>(error);
  const FT_GlyphSlot slot = impl_->face->glyph;
  if (height) *height = static_cast<long>(slot->metrics.height);
  Steps steps;
  // A bitmap glyph, for one, has no contours to walk: the list is empty although height is already
  // set.
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return steps;
  FT_Outline_Funcs funcs{};
  funcs.move_to = &MoveTo;
  funcs.line_to = &LineTo;
  funcs.conic_to = &ConicTo;
  funcs.cubic_to = &CubicTo;
  funcs.shift = 0;
  funcs.delta = 0;
  if (const FT_Error error = FT_Outline_Decompose(&slot->outline, &funcs, &steps))
    throw static_cast<int>(error);
  return steps;
}
