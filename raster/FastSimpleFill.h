// Whether a graphic may take the fast simple fill path: always under the
// raster engine; otherwise only with "FastSimpleFill" on, and then for a
// rubber-band draw or a solid fill without transparency.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;

// fillKind 0 is a solid fill; transparencyType 0 is none.
bool UseFastSimpleFill(int fillKind, int transparencyType, DWORD flags);
// The graphic's fill kind and transparency kind are those of its blend
// record (none: a solid fill without transparency).
bool UseFastSimpleFill(const CGraphic* graphic, DWORD flags);

// "FastSimpleFill" (default "0"), read once a run and written back at once.
bool IsFastSimpleFillOn();
// Forgets the value read (after the settings were reloaded).
// Only the tests call it; defined in tests/support/probes.
void ResetFastSimpleFillSetting();
