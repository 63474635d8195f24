#include "effects/kinds/TextOnPathEffect.h"

#include <cmath>
#include <string>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/Archive.h"
#include "platform/windows/Timers.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextEngine.h"

namespace {

// Records before this version carry 8 bytes instead of the path.
constexpr BYTE kPathVersion = 2;
constexpr std::size_t kOldPathBytes = 8;
// The path is flattened into chords of this angle (exactly: not widened
// to the program's smallest chord step), 32 per Bezier.
constexpr double kChordAngle = 3.14159265358979323846 / 600;
constexpr int kBezierChords = 32;
// Apply's flag: recompute the bounds and origin at the end.
constexpr DWORD kApplyRecalc = 0x1;

}  // namespace

CTextOnPathEffect::CTextOnPathEffect() : CEffect("Text on Path", EFFECT_TEXTONPATH) {
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&CurveComp, "TOPCurveComp", ".5");
}

CTextOnPathEffect::~CTextOnPathEffect() = default;

void CTextOnPathEffect::GraphicDeleter::operator()(CGraphic* graphic) const {
  if (!graphic) return;
  graphic->Delete();
  delete graphic;
}

void CTextOnPathEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CTextOnPathEffect&>(other);
  CopySettings(o);
  CurveComp = o.CurveComp;
  for (int i = 0; i < kMaxPathElements; ++i) Path[i] = o.Path[i];
  PathCount = o.PathCount;
  Work = o.Work;
}

bool CTextOnPathEffect::IsSingleArc() const {
  return PathCount == 2 && (Path[1].flags & VT_ARC) != 0;
}

void CTextOnPathEffect::SetPathFrom(VECLIST& list) {
  LONG n = 0;
  for (VEC* v = list.GetFirst(); v && n < kMaxEditedElements; v = list.GetNext(v)) Path[n++] = *v;
  for (LONG i = n; i < kMaxPathElements; ++i) Path[i] = VEC();
  PathCount = n;
}

void CTextOnPathEffect::RebuildPathGraphic(const CGraphic& text) {
  pathGraphic_.reset(new CGraphic());
  CGraphic& path = *pathGraphic_;
  path.Create(nullptr, nullptr, false);
  const LONG count = PathCount < 0                  ? 0
                     : PathCount > kMaxPathElements ? kMaxPathElements
                                                    : PathCount;
  for (LONG i = 0; i < count; ++i) path.Vecs->AddVec(Path[i]);
  path.SetNameInline("Path");
  path.RecalcBoundsDefault();
  path.scale = text.scale;
  path.Rotation = text.Rotation;
  path.Italic = text.Italic;
  path.FlagRegen(0, 0, 0, 0);
}

int CTextOnPathEffect::Apply(CGraphic* graphic, DWORD flags) {
  if (!IsEnabled() || !graphic || !graphic->Vecs) return 0;
  CTextEngine* engine = CBaseGraphic::GetTextEngine(graphic);
  if (!engine) return 0;
  const DWORD started = GetTickCount();
  FPOINT before;
  const bool hasReference = engine->GetFirstLetterPosition(graphic, before);

  RebuildPathGraphic(*graphic);
  // The chord list: Beziers first become tangent arcs, then every curve
  // becomes chords.
  std::unique_ptr<VECLIST> chords(pathGraphic_->Vecs->BeziersToArcs(false, false, 0));
  if (!chords) return 0;
  chords->ConvertToLines(kChordAngle, kBezierChords, nullptr, true, true);
  int segments = 0;
  for (VEC* v = chords->GetFirst(); v; v = chords->GetNext(v))
    if (v->IsDrawable()) ++segments;
  // Path length and text width, both in the text's own units: the path's
  // elements are in the text's coordinates, so the ratio holds whatever the
  // text's scale, stretch or rotation.
  const double pathLength = chords->GetLength();
  const double textWidth = graphic->Actual.right - graphic->Actual.left;
  // A path without a segment or of no length, or a text of no width, gives
  // no placement: the letters stay straight.
  if (segments < 2 || !(pathLength > 0) || !(textWidth > 0)) return 0;
  const double ratio = pathLength / textWidth;
  const double compensation = IsSingleArc() ? 0.0 : CurveComp;

  const int letters = engine->GetTextLen(graphic);
  double drift = 0;
  int index = 0;
  VECLIST& vecs = *graphic->Vecs;
  for (VEC* v = vecs.GetFirst(); v && index < letters;) {
    if (!v->IsNewPart()) {
      v = vecs.GetNext(v);
      continue;
    }
    // The letter's reference point: the middle of its cell's bottom edge.
    const FPOINT q(static_cast<float>(v->end.x + v->GetWidth() / 2), v->end.y + v->aux.x);
    const double requested = std::fabs(q.x) * ratio + drift;
    double used = requested;
    double angle = 0;
    FPOINT p = q;
    if (!chords->PointAtDistance(&angle, &p, &used, compensation)) break;
    drift += used - requested;
    const FPOINT move(p.x - q.x, p.y - q.y);
    VEC* e = vecs.GetNext(v);
    for (; e && !e->IsNewPart(); e = vecs.GetNext(e)) {
      e->Offset(move, false);
      e->Rotate(angle, p);
    }
    v = e;
    ++index;
  }

  graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  FPOINT after;
  if (hasReference && engine->GetFirstLetterPosition(graphic, after))
    graphic->Translate(before.x - after.x, before.y - after.y, 0);
  graphic->Flags3 |= PF3_EFFECTED;
  graphic->Type |= EO_TEXTLINE;
  if (flags & kApplyRecalc) graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  TraceMsg("TextOnPath time: %d", static_cast<int>(GetTickCount() - started));
  return 1;
}

