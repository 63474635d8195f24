// Normalising a part: its transform (origin, scale, horizontal scale,
// rotation, slants) baked into its vectors, so that welding, combining and
// cutting can work on the plain geometry.
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/ProgressSink.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/NormalizePass.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/GlobalSettings.h"

namespace {

// One line of the normalisation log: the part, the element count and how
// many of them are arcs and Beziers.
void LogVectorCount(CLogFile& log, CGraphic& part, const char* what) {
  int count = 0, arcs = 0, beziers = 0;
  if (part.Vecs) {
    for (VEC* v = part.Vecs->GetFirst(); v; v = part.Vecs->GetNext(v)) {
      ++count;
      if (v->flags & VT_ARC) ++arcs;
      if (v->flags & VT_BEZIER) ++beziers;
    }
  }
  char line[400];
  std::snprintf(line, sizeof line, "[%s] %s %d (%d arcs, %d beziers)", part.Name, what, count, arcs,
                beziers);
  log.Write(line);
}

// In the diagnostic mode, where the blend's first control point lies on
// the layout as the normalisation enters or leaves.
void LogBlendPlace(const CGraphic& part, const char* when, const FPOINT& controlPoint) {
  char line[200];
  std::snprintf(line, sizeof line, "[%p] %s NormalizePart(): Org %f,%f rwPts %f,%f",
                static_cast<const void*>(&part), when, part.Org.x, part.Org.y, controlPoint.x,
                controlPoint.y);
  WriteDeveloperLog("dynol.log", line, "at", false);
}

// A temporary graphic of the normalised copy: emptied (Delete) and
// destroyed on every path out of its scope, a throw included.
struct TempGraphic {
  CGraphic g;
  TempGraphic() = default;
  TempGraphic(const TempGraphic&) = delete;
  TempGraphic& operator=(const TempGraphic&) = delete;
  ~TempGraphic() { g.Delete(); }
};

// The element mapped into the graphic's own units from layout units; arcs
// turn the other way when the graphic is mirrored.
VEC MapElementToLocal(const CBaseGraphic& graphic, const VEC& v) {
  VEC mapped = v;
  FPOINT p;
  mapped.end = graphic.LayoutToLocalInto(v.end, p);
  if (v.flags & VT_ARC) {
    mapped.SetCentre(graphic.LayoutToLocalInto(v.GetCentre(), p));
    if (graphic.xScale < 0) mapped.SetSweep(-v.GetSweep());
  } else if (v.flags & VT_BEZIER) {
    mapped.SetCP1(graphic.LayoutToLocalInto(v.GetCP1(), p));
    mapped.SetCP2(graphic.LayoutToLocalInto(v.GetCP2(), p));
  }
  return mapped;
}

bool HasIdentityTransform(const CBaseGraphic& g) {
  return g.scale == 1 && g.xScale == 1 && g.Rotation == 0 && g.Italic == 0 && g.Shear == 0 &&
         g.Org.x == 0 && g.Org.y == 0;
}

// The blend's control points, read in the units of `from`, mapped to
// layout units (in place).
void MapControlPointsThrough(CBlender* blend, const CBaseGraphic& from) {
  if (!blend || !blend->IsActive()) return;
  std::array<FPOINT, 2 * CBlender::kControlPoints> points{};
  blend->MapControlPoints(from, points.data());
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < CBlender::kControlPoints; ++i)
      blend->ControlPoints[set][i] = points[set * CBlender::kControlPoints + i];
}

// The colour element that marks where a source's vectors start.
void AddColorMark(CGraphic& result, const CGraphic& source) {
  VEC mark(VT_NEWCOLOR, 0, 0);
  mark.SetColor(source.FillColor.ToCOLORREF());
  if (!result.Vecs) result.Vecs = new VECLIST("VEC");
  result.Vecs->AddVec(mark);
}

