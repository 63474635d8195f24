/*
 * Turns letter outlines into centre lines and finishes their tube ends. CreateNeonTube drives the
 * work: it takes the sizes and a copy of the letter, then replaces Vecs either through
 * CNeonAutoSpace or by repeated passes that each start from the previous result; without outline
 * mode the existing vectors are taken over as they are. Closed loops are then opened and
 * doublebacks go onto the resulting ends, while LED parts have close ends pulled apart instead.
 * AdjustStrokeEnds and ForceDoublebackLengths edit existing lines in place. An element holds only
 * its end point, so the end helpers also need the element before it.
 */
#include "neon/NeonCenterLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "geometry/curves/fpolar.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/LinesAG.h"
#include "neon/NeonAutoSpace.h"
#include "neon/NeonLoopGapper.h"
#include "neon/NeonTubeEnds.h"
#include "neon/NeonTubeOutline.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Dropped from Type at the end of CreateNeonTube, whether or not lines were made.
constexpr DWORD kClearedTypeBits = EO_SHAPE | EO_HORZMIRROR | EO_VERTMIRROR;
constexpr std::uint64_t kPassFlags = 0x100800;  // the input list is freed, no clean-up
// Added only when CreateNeonTube gets 0 passes, where the loop runs until nothing is left or 50
// rounds are done.
constexpr std::uint64_t kAllPassesFlag = 0x400;

// The fallback stays text because the store takes it in that form; without a store it is converted
// here.
int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

float SettingFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}

bool IsLEDPart(const CGraphic* graphic) { return CBaseGraphic::HasPF3Flags(graphic, PF3_LED); }

// Shortens the segment that ends the loop by s at its end; false when it
// is not longer than that.
bool ShortenEnd(VECLIST& list, VEC* end, double s) {
  // The previous element's end is where this one begins; without it there is no length to shorten.
  VEC* prev = list.GetPrev(end);
  if (!prev) return false;
  const double length = end->Length(prev->end);
  if (length <= s) return false;
  end->SetLength(prev->end, length - s, false);
  return true;
}

}  // namespace

// Without a flag the box appears on each call. The flag is set before the box opens, so one flag
// shared by a whole command gives one box however many letters fail.
void WarnNoNeonCenterLine(CGraphic& letter, int* messageShown) {
  if (messageShown && *messageShown != 0) return;
  if (messageShown) *messageShown = 1;
  std::string name;
  letter.GetTextOrName(name);
  AppMessageBox(FormatTemp(TranslateText("No neon centerline path could be created for '%s'. "
                                         "Verify that the clearance is not too big for the "
                                         "letter height and stroke width"),
                           name.c_str()),
                GetProductCaption(), MB_OK | MB_ICONWARNING);
}

// The gap must already be in local units, which is why CreateNeonTube scales the setting before
// the call.
int CutTubeEndGaps(CGraphic* graphic, float gap, double q) {
  if (!graphic || !graphic->Vecs) return 0;
  NeonLoopGapper gapper;
  gapper.Init(graphic, gap);
  return gapper.OpenLoops(q);
}

void AutoCreateDoublebacks(CGraphic* graphic) {
  // The setting is tested before anything is removed, so with it off the old tube stays.
  if (!graphic || SettingInt("Globals.AlwaysCreateDoublebacks", "0") == 0) return;
  graphic->RemoveOldTube(nullptr);
  AddDoublebacks(graphic, false, SettingInt("Globals.DBEnd", "1") == 1);
}

