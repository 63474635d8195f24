// Opening a native font of 223 characters in the font editor (every
// character read, cleaned up and made a letter part of the editor, laid out
// in rows with their guides), against reading the same font through the
// font object alone: its preload and every character's outline copied into
// a letter graphic.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchMain.h"
#include "bench/SyntheticFont.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "text/fonts/KestrovaFont.h"

namespace {

constexpr int kChars = 223;

const std::string& FontPath() {
  static const std::string path = bench::WriteSyntheticFont("lumaform-bench-editor.fnt", kChars);
  return path;
}

void BM_EditorLoadFont(benchmark::State& state) {
  CLayoutEditor editor;
  editor.CreateLists();
  CPartEditor::SetCurrent(&editor);
  CGraphicHost::SetCurrent(&editor);
  for (auto _ : state) benchmark::DoNotOptimize(editor.LoadFont(FontPath().c_str()));
  state.counters["characters"] = static_cast<double>(editor.GetCharacters().size());
  CPartEditor::SetFontEditingEditor(nullptr);
  CGraphicHost::SetCurrent(nullptr);
  CPartEditor::SetCurrent(nullptr);
}
BENCHMARK(BM_EditorLoadFont)->Unit(benchmark::kMillisecond);

// The peer: the font read and every character's outline copied out.
void BM_FontReadAlone(benchmark::State& state) {
  for (auto _ : state) {
    CKestrovaFont font;
    font.OpenReadOnly(FontPath());
    font.ReadHeaderAndRecord();
    font.LoadMasterSpacingTable(true);
    int elements = 0;
    for (int i = 0; i < kChars; ++i) {
      CGraphic letter;
      font.LoadCharGraphic(0x20 + i, letter, 1);
      elements += font.LoadGraphicOutline(letter, false);
      letter.Delete();
    }
    benchmark::DoNotOptimize(elements);
    font.CloseNoWrite();
  }
}
BENCHMARK(BM_FontReadAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
