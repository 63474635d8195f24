#include "raster/AGGEngine2.h"

#include <algorithm>

#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/PathCache.h"
#include "raster/EngineUtilities.h"

bool g_bStrokeAllPaths = false;

CAGGEngine2& TheAGGEngine2() {
  static CAGGEngine2 engine(nullptr);
  return engine;
}

CAGGEngine2::CAGGEngine2(CRenderSurface* targetSurface)
    : target(targetSurface),
      GradientTable(kGradientEntries, 0),
      stripAccessCounts(kStripAccessCounts, 0) {
  for (int i = 0; i < 256; ++i) gamma[i] = static_cast<BYTE>(i);
  m_Bez = new BEZ();
}

CAGGEngine2::~CAGGEngine2() {
  delete m_Bez;
  // The surfaces go in reverse order of construction with the members.
}

BEZ* CAGGEngine2::GetSharedBEZ(const FPOINT& start, const VEC& element) {
  *m_Bez = BEZ::FromVec(start, element);
  return m_Bez;
}

std::array<CMaskBuffer*, CAGGEngine2::kScratchMasks> CAGGEngine2::ScratchMasks() {
  return {&OVE2_MaskBuffer,    &OVE2_MaskBuffer2,  &OVE2_ShadowBuffer,     &unnamedBuffer,
          &OVE2_FeatherAlpha, &OVE2_BitmapBuffer, &OVE2_AlphaBitmapBuffer};
}

namespace {

// Whether the masks (in the order of ScratchMasks) are all made at the
// clip's size, the shadow, unnamed and feather masks with the margin rows.
bool MasksFit(const std::array<CMaskBuffer*, CAGGEngine2::kScratchMasks>& masks, const RECT& clip,
              int margin) {
  for (int i = 0; i < CAGGEngine2::kScratchMasks; ++i) {
    const int rows = clip.bottom - clip.top + (i >= 2 && i <= 4 ? 2 * margin : 0);
    CMaskBuffer& m = *masks[static_cast<std::size_t>(i)];
    if (!m.IsAllocated() || m.GetWidth() != clip.right - clip.left || m.GetHeight() != rows)
      return false;
  }
  return true;
}

}  // namespace

void CAGGEngine2::PrepareScratchBuffers(int margin) {
  if (clip.right - clip.left == 0 || clip.bottom - clip.top == 0) return;
  // Masks of another size are kept as the spare set rather than freed, and
  // the spare set is taken back when it fits: a print or an export pushes
  // each band's clip over the view's and pops it again, and bands of two
  // sizes follow each other, so the masks would otherwise be made again at
  // each push and pop, each a fresh allocation cleared twice.
  const auto masks = ScratchMasks();
  if (OVE2_MaskBuffer.IsAllocated() && (OVE2_MaskBuffer.GetWidth() != clip.right - clip.left ||
                                        OVE2_MaskBuffer.GetHeight() != clip.bottom - clip.top)) {
    std::array<CMaskBuffer*, kScratchMasks> spare;
    for (int i = 0; i < kScratchMasks; ++i) spare[i] = &m_SpareMasks[i];
    const bool take = MasksFit(spare, clip, margin);
    for (int i = 0; i < kScratchMasks; ++i) {
      if (!take) spare[i]->Free();
      masks[i]->Swap(*spare[i]);
    }
    // The masks taken back hold what they held before, not the clip mask
    // the screen's group clip may have cached since.
    if (take) InvalidateClipMask();
  }
  MaskBuffer::Create(OVE2_MaskBuffer, clip, 0, "OVE2_MaskBuffer");
  MaskBuffer::Create(OVE2_MaskBuffer2, clip, 0, "OVE2_MaskBuffer2");
  MaskBuffer::Create(OVE2_ShadowBuffer, clip, margin, "OVE2_ShadowBuffer");
  MaskBuffer::Create(unnamedBuffer, clip, margin, "");
  MaskBuffer::Create(OVE2_FeatherAlpha, clip, margin, "OVE2_FeatherAlpha");
  MaskBuffer::Create(OVE2_BitmapBuffer, clip, 0, "OVE2_BitmapBuffer");
  MaskBuffer::Create(OVE2_AlphaBitmapBuffer, clip, 0, "OVE2_AlphaBitmapBuffer");
}

void CAGGEngine2::BeginRender(const float world[4], const int device[4], const int clipRect[4],
                              CRenderSurface* targetSurface, BYTE mode, int margin) {
  const int bandTop = clipRect[1];
  clip = RECT{clipRect[0], 0, clipRect[2], clipRect[3] - bandTop};
  const int bandClip[4] = {clip.left, clip.top, clip.right, clip.bottom};
  InitEngineClipState(state, world, device, bandClip, bandTop);
  state.device[1] -= bandTop;
  state.device[3] -= bandTop;
  state.origin[1] -= bandTop;
  state.owner = this;
  target = targetSurface;
  PrepareScratchBuffers(margin);
  renderMode = mode;
}

void CAGGEngine2::PushClip(const float world[4], const int device[4], const int clipRect[4],
                           int bandOffset) {
  ++clipGeneration;
  savedClip = clip;
  savedState = state;
  m_ClipStack.push_back({clip, state});
  clip = RECT{clipRect[0], clipRect[1], clipRect[2], clipRect[3]};
  InitEngineClipState(state, world, device, clipRect, bandOffset);
  state.owner = this;
  PrepareScratchBuffers(kClipMargin);
}

void CAGGEngine2::PopClip() {
  if (!m_ClipStack.empty()) {
    const SavedClip saved = m_ClipStack.back();
    m_ClipStack.pop_back();
    clip = saved.clip;
    state = saved.state;
    // The level below stays visible as the saved copy.
    if (!m_ClipStack.empty()) {
      savedClip = m_ClipStack.back().clip;
      savedState = m_ClipStack.back().state;
    }
  } else {
    state = savedState;
    clip = savedClip;
  }
  state.owner = this;
  PrepareScratchBuffers(kClipMargin);
}

void CAGGEngine2::EndRender() { renderMode = 0; }

RECT CAGGEngine2::ClipToBand(const RECT& d) const {
  RECT r{d.left, d.top - state.bandOffset, d.right, d.bottom - state.bandOffset};
  r.left = std::max<LONG>(r.left, state.clip[0]);
  r.top = std::max<LONG>(r.top, state.clip[1]);
  r.right = std::min<LONG>(r.right, state.clip[2]);
  r.bottom = std::min<LONG>(r.bottom, state.clip[3]);
  if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
  return r;
}

double CAGGEngine2::EstimateMemoryMB(const RECT& r) {
  const double plain = BufferMegabytes(r.left, r.top, r.right, r.bottom, 0);
  // Each margin surface is counted with twice the clip margin of pad rows
  // above and below.
  const double margin = BufferMegabytes(r.left, r.top, r.right, r.bottom, 2 * kClipMargin);
  return 4 * plain + 3 * margin;
}

void ResetDevicePathCache(CGraphic* graphic) {
  if (graphic && graphic->PathCache) graphic->PathCache->Clear();
}
