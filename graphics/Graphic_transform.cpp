// Transforming a graphic: the overrides through which the transform tools
// move a graphic and set its drawing flags, and the notifications after a
// scale, a move, an offset or an edit that keep what hangs on the graphic
// in step (LED runs, paragraph text and its frame, text note, rounded
// corners, LED statistics boxes, dynamic effects). Also the commit that
// bakes a bitmap's pending rotation and slant into its pixels.
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/ImageProcessor2.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "core/logs/FunctionTimer.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "core/logs/FunctionTimings.h"
#include "core/undo/ActionGroupScope.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/VGAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "layers/Dimension.h"
#include "led/runs/LEDRuns.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

// Paragraph-text flag bits that mark letter styles of their own, besides
// the named ones.
constexpr DWORD kPTLetterStyleBit = 0x80000;
// The weld effect follows a quiet move.
constexpr DWORD kPTWeldOnQuietMove = 0x20000000;

// Strictly inside: every edge of the inner rectangle inside the outer one.
bool StrictlyInside(const FRECT& inner, const FRECT& outer) {
  return inner.left > outer.left && inner.right < outer.right && inner.bottom > outer.bottom &&
         inner.top < outer.top;
}

// Moves the frame so that its rotated bounds' left and top edges lie on
// the rectangle's; with stretch its right and bottom edges are stretched
// onto the rectangle's too.
void PlaceFrame(CGraphic& frame, const FRECT& r, bool stretch, int alignment) {
  if (stretch) {
    const FRECT b = frame.GetRotatedBounds();
    const float w = b.right - b.left, h = b.top - b.bottom;
    const float tw = r.right - r.left, th = r.top - r.bottom;
    if (w > 0 && h > 0 && tw > 0 && th > 0) {
      const float fx = tw / w, fy = th / h;
      frame.scale *= fy;
      frame.xScale *= fx / fy;
    }
  }
  // A frame of its own size follows the text by its alignment: centred
  // about the text plus margins, or by its right edge; else by its left.
  const FRECT b = frame.GetRotatedBounds();
  float dx = r.left - b.left;
  if (!stretch && alignment == 1) dx = (r.left + r.right - b.left - b.right) / 2;
  if (!stretch && alignment == 2) dx = r.right - b.right;
  frame.Translate(dx, r.top - b.top, 0);
}

}  // namespace

// ---- Sign blanks and flags.

int CGraphic::GetAllDependants(CGraphics& out) {
  const FRECT blank = GetRotatedBounds();
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return 0;
  int found = 0;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position)) {
    if (g == this || !IsValidPtr(g)) continue;
    if (StrictlyInside(g->GetRotatedBounds(), blank)) out.Add(g), ++found;
  }
  position = nullptr;
  while (CGroup* g = editor->GetNextGroup(position)) {
    if (!IsValidPtr(g)) continue;
    if (StrictlyInside(g->GetRotatedBounds(), blank)) out.Add(g), ++found;
  }
  return found;
}

CBaseGraphic* CGraphic::LastGraphicOnBlank() {
  if (!(Flags3 & PF3_SIGNBLANK)) return nullptr;
  CGraphics lying;
  GetAllDependants(lying);
  if (lying.GetSize() == 0) return nullptr;
  CBaseGraphic* last = lying.GetAt(lying.GetSize() - 1);
  return IsValidPtr(last) ? last : nullptr;
}

void CGraphic::SetForceXORDraw() {
  Flags2 |= PF2_FORCEXORDRAW;
  if (CBaseGraphic* last = LastGraphicOnBlank()) last->SetForceXORDraw();
}

void CGraphic::ClearForceXORDraw() {
  Flags2 &= ~PF2_FORCEXORDRAW;
  if (CBaseGraphic* last = LastGraphicOnBlank()) last->ClearForceXORDraw();
}

int CGraphic::SetEOFlags(DWORD bits, bool on) {
  const DWORD before = Type & bits;
  if (on)
    Type |= bits;
  else
    Type &= ~bits;
  if (CBaseGraphic* last = LastGraphicOnBlank()) last->SetEOFlags(bits, on);
  return static_cast<int>(before);
}

// ---- Moving.

void CGraphic::Translate(float dx, float dy, int) {
  // The LED runs, their modules, the knife lines and the LED anchor are kept
  // in the graphic's own units and reach the layout through the origin, so
  // they move exactly as far as the graphic at any scale or rotation.
  Org.x += dx;
  Org.y += dy;
  // The window polygons its last drawing captured lie where it was: a
  // region or hit test made before it is drawn again must not find it
  // there (a moved copy would seem to hide under its source).
  if (CPolyPolyCache* polygons = PolyPolyCache.Made(); polygons && (dx != 0 || dy != 0))
    polygons->Clear();
}

void CGraphic::SetRasterOffset(int x, int y, int, int) { RasterOffset = POINT{x, y}; }

bool CGraphic::IsLEDWithRuns(const CGraphic* graphic) {
  return graphic && (graphic->Flags3 & PF3_LED) &&
         const_cast<CGraphic*>(graphic)->GetVectorCount() > 0 &&
         graphic->LEDParams.GetRunCount() > 0;
}

