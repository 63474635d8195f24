// LEDLight: a placed module as a light of the live LED preview. Each of its
// LEDs (at most 15) lights a private copy of the face's cell grid, so that
// relighting a moved light leaves the others alone; the face's grid is then
// rebuilt from the ambient reset plus every light (LEDCellArray::
// ApplyPhotonsMT). A light owns its cell arrays, its outline and its copy
// of the module record; it refers to, without owning, its graphic and the
// database module it was made from. Lights are made and deleted by the
// LightCache, which gives each an identity that is never reused; a placed
// module names its light by that identity (CLEDModule::LiveLight).
#pragma once

#include <vector>

#include "led/live/LEDCellArray.h"
#include "led/live/LetterOutline.h"
#include "led/modules/LEDModule.h"

class CBinFile;
class CGraphic;
class CRealWnd;
struct LiveLEDSettings;

// Flag bit of a light whose direction is fixed (FixAngles leaves it).
constexpr DWORD kLightFixed = 1;
// Flag bit of a light that starts a run (no wire from the previous light).
constexpr DWORD kLightRunStart = 2;
// The same bit seen from the live LED tool: a light whose direction a
// placement or a command set, which the orientation of the list leaves.
constexpr DWORD kLightOriented = kLightFixed;
// The most lights a stored list may hold.
constexpr long long kMaxStoredLights = 1000000;

class LEDLightArray;

class LEDLight {
 public:
  static constexpr int kMaxLEDs = 15;

  // A light at (x, y) with the marker size; with a module its record is
  // copied and placed at (x, y), scale 1, its own forward angle, and the
  // LED offsets follow its LED count; without one every offset stays 0.
  // An empty light: at (0, 0), no offsets, a cleared module record, no
  // flags, no graphic and no database module.
  LEDLight();
  LEDLight(float x, float y, float size, const CLEDModule* module, CGraphic* graphic);
  LEDLight(const LEDLight&) = delete;
  LEDLight& operator=(const LEDLight&) = delete;

  // Owner := graphic; the database module := the database's match for the
  // light's module; the offsets from the LED count; each used LED array :=
  // a copy of the graphic's cells.
  void Attach(const LEDCellArray& graphicCells, CGraphic* graphic);
  // The module record := a copy of the given one keeping this light's
  // position, forward angle and first flag word; database module := it.
  void SetModule(const CLEDModule& module);
  // The module's LED count, at least 1 and at most kMaxLEDs.
  int GetLEDCount() const;
  // The offsets for the LED count: 1: 0; 2: -0.3, +0.3; 3: -0.3, +0.3, 0;
  // other counts keep theirs.
  void SetLEDOffsets();
  // The module's forward angle := angle (trace "SetForwardAngle to 0" for
  // 0); its outline is rebuilt at scale 1 unless onlyIfChanged and the
  // angle is the one it had.
  void SetForwardAngle(double angle, bool onlyIfChanged);
  bool IsFixed() const { return (flags & kLightFixed) != 0; }
  bool StartsChain() const { return (flags & kLightRunStart) != 0; }
  // The light's binary record: lead byte 1, flags, identity, position x
  // and y, the 15 offsets (x then y), the module's binary record at
  // version 15; little-endian, field by field.
  bool Write(CBinFile& file) const;
  // Reads the record; one whose lead byte is 0 leaves the light as it is.
  // Afterwards the offsets follow the LED count (SetLEDOffsets) and the
  // light has no graphic and no database module. A record that ends
  // early throws CFileFormatError.
  bool Read(CBinFile& file);
  // The identity the light was stored with (0 for one made here).
  DWORD GetStoredId() const { return storedId_; }

  // LED i moved from the light's position along the forward angle by
  // Length x offset; the light's position for i out of range.
  FPOINT GetLEDPosition(int i) const;
  // Lights every used LED array on the graphic's face: a cell that the
  // straight line from the LED crosses no outline line to is lit by
  // (d / Z x falloff x 0.01 + 1) x (12 / d) x lumens x transmittance and
  // counts one hit; a hidden cell keeps its reset (intensity 0). The
  // settings' white point becomes 1600 when not above 0. Nothing for an
  // LED array without cells.
  void LightUpParallel(CGraphic& graphic, LiveLEDSettings& settings);
  // LightUpParallel on every light of the list: the outlines are built in
  // turn, then the lights are lit side by side (each only writes its own
  // cells). User-interface thread.
  static void LightUpAll(const std::vector<LEDLight*>& lights, CGraphic& graphic,
                         LiveLEDSettings& settings);
  // Moves the light (and its module record) to the layout point.
  void MoveTo(float x, float y);
  // Within four window pixels of one of the module's wire ends
  // (end 0 the exit, end 1 the entry; both near: 1); false when the module
  // outline has fewer than four points.
  bool HitTestEnds(int& end, const CGraphic& graphic, const FPOINT& point,
                   const CRealWnd& window) const;
  // The light on the device context of the window: its marker square (the
  // marker size, at least 6 pixels, 8 when selected) inverted, the module
  // outline in black (dotted when selected), then the LEDs.
  void DrawOnDC(HDC dc, const CRealWnd& window, bool selected);
  // Only with the raster drawing engine: every LED as a filled dot of the
  // dot size in the module's colour.
  void DrawLEDs(HDC dc, const CRealWnd& window);

