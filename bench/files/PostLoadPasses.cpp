// The repairs the readers run after a load, every pass over a layout of
// 20,000 graphics (letters in 200 groups, every fourth with a dependant,
// each with its own link id), against pugixml's own parse of the same
// layout written as ".lm": the passes should take no longer than the parse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/dbfile.h"
#include "bench/BenchMain.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/files/Pugixml.h"

namespace {

constexpr int kGraphics = 20000;
constexpr int kGroups = 200;

// The layout editor with the generated layout, made once; its ".lm" file
// is written beside it.
CLayoutEditor& Layout() {
  static CLayoutEditor* editor = [] {
    auto* e = new CLayoutEditor;
    e->CreateLists();
    e->SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(e);
    CGraphicHost::SetCurrent(e);
    g_LayoutEditor = e;
    e->m_PageWidth = 100;
    e->m_PageHeight = 100;
    const LONG layer = GetGlobalLayerList(false)->GetAt(0)->GetId();
    for (int i = 0; i < kGroups; ++i) {
      CGroup* group = e->AddNewGroup(false);
      group->ID = static_cast<DWORD>(i + 1);
    }
    CGraphic* previous = nullptr;
    for (int i = 0; i < kGraphics; ++i) {
      CGraphic* g = e->EmplaceGraphic<CGraphic>();
      g->Create(nullptr, e, false);
      std::snprintf(g->Name, sizeof g->Name, "Letter %d", i);
      const float x = static_cast<float>(i % 100), y = static_cast<float>(i / 100) * 0.5f;
      g->AddRectLoop(x, y + 0.4f, x + 0.4f, y);
      g->CalcBoundsFromVectors();
      g->LayerID = layer;
      g->AssignNewLinkId();
      g->dwOwnerID = static_cast<DWORD>(i % kGroups + 1);
      if (i % 4 == 1 && previous) g->SourceID = previous->LinkID;
      previous = g;
    }
    e->AttachGroups();
    return e;
  }();
  return *editor;
}

const std::string& LayoutPath() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / "lumaform-bench-postload-20000.lm").string();
    CLayoutEditor& editor = Layout();
    CLayoutFile7XML out(&editor);
    out.Open(file, DBFILE::create, &editor);
    std::string error;
    out.AltSaveLayoutData(file, "", error);
    return file;
  }();
  return path;
}

void BM_PostLoadPasses(benchmark::State& state) {
  CLayoutEditor& e = Layout();
  for (auto _ : state) {
    e.ResolveGraphicLinks();
    e.FixDuplicateLayerIDs();
    e.NormalizeNeonScale();
    e.AttachGroups();
    e.VerifyLayers();
    e.ResolveLinkedGraphics();
    e.UpdateAllGroups();
    e.ClearNeonCenterlineFlags();
    e.DeleteCorruptGraphics(0);
    e.RegenLEDGraphics(false);
  }
  if (e.GetGraphicCount() != kGraphics) state.SkipWithError("graphics lost");
}

void BM_PugixmlParse(benchmark::State& state) {
  std::ifstream in(LayoutPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_PostLoadPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
