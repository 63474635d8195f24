/*
 * Fills the characters' spacing tables by comparing outlines along horizontal slices, unless the
 * mode asks for one fixed value. Generate first measures the free space at both sides of the
 * characters, then adds, slice by slice, the right space of the preceding character to the left
 * space of the following one and turns the result into one byte per pair. Slice heights and
 * weights come from a running angle kept in the object, so slices must be requested in order from
 * 0. Messages are pumped between steps, and a cancel ends the run with 0.
 */
#include "text/fonts/SpacingTableGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FormatText.h"
#include "core/MessagePump.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/logs/Trace.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceStrings.h"
#include "text/fonts/FontPart.h"

namespace {

constexpr unsigned kIdProcessTitle = 7369;
constexpr unsigned kIdProcessCharacter = 7370;

constexpr float kLeftMargin = -0.5f;
constexpr float kRightMargin = 0.5f;
constexpr float kSegmentGrow = 0.125f;
constexpr float kArcGrow = 0.01f;
constexpr int kBezierChords = 16;

// The unsigned cast keeps codes above 127 positive, since the result also indexes charMap.
int CodeOf(const CGraphic& part) { return static_cast<unsigned char>(part.Name[0]); }

// The characters whose pairs the lower-case skip leaves neutral.
bool SkippedByLowerCase(int code) {
  // IsLowerCaseCode already accepts 224 to 251 except 247, so the last range adds just that code.
  return IsLowerCaseCode(code) || code == '<' || code == '>' || (code >= 224 && code <= 251);
}

// CrossLines works on infinite lines, so this test confines a crossing to the segments. The growth
// absorbs rounding, and gives some height to the box of the horizontal measuring line, which has
// none itself.
bool InGrownBox(const FPOINT& p, const FPOINT& a, const FPOINT& b, float grow) {
  return p.x >= std::min(a.x, b.x) - grow && p.x <= std::max(a.x, b.x) + grow &&
         p.y >= std::min(a.y, b.y) - grow && p.y <= std::max(a.y, b.y) + grow;
}

// The crossing of the infinite lines through (a, b) and (c, d); false for
// lines of one direction.
bool CrossLines(const FPOINT& a, const FPOINT& b, const FPOINT& c, const FPOINT& d, FPOINT& out) {
  const double rx = b.x - a.x, ry = b.y - a.y;
  const double sx = d.x - c.x, sy = d.y - c.y;
  const double denominator = rx * sy - ry * sx;
  // Parallel lines and zero-length chords both end here, before the division.
  if (denominator == 0) return false;
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denominator;
  out = FPOINT(static_cast<float>(a.x + t * rx), static_cast<float>(a.y + t * ry));
  return true;
}

void SetProgress(HWND progress, int position) {
  if (progress) SendMessage(progress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void SetProgressRange(HWND progress, int maximum) {
  if (progress) SendMessage(progress, PBM_SETRANGE, 0, MAKELPARAM(0, maximum));
}

}  // namespace

bool IsLowerCaseCode(int code) {
  if (code >= 'a' && code <= 'z') return true;
  if (code == 0x9A || code == 0x9C || code == 0x9E || code == 0xFF) return true;
  return code >= 0xDF && code <= 0xFE && code != 0xF7;
}

// The message is pumped before the flag is read, so a cancel set while handling it counts at once.
// A null cancel still pumps but never stops the run.
bool CSpacingTableGenerator::Stopped(const LONG* cancel) {
  PumpOneMessage(1);
  return cancel && *cancel != 0;
}

// Spaces the slices along a sine, closer together near the bottom and top than in the middle. With
// h = 10 and three slices the percentages are 0.01, 50 and 100, giving heights 0.01, 5 and 10 and
// weights 49.99 and 50. Slice 0 restarts the running state and leaves weight unwritten. The
// percentages run to 100 only for h = 10, the value passed throughout.
float CSpacingTableGenerator::SliceHeight(float h, int i, float* weight) {
  if (i == 0) {
    angle_ = -1.570796327;
    previous_ = 0.01f;
    return 0.01f;
  }
  angle_ += 3.141592654 / (sliceCount - 1);
  const float percent = static_cast<float>((std::sin(angle_) * h / 2 + h / 2) * h);
  if (weight) *weight = percent - previous_;
  previous_ = percent;
  return percent / 100 * h;
}

// The answer starts at the far side and moves towards the near one as crossings are found. A slice
// that meets nothing therefore gives w from the left and 0 from the right, and MeasureProfiles
// turns both into the full width.
float CSpacingTableGenerator::SideDistance(CGraphic& part, float startX, float y) {
  const float w = part.Size.cx;
  const bool fromLeft = startX == 0;
  // The measuring line sticks out half a unit on either side, so outlines overhanging the box are
  // still met; the final clamp brings the answer back within 0 to w.
  const FPOINT a = fromLeft ? FPOINT(kLeftMargin, y) : FPOINT(w + kRightMargin, y);
  const FPOINT b = fromLeft ? FPOINT(w + kRightMargin, y) : FPOINT(kLeftMargin, y);
  float answer = fromLeft ? w : 0;
  auto take = [&](const FPOINT& p) {
    if (fromLeft ? p.x <= answer : p.x >= answer) answer = p.x;
  };
  auto chord = [&](const FPOINT& from, const FPOINT& to) {
    FPOINT p;
    if (CrossLines(a, b, from, to, p) && InGrownBox(p, a, b, kSegmentGrow) &&
        InGrownBox(p, from, to, kSegmentGrow))
      take(p);
  };
  if (part.Vecs) {
    FPOINT last;
    for (VEC* v = part.Vecs->GetFirst(); v; v = part.Vecs->GetNext(v)) {
      if (v->flags & VT_LINE) {
        chord(last, v->end);
      } else if (v->flags & VT_ARC) {
        const ARC arc = v->ToArc(last);
        // The measuring line y = const against the circle.
        const double dy = y - arc.centre.y;
        // Negative when the line misses the circle. With radius 5 and dy 3 the root is 4, so the
        // candidates lie 4 either side of the centre.
        const double discriminant = arc.radius * arc.radius - dy * dy;
        if (arc.radius > 0 && discriminant >= 0) {
          const double root = std::sqrt(discriminant);
          const FPOINT first(static_cast<float>(arc.centre.x - root), y);
          const FPOINT second(static_cast<float>(arc.centre.x + root), y);
          if (InGrownBox(first, a, b, kArcGrow) && arc.IsPointInSweep(first))
            take(first);
          else if (InGrownBox(second, a, b, kArcGrow) && arc.IsPointInSweep(second))
            take(second);
        }
      } else if (v->flags & VT_BEZIER) {
        const BEZ curve = BEZ::FromVec(last, *v);
        const int n = std::clamp(curve.ChordCount(14, 0), 1, kBezierChords);
        FPOINT points[kBezChordLimit + 1];
        curve.Flatten(n, points);
        for (int k = 0; k < n; ++k) chord(points[k], points[k + 1]);
      }
      // Runs for every element, so one with none of the three flags just moves the start of the
      // next.
      last = v->end;
    }
  }
  return std::clamp(answer, 0.0f, std::max(w, 0.0f));
}

void CSpacingTableGenerator::MeasureProfiles(Profiles& profiles, CGraphic& part) {
  profiles.part = &part;
  const float w = part.Size.cx;
  const bool excludedChar =
      CodeOf(part) != 0 && excluded.find(static_cast<char>(CodeOf(part))) != std::string::npos;
  const int n = std::clamp(sliceCount, 0, kMaxSpacingSlices);
  for (int i = 0; i < n; ++i) {
    const float y = SliceHeight(10, i, nullptr);
    // Zero is a measured distance, not the mark of an empty slice, so an excluded character of
    // nonzero width counts as touching both its sides.
    if (excludedChar) {
      profiles.left[i] = profiles.right[i] = 0;
      continue;
    }
    profiles.left[i] = SideDistance(part, 0, y);
    profiles.right[i] = w - SideDistance(part, w, y);
  }
}

// Rows belong to the following character and columns to the position of the preceding one in
// chars; charMap gives a code's position plus one. Returns 1 when done and 0 on cancel. The two
// fixed modes return early and leave charMap alone.
int CSpacingTableGenerator::Generate(const std::vector<CGraphic*>& chars, float averageCapWidth,
                                     BYTE charMap[256], HWND progress, const LONG* cancel) {
  if (mode == kSpacingModeNoKerning || mode == kSpacingModeUniform) {
    const BYTE value = mode == kSpacingModeNoKerning ? kNoSpacing : 200;
    for (CGraphic* part : chars) std::memset(part->CharTable, value, sizeof part->CharTable);
    return 1;
  }
  skipLowerCase_ = mode == kSpacingModeSkipLowerCase;
  const int n = std::clamp(sliceCount, 0, kMaxSpacingSlices);
  const int count = static_cast<int>(chars.size());
  // The process dialog when no progress control is given; closed on every
  // way out.
  HWND process = !progress && showProcess
                     ? CreateProcessDialog(processOwner, GetResString(kIdProcessTitle), "", count)
                     : nullptr;
  struct CloseProcess {
    HWND dialog;
    ~CloseProcess() { CloseProcessDialog(dialog); }
  } closeProcess{process};
  // A stage text naming the character and the position; true on Cancel.
  auto processStep = [process](const char* format, int code, int position) {
    if (!process) return false;
    ProcessDialogSetStage(process, FormatTemp511(format, code));
    return ProcessDialogSetPos(process, position);
  };
  SetProgressRange(progress, count);
  std::vector<Profiles> profiles(chars.size());
  for (int c = 0; c < count; ++c) {
    SetProgress(progress, c);
    if (processStep(TranslateText("Calculating Outlines for: %c"), CodeOf(*chars[c]), c) ||
        Stopped(cancel)) {
      TraceMsg("Canceling...");
      return 0;
    }
    // These profiles stay unmeasured. The pair loop applies the same test to both characters, so
    // their contents never reach a table.
    if (skipLowerCase_ && SkippedByLowerCase(CodeOf(*chars[c]))) {
      profiles[c].part = chars[c];
      continue;
    }
    MeasureProfiles(profiles[c], *chars[c]);
  }
  std::vector<float> weights(static_cast<std::size_t>(n), 0.0f);
  // Uses the same height and order as MeasureProfiles, so weights[i] belongs to slice i. Slice 0
  // keeps weight 0: it adds nothing to the sum but still counts for the minimum.
  for (int i = 0; i < n; ++i) SliceHeight(10, i, i > 0 ? &weights[i] : nullptr);

  SetProgressRange(progress, count + 1);
  const double ideal = (averageCapWidth - 8.42985) / 5 + 1.4;
  const double clampAt = 1.5 * ideal;
  TraceMsg("\n\n*** Starting kerning table generation ***");
  int result = 1;
  for (int x = 0; x < count && result; ++x) {
    if (Stopped(cancel)) {
      result = 0;
      break;
    }
    SetProgress(progress, x + 1);
    if (x == 0 && process) ProcessDialogSetRange(process, count + 1);
    if (processStep(GetResString(kIdProcessCharacter), CodeOf(*chars[x]), x + 1)) {
      result = 0;
      break;
    }
    CGraphic& following = *chars[x];
    const Profiles& px = profiles[x];
    for (int k = 0; k < count && result; ++k) {
      if (Stopped(cancel)) {
        result = 0;
        break;
      }
      const CGraphic& preceding = *chars[k];
      const Profiles& py = profiles[k];
      int counted = 0;
      double sum = 0;
      double minimum = 100;
      double minA = 0, minB = 0;
      for (int i = 0; i < n; ++i) {
        double a = px.left[i];
        double b = py.right[i];
        // The full width marks a slice without outline. Exact comparison works because
        // SideDistance returns its starting value unchanged when nothing is crossed.
        if (a == following.Size.cx || b == preceding.Size.cx) continue;
        // The limit keeps a deep hollow or open side from dominating the sum.
        a = std::min(a, clampAt);
        b = std::min(b, clampAt);
        ++counted;
        const double gap = a + b;
        // Dividing by the average share brings the weights to about 1: for three slices they
        // become 0, 1.5 and 1.5, so sum is comparable with counted * m.
        sum += std::fabs(weights[i] / (100.0 / n)) * gap;
        if (gap < minimum) {
          minimum = gap;
          minA = a;
          minB = b;
        }
      }
      int value = kNoSpacing;
      const bool skipped = skipLowerCase_ && (SkippedByLowerCase(CodeOf(following)) ||
                                              SkippedByLowerCase(CodeOf(preceding)));
      if (!skipped && counted > 0) {
        const double m = minA + minB;
        const double excess = sum - counted * m;
        // An even gap gives a ratio near 1, and more space beyond the tightest gap lowers it. With
        // ideal 1.4, ten slices and m = 1, a sum of 10 gives adjustment 0.4 and value 170; a sum
        // of 24 gives ratio 0.5, adjustment -0.3 and about 135.
        const double ratio = counted * ideal / (counted * ideal + excess);
        const double adjustment = ideal * ratio - m;
        const double v = 5 * adjustment / 0.1 + 150;
        value = v > 255 ? 255 : v < 0 ? 0 : static_cast<int>(v);
      }
      // Pairs beyond the table's columns are computed but not stored.
      if (k < kLargeTableBytes) following.CharTable[k] = static_cast<BYTE>(value);
    }
    if (result) charMap[CodeOf(following)] = static_cast<BYTE>(std::min(x + 1, 255));
  }
  TraceMsg("*** Ending kerning table generation ***\n\n");
  // Also reached after a cancel in the pair loop, so the map covers all characters even when later
  // rows were not filled. For duplicate codes the last position wins, and positions from 255 on
  // share the value 255.
  for (int x = 0; x < count; ++x)
    charMap[CodeOf(*chars[x])] = static_cast<BYTE>(std::min(x + 1, 255));
  return result;
}