// The graphic the copy reads: the source itself, or a temporary copy of it
// (always for a photo mask, which is read as plain vectors, and with
// NZ_TEMPCOPY), with its soft shadow welded in under NZ_WITHSOFTSHADOWS.
// The options gain NZ_TEMPCOPY when a temporary was made here.
CGraphic* WorkingGraphic(CGraphic& source, CGraphic& temp, DWORD& options) {
  CGraphic* work = &source;
  if (source.IsPhotoMask()) {
    source.PhotoMaskToVectors(temp);
    work = &temp;
    options |= NZ_TEMPCOPY;
  } else if (options & NZ_TEMPCOPY) {
    source.CloneTo(temp, 0);
    work = &temp;
  }
  CGraphic* shadow = source.SoftShadow.Shadow;
  if ((options & NZ_WITHSOFTSHADOWS) && shadow && CGraphic::IsValidGraphic(shadow)) {
    if (work != &temp) source.CloneTo(temp, 0);
    work = &temp;
    work->Combine(shadow, 1, 0, 0, nullptr, 0);
    options |= NZ_TEMPCOPY;
  }
  return work;
}

// The conversion of the working graphic's vectors before they are copied.
void ConvertForCopy(CGraphic& work, DWORD options) {
  if (!(options & NZ_KEEPARCS)) {
    if (work.Vecs)
      work.Vecs->ArcsToBeziers((options & NZ_LINESTOBEZIERS) ? VECLIST::kLinesToBeziers
                                                             : VECLIST::kLinesKeep);
  } else if (options & NZ_TOARCS) {
    work.ToArcs(0.5, 0.5, true, false, true, true);
  }
}

void Progress(bool trace, const char* text) {
  if (trace) TraceMsg("%s", text);
}

}  // namespace

float CGraphic::GetStrokeWidth() { return GetActiveStrokeRecord().Width * scale; }

void CGraphic::CopyNormalizedVectors(VECLIST& target, bool keepNewParts) {
  CopyNormalizedVectors(target, false, keepNewParts);
}

void CGraphic::CopyNormalizedVectors(VECLIST& target, bool beziersToArcs, bool keepMarkers) {
  CFunctionTimer timer("CGraphic::CopyNormalizedVectors", Name);
  if (!Vecs) return;
  // A stretch, slant or turn makes circles ellipses: the full form refits
  // the arcs; otherwise scale and origin are all there is.
  CNormalizePass pass;
  if (NeedsFullNormalize()) {
    for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v))
      NormalizeVec(*v, target, pass, beziersToArcs, keepMarkers);
  } else {
    for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v))
      NormalizeVecPlain(*v, target, pass, beziersToArcs, keepMarkers);
  }
}

void CGraphic::CopyNormalizedVectors(VECARRAY& target, bool beziersToArcs, bool keepMarkers) {
  if (!Vecs) return;
  CNormalizePass pass;
  const bool full = NeedsFullNormalize();
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (full)
      NormalizeVecToArray(*v, target, pass, beziersToArcs, keepMarkers);
    else
      NormalizeVecPlainToArray(*v, target, pass, beziersToArcs, keepMarkers);
  }
}

