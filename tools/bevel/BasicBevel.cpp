// Basic bevel and relief shading.
#include "tools/bevel/BasicBevel.h"

#include <cmath>
#include <memory>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/fpoint.h"
#include "geometry/savec/SavecList.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;
constexpr double kLightAngle = kHalfTurn / 4;
constexpr double kReliefLight = 2 * kHalfTurn / 3;
constexpr double kChordAngle = 0.05235988;
constexpr int kChords = 20;
constexpr double kDegreesPerRadian = 180 / kHalfTurn;

// The brightness 0..1 of a pixel; outside the bitmap white; a black pixel
// counts as 0.01.
double Brightness(const CLeadBitmap& bitmap, int x, int y, int w, int h) {
  // Counting the surroundings as white gives dark pixels along the border a gradient of their own,
  // even in a picture of one dark colour.
  if (x < 0 || y < 0 || x >= w || y >= h) return 1.0;
  const unsigned p = bitmap.GetPixel(x, y);
  const double mean = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0 / 255.0;
  return mean == 0 ? 0.01 : mean;
}

}  // namespace

int ClassifyBevelSegments(CSavecList& segments) {
  TraceMsg("Assign");
  int lit = 0;
  int n = 0;
  for (SAVEC* s = segments.GetFirst(); s; s = segments.GetNext(s)) {
    ++n;
    const double diff = AngleDifference(kLightAngle, s->StartTangentAngle());
    if (diff > 0) {
      // Marks are only added here and never cleared, so segments should arrive without either bit;
      // one classified again after its direction changed could carry both.
      s->marks |= kBevelLit;
      TraceMsg("[%d] LIGHT: diff: %f", n, diff * kDegreesPerRadian);
      ++lit;
    } else {
      s->marks |= kBevelShaded;
      TraceMsg("[%d] DARK", n);
    }
  }
  TraceMsg("%s", "");
  return lit;
}

CGraphic* BasicBevel(CPartEditor& editor, CGraphic& graphic, double width) {
  // These refusals come before any list is made, so returning needs no clean-up. A zero scale is
  // refused because the width is divided by it below.
  if (!graphic.Vecs || !graphic.Vecs->GetFirst() || graphic.scale == 0) return nullptr;
  VECLIST* chords = graphic.Vecs->ConvertToLines(kChordAngle, kChords, nullptr, false, false);
  if (!chords) return nullptr;
  // The outliner works on loops that know their direction.
  VECLIST* input = chords->Clone();
  for (VEC* v = input->GetFirst(); v; v = input->GetNext(v))
    if (v->flags & VT_START) input->CalcLoopDirection(v);
  // The outline distance is the width divided by the graphic's scale: a width of 10 at scale 2
  // asks for 5.
  VECLIST* outline =
      input->OutlineVectors(width / graphic.scale, 0x100400, nullptr, 0, nullptr, 0, 0, nullptr, 0);
  // The result list exists even when no outline comes back; the new part then holds the chords
  // alone.
  VECLIST* bevel = VECLIST::NewResultList();
  if (outline) {
    std::unique_ptr<CSavecList> segments(outline->ToSAVECs());
    if (segments) {
      bevel->AppendSavecLoop(segments.get(), true, true);
      // The marks live on the segment list only.
      ClassifyBevelSegments(*segments);
    }
    VECLIST::Destroy(outline);
  }
  CGraphic* made = editor.AddPartCopy(graphic, true, false);
  if (made) {
    // The bevel's segments go in behind the chords, so one vector list carries both into the new
    // part.
    for (VEC* v = bevel->GetFirst(); v; v = bevel->GetNext(v)) chords->AddVec(*v);
    made->SetVectors(chords, true, true, false);
    CColor6 grey;
    grey.SetRGB(RGB(128, 128, 128));
    made->SetFillColor(grey, 0);
  }
  VECLIST::Destroy(bevel);
  VECLIST::Destroy(chords);
  return made;
}

void ShadeRelief(CLeadBitmap& bitmap) {
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double column[3] = {0, 0, 0};  // x-1, x, x+1
      double row[3] = {0, 0, 0};     // y+1, y, y-1
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          // With the bitmap changed in place, the row y-1 and the pixel to the left are read
          // already shaded, while those to the right and in row y+1 are still untouched. Changing
          // the walk order therefore changes the picture.
          const double b = Brightness(bitmap, x - 1 + i, y + 1 - j, w, h);
          column[i] += b / 3;
          row[j] += b / 3;
        }
      }
      const double left = column[0], right = column[2], top = row[0], bottom = row[2];
      double angle = 0;
      // Without a gradient there is no direction, so the angle stays 0. That is 120 degrees from
      // the light and gives a factor of (1 - 120/180) / 2 = 1/6: a flat channel of 200 becomes 33.
      if (!(top == left && top == right && right == bottom))
        angle = FPOINT(0, 0).AngleTo(
            FPOINT(static_cast<float>(right - left), static_cast<float>(top - bottom)));
      double d = std::fabs(AngleDifference(kReliefLight, angle));
      // Folds the difference to the shorter way round, 240 degrees becoming 120, which keeps the
      // factor below from going negative.
      if (d > kHalfTurn) d = 2 * kHalfTurn - d;
      // Runs from 0.5 facing the light to 0 facing away, so even the brightest slope loses half
      // its value.
      const double factor = (1 - d / kHalfTurn) / 2;
      const unsigned p = bitmap.GetPixel(x, y);
      const auto scale = [factor](unsigned c) { return static_cast<unsigned>(c * factor); };
      // The top byte is carried over unscaled; only the three colour channels darken.
      const unsigned shaded = (p & 0xFF000000u) | (scale((p >> 16) & 0xFF) << 16) |
                              (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
      bitmap.SetPixel(x, y, shaded);
    }
  }
}

bool ShadeBitmapRelief(CPartEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  CLeadBitmap* bitmap = part ? part->GetLeadBitmap() : nullptr;
  if (!bitmap) return false;
  ShadeRelief(*bitmap);
  part->RegenAndUpdate(0);
  return true;
}
