// Laying out a paragraph text of 2,000 letters wrapped at 300 units, in the
// default native font HELVM.FNT (letters 10 units tall), against QTextLayout
// breaking the same text into lines of the same width in Liberation Sans at
// 14 pixels (capitals about 10 pixels tall). BM_ParaFormat is the formatter
// alone; BM_ParaRegen adds the copy of the placed outlines into the
// graphic's vectors, as every edit of a paragraph runs it.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QTextLayout>
#include <QTextLine>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/DefaultFontManager.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "text/fonts/FontManager.h"

namespace {

constexpr std::size_t kLetters = 2000;
constexpr float kWrapWidth = 300;
constexpr int kQtPixelSize = 14;

std::string ParagraphText() {
  const std::string sentence =
      "Channel letters lit from inside take modules along their strokes, wired in runs "
      "within the supply's length. ";
  std::string text;
  while (text.size() < kLetters) {
    text += sentence;
    if (text.size() % 5 == 0) text += '\n';
  }
  text.resize(kLetters);
  return text;
}

CFontManager& Manager() { return DefaultFontManager("paraformat"); }

// The paragraph graphic, its letters built once.
bool MakeParagraph(CGraphic& g) {
  CTextEngine2& engine = CTextEngine2::Instance();
  engine.SetFontManager(&Manager());
  g.Create(nullptr, nullptr, false);
  g.Org = FPOINT(0, 0);
  g.scale = 1;
  g.xScale = 1;
  g.CharSpacing = 0;
  std::strcpy(g.FontFileName, "HELVM.FNT");
  g.ParaText = new CParaText(PT_SIMPLE_WRAP);
  g.ParaText->WrapWidth = kWrapWidth;
  CFontBase* font = engine.FindFont(&g);
  if (!font) return false;
  g.ParaText->BuildLetters(g, ParagraphText(), font, g.ParaText->Flags);
  return true;
}

void BM_ParaFormat(benchmark::State& state) {
  CGraphic g;
  if (!MakeParagraph(g)) {
    state.SkipWithError("no font");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(g.ParaText->FormatParaText(g));
  state.counters["lines"] = static_cast<double>(g.ParaText->Lines.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLetters));
  CTextEngine2::Instance().SetFontManager(nullptr);
}

void BM_ParaRegen(benchmark::State& state) {
  CGraphic g;
  if (!MakeParagraph(g)) {
    state.SkipWithError("no font");
    return;
  }
  for (auto _ : state) {
    g.ParaText->FormatAndCopy(g);
    benchmark::DoNotOptimize(g.Vecs);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLetters));
  CTextEngine2::Instance().SetFontManager(nullptr);
}

void BM_QTextLayout(benchmark::State& state) {
  const QString text = QString::fromStdString(ParagraphText()).replace('\n', QChar::LineSeparator);
  QFont font("Liberation Sans");
  font.setPixelSize(kQtPixelSize);
  int lines = 0;
  for (auto _ : state) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    qreal y = 0;
    lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(kWrapWidth);
      line.setPosition(QPointF(0, y));
      y += line.height();
      ++lines;
    }
    layout.endLayout();
    benchmark::DoNotOptimize(y);
  }
  state.counters["lines"] = lines;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLetters));
}

}  // namespace

BENCHMARK(BM_ParaFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParaRegen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QTextLayout)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