void CGraphic::NormalizePart(DWORD options, bool cleanUp) {
  CFunctionTimer timer("CGraphic::NormalizePart", Name);
  CLogFile log("normalize-part.log", "at", false, true);
  LogVectorCount(log, *this, "original vector count:");
  if (!(options & NZ_KEEPBEZIERS)) log.Write("NOT NZ_KEEPBEZIERS");
  CBusyScope busy;

  // The soft shadow's shift in layout units: turned by the rotation and
  // scaled.
  const double c = std::cos(Rotation), s = std::sin(Rotation);
  const float shadowX =
      static_cast<float>((SoftShadow.HorzShift * c - SoftShadow.VertShift * s) * scale);
  const float shadowY =
      static_cast<float>((SoftShadow.HorzShift * s + SoftShadow.VertShift * c) * scale);

  // Held until committed, so that a throw on the way frees it unrecorded.
  std::unique_ptr<COVDeepAction> action;
  if (options & NZ_UNDO)
    action = std::make_unique<COVDeepAction>("Normalize", this, false, 0, __LINE__, __FILE__);

  // The stroke keeps its look once the scale is 1.
  Stroke.Width = GetStrokeWidth();
  RemoveParaText(0);
  RecalcBoundsAndOrigin(0, 0, nullptr);

  // The blend's control points in layout units while the part is rebuilt.
  const bool blendActive = Blender && Blender->IsActive();
  std::array<FPOINT, 2 * CBlender::kControlPoints> controlPoints{};
  if (blendActive) {
    Blender->MapControlPoints(*this, controlPoints.data());
    LogBlendPlace(*this, "enter", controlPoints[0]);
  }

  VECLIST normalized("VEC");
  CopyNormalizedVectors(normalized, (options & NZ_KEEPNEWPARTS) != 0);
  std::unique_ptr<VECLIST, void (*)(VECLIST*)> result(
      (options & NZ_KEEPBEZIERS) ? normalized.Clone() : normalized.BeziersToArcs(false, false, 32),
      [](VECLIST* list) { VECLIST::Destroy(list); });
  SetVectors(result.get(), false, true, true);
  result.reset();

  const FRECT bounds = Vecs ? Vecs->GetBounds() : FRECT();
  scale = 1;
  xScale = 1;
  Rotation = 0;
  Italic = 0;
  Shear = 0;
  if (cleanUp && Vecs && Vecs->GetCount() > 0) Vecs->Cleanup(1.0, 0.0, 0.5, 0, 0.0, 0.5);
  if ((options & NZ_MOVELEDS) && LEDParams.Runs) CLEDRuns::Offset(LEDParams.Runs, Org.x, Org.y);

  if (options & NZ_ORIGINZERO) {
    Org = FPOINT(0, 0);
    Actual.InitLBRT(0, 0, bounds.right, bounds.top);
    Size = {bounds.right, bounds.top};
  } else if (options & NZ_ORIGINZEROBOUNDS) {
    Org = FPOINT(0, 0);
    Actual = bounds;
    Size = {bounds.right, bounds.top};
  } else {
    Org = FPOINT(0, 0);
    RecalcBoundsKeepPlace(this);
  }

  // Back into the part's units, which are now the layout's moved by the
  // origin.
  if (blendActive) Blender->SetControlPoints(*this, controlPoints.data());
  SoftShadow.HorzShift = shadowX;
  SoftShadow.VertShift = shadowY;

  if (action) action.release()->Commit();
  LogVectorCount(log, *this, "final vector count:");
  if (blendActive) LogBlendPlace(*this, "exit", controlPoints[0]);
}

FRECT CGraphic::CalcNormalizedBounds() {
  CFunctionTimer timer("CGraphic::CalcNormalizedBounds", Name);
  FRECT r;
  if (!Vecs) return r;
  if (NeedsFullNormalize()) {
    // Every element grows the rectangle by its placed extent; the first
    // point starts it.
    CNormalizePass pass;
    for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) AddNormalizedBounds(r, *v, pass);
    return r;
  }
  VECLIST mapped("VEC");
  CopyNormalizedVectors(mapped, false);
  // An all-zero rectangle becomes the first point, then grows.
  FPOINT previous;
  bool first = true;
  for (VEC* v = mapped.GetFirst(); v; v = mapped.GetNext(v)) {
    if (first) {
      r.InitLBRT(v->end.x, v->end.y, v->end.x, v->end.y);
      first = false;
    } else {
      v->AddToBounds(r, previous);
    }
    previous = v->end;
  }
  return r;
}

void CGraphic::AppendNormalizedFrom(CGraphic& other) { AppendNormalizedFrom(other, true); }

void CGraphic::AppendNormalizedFrom(CGraphic& other, bool mapBlend) {
  if (mapBlend) MapControlPointsThrough(Blender, other);
  VECLIST mapped("VEC");
  other.CopyNormalizedVectors(mapped, false);
  if (!Vecs) Vecs = new VECLIST("VEC");
  // The elements land where they lie on the layout, also when this
  // graphic's units are not the layout's.
  const bool identity = HasIdentityTransform(*this);
  for (VEC* v = mapped.GetFirst(); v; v = mapped.GetNext(v))
    Vecs->AddVec(identity ? *v : MapElementToLocal(*this, *v));
  FlagRegen(0, 0, 0, 0);
}

