// The drawing of a module type: its file path, reading it from its
// drawing file, the default drawing, the preview, and the program's cache.
#include "led/modules/LEDModuleDrawing.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "document/xml/ComError.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "geometry/veclist.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"
#include "led/modules/LEDModuleDrawingInternals.h"

namespace led_module_drawing_cache_internals {

// The files whose load error the user was shown: once per file.
std::set<std::string>& WarnedFiles() {
  // Made at the first call and kept until the program ends, so a path added once silences the
  // message box for the rest of the session.
  static std::set<std::string> files;
  return files;
}

}  // namespace led_module_drawing_cache_internals

using led_module_drawing_cache_internals::WarnedFiles;

namespace {

constexpr unsigned kTextErrorLoadingXML = 16016;
// The point that marks a special point as not given.
constexpr float kNotGiven = 10000000.0f;
// Chords of the outline: arcs at one degree, curves by 32.
constexpr double kChordDegrees = 1.0;
constexpr int kCurveChords = 32;
// The preview's pens.
constexpr COLORREF kPreviewPen = 0x1E1E1E;
constexpr COLORREF kPreviewLightPen = 0xB4B4B4;
constexpr float kPreviewPenWidth = 0.3f;
// A colour counts as light when red, green and blue are all above this, so 201, 201, 201 is light
// and 255, 255, 200 is not.
constexpr int kLight = 200;

// The kinds of graphic a drawing file holds.
enum class Kind { Outline, Center, Entry, Exit, Entry2, Exit2, Hole };

// The match is exact and case-sensitive. Any other name, the empty one included, makes the graphic
// part of the visible outline.
Kind KindOf(const std::string& name) {
  if (name == "Center") return Kind::Center;
  if (name == "Entry") return Kind::Entry;
  if (name == "Exit") return Kind::Exit;
  if (name == "Entry2") return Kind::Entry2;
  if (name == "Exit2") return Kind::Exit2;
  if (name == "Hole" || name == "Module Hole") return Kind::Hole;
  return Kind::Outline;
}

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  // Stops at the first zero or at the end of the array, so a field filled to its last byte is
  // still read within its bounds.
  std::size_t n = 0;
  while (n < N && field[n]) ++n;
  return std::string(field, n);
}

std::string SlashesToBlanks(std::string text) {
  // A "/" in a module name or part number would otherwise split the file name into a folder and a
  // file.
  for (char& c : text)
    if (c == '/') c = ' ';
  return text;
}

// The brand names a folder of its own, not an absolute path or a drive.
bool IsAbsolute(const std::string& brand) {
  return !brand.empty() &&
         (brand[0] == '/' || brand[0] == '\\' || brand.find(':') != std::string::npos);
}

