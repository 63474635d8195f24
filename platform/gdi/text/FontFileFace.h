// A font file opened through FreeType for importing its outlines: one
// library handle and the file's first face, held while the object lives and
// released with it. Its names, its character codes in character-map order
// and each character's outline in font units (not scaled, not hinted), as
// a list of the outline's pen moves.
//
// Every FreeType failure (starting the library, opening the face, loading a
// glyph, walking an outline) is thrown as its FreeType error code, an int.
// One object is used by one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

class FontFileFace {
 public:
  // One pen move of an outline. Coordinates are FreeType's outline units
  // divided by 64, y up.
  struct Step {
    enum Kind { Move, Line, Conic, Cubic };
    Kind kind = Move;
    // Move and Line: p[0] is the point. Conic: p[0] the control point, p[1]
    // the end. Cubic: p[0] and p[1] the control points, p[2] the end.
    float x[3] = {};
    float y[3] = {};
  };

  // Opens face 0 of the file; throws the FreeType error code.
  explicit FontFileFace(const std::string& path);
  ~FontFileFace();
  FontFileFace(const FontFileFace&) = delete;
  FontFileFace& operator=(const FontFileFace&) = delete;

  // The face's family and style names as FreeType reports them (empty when
  // the face has none).
  std::string FamilyName() const;
  std::string StyleName() const;
  // The family name, a blank and the style name.
  std::string FullName() const;

  // The character codes of the face's character map in its own order:
  // the first code, then each next one while its glyph index is not 0.
  std::vector<unsigned long> CharCodes() const;
  // The character's outline, loaded without scaling, as pen moves; the
  // glyph's metrics height (font units) goes to height when given. An
  // empty list for a character without an outline, also for a code the
  // face has no glyph for. Throws the FreeType
  // error code when the glyph cannot be loaded or walked.
  std::vector<Step> LoadOutline(unsigned long code, long* height = nullptr) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