namespace {

// One part's normalised vectors through a working view of it with a vector
// list of its own, so that the options leave the part as it is.
void AppendPartNormalized(CGraphic& part, VECLIST& out, unsigned options) {
  TempGraphic prepared;
  const CGraphic* source = &part;
  if ((options & kNormPrepare) && part.IsPhotoMask()) {
    part.PhotoMaskToVectors(prepared.g);
    source = &prepared.g;
  }
  CGraphic work;
  source->CopyDataTo(work);
  std::unique_ptr<VECLIST, void (*)(VECLIST*)> vectors(
      source->Vecs ? source->Vecs->Clone() : nullptr,
      [](VECLIST* list) { VECLIST::Destroy(list); });
  work.Vecs = vectors.get();
  if (options & kNormAtOrigin) work.Org = FPOINT(0, 0);
  if ((options & kNormArcsToBeziers) && work.Vecs)
    work.Vecs->ArcsToBeziers(VECLIST::kLinesToBeziers);
  work.CopyNormalizedVectors(out, false, false);
  work.Vecs = nullptr;
}

}  // namespace

FRECT AppendNormalizedVectors(CBaseGraphic* graphic, VECLIST& out, unsigned options) {
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic)) {
    AppendPartNormalized(*part, out, options);
  } else if (CGroup* group = CBaseGraphic::GetAsGroupSafe(graphic)) {
    // The members carry the group's placement after its upkeep; the place
    // at the origin is the group's and does not reach them.
    void* position = nullptr;
    while (CBaseGraphic* member = group->NextMember(position))
      AppendNormalizedVectors(member, out, options & ~kNormAtOrigin);
  }
  return FRECT();
}

void CGraphic::CopyNeonParams(const CGraphic& other) {
  NeonParams = other.NeonParams;
  Flags2 |= other.Flags2 & (PF2_NEONCENTERLINE | PF2_GENDFROMNEON);
}

void CGraphic::CopyMappedLEDRuns(const CGraphic& other) {
  if (!other.LEDParams.Runs) return;
  auto clone = std::make_unique<CLEDRuns>(*other.LEDParams.Runs);
  const auto map = [&](float& x, float& y) {
    FPOINT p = other.LocalToLayoutPoint(x, y);
    LayoutToLocalInto(p, p);
    x = p.x;
    y = p.y;
  };
  for (int i = 0; i < clone->GetCount(); ++i) {
    CLEDRun& run = *clone->GetAt(i);
    for (auto& m : run.Modules) map(m->x, m->y);
    for (FPOINT& p : run.RunPts) map(p.x, p.y);
  }
  for (FPOINT& p : clone->SrcPts) map(p.x, p.y);
  clone->SetModuleRuns();
  LEDParams.CopyValues(other.LEDParams);
  if (!LEDParams.Runs)
    SetLEDRuns(clone.get());
  else
    LEDParams.Runs->TakeRunsFrom(*clone, 0, 0);
}

void CGraphic::PhotoMaskToVectors(CGraphic& target) {
  WeldWithBitmapRect(&target);
  if (!target.Vecs || target.Vecs->GetCount() == 0) {
    // No image rectangle to cut to: the outline as it is.
    CloneTo(target, 0);
    target.DeleteBlender();
  }
  target.Flags4 &= ~PF4_PHOTOMASK;
}

