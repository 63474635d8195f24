// One preview step of the outline tool (an amount typed into its bar: the
// working graphics rebuilt, the preview outlined and drawn in) on a
// 20-letter line, against VECLIST::OutlineVectors of the same letters'
// list alone. The tool's own work beyond the outline is its copies of the
// graphic and the preview graphic's update.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchMain.h"
#include "core/Units.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/LayerList.h"
#include "tests/geometry/outline/OutlineShapes.h"
#include "tools/outline/OutlineTool.h"

namespace {

using namespace outline_shapes;

constexpr int kLetters = 20;
constexpr float kAmount = 0.1f;

// A layout editor without a window holding one graphic: the 20 letters on
// a line, 3 inches high, selected.
struct Scene {
  CLayoutEditor editor;
  CGraphic* text = nullptr;
  Scene() {
    SetDisplayUnits(kUnitsInches);
    GetGlobalLayerList(true);
    editor.CreateLists();
    editor.SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(&editor);
    CGraphicHost::SetCurrent(&editor);
    g_LayoutEditor = &editor;
    text = editor.EmplaceGraphic<CGraphic>();
    text->Create(nullptr, &editor, false);
    text->SetName("Text");
    auto* list = new VECLIST();
    const std::vector<Letter>& letters = Letters();
    for (int i = 0; i < kLetters; ++i) {
      VECLIST one;
      BuildLetter(letters[i % letters.size()], one);
      one.Offset(static_cast<float>(i * 3), 0);
      list->AppendList(&one);
    }
    text->SetVectors(list, true, false, false);
    text->CalcBoundsFromVectors();
    editor.SelectGraphic(text);
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_OutlineToolPreview(benchmark::State& state) {
  Scene& scene = TheScene();
  auto* tool = reinterpret_cast<COutlineTool*>(
      OutlineToolProc(nullptr, &scene.editor, kToolMsgCreate, kOutlineKindOutline, 0));
  if (!tool) {
    state.SkipWithError("no tool");
    return;
  }
  // The full preview welds, as the outline alone does.
  tool->fullPreview = 1;
  for (auto _ : state) {
    tool->SetValue(kOTAmount, kAmount);
    benchmark::DoNotOptimize(tool->GetPreview());
  }
  state.counters["result_elements"] =
      tool->GetPreview() && tool->GetPreview()->Vecs ? tool->GetPreview()->Vecs->GetCount() : 0;
  DestroyEditTool(tool, &scene.editor);
}

void BM_OutlineVectorsAlone(benchmark::State& state) {
  Scene& scene = TheScene();
  std::unique_ptr<VECLIST> source(scene.text->Vecs->Clone());
  std::size_t elements = 0;
  for (auto _ : state) {
    std::unique_ptr<VECLIST> out(
        source->OutlineVectors(kAmount, 0x4000, nullptr, 0, nullptr, 1, 0, nullptr, 0));
    elements = out ? static_cast<std::size_t>(out->GetCount()) : 0;
    benchmark::DoNotOptimize(elements);
  }
  state.counters["result_elements"] = static_cast<double>(elements);
}

}  // namespace

BENCHMARK(BM_OutlineToolPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineVectorsAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