  DWORD GetId() const { return id_; }
  // The outline lines of the graphic (ordered by their smaller x, which
  // the visibility scan relies on), built on the first lighting or the
  // first radar sweep of the live LED tool; kept until cleared.
  void PrepareOutline(CGraphic& graphic);

  float markerSize;
  float x;
  float y;
  float offsets[kMaxLEDs][2] = {};
  float dotSize = 0;  // a third of the module's width
  LEDCellArray ledCells[kMaxLEDs];
  LetterOutline outline;
  CLEDModule module;
  DWORD flags = 0;
  CGraphic* owner;
  const CLEDModule* dbModule;
  // The graphic's light list the light stands in (LEDLightArray::Add);
  // null for a light of placed modules only. The cache never purges a
  // listed light, and removes it from its list before deleting it.
  LEDLightArray* list = nullptr;

 private:
  friend class LightCache;
  DWORD id_ = 0;
  DWORD storedId_ = 0;

  // Every LED's cells lit from the prepared outline; reads the settings.
  void LightCells(const LiveLEDSettings& settings);
};

// A list of lights in placement order; it does not own them.
class LEDLightArray : public std::vector<LEDLight*> {
 public:
  // LEDLight::SetModule on every light (null entries skipped).
  void SetModuleAll(const CLEDModule& module);
  // Appends the light and marks it as standing in this list.
  void Add(LEDLight* light);
  // Inserts the light before index (marked as in Add); at or beyond the
  // end it is appended. True when it inserted, false when it appended.
  bool InsertAt(LEDLight* light, int index);
  // Removes the entry at index without deleting the light, which no longer
  // stands in the list; false out of range.
  bool RemoveAt(int index);
  // The live LED tool's name for FixAngles: every light not marked
  // oriented turned to follow its run.
  void OrientLights() { FixAngles(); }
  // The lights on the device context of the window, inside a timed trace:
  // each drawn selected when it is light `selected` or in the selection;
  // with showSpacing a circle of half its module's largest spacing around
  // it; and, for a light that continues a run, the wire from the light
  // before (its limit the previous module's largest spacing less its
  // length), traced with its length for the selected light.
  void Draw(HDC dc, const CRealWnd& window, CGraphic* graphic, int selected,
            const std::vector<LEDLight*>& selection, bool showSpacing);
  // The light whose outgoing wire (to the next light of its run) passes
  // within the tolerance (layout units) of the point: the first hit, or a
  // later one whose hit point lies nearer the point; hit is the nearest
  // point on that wire and index the light's place. Null when none.
  LEDLight* HitTestWires(const FPOINT& point, float tolerance, FPOINT& hit, int& index) const;
  // The list's binary form: lead byte 1, the light count (32 bits), then
  // every light's record (null entries are not written).
  bool Write(CBinFile& file) const;
  // Reads a lead byte (0: an empty list, nothing more is read), then the
  // count and that many new lights, appended; then FixAngles. The caller
  // owns the new lights (LightCache::Adopt, or delete). A count below 0,
  // above maxCount or larger than the bytes left can hold throws
  // CLEDRunDataError with nothing appended; so does a list that ends
  // inside a light, the lights read before it appended.
  bool Read(CBinFile& file, long long maxCount = kMaxStoredLights);
  // Every light that is not fixed faces along its chain: with lights
  // before and after it in its chain, midway between the directions from
  // the one before and to the one after; with one before only, from the
  // one before's wire exit; with one after only, toward it; a lone light
  // stays. A light that starts a chain has none before it. Answers the
  // count.
  int FixAngles();
};

// LEDLight::LightUpParallel as a free function for the live LED tool.
void RelightOnGraphic(LEDLight& light, CGraphic& graphic, LiveLEDSettings& settings);
