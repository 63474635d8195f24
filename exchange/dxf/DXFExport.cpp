// The DXF writer: the entities of the gathered vectors, the power-supply
// wires, the layout's template texts and the power-supply boxes, and the
// export entries of the three DXF rows.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/Units.h"
#include "core/files/BinFile.h"
#include "core/files/DataFiles.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "exchange/ImportProgress.h"
#include "exchange/dxf/DXFFilter.h"
#include "exchange/dxf/DXFOptions.h"
#include "exchange/filters/FileFilter.h"
#include "geometry/curves/lineseg.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/PSDraw.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/TextEncoding.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kIdNoTemplate = 14201;
constexpr unsigned kIdCannotCreate = 14202;
constexpr unsigned kIdExport = 14203;
constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kPi = 3.141592653589793;
constexpr DWORD kGroupMarker = 0x80000000;
// The element kinds the vector loop writes; others are logged and skipped.
constexpr DWORD kDrawn = VT_START | VT_LINE | VT_ARC;

const char* const kEntitiesOpener = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
const char* const kTrailer = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

void Warn(const std::string& text) {
  AppMessageBox(text.c_str(), GetResString(kIdExport), MB_OK | MB_ICONWARNING);
}

std::string Angle(double radians) {
  // fmod keeps the sign of its input, so a negative angle gets one full turn added: -90 degrees is
  // written as 270.
  double degrees = std::fmod(radians * kDegreesPerRadian, 360.0);
  if (degrees < 0) degrees += 360.0;
  char text[kNumberTextSize];
  FormatFixed(text, degrees, 0, 3, false, true);
  return text;
}

std::string Bulge(double sweep) {
  char text[kNumberTextSize];
  // A DXF bulge is the tangent of a quarter of the sweep, positive for counter-clockwise: a
  // quarter turn gives about 0.4142 and a half turn 1.
  FormatFixed(text, std::tan(sweep / 4), 0, 10, false, true);
  return text;
}

std::string Fixed4(double value) {
  char text[kNumberTextSize];
  FormatFixed(text, value, 0, 4, true, true);
  return text;
}

