// The argument record of the layout editor's strip renderer
// (CLayoutEditor::RenderRect): what to render, at which size, in how many
// strips, and where the rows go.
#pragma once

#include <cstdint>
#include <functional>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CDIBRenderSurface;

// Where the rendered rows go when no target surface is given: row y (0 the
// top) of width words, bytes blue, green, red, alpha; each row once, top
// first.
using RenderRowSink = std::function<void(int y, const std::uint32_t* pixels)>;

struct RENDERRECTARGS {
  // The surface made width x height and drawn into; null to hand the rows
  // to rowSink instead, so that only one strip is held at a time.
  CDIBRenderSurface* target = nullptr;
  int width = 0;
  int height = 0;
  // The layout rectangle rendered; null for the page.
  const FRECT* world = nullptr;
  // DE_ flags passed on to the export drawing (DE_TRANS, DE_IGNOREBACKCOLOR,
  // DE_FORPRINT, DE_SELECTEDONLY).
  DWORD drawFlags = 0;
  // Or-ed into the target's creation flags.
  DWORD surfaceFlags = 0;
  // The progress bar window of the rendering; null for none.
  HWND progressWindow = nullptr;
  // Clamped to 1..50.
  int strips = 1;
  // Bit 0: with DE_TRANS the untouched areas stay transparent (else the
  // result is opaque).
  DWORD options = 0;
  RenderRowSink rowSink;
};

// Option bit 0 of RENDERRECTARGS.
constexpr DWORD kRenderKeepTransparency = 0x1;

// Tests: hears each strip once its rows are out (its index, the count).
void SetRenderStripObserverForTest(std::function<void(int strip, int strips)> observer);
