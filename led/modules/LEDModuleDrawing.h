// The drawing of an LED module type: its outline, the points where the
// wire enters and leaves it (and those of a second conductor), and its
// mounting holes, all relative to the module's centre with its direction
// along +x and y to its left, in the module's units. Placed modules link to
// the drawing of their type; the drawing is shared, not owned by them.
//
// Drawings come from the drawing file of the module type, an XML document
// "LED\Drawings\<Brand>\<Module_Name> - <Part_Number>.lmmd" of the data
// folder whose "graphics" element holds graphics in the layout file's
// graphic form, or are made from the module's size and LED count. The
// program keeps every drawing it made in one cache until it ends
// (CLEDModuleDrawingCache), so the links of placed modules stay valid.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "geometry/vecarray.h"
#include "led/modules/LEDModule.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CXmlNodeWrapper;

// The colour of the LED marks of a drawing: drawn in the module's colour.
constexpr COLORREF LEDDRAWING_MARK_COLOR = 0x646464;

class CLEDModuleDrawing {
 public:
  static constexpr int kMaxMarks = 10;

  // The drawing has a second wire when its second entry and exit differ.
  bool HasSecondWire() const { return WireIn2 != WireOut2; }
  // The drawing defines where the wire enters and leaves.
  bool HasDistinctWirePoints() const { return WireIn != WireOut; }

  // The drawing file of `Module`: the data-folder path of "LED", then
  // "\Drawings\", the brand, "\", the name with every "/" a blank, " - ",
  // the part number the same way, ".lmmd". With createFolder the brand's
  // folder is made first (failures ignored). Empty when a brand, name or
  // part number would lead out of the drawings folder (a ".." part or an
  // absolute path), with a trace line.
  std::string GetFilePath(bool createFolder) const;
  // Reads the drawing file (outline graphics, the special graphics
  // "Center", "Entry", "Exit", "Entry2", "Exit2", "Hole" and "Module
  // Hole"), centres it and sets its wire points and holes. False, with the
  // drawing as it was, for a missing file or one that is no XML document;
  // an exception while reading shows a warning (once per file) and answers
  // false. More than ten holes keep the first ten (trace line).
  bool Load();
  // The same from the text of a drawing file; label names the file in
  // messages and trace lines. False for text that is no XML document.
  bool LoadXML(const std::string& text, const std::string& label);
  // The drawing made from the module's size and LED count: the body as an
  // uncoloured rectangle and square LED marks of LEDDRAWING_MARK_COLOR.
  void MakeDefault(const CLEDModule& module);
  // A preview of the drawing fitted into the pixel rectangle (or at the
  // fixed scale in pixels per unit when not 0), centred vertically from
  // the rectangle's left edge: figures without colour outlined in
  // (30, 30, 30), the others filled, light ones outlined in (180, 180,
  // 180). whiteBackground clears the device context to white first;
  // uncolouredAsWhite fills figures without colour in white.
  void Draw(HDC dc, const RECT& rect, float fixedScale, bool whiteBackground,
            bool uncolouredAsWhite) const;

  VECARRAY Outline;         // curves replaced by chords
  VECARRAY DisplayOutline;  // with curves and colour marks
  FRECT Bounds;
  CLEDModule Module;  // the module type the drawing belongs to
  FPOINT WireIn;
  FPOINT WireOut;
  FPOINT WireIn2;
  FPOINT WireOut2;
  // The mounting holes: centres, radii and their count.
  FPOINT MarkPts[kMaxMarks];
  float MarkSizes[kMaxMarks] = {};
  LONG MarkCount = 0;

 private:
  bool ReadGraphics(const CXmlNodeWrapper& root, const std::string& label);
};

// Every drawing the program made, searched in order; a drawing belongs to
// a module of the same brand, part number and name (CLEDModule::IsSameModule).
class CLEDModuleDrawingCache {
 public:
  static CLEDModuleDrawingCache& Global();

  CLEDModuleDrawing* Find(const CLEDModule& module) const;
  CLEDModuleDrawing* Add(std::unique_ptr<CLEDModuleDrawing> drawing);
  int GetCount() const { return static_cast<int>(drawings_.size()); }
  CLEDModuleDrawing* GetAt(int i) const { return drawings_[static_cast<std::size_t>(i)].get(); }
  // How many drawings were read from files: for diagnosis and the tests.
  int GetLoadCount() const { return loads_; }
  void CountLoad() { ++loads_; }
  // Empties the cache. Only where no placed module links to a drawing any
  // more (the tests).
  // Only the tests call it; defined in tests/support/probes.
  void Clear();

 private:
  std::vector<std::unique_ptr<CLEDModuleDrawing>> drawings_;
  int loads_ = 0;
};

// The cached drawing of the module; when there is none, read from its
// drawing file or else made as the default drawing (trace "Creating
// default drawing: <part number>"), then cached. Never null.
const CLEDModuleDrawing* GetModuleDrawing(const CLEDModule& module);
// Whether the module's drawing file exists.
bool DrawingFileExists(const CLEDModule& module);
// Every cached drawing takes its module record from the module database
// again (when the database has it) and reads its file again; one whose
// file is missing, a default drawing among them, stays as it was. Answers
// how many were read.
int ReloadModuleDrawings();