int AdjustStrokeEnds(CGraphic* centreLines, CGraphic* letter) {
  if (!centreLines || !centreLines->Vecs || !letter || !letter->Vecs) return 0;
  const CLinesAG outline(*letter->Vecs, 1.0);
  const FRECT box = outline.GetBounds();
  // Probe rays are as long as the larger side of the letter's box; an end with a ray that meets no
  // edge is left alone.
  const float reach = std::max(box.Width(), box.Height());
  const float share = SettingFloat("Globals.StrokeEndGap", "50") / 100;
  const auto ray = [&](const FPOINT& from, double angle, double& distance, int& line) {
    LINESEG probe;
    probe.InitPolar(from, angle, reach);
    FPOINT hit;
    if (!outline.NearestCrossing(probe, hit, line)) return false;
    distance = from.DistanceTo(hit);
    return true;
  };
  VECLIST& list = *centreLines->Vecs;
  int moved = 0;
  for (VEC* start = list.GetFirst(); start; start = list.GetNext(start)) {
    if (!start->IsStart()) continue;
    VEC* first = list.GetNext(start);
    VEC* end = NeonLoopGapper::LoopEnd(list, start);
    // Loops whose end meets their start are closed and have no free ends to move.
    if (!first || first->IsStart() || !end || end->end.DistanceTo(start->end) < 1e-4) continue;
    for (int atEnd = 0; atEnd < 2; ++atEnd) {
      VEC* prev = atEnd ? list.GetPrev(end) : nullptr;
      const FPOINT e = atEnd ? end->end : start->end;
      // Tangents follow the path, so they already point outward at its end but inward at its
      // start, which needs the half turn.
      const double d = atEnd ? end->GetEndTangent(prev) : start->GetStartTangentOfNext(first);
      const double outward = atEnd ? d : d + kPi;
      double left = 0, right = 0, forward = 0;
      int leftLine = -1, rightLine = -1, edge = -1;
      // The two side rays add up to the local stroke width. Zero distances are refused because
      // right and forward are divisors below.
      if (!ray(e, d + kPi / 2, left, leftLine) || !ray(e, d - kPi / 2, right, rightLine) ||
          !ray(e, outward, forward, edge) || right == 0 || forward == 0)
        continue;
      const double sides = left / right, ahead = left / forward;
      // How far the edge ahead is from perpendicular, whichever way its line runs: edges at 80 or
      // 100 degrees to the outward direction both give 10 degrees.
      const double square =
          std::fabs(std::fabs(std::remainder(
                        outline.Lines()[static_cast<std::size_t>(edge)].angle - outward, kPi)) -
                    kPi / 2);
      if (sides < 0.8 || sides > 1.2 || ahead < 0.4 || ahead > 2.5 || square > kPi / 6) continue;
      // With sides of 1 and 1, a share of 0.5 and the edge 1.5 ahead, the end moves out by 0.5 and
      // stops 1 from the edge; with the edge 0.8 ahead it moves back by 0.2.
      const FPOINT p = e.PlusPolar(FPOLAR(outward, forward - share * (left + right)));
      if (atEnd)
        end->SetEndPoint(p, prev);
      else
        start->end = p;
      ++moved;
    }
  }
  return moved;
}

VEC* CGraphic::AddDoublebackAt(VEC* element) { return AddDoublebackAtEnd(this, element); }

void CGraphic::ForceDoublebackLengths() {
  if (!Vecs) return;
  const double b = ScaleToLocal(NeonParams.nDoubleBackLength);
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (!(v->flags & VT_NEONDOUBLEBACK)) continue;
    if (v->IsStart()) {
      VEC* next = Vecs->GetNext(v);
      // Only a straight first element can be resized by sliding its start along it.
      if (!next || next->IsStart() || !next->IsLine()) continue;
      const double length = next->Length(v->end);
      if (std::fabs(length - b) <= 0.0001 || length == 0) continue;
      const double direction = v->end.AngleTo(next->end);
      // The far end stays fixed: a line from 0 to 3 with b = 2 gets its start moved to 1.
      v->end = next->end.PlusPolar(FPOLAR(direction, -b));
    } else if (VEC* prev = Vecs->GetPrev(v); prev && b > 0) {
      v->SetLength(prev->end, b, false);
    }
  }
}

void CGraphic::ApplyTubeEndGaps() {
  if (!Vecs) return;
  const double q = NeonTubeHalfWidth(*this);
  // With q = 0.25 and a setting of 1.5 the limit is 2; ends 1.2 apart then each go back by 0.4.
  const double limit = 2 * q + SettingFloat("Globals.TubeEndGap", "1.5");
  std::vector<VEC*> ends;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v))
    if ((v->IsStart() || v->IsEnd()) && !v->IsNewPart()) ends.push_back(v);
  const auto where = [&](VEC* v) { return LocalToLayoutPoint(v->end.x, v->end.y); };
  for (VEC* a : ends) {
    for (VEC* b : ends) {
      if (a == b) continue;
      // At least one of the pair must be a loop end; two starts are passed over.
      VEC* end = a->IsEnd() ? a : (b->IsEnd() ? b : nullptr);
      if (!end) continue;
      VEC* other = end == a ? b : a;
      // Positions are read afresh for each pair, so when the same two come up in reverse order,
      // their new distance counts.
      const double distance = where(a).DistanceTo(where(b));
      if (distance >= limit) continue;
      const double s = limit / 2 - distance / 2;
      ShortenEnd(*Vecs, end, s);
      // Two loop ends both go back at once: pulling only the first and
      // meeting the pair again later would leave them short of the gap.
      if (other->IsStart())
        NeonLoopGapper::TrimLoopStart(*Vecs, other, s);
      else
        ShortenEnd(*Vecs, other, s);
    }
  }
}

