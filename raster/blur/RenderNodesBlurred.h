// Blurred node rendering: a node array's shape drawn in one colour into a
// 32-bit surface and stack-blurred, the drawing step of soft shadows,
// feathers and other blurred masks.
#pragma once

#include "platform/windows/WinTypes.h"
#include "raster/paths/PathNode.h"

class CDIBRenderSurface;
struct EngineClipState;

// Flags of RenderNodesBlurred.
constexpr DWORD RNB_MASK = 0x40;          // mask mode (else fill mode)
constexpr DWORD RNB_NOBLUR = 0x100;       // draw only
constexpr DWORD RNB_BLURONLY = 0x200;     // fill mode: blur what the surface holds
constexpr DWORD RNB_ONECHANNEL = 0x1000;  // one byte
constexpr DWORD RNB_FIRSTALPHA = 0x2000;  // the first and the alpha byte
constexpr DWORD RNB_ALPHA = 0x8000;       // fill mode with a rectangle: the alpha byte
constexpr DWORD RNB_SERIAL = 0x10000;     // never parallel
constexpr DWORD RNB_OWNJOIN = 0x20000;    // fill mode without a mapping: the caller's contour

// Draws the nodes [begin, end) (bit 0x1 starts a sub-path, every other node
// draws a line to it) in the colour (a colour reference, red in bits 0-7,
// alpha in 24-31) into the surface, through AGG's conv_contour of width
// -contour, then blurs the blur rectangle (right and bottom exclusive, in
// surface pixels) or the whole surface with radius trunc(blurSize + 0.5)
// (at most 254). With a mapping each node goes through MapPathNode and is
// multiplied by the scale. Under "Globals.ParallelBlurs" (and without
// RNB_SERIAL) each pass runs in four bands. In mask mode a rectangle's red
// byte is blurred and copied into blue and green (the mask is read from the
// first byte); in fill mode the rectangle blurs alpha (RNB_ALPHA), blue and
// alpha (RNB_FIRSTALPHA), blue into alpha (RNB_ONECHANNEL) or all bytes. evenOdd fills the shape
// with the even-odd rule (else non-zero). The skip flag and "Globals.CUDABlurs", kept for their
// callers, do not leave the blur out: there is no other place that would blur.
void RenderNodesBlurred(const PathNode* begin, const PathNode* end, DWORD colour,
                        CDIBRenderSurface& surface, float blurSize, float contour,
                        const EngineClipState* mapping, float scale, const RECT* blurRect,
                        DWORD flags, DWORD ignored, int lineJoin, bool skip, bool evenOdd = false);
