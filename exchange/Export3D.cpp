/*
 * Turns a graphic into OBJ or POV-Ray text and writes it to a file. ReadParts flattens each part
 * into points whose flags mark where loops start and end, and the two Build functions walk those
 * points. The Write functions pass the finished text to WriteText. Both commands go through
 * ExportWithDialog, which takes the matching Write function as a pointer, so the dialog and error
 * handling are shared.
 */
#include "exchange/Export3D.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "geometry/frect.h"
#include "geometry/list.h"
#include "geometry/plnode.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// A number in fixed notation with a full stop.
void Fixed(std::string& out, double value, int decimals) {
  char text[64];
  // to_chars ignores the locale. A number too long for the buffer, such as 1e70 with its 71
  // digits, is written as 0.
  auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) {
    out += "0";
    return;
  }
  // A value that rounds to zero from below is written without its sign.
  std::string number(text, end);
  // At 5 decimals -0.000001 becomes "-0.00000", which holds nothing but sign, zeros and stop, and
  // is cut to "0.00000". A text with another digit, such as "-0.00100", keeps its sign.
  if (number.find_first_not_of("-0.") == std::string::npos && number[0] == '-') number.erase(0, 1);
  out += number;
}

// One part ready for writing. The nodes come from the normalised copy, while fill and height are
// taken from the part itself.
struct PartOutline {
  std::vector<PLNODE> nodes;
  COLORREF fill = 0;
  double height = 0;
};

// Each part of the graphic: a normalised copy's outline flattened into
// points (layout units), its fill colour and its height.
std::vector<PartOutline> ReadParts(CBaseGraphic* graphic) {
  std::vector<PartOutline> parts;
  if (!graphic) return parts;
  graphic->RefreshGroup();
  void* position = nullptr;
  while (CBaseGraphic* next = GetNextPart(graphic, position)) {
    CGraphic* part = next->GetAsPart();
    if (!part || !part->Vecs) continue;
    CGraphic copy;
    // Normalising changes the outline, so it is done on a clone and the layout's part stays as it
    // is.
    part->CloneTo(copy, 0);
    copy.NormalizePart(NZ_ORIGINZERO, false);
    PartOutline outline;
    outline.fill = part->GetFillColor().ToCOLORREF();
    outline.height = part->GetBoundsHeight();
    if (copy.Vecs) {
      // The list belongs to this function: its nodes are copied out by value before it is
      // destroyed.
      LIST* points = copy.Vecs->ToPolyline(1.0);
      for (void* item = points ? points->GetFirst() : nullptr; item; item = points->GetNext(item))
        outline.nodes.push_back(*static_cast<const PLNODE*>(item));
      LIST::Destroy(points);
    }
    parts.push_back(std::move(outline));
  }
  return parts;
}

bool WriteText(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  const bool written = PlatformWriteFileAtomically(path, text.data(), text.size());
  if (!written) TraceMsg("3D export: cannot write %s", path.c_str());
  return written;
}

bool ExportWithDialog(HWND owner, CBaseGraphic* graphic, const char* name, const char* extension,
                      const char* types, bool (*write)(CBaseGraphic*, const std::string&)) {
  if (!graphic) return false;
  std::string path = name;
  // Leaving the dialog without a file answers false with no message; a failed write does show one.
  if (DoSaveFileDialog(owner, "Export 3D", path, 1024, extension, types, nullptr) != 1)
    return false;
  if (write(graphic, path)) return true;
  AppMessageBox(("The file could not be written:\n" + path).c_str(), "Export 3D", MB_ICONERROR);
  return false;
}

}  // namespace

std::string Build3DObjText(CBaseGraphic* graphic) {
  std::string out;
  for (const PartOutline& part : ReadParts(graphic)) {
    int count = 0;
    for (const PLNODE& n : part.nodes) {
      // The count restarts with each loop, so a face refers to its own loop's points alone.
      if (n.flags & VT_START) count = 0;
      if (n.flags & VT_END) {
        // A loop of fewer than three points makes no face.
        if (count >= 3) {
          out += "f ";
          // OBJ reads negative indices backwards from the latest vertex. A loop of four points
          // gives "f -4 -3 -2 -1", so no running vertex number is needed across loops and parts.
          // The end node closes the loop and is not written as a vertex itself.
          for (int i = count; i >= 1; --i) out += "-" + std::to_string(i) + " ";
          out += "\n";
        }
        continue;
      }
      out += "v ";
      Fixed(out, n.pt.x, 5);
      out += " ";
      Fixed(out, n.pt.y, 5);
      out += " ";
      Fixed(out, 0, 5);
      out += "\n";
      ++count;
    }
  }
  return out;
}

