// The Font Divinor's matching engine: letters cut out of a photographed
// sign (bitmap graphics, each with the character it shows) are rendered in
// every font of a category, compared byte by byte at a common height, and
// the fonts ranked by their best-matching letter; the three best are kept
// with their renderings. User-interface thread only: the search dispatches
// one pending message between renderings to keep the window alive.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "platform/gdi/GdiTypes.h"

class CGraphic;
struct FONTDESC;

// A 32-bit bitmap of one letter: white (red, green and blue all 255) is
// the background, every other colour ink. Rows are kept top-down, so a
// byte-wise row comparison lines up the same image rows.
class CLetterSample : public CLeadBitmap {
 public:
  CLetterSample();
  CLetterSample(const CLetterSample& other);
  CLetterSample& operator=(const CLetterSample& other);

  unsigned char character = 0;

  // The pixels and perspective of a library bitmap, brought to 32 bits,
  // top-down; the ink caches cleared.
  void TakePixels(const CLeadBitmap& source);

  // The first row (column) holding ink from the top (left), 0 without
  // ink; the last from the bottom (right), scanning down to row (column)
  // 1, height - 1 (width - 1) without ink.
  int GetInkTop() const;
  int GetInkBottom() const;
  int GetInkLeft() const;
  int GetInkRight() const;
  // Bottom - top and right - left, computed on first request and kept.
  int GetInkHeight();
  int GetInkWidth();
  // Ink height / ink width; 0 when the ink width is 0.
  float GetAspectRatio();
  // Trims to the ink box; the ink's share ((bottom - top) / height) of the
  // height before trimming.
  float TrimToInk();
  // Resized smoothly to the height keeping the aspect ratio.
  void ScaleToHeight(int height);
  // The character of the font (a file name the font list knows) drawn
  // black on white, 150 pixels high; false when the font cannot be opened
  // or the character has no extent.
  bool RenderChar(const char* fontFile, unsigned char ch);
  // The share of equal bytes of the rows both bitmaps hold (|a - b| <
  // tolerance when tolerance is above 0), over this bitmap's rows and the
  // shorter of the two rows; 0 when nothing was compared.
  float CompareBytes(const CLetterSample& other, int tolerance) const;
  // A new screen bitmap of the pixels, which the caller deletes; null
  // without pixels.
  HBITMAP MakeThumbnail() const;

 private:
  void ClearInk() { inkWidth_ = inkHeight_ = 0; }
  // Whether the row (column) holds an ink pixel.
  bool RowHasInk(int row) const;
  bool ColumnHasInk(int column) const;

  int inkWidth_ = 0;
  int inkHeight_ = 0;
};

// One sample compared with one candidate rendering.
struct CFontMatch {
  std::string fileName;
  std::string displayName;
  float score = 0;
  // The candidate after trimming and scaling; null when rejected.
  CLetterSample* candidate = nullptr;
  // 0, or 'a' when the aspect ratios differ by more than 0.5.
  char rejectCode = 0;

  // Clears the record, takes the entry's names, and, unless the aspect
  // ratios differ by more than 0.5, trims the candidate to its ink, scales
  // it to the sample's height and scores the pixels.
  void Compute(CLetterSample& sample, CLetterSample& candidate, const FONTDESC* entry);
};

// What the search reports to its progress window and asks of it.
class CFontDivinorProgress {
 public:
  virtual ~CFontDivinorProgress() = default;
  // The search starts over range steps: "Stop" shown, running.
  virtual void BeginSearch(int range) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  // One step done; true when the user asked to stop.
  virtual bool CheckStop() = 0;
  // The stop request: 0 none, 1 Stop, 2 a font double-clicked.
  virtual int GetStopFlag() const = 0;
  // The height the thumbnails are shown at.
  virtual int GetThumbnailHeight() const = 0;
  // The three best fonts (file names, empty when the slot is free), the
  // first the chosen one; the rendering of a slot; the best-matches lines.
  virtual void SetMatches(const std::array<std::string, 3>& fileNames) = 0;
  virtual void SetThumbnail(int index, const CLetterSample& rendering) = 0;
  virtual void SetMatchLines(const std::vector<std::string>& lines) = 0;
  // The search ended: not running, "Close", the timing text. The last
  // call of a search: the window may close itself here.
  virtual void EndSearch(const std::string& status) = 0;
  // The font the user chose (the best until a list entry was picked).
  virtual std::string GetChosenFont() const = 0;
};

// Whether a search is running (a second one is refused meanwhile).
bool IsFontSearchRunning();

// Set to end a running search at its next sample with an empty result;
// cleared when a search starts.
std::atomic<bool>& FontSearchCancelFlag();

// The file name of the font of the category ("(All Fonts)" for all) whose
// letters best match the sample graphics (bitmap graphics, turned black
// and white here), each showing the character of the same index in
// characters; TrueType fonts only with trueTypes; fonts of the category
// "Neon" are never analysed. Each sample is compared at compareHeight
// pixels; ratios receives each sample's ink height as a share of its
// image's height. Empty when nothing matched or the search was cancelled
// through FontSearchCancelFlag or while another search runs; after the progress window's Stop the best
// font so far (or the one the user picked there).
std::string FindMatchingFont(const std::vector<CGraphic*>& samples, const std::string& characters,
                             float compareHeight, std::vector<float>& ratios,
                             const char* category, bool trueTypes,
                             CFontDivinorProgress* progress);