// ---- Paragraph text.

bool CGraphic::ParaTextHasLetterStyles() const {
  if (!ParaText || (Flags3 & PF3_EFFECTED)) return false;
  return (ParaText->Flags & (PT_SEP_LETTER_DRAW | PT_HAS_CUSTOM_FILL_COLORS | PT_HAS_CUSTOM_STROKE |
                             kPTLetterStyleBit)) != 0;
}

void CGraphic::ForceRegenParaText(int, int) {
  // The next regeneration copies the letter vectors into the graphic.
  if (ParaText) ParaText->Flags |= PT_FORCE_VECTOR_COPY;
}

FRECT CGraphic::GetParaTextFrameRect() const {
  FRECT r = GetRotatedBounds();
  if (ParaText) {
    r.left -= ParaText->Margins.left;
    r.top += ParaText->Margins.top;
    r.right += ParaText->Margins.right;
    r.bottom -= ParaText->Margins.bottom;
  }
  return r;
}

bool CGraphic::FitParaTextFrame(bool undo, const char* actionName) {
  if (!ParaText || !ParaTextFrame || !IsValidGraphic(ParaTextFrame)) return false;
  CGraphic& frame = *ParaTextFrame;
  const FRECT r = GetParaTextFrameRect();
  frame.Update(0, 0);
  std::unique_ptr<CVGAction> action;
  if (undo)
    action = std::make_unique<CVGAction>(actionName, &frame, false, true, __LINE__, __FILE__);
  PlaceFrame(frame, r, (ParaText->Flags & PT_FIT_FRAME_TO_PARA) != 0,
             CBaseGraphic::GetTextAlignment(this));
  if (action) action.release()->Commit();
  frame.Update(0, 0);
  ForceRegenParaText(0, 0);
  return true;
}

bool CGraphic::MoveParaTextFrame(float undo, float, int update) {
  // Nothing moves while the layout renders off screen.
  if (IsRenderingForOutput()) return false;
  if (FitParaTextFrame(undo != 0, "Move Paratext Frame")) return true;
  // A frame carries its paragraph: the text is placed inside it again and
  // laid out at its width.
  if (!IsParaTextFrame() || !GetParaTextHooks().FitTextToFrame) return false;
  GetParaTextHooks().FitTextToFrame(*this, true, update != 0);
  return true;
}

// ---- After a change.

void CGraphic::OnScale(int recordUndo) {
  const auto start = std::chrono::steady_clock::now();

  if (IsLEDWithRuns(this) && scale != 1.0f) {
    // An LED graphic keeps its size in its vectors, never in a pending
    // scale; its bounds follow the vectors.
    auto action = std::make_unique<COVDeepAction>("Scale LED", this, false, 0, __LINE__, __FILE__);
    const float s = scale;
    Vecs->Scale(s);
    Actual.left *= s, Actual.top *= s, Actual.right *= s, Actual.bottom *= s;
    Size.cx *= s, Size.cy *= s;
    scale = 1.0f;
    action.release()->Commit();
  }
  if (IsOCL(0)) SetOCL(1);
  // The text note takes the size the scale gave it and is laid out again
  // at that size.
  if (TextNote) {
    TextNote->FitSize(*this);
    TextNote->Flags |= TN_REGEN;
  }

  if (ParaText && ParaTextFrame) {
    FitParaTextFrame(recordUndo != 0, "Scale Paratext Frame");
  } else if (IsParaTextFrame()) {
    // The text this frame holds is fitted again when it is next laid out.
    void* position = nullptr;
    const CEditorLink* editor = CEditorLink::GetCurrent();
    while (CGraphic* g = editor ? editor->GetNextGraphic(position) : nullptr)
      if (g->ParaTextFrame == this && g->ParaText) g->ParaText->Flags |= PT_FORCE_VECTOR_COPY;
  } else if (ParaText) {
    ParaText->Flags |= PT_FORCE_VECTOR_COPY;
  }

  if (Flags2 & PF2_ROUNDEDRECT) {
    const FPOINT center = GetCenterPoint();
    const float s = scale, r = WordSpacing, t = LineSpacing, u = SecondInline;
    NormalizePart(recordUndo ? NZ_UNDO : 0, false);
    Update(0, 0);
    WordSpacing = r * s;
    SecondInline = u * s;
    if (!(Flags6 & PF6_SHAPE_CORNERS_SCALED)) LineSpacing = t * s;
    RebuildShape(0, true, false);
    MoveCenterTo(center);
  }

  if (Globals.LEDStatsConcertScale && (Flags5 & PF5_LEDSTATS)) {
    // LED statistics boxes in the same row follow the scaled graphic.
    const FRECT mine = GetRotatedBounds();
    const CEditorLink* editor = CEditorLink::GetCurrent();
    void* position = nullptr;
    while (CGraphic* g = editor ? editor->GetNextGraphic(position) : nullptr) {
      if (g == this || !(g->Flags5 & PF5_LEDSTATS)) continue;
      const FRECT other = g->GetRotatedBounds();
      if (other.bottom > mine.top || other.top < mine.bottom) continue;
      g->Update(0, 0);
      g->scale = scale;
      g->Org.y = Org.y;
      g->Update(0, 0);
    }
  }

  UpdateDependantEffects(1);
  if ((Flags3 & PF3_SOFTSHADOW_SOURCE) || HasDynamicEffects()) UpdateEffects(0, 0);
  RegenLinkedDimensions(0);
  if (IsDeveloperMode()) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    CFunctionTimings::Global().Add("OnScale", static_cast<std::uint32_t>(ms.count()));
  }
}

