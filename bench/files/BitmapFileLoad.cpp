// Loading a 3000 x 2000 photograph-like PNG (a smooth gradient with noise,
// 24 bits) into a 32-bit engine surface through COVBitmapImporter, as File >
// Import does, against Qt's reader decoding the same bytes into a QImage and
// nothing else. The difference is the importer's header check, its row copy
// into the surface and the surface's own memory.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <string>

#include "bench/BenchMain.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/OVBitmapImporter.h"
#include "platform/gdi/images/ImageFileReader.h"

namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

const std::string& PngBytes() {
  static const std::string bytes = [] {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kWidth; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const int noise = static_cast<int>(seed >> 28);
        row[x] = qRgb((x * 255 / kWidth + noise) & 0xFF, (y * 255 / kHeight + noise) & 0xFF,
                      ((x + y) * 255 / (kWidth + kHeight)) & 0xFF);
      }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 50);
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
  }();
  return bytes;
}

void BM_ImportIntoSurface(benchmark::State& state) {
  const std::string& bytes = PngBytes();
  for (auto _ : state) {
    COVBitmap surface;
    COVBitmapImporter importer(ImageFileReader::FromBytes(bytes), nullptr, 0, &surface, 0);
    std::string error;
    if (importer.Load(0, &error) != kBitmapLoadDone) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(surface.GetBits());
  }
}

void BM_QtDecodeOnly(benchmark::State& state) {
  const std::string& bytes = PngBytes();
  for (auto _ : state) {
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_ImportIntoSurface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtDecodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