int CGraphic::CreateNeonTube(bool outlineMode, int passes, float strokeWidth, bool spacing,
                             CBottomProgress* progress, int* messageShown, float corner) {
  const bool led = IsLEDPart(this);
  NormalizePart(NZ_ORIGINZERO, false);
  // Auto spacing reads the outline from this copy while its paths replace the vectors here.
  CGraphic letter(*this, 0);
  const double clearance = ScaleToLocal(NeonParams.nClearance);
  const double q = NeonTubeHalfWidth(*this);
  ClearNeon();
  if (Vecs) Vecs->RemoveZeroLengthLines();
  if (!IsNeonGraphic(this) && !outlineMode) {
    Flags2 |= PF2_NEONCENTERLINE;
    NeonParams.nClearance = SettingFloat("NeonParams.nClearance", ".25");
  }
  if (HasBeziers()) ToArcs(0.5, 0.5, true, false, true, true);

  // Negative is inward: the tube's centre lies the clearance plus half its width inside the edge.
  double distance = -(clearance + q);
  if (spacing && progress) progress->Advance(10);
  if (spacing && outlineMode) {
    CNeonAutoSpace space;
    space.target = this;
    space.source = &letter;
    space.inlineDistance = static_cast<float>(distance);
    space.progress = progress;
    space.Run();
  } else if (Vecs && Vecs->GetCount() > 0) {
    auto* output = new VECLIST("VEC");
    // OutlineVectors frees the list it is given, so the passes work on a clone and Vecs stays
    // intact until SetVectors.
    VECLIST* work = Vecs->Clone();
    const int limit = passes > 0 ? passes : 50;
    for (int pass = 0; pass < limit && work && work->GetCount() > 0; ++pass) {
      if (outlineMode) {
        work = work->OutlineVectors(distance, kPassFlags | (passes == 0 ? kAllPassesFlag : 0),
                                    nullptr, corner, nullptr, 0, 0, nullptr, 0);
      } else {
        VECLIST* copy = work->Clone();
        VECLIST::Destroy(work);
        work = copy;
      }
      // An empty result means no further line fits inside, which ends the passes early.
      if (!work || work->GetCount() == 0) break;
      if (outlineMode) work->ClearFlags(VT_NEWLETTER);
      for (VEC* v = work->GetFirst(); v; v = work->GetNext(v)) output->AddVec(*v);
      // Later passes start from a centre line, so they step over two half widths plus the space
      // between tubes: q = 0.2 and a space of 0.1 at scale 1 give -0.5.
      distance = -(strokeWidth / scale + 2 * q);
    }
    VECLIST::Destroy(work);
    // The marks were cleared in each outline pass, so the first element alone starts a letter and
    // all passes count as one.
    if (VEC* first = output->GetFirst()) first->flags |= VT_NEWLETTER;
    SetVectors(output, false, false, false);
  }

  const bool made = Vecs && Vecs->GetCount() > 0;
  if (!made) WarnNoNeonCenterLine(*this, messageShown);
  if (made && !led)
    CutTubeEndGaps(this, ScaleToLocal(SettingFloat("Globals.TubeEndGap", "1.5")), q);
  if (made && led)
    ApplyTubeEndGaps();
  else if (made)
    AutoCreateDoublebacks(this);
  // The centre lines make this a neon graphic, ready for its tube.
  if (made) Flags2 |= PF2_NEONCENTERLINE;

  Flags2 &= ~PF2_REGENDEPS;
  Type &= ~kClearedTypeBits;
  RecalcBoundsAndOrigin(0, 0, nullptr);
  if (outlineMode && IsParaText(0)) RemoveParaText(0);
  FlagRegen(0, 0, 0, 0);
  Update(0, 0);
  return made ? 1 : 0;
}