// A ".." between separators ("/" or "\\") of the relative path.
bool HasParentPart(const std::string& path) {
  // Compares whole parts: "a\..\b" has the part ".." and answers true, while "a..b" is a single
  // part of four characters and does not. The test with <= also visits the empty part after a
  // trailing separator, and start then passes the size and ends the loop.
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (end - start == 2 && path.compare(start, 2, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The element scaled by (sx, sy) about the origin and moved by (dx, dy).
void ScaleAndMove(VEC& v, float sx, float sy, float dx, float dy) {
  const auto map = [&](FPOINT p) { return FPOINT(p.x * sx + dx, p.y * sy + dy); };
  v.end = map(v.end);
  if (v.flags & VT_ARC) {
    v.SetCentre(map(v.GetCentre()));
    // A mirror in one axis reverses the sense of turning, so the sweep changes sign. Mirroring in
    // both axes is a half turn and keeps it: factors -1 and 1 negate the sweep, -1 and -1 do not.
    if ((sx < 0) != (sy < 0)) v.SetSweep(-v.GetSweep());
  } else if (v.flags & VT_BEZIER) {
    v.SetCP1(map(v.GetCP1()));
    v.SetCP2(map(v.GetCP2()));
  }
}

void MoveArray(VECARRAY& list, FPOINT by) {
  for (int i = 0; i < list.GetCount(); ++i) ScaleAndMove(list[i], 1, 1, by.x, by.y);
}

FPOINT CentreOf(const FRECT& r) { return FPOINT((r.left + r.right) / 2, (r.bottom + r.top) / 2); }

// The five elements of a w x h rectangle about (cx, cy), with its colour.
void AddRectangle(VECARRAY& list, float cx, float cy, float w, float h, const DWORD* colour) {
  // Runs from the lower left corner up, right, down and back, the last line closing the loop with
  // VT_END. Without a colour the start carries no VT_NEWCOLOR, and Draw goes on with the colour in
  // force.
  VEC start(VT_START, cx - w / 2, cy - h / 2);
  if (colour) {
    start.flags |= VT_NEWCOLOR;
    start.SetColor(*colour);
  }
  list.Add(start);
  list.Add(VEC(VT_LINE, cx - w / 2, cy + h / 2));
  list.Add(VEC(VT_LINE, cx + w / 2, cy + h / 2));
  list.Add(VEC(VT_LINE, cx + w / 2, cy - h / 2));
  list.Add(VEC(VT_LINE | VT_END, cx - w / 2, cy - h / 2));
}

// A length in whole pixels, cut toward zero; drawings of absurd size (or
// no number) stay within a range the device handles.
double Pixels(double v) {
  constexpr double kLimit = 1.0e6;
  // The comparisons are negated so that a NaN, which fails every comparison, is caught here and
  // becomes -1000000. Ordinary values lose their fraction: 3.9 gives 3 and -3.9 gives -3.
  if (!(v > -kLimit)) return -kLimit;
  if (!(v < kLimit)) return kLimit;
  return std::trunc(v);
}

bool IsLight(COLORREF c) {
  return GetRValue(c) > kLight && GetGValue(c) > kLight && GetBValue(c) > kLight;
}

Gdiplus::Color Opaque(COLORREF c) {
  return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}


void WarnOnce(const std::string& path, const std::string& text) {
  TraceMsg("CLEDModuleDrawing::Load(%s): %s", path.c_str(), text.c_str());
  // The trace line above is written at each failure; the box appears only when the path is new to
  // the set.
  if (!WarnedFiles().insert(path).second) return;
  AppMessageBox(text.c_str(), nullptr, MB_ICONEXCLAMATION);
}

}  // namespace

// Brand "Acme", name "X/2" and part "P1" give LED\Drawings\Acme\X 2 - P1.lmmd below the data
// folder. An empty result means the path was refused, and callers must test for it before using
// it.
std::string CLEDModuleDrawing::GetFilePath(bool createFolder) const {
  const std::string brand = FieldText(Module.Brand);
  const std::string folder = "LED\\Drawings\\" + brand;
  const std::string file = folder + "\\" + SlashesToBlanks(FieldText(Module.Module_Name)) + " - " +
                           SlashesToBlanks(FieldText(Module.Part_Number)) + ".lmmd";
  if (IsAbsolute(brand) || HasParentPart(file)) {
    TraceMsg("CLEDModuleDrawing::GetFilePath: \"%s\" leads out of LED\\Drawings, not read",
             file.c_str());
    return std::string();
  }
  if (createFolder) {
    // A folder that cannot be created is not reported here; the path is returned all the same.
    std::error_code ignored;
    std::filesystem::create_directories(GetDataFilePath(folder.c_str()), ignored);
  }
  return GetDataFilePath(file.c_str());
}

bool CLEDModuleDrawing::Load() {
  const std::string path = GetFilePath(false);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadXML(text, path);
}

bool CLEDModuleDrawing::LoadXML(const std::string& text, const std::string& label) {
  CXmlDocumentWrapper document;
  if (!document.Load(text)) return false;
  // Everything is read into a second drawing, so a failure at any point leaves this one as it was.
  // ReloadModuleDrawings depends on that to keep the old shape when a file has become unreadable.
  CLEDModuleDrawing read;
  read.Module.Assign(Module);
  try {
    if (!read.ReadGraphics(CXmlNodeWrapper(document.GetRootNode()), label)) return false;
  } catch (const CComError& error) {
    char message[512];
    std::snprintf(message, sizeof message, GetResString(kTextErrorLoadingXML),
                  error.ErrorMessage().c_str());
    WarnOnce(label, message);
    return false;
  } catch (const std::exception&) {
    WarnOnce(label, "Uncaught exception loading XML");
    return false;
  }
  // Module is not taken over, as it is the caller's. A further field that ReadGraphics sets must
  // be added to this list, or its value is lost with the temporary drawing.
  Outline = std::move(read.Outline);
  DisplayOutline = std::move(read.DisplayOutline);
  Bounds = read.Bounds;
  WireIn = read.WireIn;
  WireOut = read.WireOut;
  WireIn2 = read.WireIn2;
  WireOut2 = read.WireOut2;
  for (int i = 0; i < kMaxMarks; ++i) {
    MarkPts[i] = read.MarkPts[i];
    MarkSizes[i] = read.MarkSizes[i];
  }
  MarkCount = read.MarkCount;
  return true;
}

// Collects the outline and special points in file coordinates, then shifts everything so that the
// centre becomes the origin. Only an invalid root gives false; missing special points are replaced
// by defaults.
bool CLEDModuleDrawing::ReadGraphics(const CXmlNodeWrapper& root, const std::string& label) {
  if (!root.IsValid()) return false;
  CXmlNodeListWrapper graphics(root.FindNodes("//graphics/*"));
  VECARRAY outline;
  MarkCount = 0;
  const FPOINT notGiven(kNotGiven, kNotGiven);
  MarkPts[0] = notGiven;
  FPOINT centre = notGiven, entry = notGiven, exit = notGiven, entry2 = notGiven, exit2 = notGiven;
  bool holesDropped = false;
  for (int i = 0; i < graphics.Count(); ++i) {
    const CXmlNodeWrapper graphic(graphics.GetNode(i));
    const Kind kind = KindOf(graphic.GetAttribute("name"));
    VECARRAY special;
    // Outline graphics all append to one array in file order. A special graphic gets an array of
    // its own, of which only the bounding box is used, and of two with the same name the later one
    // counts, except for holes.
    VECARRAY& target = kind == Kind::Outline ? outline : special;
    const float s = graphic.GetNodeInches("@scale", 1.0f);
    // "xscale" acts on x alone: scale 2 with xscale 0.5 gives a factor of 1 in x and 2 in y.
    const float sx = s * graphic.GetNodeInches("@xscale", 1.0f);
    const float dx = graphic.GetNodeInches("@x", 0.0f);
    const float dy = graphic.GetNodeInches("@y", 0.0f);
    DWORD fill = 0xFFFFFFFF;
    // Type 0 or no type leaves the graphic uncoloured. RGB leaves the top byte zero, so a white
    // fill, 0x00FFFFFF, stays distinct from the uncoloured value 0xFFFFFFFF.
    if (graphic.GetNodeInt("fill-color/@type", 0) != 0)
      fill = RGB(graphic.GetNodeInt("fill-color/@c1", 0) & 0xFF,
                 graphic.GetNodeInt("fill-color/@c2", 0) & 0xFF,
                 graphic.GetNodeInt("fill-color/@c3", 0) & 0xFF);
    bool firstStart = true;
    CXmlNodeListWrapper vectors(graphic.FindNodes("vectors/*"));
    for (int k = 0; k < vectors.Count(); ++k) {
      VEC v = ReadVectorXML(CXmlNodeWrapper(vectors.GetNode(k)));
      // The first start is marked even when the graphic has no fill, since otherwise it would be
      // drawn in the colour of the graphic before it. Later loops of the same graphic keep that
      // colour.
      if (v.IsStart() && firstStart) {
        v.flags |= VT_NEWCOLOR;
        v.SetColor(fill);
        firstStart = false;
      }
      ScaleAndMove(v, sx, s, dx, dy);
      target.Add(v);
    }
    if (kind == Kind::Outline) continue;
    const FRECT box = special.GetBounds();
    const FPOINT at = CentreOf(box);
    switch (kind) {
      case Kind::Center:
        centre = at;
        break;
      case Kind::Entry:
        entry = at;
        break;
      case Kind::Exit:
        exit = at;
        break;
      case Kind::Entry2:
        entry2 = at;
        break;
      case Kind::Exit2:
        exit2 = at;
        break;
      case Kind::Hole:
        // This break leaves only the switch, so graphics after a surplus hole are still read. The
        // surplus is traced once, after the loop.
        if (MarkCount >= kMaxMarks) {
          holesDropped = true;
          break;
        }
        MarkPts[MarkCount] = at;
        // Half the box width, so a round hole stores its radius.
        MarkSizes[MarkCount] = box.Width() / 2;
        ++MarkCount;
        break;
      case Kind::Outline:
        break;
    }
  }
  if (holesDropped)
    TraceMsg("CLEDModuleDrawing::Load(%s): more than %d holes, the first %d kept", label.c_str(),
             kMaxMarks, kMaxMarks);

  // Copied before the chording, so DisplayOutline keeps its arcs and curves. Outline must hold
  // only straight pieces, because Draw joins the end points of its elements and ignores everything
  // else about their shape.
  DisplayOutline = outline;
  VECLIST* chords = outline.ToVecList();
  chords->ChordCurves(kChordDegrees, kCurveChords, 0.0, 0.0, false);
  Outline.Fill(*chords);
  // The temporary list belongs to this function and is released once Fill has read it.
  VECLIST::Destroy(chords);

  Bounds = Outline.GetBounds();
  const float w = Bounds.Width();
  if (centre == notGiven) centre = CentreOf(Bounds);
  // An outline from x = 2 to 6 without a "Center" graphic has its centre at 4 and ends up from -2
  // to 2. With "Center" at x = 3 it runs from -1 to 3. Both outlines must move by the same amount
  // to stay aligned.
  const FPOINT back(-centre.x, -centre.y);
  MoveArray(Outline, back);
  MoveArray(DisplayOutline, back);
  Bounds = Outline.GetBounds();
  for (int i = 0; i < MarkCount; ++i) MarkPts[i] = MarkPts[i] - centre;
  // Without an entry or exit the wire points lie half the width either side of the centre, which
  // need not be on the outline's edges: in the case of "Center" at 3 they are still -2 and 2.
  WireIn = entry != notGiven ? entry - centre : FPOINT(-w / 2, 0);
  WireOut = exit != notGiven ? exit - centre : FPOINT(w / 2, 0);
  // The second pair falls back to the first, so it has to be set after it.
  WireIn2 = entry2 != notGiven ? entry2 - centre : WireIn;
  WireOut2 = exit2 != notGiven ? exit2 - centre : WireOut;
  return true;
}

void CLEDModuleDrawing::MakeDefault(const CLEDModule& module) {
  // Emptied first because AddRectangle only appends.
  Outline = VECARRAY();
  Module.Assign(module);
  const float l = module.Length, b = module.Width;
  const LONG n = module.LEDs;
  AddRectangle(Outline, 0, 0, l, b, nullptr);
  WireIn = FPOINT(-l / 2, 0);
  WireOut = FPOINT(l / 2, 0);
  WireIn2 = WireIn;
  WireOut2 = WireOut;

  // A placeholder colour: Draw puts the module's own Color in its place, so the outline need not
  // be rebuilt when that colour changes.
  const DWORD mark = LEDDRAWING_MARK_COLOR;
  const float q = b * 0.25f;
  const auto square = [&](float cx, float cy) { AddRectangle(Outline, cx, cy, q, q, &mark); };
  if (n == 1) {
    square(0, 0);
  } else if (n == 4 && l != 0 && b / l > 0.9f && b / l < 1.2f) {
    const float r = l * 0.08f, t = q / 2;
    const float ax = l / 2 - t - r, ay = b / 2 - t - r;
    square(-ax, -ay);
    square(-ax, ay);
    square(ax, ay);
    square(ax, -ay);
  } else if (n >= 2) {
    // The distance of the outer marks from the ends. Length 3 and width 1 give 0.5 and marks at -1
    // and 1, with two more at -1/3 and 1/3 for four LEDs. On a short body the marks move outward:
    // length 1.2 and width 1 give 0.325 and marks at -0.275 and 0.275. More than four LEDs show
    // just the two outer marks, and a count below 1 shows none.
    float e = b / 2;
    if (e > l - b) e *= 0.65f;
    const float x0 = -(l / 2 - e), x1 = l / 2 - e;
    square(x0, 0);
    square(x1, 0);
    if (n == 3) square(0, 0);
    if (n == 4) {
      square(x0 + (x1 - x0) / 3, 0);
      square(x0 + (x1 - x0) * 2 / 3, 0);
    }
  }
  DisplayOutline = Outline;
  Bounds = Outline.GetBounds();
  MarkCount = 0;
}

void CLEDModuleDrawing::Draw(HDC dc, const RECT& rect, float fixedScale, bool whiteBackground,
                             bool uncolouredAsWhite) const {
  if (!dc) return;
  const float rw = static_cast<float>(rect.right - rect.left);
  const float rh = static_cast<float>(rect.bottom - rect.top);
  const float w = Bounds.Width(), h = Bounds.Height();
  // Pixels per drawing unit, taken from the rectangle's height. For a rectangle 220 by 110 this is
  // 100; a drawing 3 units wide would need 300 pixels, so the scale drops to 220 / 3.3, about
  // 66.7, and it takes 200. A fixed scale is used as given, without fitting.
  float p = fixedScale != 0 ? fixedScale : rh / 1.1f;
  // Too wide for the rectangle at that height: fitted to its width.
  if (Pixels(w * p) > rw && fixedScale == 0) p = rw / (w * 1.1f);
  // The drawing is centred vertically; horizontally it begins at the left edge of the rectangle.
  const double y0 = rect.top + Pixels(rh) / 2 - Pixels(h * p) / 2;

  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  if (whiteBackground) {
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    graphics.FillRectangle(&white, static_cast<float>(rect.left), static_cast<float>(rect.top), rw,
                           rh);
  }
  std::vector<Gdiplus::PointF> points;
  DWORD colour = 0xFFFFFFFF;
  // Paints the figure collected so far and empties the list, so a call with no points does
  // nothing.
  const auto flush = [&] {
    if (points.empty()) return;
    const int count = static_cast<int>(points.size());
    if (colour == 0xFFFFFFFF) {
      Gdiplus::Pen pen(Opaque(kPreviewPen), kPreviewPenWidth);
      graphics.DrawPolygon(&pen, points.data(), count);
    } else {
      Gdiplus::SolidBrush brush(Opaque(colour));
      graphics.FillPolygon(&brush, points.data(), count);
      if (IsLight(colour)) {
        Gdiplus::Pen pen(Opaque(kPreviewLightPen), kPreviewPenWidth);
        graphics.DrawPolygon(&pen, points.data(), count);
      }
    }
    points.clear();
  };
  for (int i = 0; i < Outline.GetCount(); ++i) {
    const VEC& v = Outline[i];
    // The finished figure must be painted before this element's colour is read, or it would take
    // the colour of the next one. The last figure has no start after it, hence the call behind the
    // loop.
    if (v.IsStart()) flush();
    if (v.HasNewColor()) {
      colour = v.GetColor();
      if (colour == 0xFFFFFFFF && uncolouredAsWhite) colour = 0xFFFFFF;
      if ((colour & 0xFFFFFF) == LEDDRAWING_MARK_COLOR && colour != 0xFFFFFFFF)
        colour = Module.Color;
    }
    // The drawing's y runs up and the window's runs down, so y is measured from the top of the
    // bounds: with h = 2 and p = 50 the top edge lands on y0 and the bottom edge on y0 + 100.
    points.emplace_back(static_cast<float>(rect.left + Pixels((v.end.x - Bounds.left) * p)),
                        static_cast<float>(y0 + Pixels((h - (v.end.y - Bounds.bottom)) * p)));
  }
  flush();
}

// ---- The cache.

CLEDModuleDrawingCache& CLEDModuleDrawingCache::Global() {
  static CLEDModuleDrawingCache cache;
  return cache;
}

CLEDModuleDrawing* CLEDModuleDrawingCache::Find(const CLEDModule& module) const {
  for (const auto& d : drawings_)
    if (d->Module.IsSameModule(module)) return d.get();
  return nullptr;
}

// Does not look for an entry of the same module; GetModuleDrawing calls Find first. The result
// points to the drawing itself and not to its slot in the list, so it stays good when the list
// grows.
CLEDModuleDrawing* CLEDModuleDrawingCache::Add(std::unique_ptr<CLEDModuleDrawing> drawing) {
  drawings_.push_back(std::move(drawing));
  return drawings_.back().get();
}

bool DrawingFileExists(const CLEDModule& module) {
  // A throwaway drawing that only lends its path rules, so that this test and Load look at the
  // same file.
  CLEDModuleDrawing probe;
  probe.Module.Assign(module);
  const std::string path = probe.GetFilePath(false);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Always answers a drawing, which the cache owns. A default is cached like a loaded one, so a
// drawing file that appears later is not noticed until ReloadModuleDrawings runs.
const CLEDModuleDrawing* GetModuleDrawing(const CLEDModule& module) {
  CLEDModuleDrawingCache& cache = CLEDModuleDrawingCache::Global();
  if (CLEDModuleDrawing* cached = cache.Find(module)) return cached;
  auto drawing = std::make_unique<CLEDModuleDrawing>();
  drawing->Module.Assign(module);
  if (DrawingFileExists(module) && drawing->Load()) {
    cache.CountLoad();
    return cache.Add(std::move(drawing));
  }
  TraceMsg("Creating default drawing: %s\r\n", FieldText(module.Part_Number).c_str());
  // Starts again from a new object and drops the one whose loading failed.
  drawing = std::make_unique<CLEDModuleDrawing>();
  drawing->MakeDefault(module);
  return cache.Add(std::move(drawing));
}

// Updates the cached drawings in place, so pointers given out by GetModuleDrawing stay valid but
// their contents change. Answers how many files were read.
int ReloadModuleDrawings() {
  CLEDModuleDrawingCache& cache = CLEDModuleDrawingCache::Global();
  int read = 0;
  for (int i = 0; i < cache.GetCount(); ++i) {
    CLEDModuleDrawing& drawing = *cache.GetAt(i);
    // Done before the file is read, to bring in the row's current data such as its colour. It
    // holds even when no file is loaded and the old shape remains.
    if (CLEDModule* row = GetLEDModules().FindModule(drawing.Module)) drawing.Module.Assign(*row);
    if (DrawingFileExists(drawing.Module) && drawing.Load()) {
      cache.CountLoad();
      ++read;
    }
  }
  return read;
}
