/*
 * Decides whether a fill may take the fast path, from the drawing engine, a cached setting, the
 * draw flags and the blend record's two kinds. The graphic overload reduces its blend record to
 * numbers and leaves the decision to the other.
 */
#include "raster/FastSimpleFill.h"

#include <cstdint>

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"
#include "raster/FastSimpleFillInternals.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/SettingsStore2.h"

namespace {
int g_fastSimpleFill = -1;  // not read
}  // namespace

bool IsFastSimpleFillOn() {
  if (g_fastSimpleFill < 0) {
    // Set before the store is looked up, so without a store the answer stays off and later calls
    // do not try again.
    g_fastSimpleFill = 0;
    if (CSettingsStore2* store = CurrentSettingsStore) {
      std::int32_t value = 0;
      const std::int32_t raw = store->GetInt(&value, "FastSimpleFill", "0");
      store->SetInt("FastSimpleFill", raw);
      g_fastSimpleFill = raw != 0 ? 1 : 0;
    }
  }
  return g_fastSimpleFill != 0;
}

// The setting as read, under the name the tests reset it by.
int& fast_simple_fill_internals::g_fastSimpleFill = ::g_fastSimpleFill;

bool UseFastSimpleFill(int fillKind, int transparencyType, DWORD flags) {
  if (IsAGG2DrawingEngine()) return true;
  if (!IsFastSimpleFillOn()) return false;
  // Tested before the kinds, so a rubber-band draw qualifies even with a gradient or transparency.
  if (flags & DE_RUBBER) return true;
  if (fillKind != 0) return false;
  return transparencyType == 0;
}

bool UseFastSimpleFill(const CGraphic* graphic, DWORD flags) {
  const CBlender* blend = graphic ? graphic->Blender.Get() : nullptr;
  return UseFastSimpleFill(blend ? static_cast<int>(blend->Kind) : 0,
                           blend ? static_cast<int>(blend->Type) : 0, flags);
}