std::unique_ptr<CEffect> CTextOnPathEffect::Clone() const {
  auto copy = std::make_unique<CTextOnPathEffect>();
  copy->CopyFrom(*this);
  return copy;
}

void CTextOnPathEffect::SaveDefaults() {
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat("TOPCurveComp", CurveComp);
}

int CTextOnPathEffect::Write(CBinFile& out) {
  Version = kPathVersion;
  bool ok = WriteHead(out);
  const int count = PathCount < 0 ? 0 : PathCount > kMaxPathElements ? kMaxPathElements : PathCount;
  ok &= out.WriteI32(count);
  BYTE bytes[VEC::kStoredSize];
  for (int i = 0; i < count; ++i) {
    Path[i].ToBytes(bytes);
    ok &= out.Write(bytes, sizeof bytes) == sizeof bytes;
  }
  ok &= out.WriteF32(CurveComp);
  return ok ? 1 : 0;
}

namespace {

// The element count of a stored path, checked against the buffer and
// against the bytes that are left; `fail` throws the reader's error.
template <class Fail>
LONG CheckedPathCount(LONG count, std::size_t left, Fail fail) {
  if (count < 0 || count > CTextOnPathEffect::kMaxPathElements)
    fail("text-on-path effect with " + std::to_string(count) + " path elements (at most " +
         std::to_string(CTextOnPathEffect::kMaxPathElements) + ")");
  if (static_cast<std::size_t>(count) * VEC::kStoredSize > left)
    fail("text-on-path effect with " + std::to_string(count) +
         " path elements runs past the end of the data");
  return count;
}

}  // namespace

int CTextOnPathEffect::Read(CBinFile& in) {
  ReadHead(in);
  PathCount = 0;
  if (Version >= kPathVersion) {
    const LONG count = CheckedPathCount(in.ReadI32(), static_cast<std::size_t>(in.Remaining()),
                                        [&](const std::string& what) { in.Fail(what); });
    BYTE bytes[VEC::kStoredSize];
    for (LONG i = 0; i < count; ++i) {
      in.ReadExact(bytes, sizeof bytes);
      Path[i] = VEC::FromBytes(bytes);
    }
    PathCount = count;
  } else {
    BYTE dropped[kOldPathBytes];
    in.ReadExact(dropped, sizeof dropped);
  }
  CurveComp = in.ReadF32();
  return 1;
}

void CTextOnPathEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  if (ar.IsStoring()) {
    const int count = PathCount < 0                  ? 0
                      : PathCount > kMaxPathElements ? kMaxPathElements
                                                     : PathCount;
    ar << CurveComp << static_cast<LONG>(count);
    for (int i = 0; i < count; ++i) Path[i].Serialize(ar);
    return;
  }
  LONG count = 0;
  ar >> CurveComp >> count;
  count = CheckedPathCount(count, ar.BytesLeft(), [](const std::string& what) {
    throw CArchiveException(CArchiveException::badIndex, what);
  });
  for (LONG i = 0; i < count; ++i) Path[i].Serialize(ar);
  PathCount = count;
}
