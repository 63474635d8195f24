// The stroke renderer: draws the stroke of one graphic into the engine's
// target surface, with or without the group clip mask.
//
// The graphic's stroke path (its node array's AGG path, built when empty)
// is mapped to device pixels and stroked with AGG's conv_stroke (width at
// least 0.7 px, the graphic's join and cap), dashed through conv_dash
// where the mode asks for it, rasterized into the renderer's own outline
// and blended in one of three ways:
//
// - the compositing switch on (the engine's renderMode): PixFmtOver at no
//   offset, dashed 4/4 for a dotted pen (style 2), 8/6 for any other pen
//   style, a contour-cut path or a clip path;
// - the screen, a plain solid stroke: the node array's prepared stroke
//   cells swept into PixFmtLerp at the graphic's raster offset;
// - the screen otherwise: dashed 4/4 for a contour-cut path, else 8/6, at
//   the raster offset, inverted (InvertSource, traced "ren clip xor") for
//   contour-cut paths, clip paths and the thick grey outline, else blended
//   with PixFmtLerp (traced "[@LFE-Wire]").
//
// Contour-cut paths (PF4_CONTOURCUTPATH without flag 0x1000) are drawn dark
// grey, clip paths shown as such blue, both "Globals.ClippingPathLineThickness"
// wide (0.8 when it is not above 0). Masked, every pixel's alpha is the
// clip mask's byte under it (unmodulated on rows outside the mask).
#pragma once

#include "platform/windows/WinTypes.h"

class CAGGEngine2;
class CDIBRenderSurface;
class CGraphic;
struct PixGen;

// Flags of the stroke renderer (the drawing flags' bits with the same
// values).
constexpr DWORD SR_NOCONTOUR = 0x1000;         // a contour-cut path strokes as any other
constexpr DWORD SR_THIN_GREY = 0x10000;        // 1 px dark grey, dashed
constexpr DWORD SR_THICK_GREY = 0x20000;       // 2 px dark grey, dashed, inverted
constexpr DWORD kStrokeDarkGrey = 0xFF323232;  // B, G, R, A in memory order
constexpr DWORD kStrokeClipBlue = 0xFF0000FF;

// The graphic is a clip path drawn as one: it has an active clip path and
// the view does not show fills or the graphic does not clip within its
// group.
bool IsShownClipPath(CGraphic& graphic, WORD viewFlags);

// The stroke width in device pixels the renderer draws for a stroke of
// the given device width: at least 0.7.
float StrokeDrawWidth(float deviceWidth);

// Draws the graphic's stroke into the surface in fill.m_color (alpha taken
// as 255), or along fill.m_nodes when it holds nodes (device pixels, the
// node rule of the shape-fill renderer). The grey and clip-path forms write
// their colour into fill.m_color. masked: each pixel goes through the
// engine's OVE2_MaskBuffer. Nothing is drawn without pixels or a path.
void RenderGraphicStroke(CAGGEngine2& engine, CGraphic& graphic, CDIBRenderSurface& surface,
                         PixGen& fill, DWORD flags, bool masked);

inline void RenderWireframe(CAGGEngine2& engine, CGraphic& graphic, CDIBRenderSurface& surface,
                            PixGen& fill, DWORD flags) {
  RenderGraphicStroke(engine, graphic, surface, fill, flags, false);
}
inline void RenderMaskedWireframe(CAGGEngine2& engine, CGraphic& graphic,
                                  CDIBRenderSurface& surface, PixGen& fill, DWORD flags) {
  RenderGraphicStroke(engine, graphic, surface, fill, flags, true);
}
