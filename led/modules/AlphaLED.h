// CAlphaLED: the glow of one LED module, a square mask of a soft white disc
// (the first byte of each 32-bit pixel is the mask value) that is blended
// in the module's colour into a render surface at the position of every
// module of a letter, optionally confined to the letter's face.
//
// Masks made from a module template are costly (2000 x 2000 pixels for the
// size 200 of the shared ones), so they are kept in one program-wide cache
// and shared by every graphic whose module has the same colour: the cache
// owns them for the whole run, and the graphics' LED data blocks (which
// graphics copy byte for byte) only refer to them, so a graphic that gives
// its mask up leaves it to the cache and the other graphics. User-interface
// thread only.
#pragma once

#include "bitmaps/OVBitmap.h"
#include "platform/windows/WinTypes.h"

class CDIBRenderSurface;
class CGraphic;
class CLEDModule;
struct EngineClipState;

class CAlphaLED : public COVBitmap {
 public:
  // The size of the masks built from a module template, their nominal
  // radius, and the mask dimension per unit of size.
  static constexpr int kTemplateSize = 200;
  static constexpr float kTemplateRadius = 100.0f;
  static constexpr int kDimensionPerSize = 10;

  CAlphaLED();
  // The bitmap part and every field; the module pointer too (not owned).
  CAlphaLED(const CAlphaLED& other);
  CAlphaLED& operator=(const CAlphaLED& other) = delete;
  ~CAlphaLED() override;

  // A template mask of the module: size 200, radius 100, intensity 1,
  // template flag set, colour the module's with red and blue exchanged,
  // then CreateMask. The blend table is built when needed.
  void InitTemplate(const CLEDModule* module);
  // Frees the pixels; the dimension D becomes 10 x size; a D x D surface,
  // cleared, gets a white polygon of a circle of radius 1.25 x size about
  // its centre (a point every 4 degrees) blurred by 2.5 x size (at most the
  // blur's largest radius). False when the surface cannot be made.
  bool CreateMask();
  // Blends the mask, centred on pixel (x, y), into the target: each colour
  // byte c becomes T[255 - a][c] + T[a][colour byte], the fourth byte 0,
  // a being the mask value, or with a face mask and modulate
  // (face value x (mask value + 1)) >> 8 read at the target pixel. Rows and
  // columns off the target are cut.
  void Blend(int x, int y, CDIBRenderSurface& target, CDIBRenderSurface* faceMask, bool modulate);

  // The mask's dimension in pixels once built, else 0.
  int GetDimension() const { return BuiltSize; }

  POINT Origin{0, 0};
  int Size = 10;
  float Radius = 0;
  float Intensity = 0.5f;
  // The module's colour with red and blue exchanged: bytes 0 to 2 are
  // blended into pixel bytes 0 to 2.
  DWORD Color = 0;
  int BuiltSize = 0;
  BYTE Template = 0;
  const CLEDModule* Module = nullptr;
};

// The blend table shared by every glow: T[j][n] = j x n / 255 (rounded
// down), row j, column n; built on first use.
const BYTE* GetAlphaBlendTable();

// The letter's face mask at width x height pixels of the view: 255 (white)
// inside the face graphic's outline, 0 (black) around it and inside the
// clip graphic (when given), so that a glow modulated by it stays on the
// face. Shapes partly off the surface are cut at its edges. False, with
// the mask untouched, without a face graphic, when the raster engine is
// not the drawing engine, or when the surface cannot be made.
bool BuildAlphaLEDFaceMask(CGraphic* face, CGraphic* clip, CDIBRenderSurface& mask, int width,
                           int height, const EngineClipState& view);
// Blends the glow of the LED graphic's modules, in its module's colour,
// into the screen surface at each module's pixel of the view, confined to
// the face graphic (when given, through BuildAlphaLEDFaceMask). Nothing
// without runs, without a module record or when the raster engine is not
// the drawing engine. Answers the modules drawn.
int DrawAlphaLEDs(CGraphic* led, CDIBRenderSurface& screen, const EngineClipState& view,
                  CGraphic* face, CGraphic* clip);

// The first cached mask whose size and colour equal the key's; when none
// does, a copy of the key built as a template mask of its size and colour
// (for a module's key of the size 200, InitTemplate of the key's module),
// appended to the cache. Never null.
CAlphaLED* GetCachedAlphaLED(const CAlphaLED& key);
// The number of cached masks, and freeing them all: only at exit, when no
// graphic refers to them any more.
// Only the tests call it; defined in tests/support/probes.
int GetAlphaLEDCacheCount();
// Only the tests call it; defined in tests/support/probes.
void FreeAlphaLEDCache();