CGraphic* CGraphic::CreateNormalized(CEditorLink* editor, CBaseGraphic* source, bool trace,
                                     DWORD options, std::string* nameOut,
                                     CBaseGraphic** firstMemberOut) {
  DWORD pf2Mask = 0xFFFFFFFF;
  CBaseGraphic* firstMember = nullptr;
  CGraphic* part = CBaseGraphic::GetAsGraphicSafe(source);
  if (trace && source) source->DumpFlags();

  // The start of the result.
  if (part && (options & NZ_COPYATTRIBUTES)) {
    CloneInto(*part, *this, 0);
    // The copy is a graphic of its own unless it keeps the source's id.
    if (!(options & NZ_KEEPID)) GraphicID = LINKID::New();
    ClearVectors();
    Actual = FRECT();
    Size = {0, 0};
    scale = xScale = 1;
    Rotation = Italic = Shear = 0;
    Org = FPOINT(0, 0);
  } else {
    Create(nullptr, nullptr, false);
    if (source) {
      SetName(source->Name);
      const COLORREF common = source->GetCommonColor();
      CColor6 fill;
      fill.InitFromCOLORREF(common);
      if (Globals.FlatBlendsAlways && common != NO_COLORREF) {
        SetFillColor(fill, 0);
        SetBlendType(false, BLEND_KIND_LINEAR);
        Blender->Colors[1] = fill;
      } else if (common != NO_COLORREF) {
        SetFillColor(fill, 0);
      } else {
        FillColor.Clear();
        Style.FillColor.Clear();
      }
      Size = source->Size;
    }
    Org = FPOINT(0, 0);
  }

  if (part && (part->Type & EO_PART)) {
    TempGraphic first;
    std::unique_ptr<COVDeepAction> action;
    if ((options & NZ_UNDO) && !(options & NZ_TEMPCOPY))
      action =
          std::make_unique<COVDeepAction>("CreateNormalized", part, false, 0, __LINE__, __FILE__);
    CGraphic* work = WorkingGraphic(*part, first.g, options);
    if (Blender) Blender->SetOwner(this);
    pf2Mask &= work->Flags2;
    ConvertForCopy(*work, options);
    if (action) action.release()->Commit();
    if (options & NZ_COLORMARKS) AddColorMark(*this, *work);
    AppendNormalizedFrom(*work);
    CopyNeonParams(*work);
    CopyMappedLEDRuns(*work);
    if (work->xScale < 0) {
      Progress(trace, "Reverse All Loops");
      ReverseAllLoops();
    }
    if (!(options & NZ_TEMPCOPY) && (options & NZ_DELETESOURCE) && editor)
      editor->DeleteGraphic(part, true, true);
    Progress(trace, "Graphic Done");
  } else if (CGroup* group = CBaseGraphic::GetAsGroupSafe(source)) {
    CGraphics members;
    members.FillFromGroup(group);
    members.SortByZOrder();
    Org = FPOINT(0, 0);
    if (members.GetSize() > 0) firstMember = members.GetAt(0);

    DWORD flags5Mask = 0xFFFFFFFF, type2Mask = 0xFFFFFFFF;
    bool haveStroke = false, mixedStrokes = false;
    STROKE stroke;
    float strokeWidth = 0;
    const CLEDModule* ledModule = nullptr;
    WORD neon = 0;
    DWORD led = 0;
    for (int i = 0; i < members.GetSize(); ++i) {
      CGraphic* member = CBaseGraphic::GetAsGraphicSafe(members.GetAt(i));
      if (!member || !IsValidPtr(member)) continue;
      DWORD memberOptions = options;
      std::unique_ptr<COVDeepAction> action;
      if ((options & NZ_UNDO) && !(options & NZ_TEMPCOPY) && !(options & NZ_WITHSOFTSHADOWS))
        action = std::make_unique<COVDeepAction>("CreateNormalized", member, false, 0, __LINE__,
                                                 __FILE__);
      FRECT ignored;
      member->RecalcActualFromVectors(ignored);
      // Clip paths are set aside; their outlines are welded in below.
      if (member->HasActiveClipPath() && !(options & NZ_CLIPMEMBERS)) continue;

      LEDParams.ChannelArea += member->LEDParams.ChannelArea;
      flags5Mask &= member->Flags5;
      type2Mask &= member->Type2;
      if (!haveStroke) {
        stroke = member->Stroke;
        strokeWidth = member->GetStrokeWidth();
        haveStroke = true;
      } else if (!StrokeRecordsEqual(stroke, member->Stroke)) {
        mixedStrokes = true;
      }
      if (member->IsLEDWithRuns()) ledModule = member->LEDParams.Module;
      neon |= member->Flags & PF_NEON;
      led |= member->Flags3 & PF3_LED;

      TempGraphic first, second;
      CGraphic* work = WorkingGraphic(*member, first.g, memberOptions);
      if (trace) TraceMsg("Combining Object %d: %s", i + 1, member->Name);
      pf2Mask &= work->Flags2;
      ConvertForCopy(*work, memberOptions);
      if (action) action.release()->Commit();

      work->CloneTo(second.g, 0);
      second.g.RemoveParaText(0);
      if (second.g.xScale < 0) second.g.ReverseAllLoops();
      if (memberOptions & NZ_COLORMARKS) AddColorMark(*this, *work);
      if (Blender) Blender->SetOwner(this);
      AppendNormalizedFrom(second.g);
      CopyNeonParams(second.g);
      CopyMappedLEDRuns(second.g);
      second.g.Delete();
      if (!(memberOptions & NZ_TEMPCOPY) && (memberOptions & NZ_DELETESOURCE) && editor)
        editor->DeleteGraphic(member, true, true);
      RecalcActualFromVectors(ignored);

      if (!(options & NZ_CLIPMEMBERS)) {
        for (int j = 0; j < members.GetSize(); ++j) {
          CGraphic* clip = CBaseGraphic::GetAsGraphicSafe(members.GetAt(j));
          if (!clip || clip == member || !IsValidPtr(clip) || !clip->HasActiveClipPath() ||
              clip->OwnerGroup != member->OwnerGroup)
            continue;
          TempGraphic outline;
          clip->CloneTo(outline.g, 0);
          outline.g.NormalizePart(NZ_ORIGINZEROBOUNDS, false);
          outline.g.Update(0, 0);
          CombineSelfWeld(&outline.g);
        }
      }
    }
    Flags5 |= flags5Mask;
    if (haveStroke && !mixedStrokes) {
      Stroke = stroke;
      SetStrokeWidth(strokeWidth, false, true);
    }
    Type2 |= type2Mask;
    Flags |= neon;
    Flags3 |= led;
    if (ledModule) AssignLEDModule(ledModule);
    // The welds of clip paths re-base the vectors; the result stays in
    // layout units with its origin at (0, 0).
    if ((Org.x != 0 || Org.y != 0) && Vecs) {
      Vecs->Offset(Org.x, Org.y);
      Actual = Vecs->GetBounds();
      Org = FPOINT(0, 0);
    }
    if (!(options & NZ_TEMPCOPY) && (options & NZ_DELETESOURCE) && editor) {
      void* position = nullptr;
      while (CGroup* g = editor->GetNextGroup(position))
        if (g == group) {
          editor->DeleteGroup(group, true, true);
          break;
        }
    }
  }
  Flags2 |= pf2Mask;
  TraceMsg("Exit CreateNormalized()");
  if (firstMemberOut) *firstMemberOut = firstMember;
  if (nameOut) *nameOut = CBaseGraphic::GetNameSafe(firstMember);
  return this;
}

CGraphic* CGraphic::MakeNormalizedPart(CBaseGraphic* graphic, DWORD options, CGraphic* target,
                                       bool trace) {
  if (!graphic) return target;
  FRECT bounds;
  graphic->CalcTrueBounds(bounds, 0, 0, 0, 0);
  std::unique_ptr<CGraphic> made;
  if (!target) {
    made = std::make_unique<CGraphic>();
    target = made.get();
  }
  target->CreateNormalized(CEditorLink::GetCurrent(), graphic, trace, options, nullptr, nullptr);
  target->SetName(graphic->Name);
  if (!(options & 0x800000)) target->ReorderLoops(0, 0);
  target->CalcTrueBounds(bounds, 0, 0, 0, 0);
  RecalcBoundsKeepPlace(target);
  // The caller owns a graphic made here.
  static_cast<void>(made.release());
  return target;
}
