// The pixel generator of one fill: the fill-source frame that every kind
// begins with, the steps a kind's colour rule ends with, and the choice of
// kind from a graphic's blend settings.
//
// A fill set-up builds one generator on the caller's stack (PixGen::Init of
// the kind), the caller draws it in m_nPasses passes through the shape-fill
// renderer while m_bEnabled is set, and the generator goes when the caller
// returns. The pixel formats ask it for each pixel's colour (BeginSpan,
// ColourAt, NextColour; see raster/pixfmt/EnginePixel.h); the colour ends
// in m_color. A generator serves one drawing on one thread at a time.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"
#include "raster/fills/ClipMaskStep.h"
#include "raster/paths/PathNode.h"
#include "raster/fills/TransparencyParams.h"
#include "raster/pixfmt/EnginePixel.h"

class CAGGEngine2;
class CGraphic;
struct EngineClipState;

struct PixGen {
  PixGen() = default;
  PixGen(const PixGen&) = delete;
  PixGen& operator=(const PixGen&) = delete;

  // The frame as construction leaves it, the engine of the view in
  // m_pEngine and in the descriptor's engine word (overwriting what the
  // caller put there).
  void InitFrame(TransparencyParams& params, const EngineClipState& view);
  // The renderer's fill colour for the kinds that take it.
  void SetFillColour(EnginePixel colour) { m_color = colour; }

  EnginePixel m_color{0, 0, 0, 255};
  std::vector<PathNode> m_nodes;  // own path, device pixels; empty: the graphic's
  BYTE m_bClampNodes = 0;         // clamp the graphic's nodes into the clip rectangle
  CAGGEngine2* m_pEngine = nullptr;
  int m_nReserved0 = 0;
  int m_nReserved1 = -1;
  BYTE m_bEnabled = 1;  // 0: the caller draws nothing
  int m_nPasses = 1;
  int m_nPass = 0;
};

// The steps at the end of a colour rule, chosen when a kind is instanced so
// that no pixel dispatches: a transparency step over the kind's copy of the
// descriptor, then a mask step over the engine's mask buffer.
struct NoTransparencyStep {
  static constexpr bool kNone = true;
  static void Apply(const TransparencyParams&, EnginePixel&, int, int) {}
};
struct UniformStep {
  static constexpr bool kNone = false;
  static void Apply(const TransparencyParams& p, EnginePixel& c, int, int) { p.uniform.Apply(c); }
};
struct LinearStep {
  static constexpr bool kNone = false;
  static void Apply(const TransparencyParams& p, EnginePixel& c, int x, int y) {
    p.linear.Apply(c, x, y);
  }
};
struct RadialStep {
  static constexpr bool kNone = false;
  static void Apply(const TransparencyParams& p, EnginePixel& c, int x, int y) {
    p.radial.Apply(c, x, y);
  }
};

struct NoMaskStep {
  static constexpr bool kNone = true;
  static void Apply(const ClipMaskStep&, EnginePixel&, int, int) {}
};
struct MaskMultiplyStep {
  static constexpr bool kNone = false;
  static void Apply(const ClipMaskStep& m, EnginePixel& c, int x, int y) { m.Multiply(c, x, y); }
};
struct MaskCopyStep {
  static constexpr bool kNone = false;
  static void Apply(const ClipMaskStep& m, EnginePixel& c, int x, int y) { m.Copy(c, x, y); }
};

// The kinds of pixel generator.
enum class PixGenKind {
  Solid,  // PixGenSolid, PixGenMaskAlpha
  LinearGradient,
  RadialGradient,
  CircularGradient,
  EllipticalGradient,
  FourColorGradient,
  Image,  // PixGenBitmapBiLinear and the other image kinds
};

// The kind of a fill by the blend type code (the gradient type) of the
// graphic's blend record and whether it has a bitmap or an image fill.
PixGenKind SelectFillKind(int blendType, bool hasImage);

// The solid variants of a flat fill.
enum class SolidVariant {
  MaskAlpha,        // masked set, no transparency: PixGenMaskAlpha
  Plain,            // plain set, no transparency: PixGenSolid without a step
  UniformWithBase,  // transparency type 1 or 15
  UniformNoBase,    // any other type that reaches the flat fill
  Linear,           // 2, 12, 13
  Radial,           // 3, 4
  SoftShadow,       // 14: the soft-shadow drawing
};

// The graphic's own fill colour record as an opaque engine pixel: B, G, R
// of its screen colour (Process, Spot and HSV converted); no colour model
// gives white.
EnginePixel FillColourPixel(const CGraphic& graphic);
// A COLORREF (red in bits 0-7) as an opaque engine pixel.
EnginePixel ColourRefPixel(COLORREF colour);
