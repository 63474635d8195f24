// Loading an XML layout of 10,000 graphics (six path elements each, a fill
// colour and a stroke) against pugixml's own parse of the same text: what
// the reader adds to the parse is its walk over the elements and the
// values it converts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/BenchMain.h"
#include "bench/BenchTempPath.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Pugixml.h"
#include "platform/windows/PlatformApp.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

constexpr int kGraphics = 10000;

class CBenchEditor : public CMemoryLayoutEditor {
 public:
  CLayerList& GetLayerList() override { return layers; }
  CLayerList layers;
};

const std::string& LayoutPath() {
  static const std::string path = [] {
    const std::string file =
        bench::TempPath("lumaform-bench-10000.lm");
    CBenchEditor editor;
    editor.SetLayoutSizeAndGrid(96, 48, 1, 1);
    for (int i = 0; i < kGraphics; ++i) {
      CGraphic g;
      std::snprintf(g.Name, sizeof g.Name, "Letter %d", i);
      g.Type = EO_PART;
      g.Org = FPOINT(static_cast<float>(i % 100), static_cast<float>(i / 100) * 0.5f);
      g.Size.cx = g.Size.cy = 0.4f;
      g.Actual.InitLBRT(0, 0, 0.4f, 0.4f);
      g.scale = g.xScale = 1;
      g.FillColor.InitFromCOLORREF(0x0000FF);
      g.Stroke.Width = 0.01f;
      g.Vecs = new VECLIST("VEC");
      g.Vecs->AddVec(VEC(VT_START, 0, 0));
      g.Vecs->AddVec(VEC(VT_LINE, 0.4f, 0));
      VEC curve;
      curve.SetBezier(FPOINT(0.45f, 0.1f), FPOINT(0.45f, 0.3f), FPOINT(0.4f, 0.4f));
      g.Vecs->AddVec(curve);
      g.Vecs->AddVec(VEC(VT_LINE, 0, 0.4f));
      VEC arc;
      arc.SetArc(FPOINT(0, 0.2f), FPOINT(0, 0.3f), 3.14159, 0);
      g.Vecs->AddVec(arc);
      g.Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 0));
      editor.parts.AppendGraphic(g);
    }
    CLayoutFile7XML out(&editor);
    out.Open(file, DBFILE::create, &editor);
    std::string error;
    out.AltSaveLayoutData(file, "", error);
    return file;
  }();
  return path;
}

std::string LayoutText() {
  std::ifstream in(LayoutPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// FNV-1a over the text, 32 bits so that a counter holds it exactly.
std::uint32_t TextHash(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// What the load made of the graphics, written again by the layout writer:
// the text from the "graphics" element on (the header holds the time of
// the save).
std::uint32_t LoadedGraphicsHash(const std::string& path) {
  CBenchEditor editor;
  CLayoutFile7XML in(&editor);
  in.Open(path, DBFILE::readExisting, &editor);
  in.Load(&editor, path);
  const std::string again =
      bench::TempPath("lumaform-bench-10000-again.lm");
  CLayoutFile7XML out(&editor);
  out.Open(again, DBFILE::create, &editor);
  std::string error;
  out.AltSaveLayoutData(again, "", error);
  std::ifstream file(again, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(file), {});
  const std::size_t graphics = text.find("<graphics");
  return TextHash(graphics == std::string::npos ? text : text.substr(graphics));
}

void BM_LoadLayoutXml(benchmark::State& state) {
  const std::string& path = LayoutPath();
  state.counters["graphics-hash"] = static_cast<double>(LoadedGraphicsHash(path));
  for (auto _ : state) {
    CBenchEditor editor;
    CLayoutFile7XML file(&editor);
    file.Open(path, DBFILE::readExisting, &editor);
    benchmark::DoNotOptimize(file.Load(&editor, path));
    if (editor.parts.GetGraphicCount() != kGraphics) state.SkipWithError("graphics missing");
  }
}

void BM_PugixmlParse(benchmark::State& state) {
  const std::string text = LayoutText();
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_LoadLayoutXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
