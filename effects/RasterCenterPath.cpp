/*
 * Finds the middle of the dark shapes in the caller's pixels and paints it green in place, in
 * three passes whose order matters. First the ends of horizontal and vertical runs turn red, then
 * red pixels get an edge angle from their red neighbours. Last, each pixel still black when
 * reached sends out chords in twelve directions, and the shortest valid one, if long enough, gets
 * centre points when the edges at its ends are nearly parallel or an angle is lacking. PixelMap
 * carries the pixels and angles from pass to pass.
 */
#include "effects/RasterCenterPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/logs/LogFile.h"
#include "geometry/curves/Angles.h"
#include "geometry/fpoint.h"

namespace {

constexpr double kParallelTolerance = 0.43633231;  // 25 degrees
constexpr int kMapColumns = 1000;
constexpr double kCenterSpacingUnits = 8.0;
constexpr double kThresholdShare = 0.03;

// The twelve chord directions, in the order their lengths are compared.
constexpr int kChordSteps[12][2] = {{1, 0}, {0, 1}, {1, 1},  {1, -1}, {2, 1}, {2, -1},
                                    {1, 2}, {1, -2}, {3, 1}, {3, -1}, {1, 3}, {1, -3}};

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

double PixelChord::LengthSquared() const {
  const double dx = static_cast<double>(foreX) - backX;
  const double dy = static_cast<double>(foreY) - backY;
  return dx * dx + dy * dy;
}

// Members are initialised in the order the class declares them, so width_ and height_ must stay
// declared before angles_, which takes its size from them. A null buffer gives an empty map; an
// angle of -1 means none was stored.
PixelMap::PixelMap(std::uint32_t* pixels, int width, int height, double scale, CLogFile* log)
    : pixels_(pixels),
      scale_(scale),
      centerSpacing_(kCenterSpacingUnits * scale),
      log_(log),
      width_(pixels ? std::max(width, 0) : 0),
      height_(pixels ? std::max(height, 0) : 0),
      angles_(static_cast<std::size_t>(width_) * height_, -1.0f) {}

std::uint32_t PixelMap::GetPixel(int x, int y) const {
  return Contains(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : 0;
}

bool PixelMap::SetPixel(int x, int y, std::uint32_t value) {
  if (!Contains(x, y)) return false;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = value;
  return true;
}

float PixelMap::GetAngle(int x, int y) const {
  return Contains(x, y) ? angles_[static_cast<std::size_t>(y) * width_ + x] : -1.0f;
}

void PixelMap::Log(const char* text) {
  if (!log_) return;
  std::string line(text);
  // The log adds its own line feed.
  while (!line.empty() && line.back() == '\n') line.pop_back();
  log_->Write(line.c_str());
}

// The angle runs between the first two red neighbours in scan order, column by column from the
// left: red at (4,5) and (6,5) around (5,5) gives the direction from the former to the latter.
// With fewer than two, nothing is stored.
double PixelMap::calcAngleAt(int x, int y, bool trace) {
  static constexpr int kNeighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                            {0, 1},   {1, -1}, {1, 0},  {1, 1}};
  int found[8][2];
  int count = 0;
  for (const auto& offset : kNeighbours) {
    const int nx = x + offset[0];
    const int ny = y + offset[1];
    if (Contains(nx, ny) && GetPixel(nx, ny) == kCenterPathRed) {
      found[count][0] = nx;
      found[count][1] = ny;
      ++count;
    }
  }
  if (count < 2) return -1.0;
  if (count > 2) Log(FormatTemp("haveCount %d", count));
  const FPOINT first(static_cast<float>(found[0][0]), static_cast<float>(found[0][1]));
  const FPOINT second(static_cast<float>(found[1][0]), static_cast<float>(found[1][1]));
  const double angle = first.AngleTo(second);
  if (trace)
    Log(FormatTemp("[%d,%d] angle %d,%d to %d,%d is %.2f hc %d", x, y, found[0][0], found[0][1],
                   found[1][0], found[1][1], angle, count));
  if (Contains(x, y)) angles_[static_cast<std::size_t>(y) * width_ + x] = static_cast<float>(angle);
  return angle;
}

// Red counts as part of the run, so marked pixels do not cut it short: from column 5 of a run over
// columns 3 to 7, pixels 7 and 3 turn red. A run of one pixel marks itself.
void PixelMap::WalkRun(int x, int y, int dx, int dy) {
  if (!Contains(x, y) || GetPixel(x, y) == kCenterPathWhite) return;
  for (int direction : {1, -1}) {
    int cx = x;
    int cy = y;
    while (true) {
      const int nx = cx + direction * dx;
      const int ny = cy + direction * dy;
      if (!Contains(nx, ny) || GetPixel(nx, ny) == kCenterPathWhite) break;
      cx = nx;
      cy = ny;
    }
    SetPixel(cx, cy, kCenterPathRed);
  }
}

bool PixelMap::WalkOneWay(int x, int y, int a, int b, const char* tag, std::int32_t& endX,
                          std::int32_t& endY) {
  int cx = x;
  int cy = y;
  std::uint32_t previous = 0;
  bool white = false;
  bool left = false;
  // Counting from 1 spreads the slant: for a = 2, b = 1 the offsets are (1,0), (2,1), (3,1),
  // (4,2).
  for (int step = 1;; ++step) {
    if (!Contains(cx, cy)) {
      left = true;
      break;
    }
    const std::uint32_t value = GetPixel(cx, cy);
    if (value == kCenterPathRed) break;
    if (value == kCenterPathWhite) {
      Log(FormatTemp("(%s) found WHITE_PIXEL at %d,%d\n", tag, cx, cy));
      white = true;
      break;
    }
    previous = value;
    // One column every |b| steps and one row every |a| steps.
    if (a != 0 && (b == 0 || step % std::abs(b) == 0)) cx += Sign(a);
    if (b != 0 && (a == 0 || step % std::abs(a) == 0)) cy += Sign(b);
  }
  // No movement means the start was itself red, white or outside; endX and endY are then left
  // unset.
  if (cx == x && cy == y) return false;
  endX = cx;
  endY = cy;
  // A slanted walk can slip between boundary pixels that touch only at their corners, so red is
  // looked for around the end. Without a hit the end stays on the white pixel or just outside the
  // map.
  if (white || (left && previous == kCenterPathBlack)) {
    for (int nx = cx - 1; nx <= cx + 1; ++nx)
      for (int ny = cy - 1; ny <= cy + 1; ++ny)
        if (GetPixel(nx, ny) == kCenterPathRed && Contains(nx, ny)) {
          endX = nx;
          endY = ny;
          Log(FormatTemp("  found red pixel at %d,%d\n", nx, ny));
          return true;
        }
  }
  return true;
}

PixelChord PixelMap::WalkChord(int x, int y, int a, int b) {
  PixelChord chord;
  chord.startX = x;
  chord.startY = y;
  const bool fore = WalkOneWay(x, y, a, b, "pos", chord.foreX, chord.foreY);
  chord.backSet = WalkOneWay(x, y, -a, -b, "neg", chord.backX, chord.backY);
  if (chord.backSet && fore) {
    chord.midX = (chord.backX + chord.foreX) / 2;
    chord.midY = (chord.backY + chord.foreY) / 2;
  }
  return chord;
}

void PixelMap::PaintCenter(PixelChord& chord) {
  const double length = std::sqrt(chord.LengthSquared());
  // At a spacing of 8, a chord 20 long gives 20 / 8 + 1 = 3.5, so 3 points. A chord shorter than
  // the spacing gets its midpoint alone, which also keeps a zero length from being divided by
  // below.
  const int count = centerSpacing_ > 0 ? static_cast<int>(length / centerSpacing_ + 1) : 1;
  if (count <= 1) {
    SetPixel(chord.midX, chord.midY, kCenterPathGreen);
    return;
  }
  const double spacing = length / count;
  const double ux = (chord.foreX - chord.backX) / length;
  const double uy = (chord.foreY - chord.backY) / length;
  for (int i = 0; i < count; ++i) {
    // Each point sits in the middle of its share: 3.3, 10 and 16.7 along a chord of 20.
    const double along = spacing * (i + 0.5);
    SetPixel(static_cast<int>(std::lround(chord.backX + ux * along)),
             static_cast<int>(std::lround(chord.backY + uy * along)), kCenterPathGreen);
  }
}

int RasterCenterPath(std::uint32_t* pixels, int width, int height, CLogFile& log,
                     CProgressSink& progress, double graphicHeight) {
  if (!pixels || width <= 0 || height <= 0) return 0;
  // Pixels per graphic unit: 400 rows for a height of 200 give 2, and centre points about 16
  // pixels apart at most.
  const double scale = graphicHeight > 0 ? height / graphicHeight : 1.0;
  PixelMap map(pixels, width, height, scale, &log);
  // Squared, to compare with LengthSquared: at a height of 200 the limit is 6 pixels, so a chord
  // of 5 (25) fails and one of 7 (49) passes.
  const double threshold = (kThresholdShare * height) * (kThresholdShare * height);

  // The boundary: both ends of every horizontal and vertical run.
  CProgressScope columns(progress, "Raster Center Path", width);
  for (int x = 0; x < width; ++x) {
    columns.SetPos(x);
    for (int y = 0; y < height; ++y) {
      if (map.GetPixel(x, y) == kCenterPathRed) continue;
      map.WalkRun(x, y, 1, 0);
      // The first walk may have turned this pixel red; the second still runs, since WalkRun
      // refuses only white.
      map.WalkRun(x, y, 0, 1);
    }
  }

  // The map, with the edge angle of every boundary pixel.
  const int mapped = std::min(width, kMapColumns);
  std::string line = "    ";
  for (int x = 0; x < mapped; ++x) line += static_cast<char>('0' + x % 10);
  log.Write(line.c_str());
  for (int y = 0; y < height; ++y) {
    line.assign(static_cast<std::size_t>(mapped), ' ');
    // The logged picture stops at 1000 columns, but the loop covers the full width because the
    // last pass needs every angle. The whole boundary must be red by now, as the angles are read
    // from neighbours.
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = map.GetPixel(x, y);
      if (value == kCenterPathRed) map.calcAngleAt(x, y, false);
      if (x < mapped)
        line[static_cast<std::size_t>(x)] =
            value == kCenterPathRed ? 'E' : value == kCenterPathWhite ? ' ' : '#';
    }
    log.Write(FormatTemp("%02d: %s", y, line.c_str()));
  }