// A text in the file's code page, without line ends.
std::string FileText(const std::string& text) {
  // DXF alternates code lines and value lines, so a line end inside a text would shift every pair
  // after it.
  std::string out = Utf8ToCp1252Dropping(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// The writing of one file into a text.
class DXFWriter {
 public:
  // The filter and the log are held by reference and must outlive the writer. Entities collect in
  // out_ instead of going to the file, because the layer table that precedes them is made from the
  // finished text.
  DXFWriter(const CDXFFilter& filter, CLogFile& log) : f_(filter), log_(log) {}

  void Put(const std::string& text) { out_ += text; }
  void Log(const char* what, const std::string& text) {
    std::string shown = text;
    // Puts a whole entity on one log line. The replacement contains no line end, so the search
    // runs out.
    for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;)
      shown.replace(at, 2, " | ");
    log_.Write((std::string(what) + shown).c_str());
  }
  void Line(const FPOINT& from, const FPOINT& to, const std::string& layer) {
    Put("  0\r\nLINE\r\n  8\r\n" + layer + "\r\n");
    Put(" 10\r\n" + f_.FormatCoord(from.x) + "\r\n 20\r\n" + f_.FormatCoord(from.y) + "\r\n");
    Put(" 11\r\n" + f_.FormatCoord(to.x) + "\r\n 21\r\n" + f_.FormatCoord(to.y) + "\r\n");
  }
  void Arc(const VEC& arc, const FPOINT& start, const std::string& layer) {
    const FPOINT centre = arc.GetCentre();
    // An element stores only its end, so the caller passes the end of the element before it as the
    // start.
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    double from = std::atan2(start.y - centre.y, start.x - centre.x);
    double to = from + arc.GetSweep();
    // A DXF ARC runs counter-clockwise from code 50 to code 51, so a clockwise arc swaps its ends.
    // From 0 degrees with a sweep of -90 it is written as 270 to 0, the same curve.
    if (arc.GetSweep() < 0) std::swap(from, to);
    Put("  0\r\nARC\r\n  8\r\n" + layer + "\r\n");
    Put(" 10\r\n" + f_.FormatCoord(centre.x) + "\r\n 20\r\n" + f_.FormatCoord(centre.y) + "\r\n");
    Put(" 40\r\n" + f_.FormatCoord(radius) + "\r\n");
    Put(" 50\r\n" + Angle(from) + "\r\n 51\r\n" + Angle(to) + "\r\n");
  }
  void Vertex(const FPOINT& p, const std::string& layer) {
    const std::string text = "  0\r\nVERTEX\r\n  8\r\n" + layer + "\r\n 10\r\n" +
                             f_.FormatCoord(p.x) + "\r\n 20\r\n" + f_.FormatCoord(p.y) + "\r\n";
    Put(text);
    Log("  Polyline node: ", text);
  }
  void BulgeValue(double sweep) {
    const std::string text = " 42\r\n" + Bulge(sweep) + "\r\n";
    Put(text);
    Log("           arc:   ", text);
  }
  void Text(const std::string& layer, double x, double y, double height, double rotation,
            const std::string& text) {
    // Code 62 gives the text its own colour index, 2, instead of the colour of its layer.
    Put("0\r\nTEXT\r\n  8\r\n" + layer + "\r\n 62\r\n2\r\n 10\r\n" + Fixed4(x) + "\r\n 20\r\n" +
        Fixed4(y) + "\r\n 40\r\n" + Fixed4(height) + "\r\n 50\r\n" + Fixed4(rotation) +
        "\r\n 1\r\n" + FileText(text) + "\r\n");
  }
  std::string& Text() { return out_; }

 private:
  const CDXFFilter& f_;
  CLogFile& log_;
  std::string out_;
};

// The vertex, and the bulge of the arc that follows it: an arc below a half
// turn takes its exact bulge, a longer one is written as two halves with a
// vertex at its middle.
void WriteVertexAndBulge(DXFWriter& w, const FPOINT& p, const VEC* next, const std::string& layer) {
  // Code 42 belongs to the vertex written just before it and shapes the segment towards the next
  // vertex. That is why the arc that follows is needed here.
  w.Vertex(p, layer);
  if (!next || !(next->flags & VT_ARC)) return;
  const double sweep = next->GetSweep();
  // Splitting keeps the tangent finite: a full circle would need the tangent of 90 degrees, but as
  // two half turns it gets a bulge of 1 twice. An exact half turn is split as well, into two
  // quarters of about 0.4142.
  if (std::fabs(sweep) < kPi - 1e-9) {
    w.BulgeValue(sweep);
    return;
  }
  const FPOINT centre = next->GetCentre();
  const double radius = std::hypot(p.x - centre.x, p.y - centre.y);
  // Half the signed sweep is added, so the middle point falls on the side the arc really runs
  // through, in either direction.
  const double middle = std::atan2(p.y - centre.y, p.x - centre.x) + sweep / 2;
  w.BulgeValue(sweep / 2);
  w.Vertex(FPOINT(static_cast<float>(centre.x + radius * std::cos(middle)),
                  static_cast<float>(centre.y + radius * std::sin(middle))),
           layer);
  // This second bulge belongs to the middle vertex. The arc's end vertex is not written here; it
  // comes from the next call.
  w.BulgeValue(sweep / 2);
}

// The colour index nearest to a screen colour (0x00BBGGRR): the six
// colours, white and the greys; black is index 7, which CAD programs draw
// black on a white sheet.
int NearestColorIndex(COLORREF color) {
  struct Entry {
    int index;
    int r, g, b;
  };
  static const Entry kIndexColors[] = {
      {1, 255, 0, 0},       {2, 255, 255, 0},    {3, 0, 255, 0},     {4, 0, 255, 255},
      {5, 0, 0, 255},       {6, 255, 0, 255},    {7, 255, 255, 255}, {8, 128, 128, 128},
      {9, 192, 192, 192},   {250, 51, 51, 51},   {251, 91, 91, 91},  {252, 132, 132, 132},
      {253, 173, 173, 173}, {254, 214, 214, 214}};
  const int r = static_cast<int>(color & 0xFF), g = static_cast<int>((color >> 8) & 0xFF),
            b = static_cast<int>((color >> 16) & 0xFF);
  // Without this test black would match the darkest grey, index 250, rather than 7.
  if (std::max({r, g, b}) < 26) return 7;
  int best = 7;
  long nearest = -1;
  for (const Entry& e : kIndexColors) {
    const long d = static_cast<long>(e.r - r) * (e.r - r) + static_cast<long>(e.g - g) * (e.g - g) +
                   static_cast<long>(e.b - b) * (e.b - b);
    // The strict comparison lets the earlier entry win a tie, so the order of the table matters.
    if (nearest < 0 || d < nearest) {
      nearest = d;
      best = e.index;
    }
  }
  return best;
}

// The layer names the entities of the text use (code 8), "0" first.
std::vector<std::string> LayersUsed(const std::string& entities) {
  // Layer "0" is listed even if no drawn entity uses it, since the SEQEND records are written on
  // it.
  std::vector<std::string> names = {"0"};
  std::size_t at = 0;
  const auto line = [&](std::string& out) {
    if (at >= entities.size()) return false;
    std::size_t end = entities.find('\n', at);
    if (end == std::string::npos) end = entities.size();
    out = entities.substr(at, end - at);
    if (!out.empty() && out.back() == '\r') out.pop_back();
    at = end + 1;
    return true;
  };
  std::string code, value;
  // Reads code and value together, so a value that happens to be "8" is not taken for a code. This
  // holds only while everything written keeps strict pairs of lines.
  while (line(code) && line(value)) {
    // Codes are written with or without leading blanks, so those are skipped. The whole remainder
    // is compared, so a code such as 80 does not match.
    const std::size_t first = code.find_first_not_of(' ');
    if (first == std::string::npos || code.compare(first, std::string::npos, "8") != 0) continue;
    if (std::find(names.begin(), names.end(), value) == names.end()) names.push_back(value);
  }
  return names;
}

// The TABLES section: the continuous line type and every layer used, each
// with the colour of the layout's layer of that name (7 for one the layout
// does not have).
std::string LayerTables(const std::vector<std::string>& names, CEditorLink* link) {
  std::string out =
      "  0\r\nSECTION\r\n  2\r\nTABLES\r\n"
      "  0\r\nTABLE\r\n  2\r\nLTYPE\r\n 70\r\n1\r\n"
      "  0\r\nLTYPE\r\n  2\r\nCONTINUOUS\r\n 70\r\n0\r\n  3\r\nSolid line\r\n"
      " 72\r\n65\r\n 73\r\n0\r\n 40\r\n0.0\r\n"
      "  0\r\nENDTAB\r\n";
  out += "  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n" + std::to_string(names.size()) + "\r\n";
  // Without a link or a layer list every name still gets its table entry, with colour 7.
  CLayerList* layers = link ? link->GetLayerList() : nullptr;
  for (const std::string& name : names) {
    const CLayer* layer = layers ? layers->GetLayer(name.c_str()) : nullptr;
    const int color = layer ? NearestColorIndex(layer->Color.ToCOLORREF()) : 7;
    out += "  0\r\nLAYER\r\n  2\r\n" + name + "\r\n 70\r\n0\r\n 62\r\n" + std::to_string(color) +
           "\r\n  6\r\nCONTINUOUS\r\n";
  }
  return out + "  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n";
}

std::string LayerNameOf(const CGraphic* g) {
  const CLayer* layer = CBaseGraphic::GetLayerOf(g);
  return layer ? layer->GetName() : "";
}

}  // namespace