std::string BuildPOVSceneText(CBaseGraphic* graphic) {
  std::string out;
  FRECT r;
  auto point = [&out](double x, double y, double z, bool withZ) {
    out += "<";
    Fixed(out, x, 3);
    out += ", ";
    Fixed(out, y, 3);
    out += ", ";
    if (withZ)
      Fixed(out, z, 3);
    else
      out += "0";
    out += ">";
  };
  for (const PartOutline& part : ReadParts(graphic)) {
    // The walls are a fifth of the part's height deep: a height of 500 gives 100.
    const double d = 0.2 * part.height;
    // POV-Ray needs the number of points ahead of them. End nodes are counted and written here,
    // unlike in the OBJ text.
    out += "\npolygon { " + std::to_string(part.nodes.size());
    for (const PLNODE& n : part.nodes) {
      out += ",\n";
      point(n.pt.x, n.pt.y, 0, false);
      // The rectangle gathers the points of all parts, as the camera and the lights below are
      // placed from it.
      r.AddPoint(n.pt);
    }
    out += "\n\tpigment { color rgb <";
    Fixed(out, GetRValue(part.fill) / 255.0, 3);
    out += ", ";
    Fixed(out, GetGValue(part.fill) / 255.0, 3);
    out += ", ";
    Fixed(out, GetBValue(part.fill) / 255.0, 3);
    out += "> }\n}\n";
    const PLNODE* previous = nullptr;
    for (const PLNODE& n : part.nodes) {
      // A start node gets no wall, or the end of one loop would be joined to the beginning of the
      // next.
      if (previous && !(n.flags & VT_START)) {
        const FPOINT p = previous->pt, q = n.pt;
        // Four corners take five points, because the first is repeated to close the wall.
        out += "polygon { 5, ";
        point(p.x, p.y, 0, false);
        out += ", ";
        point(q.x, q.y, 0, false);
        out += ", ";
        point(q.x, q.y, d, true);
        out += ", ";
        point(p.x, p.y, d, true);
        out += ", ";
        point(p.x, p.y, 0, false);
        out += " pigment { color rgb <.1, .1, .1> } }\n";
      }
      previous = &n;
    }
    out += "\n";
  }
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double w = r.Width(), h = r.Height(), m = std::max(w, h);
  out += "\ncamera\n{ \n\tperspective\n\tlocation ";
  // The camera stands off centre on the side away from the walls, which run towards positive z.
  // For an outline 400 wide and 200 high it is 100 and 50 below the centre in x and y, at z =
  // -440.
  point(cx - w / 4, cy - h / 4, -1.1 * m, true);
  out += "\n\tdirection z\n\tup y\n\tright x*image_width/image_height\n\tlook_at ";
  point(cx, cy, 0, true);
  out += "\n}\n";
  // With no width the step would be zero and the loop would not end. An outline from x = 0 to 400
  // gets lights at 0, 100, 200 and 300.
  if (w > 0) {
    for (double x = r.left; x < r.right; x += w / 4) {
      out += "\nlight_source\n{\n\t1*x\n\tcolor rgb <1,1,1>\n\ttranslate ";
      point(x, cy, 5, true);
      out += "\n}\n";
    }
  }
  return out;
}

bool Write3DObjFile(CBaseGraphic* graphic, const std::string& path) {
  return WriteText(path, Build3DObjText(graphic));
}

bool WritePOVScene(CBaseGraphic* graphic, const std::string& path) {
  return WriteText(path, BuildPOVSceneText(graphic));
}

bool Export3DObjCommand(HWND owner, CBaseGraphic* graphic) {
  return ExportWithDialog(owner, graphic, "3d.obj", "obj",
                          "Wavefront OBJ (*.obj)|*.obj|All Files (*.*)|*.*||", &Write3DObjFile);
}

bool ExportPOVSceneCommand(HWND owner, CBaseGraphic* graphic) {
  return ExportWithDialog(owner, graphic, "3d.pov", "pov",
                          "POV-Ray Scene (*.pov)|*.pov|All Files (*.*)|*.*||", &WritePOVScene);
}
