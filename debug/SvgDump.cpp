#include "debug/SvgDump.h"

#include <cstdio>

#include "core/files/DataFiles.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/NormalizePass.h"
#include "graphics/base/PartIteration.h"
#include "platform/files/PlatformFiles.h"

namespace {

template <class... Args>
void Append(std::string& out, const char* format, Args... args) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof(buffer), format, args...);
  if (n > 0) out.append(buffer, static_cast<std::size_t>(n) < sizeof(buffer) ? n : sizeof(buffer) - 1);
}

// A name as XML attribute text: the markup characters as entities.
std::string EscapedName(const char* name) {
  std::string out;
  for (const char* c = name; *c; ++c) {
    switch (*c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += *c;
    }
  }
  return out;
}

void AppendPart(std::string& out, CBaseGraphic* part) {
  VECLIST vectors("VEC");
  AppendNormalizedVectors(part, vectors, 0);
  // The group head waits for the first path, and the last path waits for
  // the group's end, so that they are written together.
  std::string pending;
  const std::string name = EscapedName(part->Name);
  if (std::string(part->Name) == "Light")
    Append(pending, "<g name=\"%s\" style=\"fill:$MODCOLOR;stroke-width:0.010;stroke:#333;\" >\r\n",
           name.c_str());
  else
    Append(pending, "<g name=\"%s\" style=\"fill:#FFFFFF;stroke-width:0.020;stroke:#111;\" >\r\n",
           name.c_str());
  // A loop that never ends (an open path) is closed as an element without
  // the "z", so that the file stays well-formed.
  bool open = false;
  for (VEC* v = vectors.GetFirst(); v; v = vectors.GetNext(v)) {
    if (v->flags & VT_START) {
      if (open) pending += "\"/>\r\n";
      out += pending;
      pending.clear();
      Append(pending, "<path d=\"M %.3f %.3f ", v->end.x, v->end.y);
      open = true;
    } else if (v->flags & VT_LINE) {
      Append(pending, "L %.3f %.3f ", v->end.x, v->end.y);
    } else if (v->flags & VT_BEZIER) {
      const FPOINT c1 = v->GetCP1();
      Append(pending, "C %.3f %.3f, %.3f %.3f, %.3f %.3f ", c1.x, c1.y, v->aux.x, v->aux.y,
             v->end.x, v->end.y);
    }
    if ((v->flags & VT_END) && open) {
      pending += "z\"/>\r\n";
      open = false;
    }
  }
  if (open) pending += "\"/>\r\n";
  out += pending;
  out += "</g>\r\n";
}

}  // namespace

std::string CurrentObjectSvgText(CBaseGraphic* graphic) {
  // The namespace lets viewers open the file as SVG.
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
  if (graphic) {
    graphic->RefreshGroup();
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(graphic, position)) AppendPart(out, part);
  }
  out += "</svg>\n";
  return out;
}

bool ExportCurrentToSVG(CPartEditor& editor) {
  const std::string text = CurrentObjectSvgText(editor.GetCurrentObject());
  return PlatformWriteFileAtomically(GetDataFilePath("vectors.svg"), text.data(), text.size());
}
