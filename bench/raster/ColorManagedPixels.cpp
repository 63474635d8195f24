// Colour-managed pixels: CBitmapCM::TranslateBitmapBits (one table read a
// pixel) over a 4000 x 3000 photo-like image (smooth ramps with a little
// noise, as a photograph's neighbouring pixels are alike) against
// LittleCMS's cmsDoTransform of the same pixels between the same profiles
// (B, G, R, A bytes, alpha copied). The profiles: an RGB profile with red
// and green primaries exchanged, to an sRGB-like one. The table is built
// (or loaded from its cache file in a temporary data folder) before the
// timing starts.
#include <benchmark/benchmark.h>
#include <lcms2.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bitmaps/colormanagement/BitmapCM.h"
#include "services/ApplicationFolders.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::string SaveProfile(const fs::path& path, const cmsCIExyYTRIPLE& primaries) {
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  cmsSaveProfileToFile(profile, path.string().c_str());
  cmsCloseProfile(profile);
  return path.string();
}

struct Setup {
  fs::path root;
  std::string in, out;
  std::vector<std::uint32_t> pixels;
  CBitmapCM* transform = nullptr;
};

Setup& Shared() {
  static Setup* s = [] {
    auto* setup = new Setup;
    setup->root = fs::temp_directory_path() / ("lumaform-bench-cm-" + std::to_string(getpid()));
    fs::create_directories(setup->root / "data");
    setenv("LUMAFORM_DATA", (setup->root / "data").string().c_str(), 1);
    ApplicationFolders::SetLimitedUserMode(true);
    setup->in = SaveProfile(setup->root / "swapped.icc",
                            {{0.30, 0.60, 1.0}, {0.64, 0.33, 1.0}, {0.15, 0.06, 1.0}});
    setup->out = SaveProfile(setup->root / "plain.icc",
                             {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}});
    setup->pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-3, 3);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto clamp = [](int v) {
          return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
        };
        const std::uint32_t r = clamp(x * 255 / kWidth + noise(random));
        const std::uint32_t g = clamp(y * 255 / kHeight + noise(random));
        const std::uint32_t b = clamp((x + y) * 255 / (kWidth + kHeight) + noise(random));
        setup->pixels[static_cast<std::size_t>(y) * kWidth + x] =
            0xFF000000u | r << 16 | g << 8 | b;
      }
    // The transform and its table as the program's drawing makes them.
    setup->transform = GetColorTransform(setup->in.c_str(), setup->out.c_str(), INTENT_PERCEPTUAL);
    if (setup->transform) setup->transform->BuildColorMap();
    return setup;
  }();
  return *s;
}

void BM_TranslateBitmapBits(benchmark::State& state) {
  Setup& s = Shared();
  std::vector<std::uint32_t> target(s.pixels.size());
  for (auto _ : state) {
    s.transform->TranslateBitmapBits(s.pixels.data(), target.data(), s.pixels.size());
    benchmark::DoNotOptimize(target.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.pixels.size()));
}
BENCHMARK(BM_TranslateBitmapBits)->Unit(benchmark::kMillisecond);

void BM_cmsDoTransform(benchmark::State& state) {
  Setup& s = Shared();
  cmsHPROFILE in = cmsOpenProfileFromFile(s.in.c_str(), "r");
  cmsHPROFILE out = cmsOpenProfileFromFile(s.out.c_str(), "r");
  cmsHTRANSFORM t =
      cmsCreateTransform(in, TYPE_BGRA_8, out, TYPE_BGRA_8, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA);
  std::vector<std::uint32_t> target(s.pixels.size());
  for (auto _ : state) {
    cmsDoTransform(t, s.pixels.data(), target.data(),
                   static_cast<cmsUInt32Number>(s.pixels.size()));
    benchmark::DoNotOptimize(target.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.pixels.size()));
  cmsDeleteTransform(t);
  cmsCloseProfile(in);
  cmsCloseProfile(out);
}
BENCHMARK(BM_cmsDoTransform)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  fs::remove_all(Shared().root, error);
  return 0;
}
