// The tracing stage of colour vectorizing: corner points are found by
// their turn, every pixel loop of a sequence is reduced (sampled and
// smoothed), turned the right way up and traced into lines, or lines and
// circular arcs grown point by point while they fit, a twin run reusing
// its twin's elements; runs of one colour that meet are joined into loops.
//
// One CVectorizor serves one run: it reads the image style it is given and
// its settings when processing starts, keeps the run's counters, and hands
// back the traced elements; it owns nothing after Process returns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bitmaps/vectorize/ImageStyle.h"
#include "bitmaps/vectorize/PixelSequence.h"
#include "geometry/veclist.h"

class CVectorizor {
 public:
  struct Options {
    bool smooth = false;      // tangency forced on every traced loop
    bool linesOnly = false;   // straight lines only
    bool convert = true;      // pixel rows turned into y-up units
    bool sharedEdges = true;  // twin runs reuse their twin's elements
    bool bezier = false;      // loops become Bezier outlines (ConvertToBeziers)
  };

  explicit CVectorizor(const CImageStyle& style) : style_(style) {}

  // Corners are on when the style keeps corners.
  bool CornersOn() const { return style_.m_bCorners != 0; }

  // ---- Bezier mode (Vectorizor_bezier.cpp). The tolerance is a share of
  // each loop's own height; the corner option cuts the runs at corners.
  void SetBezierTolerance(float tolerance) { bezierTolerance_ = tolerance; }
  void SetCornersChoice(bool corners) { cornersChoice_ = corners; }
  // One loop (points in tracing order, PTF_CORNER marking corners) as one
  // closed outline: a start at the first point, lines and Beziers fitted to
  // the runs between corners (consecutive fits overlapping by a point), a
  // curve of its own made where no fit covers four points, a closing line
  // when the last element does not end on the first point. An empty input
  // warns and gives an empty list. The points are consumed.
  std::unique_ptr<VECLIST> ConvertToBeziers(std::vector<PXLPT>& points);
  // The end of the run that starts at start: without the corner option the
  // last point; with it the first corner from start + 2 on, else the last
  // point (corner tells which). False when start is at least count.
  bool NextCornerOrEnd(int start, int count, const std::vector<std::uint32_t>& kinds, int* end,
                       bool* corner) const;

  // Finds the corners (when on and not yet found), traces every loop of the
  // sequence and joins the runs; passes is the smoothing count. The
  // elements are in pixel units: a start element with VT_NEWCOLOR and the
  // loop's colour per loop, lines and arcs, VT_END on each loop's last.
  std::unique_ptr<VECLIST> Process(PXLSEQ& sequence, int passes, const Options& options);

  // ---- The steps, each usable alone.
  // Every ordered pair of different loops tested with IsTwinOf.
  static void FindTwins(PXLSEQ& sequence);
  // Samples the loop (every sampling-th point, starts, ends and, with
  // corners on, corners), smooths it the given number of passes when it
  // keeps four points or more, and copies it to out without repeats, the
  // last point marked as an end.
  void ReduceLoop(const PXLLOOP& loop, int passes, std::vector<PXLPT>& out);
  // y' = top + bottom - y within the sequence's base bounds.
  void ToLayoutCoords(std::vector<PXLPT>& points, const PXLSEQ& sequence) const;
  // Marks corners (PTF_CORNER) by turn in every loop and sets the
  // sequence's corners-found bit. The window is "nCornerSize" (default 5).
  // A closed loop is searched once round, so that a corner on its start is
  // found and kept (its first and last point both marked).
  void FindCorners(PXLSEQ& sequence);
  // The turn (radians) at point p over n - 1 points on each side, when it
  // is above the style's corner angle; 0 when it is not, when a point of
  // the window is missing or (unless acrossCorners) already a corner. On a
  // closed loop the window runs on across the loop's start.
  double CornerTurn(const PXLLOOP& loop, int p, int n, bool acrossCorners) const;
  // A start and one line per further point; the points are consumed.
  std::unique_ptr<VECLIST> MakeLines(std::vector<PXLPT>& points, std::uint32_t colour);
  // Lines and arcs grown point by point while the arc through the run's
  // first, second and last point stays within the arc tracking value.
  std::unique_ptr<VECLIST> MakeLinesAndArcs(std::vector<PXLPT>& points, std::uint32_t colour);
  // True when the signed distances of points first ... last - 1 from the
  // arc's circle never add up beyond the arc tracking value; a straight arc
  // (radius 0) always fits.
  bool ArcFits(const std::vector<PXLPT>& points, int first, int last, const ARC& arc) const;
  // a itself when a is b; the midpoint of a and b when adjacent (index -1
  // then, with the point in mid); else the point m / 2 places after a, m
  // being the number strictly between.
  static FPOINT MiddlePoint(const std::vector<PXLPT>& points, int a, int b);
  // Deletes a loop start of the remembered colour that lies within a pixel
  // (differences truncated to at most 1) of the end before it, joining the
  // two runs.
  static void JoinRuns(VECLIST& elements);

  int GetProcessedCount() const { return processed_; }

 private:
  void SmoothPass(std::vector<PXLPT>& points);

  CImageStyle style_;
  float bezierTolerance_ = 0.002f;
  bool cornersChoice_ = false;
  double arcTracking_ = 0;
  int processed_ = 0;
};