  // The chords of every interior pixel.
  CProgressScope rows(progress, "Raster Center Path", height);
  for (int y = 0; y < height; ++y) {
    rows.SetPos(y);
    for (int x = 0; x < width; ++x) {
      if (map.GetPixel(x, y) != kCenterPathBlack) continue;
      PixelChord best;
      double bestLength = 0;
      for (const auto& step : kChordSteps) {
        PixelChord chord = map.WalkChord(x, y, step[0], step[1]);
        if (!chord.IsValid()) continue;
        const double length = chord.LengthSquared();
        // Of equally short chords the later direction wins.
        if (!best.IsValid() || length <= bestLength) {
          best = chord;
          bestLength = length;
        }
      }
      if (!best.IsValid() || bestLength <= threshold) continue;
      log.Write(FormatTemp("Shortest (%.4f): %d,%d,%08X  %d,%d,%08X", bestLength, best.backX,
                           best.backY, map.GetPixel(best.backX, best.backY), best.foreX,
                           best.foreY, map.GetPixel(best.foreX, best.foreY)));
      if (map.GetPixel(best.backX, best.backY) != kCenterPathRed)
        map.SetPixel(best.backX, best.backY, kCenterPathCyan);
      if (map.GetPixel(best.foreX, best.foreY) != kCenterPathRed)
        map.SetPixel(best.foreX, best.foreY, kCenterPathCyan);
      const float back = map.GetAngle(best.backX, best.backY);
      const float fore = map.GetAngle(best.foreX, best.foreY);
      // An end off the boundary, or on a red pixel with fewer than two red neighbours, has no
      // angle; the chord is then painted without the parallel test.
      if (back == -1.0f || fore == -1.0f) {
        if (back == -1.0f) log.Write(FormatTemp("No p1 angle at %d,%d", best.backX, best.backY));
        if (fore == -1.0f) log.Write(FormatTemp("No p2 angle at %d,%d", best.foreX, best.foreY));
        map.PaintCenter(best);
        continue;
      }
      const double d = std::fabs(AngleDifference(back, fore));
      // Parallel edges may be measured in opposite directions, so a difference near half a turn
      // counts as well: 3.0 radians is 0.14 from pi and passes.
      const double e = std::fabs(AngleDifference(d, kPi));
      if (d < kParallelTolerance || e < kParallelTolerance) map.PaintCenter(best);
    }
  }
  // The answer is the number of rows, whether or not a centre was painted.
  return height;
}
