// The centre-line analysis of a letter's strokes in a black-on-white
// bitmap, a developers' diagnostic: the boundary pixels are marked red, the
// edge direction at each of them estimated, and for every interior (black)
// pixel the shortest of twelve chords across the stroke found; where such a
// chord joins two nearly parallel edges, centre-line points are painted
// green along it. A character map of the boundary, the long chords and the
// missing edge directions go to a text log.
#pragma once

#include <cstdint>
#include <vector>

class CLogFile;
class CProgressSink;

// The pixel values the analysis reads and paints.
constexpr std::uint32_t kCenterPathWhite = 0xFFFFFFFF;
constexpr std::uint32_t kCenterPathBlack = 0xFF000000;
constexpr std::uint32_t kCenterPathRed = 0xFFFF0000;    // a boundary pixel
constexpr std::uint32_t kCenterPathCyan = 0xFF00FFFF;   // the end of a long chord
constexpr std::uint32_t kCenterPathGreen = 0xFF00FF00;  // a centre-line point

// A chord through a pixel: the start, the end found walking backward, the
// end found walking forward and the middle (column, row each), all -1 until
// set. Valid once its backward end is set; an end may lie just outside the
// bitmap, at column or row -1 too, so that is kept apart from the values.
struct PixelChord {
  std::int32_t startX = -1, startY = -1;
  std::int32_t backX = -1, backY = -1;
  std::int32_t foreX = -1, foreY = -1;
  std::int32_t midX = -1, midY = -1;
  bool backSet = false;
  bool IsValid() const { return backSet; }
  // The squared distance between the two ends.
  double LengthSquared() const;
};

// The analysis' view of a borrowed pixel array (rows of the width) with an
// edge angle per pixel. Reads and writes outside the bitmap fail without
// effect.
class PixelMap {
 public:
  // scale: pixels per layout unit; the log may be null.
  PixelMap(std::uint32_t* pixels, int width, int height, double scale, CLogFile* log);

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The pixel; 0 outside the bitmap.
  std::uint32_t GetPixel(int x, int y) const;
  // False, and nothing changed, outside the bitmap.
  bool SetPixel(int x, int y, std::uint32_t value);
  // The stored edge angle in radians; -1 for none and outside the bitmap.
  float GetAngle(int x, int y) const;

  // The direction from the first to the second red neighbour of the pixel
  // (neighbours read column by column from the upper left), stored for the
  // pixel; -1 with fewer than two. More than two are logged ("haveCount
  // %d"); with trace the angle is logged too.
  double calcAngleAt(int x, int y, bool trace);
  // From a pixel that is not white, the run of non-white pixels along the
  // step both ways: the last pixel of each end becomes red.
  void WalkRun(int x, int y, int dx, int dy);
  // The chord through the pixel along the step (a, b): walked forward and
  // backward to a boundary, a white pixel or the border, each end moved to
  // a red neighbour when it stopped on white or left the bitmap from black.
  PixelChord WalkChord(int x, int y, int a, int b);
  // Green points along the chord, centre spacing apart (one in the middle
  // of a chord shorter than the spacing).
  void PaintCenter(PixelChord& chord);

 private:
  // One walk of WalkChord from the start along (a, b); the stopping place
  // when the walk moved, with the neighbourhood correction.
  bool WalkOneWay(int x, int y, int a, int b, const char* tag, std::int32_t& endX,
                  std::int32_t& endY);
  void Log(const char* text);

  std::uint32_t* pixels_;
  double scale_;
  double centerSpacing_;
  CLogFile* log_;
  int width_;
  int height_;
  std::vector<float> angles_;
};

// Runs the analysis over the pixels (see the file head): the log receives
// the map of the boundary ("E" red, blank white, "#" other; at most 1000
// columns) and the chord lines; the progress shows the columns, then the
// rows. graphicHeight: the letter's height in layout units, which sets the
// scale. Answers the rows processed.
int RasterCenterPath(std::uint32_t* pixels, int width, int height, CLogFile& log,
                     CProgressSink& progress, double graphicHeight);