bool CDXFFilter::WriteDXFFile(CBinFile& out, const std::string& headerTemplate, VECLIST& vectors,
                              float left, float top, float right, float bottom,
                              const std::vector<std::string>& layerNames) {
  // The steps below change the list, so they work on one owned here: the converted list, or a
  // clone when the conversion returns null.
  std::unique_ptr<VECLIST> copy(vectors.BeziersToArcs(false, false, 32));
  if (!copy) copy.reset(vectors.Clone());
  CLogFile log("dxf-export-with-text.log", "wt");
  if (cleanupVectors) copy->Cleanup(1.0, 0.001, 0.5, 0, 0.0, 0.5);
  // Mode 2 flattens arcs into lines and then writes polylines, mode 0 writes separate LINE and ARC
  // entities, and other values write polylines with bulges. The resolution is in degrees and is
  // turned into radians here.
  if (polylineMode == 2) {
    VECLIST* lines =
        copy->ConvertToLines(arcResolution / kDegreesPerRadian, 32, nullptr, false, true);
    // The conversion may hand back the same list; resetting the pointer to the list it already
    // owns would free it.
    if (lines && lines != copy.get()) copy.reset(lines);
  }
  DXFWriter w(*this, log);

  CEditorLink* link = CEditorLink::GetCurrent();
  // The straight power-supply wires of the graphics with placed modules.
  if (link && IsLayerNameExportable("Power Supply Wires") && Globals.StraightPSWires) {
    void* position = nullptr;
    while (CGraphic* g = link->GetNextGraphic(position)) {
      if (!HasLEDModules(g)) continue;
      std::vector<LINESEG> segments;
      GetLEDRuns(g).CollectPSWireSegments(g, segments);
      for (const LINESEG& s : segments) w.Line(s.start, s.end, "Power Supply Wires");
    }
  }

  // The vectors, loop by loop.
  int counter = 0;
  std::string layer = layerNames.empty() ? std::string() : layerNames.front();
  const int total = copy->GetCount();
  int done = 0;
  FPOINT previous;
  bool open = false;
  for (VEC* v = copy->GetFirst(); v; v = copy->GetNext(v)) {
    if (++done % 256 == 0) ImportProgressStep(nullptr, done, nullptr);
    VEC* next = copy->GetNext(v);
    // A marker moves on to the next layer name before the element itself is written. The test
    // stands ahead of the kind check, so a marker on a skipped element still counts and later
    // names stay in step.
    if (v->flags & kGroupMarker) {
      layer = Layer(layerNames, ++counter);
      log.Write(("New layer: " + layer).c_str());
    }
    if (!(v->flags & kDrawn)) {
      log.Write("-Skipping vec, not start/line/arc");
      continue;
    }
    if (polylineMode == 0) {
      // A start element draws nothing in this mode; it only moves previous to where the next line
      // or arc begins.
      if (v->flags & VT_LINE) {
        log.Write("Exploded: Line");
        w.Line(previous, v->end, layer);
      } else if (v->flags & VT_ARC) {
        log.Write("Exploded: Arc");
        w.Arc(*v, previous, layer);
      }
      previous = v->end;
      continue;
    }
    if (v->flags & VT_START) {
      // Closes a polyline that the previous loop left open, so that two never nest.
      if (open) w.Put("  0\r\nSEQEND\r\n  8\r\n0\r\n");
      open = false;
      previous = v->end;
      if (!next || (next->flags & VT_START) || !(next->flags & kDrawn) || (v->flags & VT_END))
        continue;  // a loop of a single point
      // Code 66 announces that vertices follow, and code 70 is 1 for a closed loop and 0 for an
      // open one.
      const std::string start = "  0\r\nPOLYLINE\r\n  8\r\n" + layer + "\r\n 66\r\n1\r\n 70\r\n" +
                                (copy->IsLoopClosed(v) ? "1" : "0") + "\r\n";
      w.Put(start);
      w.Log("Start Polyline:  ", start);
      open = true;
    }
    // Lines and arcs that follow no opened polyline are passed over, as their vertices would
    // belong to no entity.
    if (!open) continue;
    // Each element writes its end point plus the bulge of the element after it. A start at A, a
    // line to B and an arc to C give vertex A, vertex B with the bulge, then vertex C.
    WriteVertexAndBulge(w, v->end, next, layer);
    previous = v->end;
    if ((v->flags & VT_END) || !next || (next->flags & VT_START)) {
      const std::string end = "  0\r\nSEQEND\r\n  8\r\n0\r\n";
      w.Put(end);
      w.Log("End polyline:    ", end);
      open = false;
    }
  }
  // Needed when the list ends in skipped elements: the last drawn one still had a successor, so
  // the loop did not close the polyline.
  if (open) w.Put("  0\r\nSEQEND\r\n  8\r\n0\r\n");
  (void)total;

  if (link) {
    // The template texts of the graphics on exported layers.
    void* position = nullptr;
    while (CGraphic* g = link->GetNextGraphic(position)) {
      if (!g->TTDrawObj) continue;
      const std::string layerName = LayerNameOf(g);
      if (!IsLayerNameExportable(layerName.c_str())) continue;
      std::vector<std::string> lines;
      SplitString(lines, g->TTDrawObj->Text.c_str(), "\r\n", false);
      FRECT bounds;
      g->GetRotatedBoundsRect(bounds);
      const double height = g->TTDrawObj->FontSize() * g->scale * 0.6;
      // The first line sits one text height below the top of the bounds, and each further one 1.5
      // heights lower: with top 100 and height 10 the lines stand at 90, 75 and 60.
      double y = bounds.top - height;
      // The export test above uses the graphic's real layer; only the name written to the file
      // changes for a power supply.
      const std::string on = IsPowerSupplyObject(g) ? "Power Supply Info" : layerName;
      for (const std::string& line : lines) {
        // An empty line is dropped without moving y, so it leaves no gap in the drawing.
        if (line.empty()) continue;
        w.Text(on, bounds.left, y, height, g->Rotation, line);
        y -= height * 1.5;
      }
    }
    // The boxes of the power supplies.
    position = nullptr;
    while (CGraphic* g = link->GetNextGraphic(position)) {
      if (!IsPowerSupplyObject(g)) continue;
      const CLayer* l = CBaseGraphic::GetLayerOf(g);
      // The box depends on its layer's export flag, not on the name test used for the texts. A box
      // without a layer is still written, on "0".
      if (l && !l->HasFlag(LF_EXPORT)) continue;
      const std::string on = l ? l->GetName() : "0";
      FRECT box;
      GetPowerSupplyBoxRect(g->LEDParams.PowerSupply, box, g);
      const FPOINT tl(box.left, box.top), bl(box.left, box.bottom), tr(box.right, box.top),
          br(box.right, box.bottom);
      // The sides are four separate lines whatever polylineMode is.
      w.Line(tl, bl, on);
      w.Line(tr, tl, on);
      w.Line(br, tr, on);
      w.Line(bl, br, on);
    }
  }
  // The header (when asked for) up to its ENTITIES section, the layer table
  // every entity's layer is declared in, then the entities.
  std::string text;
  std::string opener = kEntitiesOpener;
  if (includeHeader) {
    // The corners go in as left, bottom, right, top, which differs from the order of this
    // function's own parameters.
    text = FillHeaderPlaceholders(headerTemplate, left, bottom, right, top);
    // Searches from the end, so an earlier mention of the word in the template is not taken for
    // the section.
    const std::size_t entities = text.rfind("ENTITIES");
    const std::size_t section =
        entities == std::string::npos ? std::string::npos : text.rfind("SECTION", entities);
    if (section != std::string::npos && section >= 2) {
      // Back to the start of the code line before "SECTION".
      const std::size_t codeLine = text.rfind('\n', section - 2);
      // Starting at section - 2 steps over the line end just before "SECTION" and finds the one
      // before that. The cut therefore falls ahead of the "  0" code line, and the pair stays
      // whole in opener.
      const std::size_t from = codeLine == std::string::npos ? 0 : codeLine + 1;
      opener = text.substr(from);
      text.erase(from);
    } else {
      opener.clear();
    }
  }
  // This must wait until every entity has been written, or a layer used late would be missing from
  // the table. The table goes ahead of opener because the TABLES section precedes ENTITIES.
  text += LayerTables(LayersUsed(w.Text()), link);
  text += opener;
  text += w.Text();
  text += kTrailer;
  return !out.WriteFailed(text.data(), text.size());
}

int DXFExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                    float bottom, const char* path, const char*, DWORD flags, DWORD) {
  // With this flag the call only shows the options dialog; it touches no file and reports success.
  if (flags & DXF_EXPORT_OPTIONS_ONLY) {
    CDXFOptions().DoModal(nullptr);
    return 1;
  }
  CDXFFilter filter;
  filter.LoadExportSettings();
  // The header template is needed on every export, with or without the
  // header option.
  std::string headerTemplate;
  {
    // Read before the target is created, so a missing template ends the export without touching an
    // existing file at that path.
    std::ifstream in(GetDataFilePath(kDXFHeaderTemplate), std::ios::binary);
    if (!in) {
      Warn(GetResString(kIdNoTemplate));
      return 0;
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    headerTemplate = whole.str();
  }
  std::unique_ptr<CBinFile> file = CBinFile::Open(path ? path : "", CBinFile::kOpenCreate);
  if (!file) {
    Warn(FormatResString(kIdCannotCreate, path ? path : ""));
    return 0;
  }
  ImportProgressScope progressScope;
  if (editor)
    BeginImportProgress(nullptr, GetResString(kIdExport), path, vectors ? vectors->GetCount() : 0);
  // Null vectors count as an empty list, so wires, texts and power-supply boxes are still
  // exported.
  VECLIST none("VEC");
  bool ok = filter.WriteDXFFile(*file, headerTemplate, vectors ? *vectors : none, left, top, right,
                                bottom, g_FileFilter.exportLayerNames);
  // Buffered data may fail to reach the disk only at the close, so its result counts too. Closing
  // also has to come before the removal below, since Windows normally refuses to delete an open
  // file.
  if (CBinFile::Close(file) != 1) ok = false;
  EndImportProgress();
  if (!ok) {
    // A half-written drawing would cut wrong: it goes.
    std::remove(path);
    Warn(FormatResString(kIdCannotCreate, path));
    return 0;
  }
  return 1;
}

int DXFExportNoArcs(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                    float bottom, const char* path, const char* name, DWORD flags, DWORD mask) {
  // The mode is passed through the settings store, so it must be set before DXFExportFilter loads
  // its settings, and it stays stored after this export. 2 is the mode in which WriteDXFFile
  // flattens arcs.
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("dxf.fPolylines", 2);
  return DXFExportFilter(editor, vectors, left, top, right, bottom, path, name, flags, mask);
}

int DXFExportWithArcs(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                      float bottom, const char* path, const char* name, DWORD flags, DWORD mask) {
  // Mode 1 keeps the arcs, which WriteDXFFile then writes as bulges on polyline vertices. Like the
  // entry above, it changes the stored setting.
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("dxf.fPolylines", 1);
  return DXFExportFilter(editor, vectors, left, top, right, bottom, path, name, flags, mask);
}
