// CFontBitmap, font identification from a sample: a shape's outline or a
// character of a font filled into a coverage mask of a fixed height in
// pixels (its width in the outline's proportion), two masks compared into
// a match record, and the search over the fonts of a category for the font
// whose given letter best matches a sample. Used by the letter finder.
// User-interface thread only (the masks are drawn through a memory device
// context).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VECLIST;

// How well two masks match: the score (0 for no match, up to 1 for the
// same pixels), the two widths in pixels, the candidate's width-to-height
// ratio and why it scored as it did: 'a' aspect ratios more than 0.5
// apart, 'e' an empty mask, 'o' the pixel overlap decided.
struct FONTMATCH {
  double score = 0;
  double width1 = 0;
  double width2 = 0;
  double ratio = 0;
  char reason = 'e';
};

class CFontBitmap {
 public:
  // The outline's closed loops filled (even-odd) into a mask `height`
  // pixels high, its bounds mapped onto the mask. False, the mask empty,
  // for an outline of no area.
  bool FromOutline(VECLIST& outline, int height);
  // The character of the font (a name the font list knows, or a file
  // name) set as a text line and filled as FromOutline fills. False when
  // the font cannot be opened or has no outline for the character.
  bool RenderChar(const char* fontName, char character, int height);
  // The sample against the candidate: no match when their width-to-height
  // ratios differ by more than 0.5; else the candidate is scaled to the
  // sample's width and the score is the share of pixels set in both among
  // those set in either.
  static FONTMATCH Compare(const CFontBitmap& sample, const CFontBitmap& candidate);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  // The pixel is covered (false outside the mask).
  bool At(int x, int y) const;
  // The row's Width() cover bytes (non-zero where covered); null outside.
  const std::uint8_t* Row(int y) const {
    return y < 0 || y >= height_ ? nullptr : cover_.data() + static_cast<std::size_t>(y) * width_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> cover_;
};

// The font, among the fonts of the category (every font for "" and
// "(All Fonts)"; TrueType fonts too with trueTypes) whose letter best
// matches the sample; the progress hook hears (done, count) after each
// font and the search stops when cancel is set. The font's display name,
// or empty when none matched.
std::string FindFontOfSample(const CFontBitmap& sample, char letter, const char* category,
                             bool trueTypes, const std::function<void(int, int)>& progress,
                             const std::atomic<bool>* cancel);