void CGraphic::OnMoveGraphic(int option, int quiet) {
  if (Flags2 & PF2_DIMENSION) CDimension::RecalcDimensionData(this, true);
  RegenLinkedDimensions(0);
  MoveParaTextFrame(1, static_cast<float>(option), 0);
  if (!quiet && ParaTextHasLetterStyles()) ForceRegenParaText(1, 1);
  UpdateDependantEffects(1);
  if (!quiet)
    UpdateEffects(0, 0);
  else if (ParaText && (ParaText->Flags & kPTWeldOnQuietMove))
    FlagRegen(0, 0, 0, 0);
}

void CGraphic::OnMoved() {
  MoveParaTextFrame(0, 0, 0);
  // A linked effect follows its graphic.
  if (HasActiveLinkedEffect(EffectList)) Update(1, 0);
  UpdateDependantEffects(0);
}

void CGraphic::OnOffset(float, float) {
  MoveParaTextFrame(0, 0, 0);
  // The dimensions tied to this graphic follow it while it moves.
  RegenLinkedDimensions(0);
}

void CGraphic::OnEditDone(int option) {
  if (Flags4 & PF4_ARROW) Arrow.RecalcAngle(*this);
  OnRasterChange(option, 0);
  ForceRegenParaText(0, 0);
  UpdateEffects(0, 0);
  UpdateDependantEffects(0);
  RegenLinkedDimensions(0);
}

FPOINT& CGraphic::GetHandlePoint(FPOINT& out, int handleType) {
  if ((Type & EO_TEXTLINE) && (handleType == 3 || handleType == 4)) {
    // The text anchors: the ends of the baseline of the character box.
    const FRECT b = GetBaseBounds();
    return out = RotatePoint(FPOINT(handleType == 3 ? b.right : b.left, Org.y));
  }
  return CBaseGraphic::GetHandlePoint(out, handleType);
}

// ---- Bitmaps.

void CGraphic::CommitImageRotateSlant(bool recordUndo, bool ownGroup) {
  CLeadBitmap* bitmap = Blender ? Blender->Bitmap : nullptr;
  if (!bitmap || !bitmap->IsAllocated()) return;
  CBusyScope busy;
  std::optional<CActionGroupScope> group;
  if (ownGroup) group.emplace("Commit Bitmap Rotation", __LINE__, __FILE__);
  // In surface mode the pixels may live in the surface alone: the library
  // form is brought up to date and the surface let go, so that the depth
  // of the library's pixels, not that of the old surface, counts from here
  // on; the surface is made again from the turned pixels.
  const bool surface = IsSurfaceMode() && bitmap->GetSurface();
  if (surface) CImageProcessor2::FlushGraphic(this, true);
  if (bitmap->GetBitsPerPixel() == 24) bitmap->ChangeBitsPerPixel(32);
  std::unique_ptr<COVDeepAction> action;
  if (recordUndo)
    action = std::make_unique<COVDeepAction>("Commit Image Rotate/Slant", this, false, 0, __LINE__,
                                             __FILE__);
  // The bounds the drawn, rotated and slanted image covers.
  FRECT bounds;
  CalcTrueBounds(bounds, 0, 0, 0, 0);

  if (Italic != 0 || Shear != 0)
    bitmap->Shear(static_cast<int>(std::trunc(Italic * kRadToDeg * 100)), true, -1);
  if (Rotation != 0)
    bitmap->Rotate(static_cast<int>(std::trunc(Rotation * kRadToDeg * -100)), 5, -1);
  Blender->RebuildMark = 1;
  Rotation = 0;
  Italic = 0;

  // The graphic's rectangle, not only its size, takes the covered box: the
  // drawing fills that rectangle with the turned pixels.
  SetBitmapDimensions(bounds.right - bounds.left, bounds.top - bounds.bottom, true, false);
  MoveCenterTo(FPOINT((bounds.left + bounds.right) / 2, (bounds.bottom + bounds.top) / 2));
  // The new surface takes the turned pixels' alpha: the corners the turn
  // leaves uncovered are transparent there too, not black.
  if (surface) CImageProcessor2::UpdateSurface(this, true, true);
  FlagRegen(0, 0, 0, 0);
  if (action) action.release()->Commit();
  if (group) group->Stop(__LINE__, __FILE__);
}

void CGraphic::SetBitmapDimensions(float width, float height) {
  Actual.InitLBRT(0, 0, width, height);
  Size = {width, height};
  scale = 1.0f;
  xScale = 1.0f;
}

