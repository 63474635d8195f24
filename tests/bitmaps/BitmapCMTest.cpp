// Bitmap colour transforms through their lookup tables: the table against
// LittleCMS's own command-line calculator (transicc) for an identity, a
// profile with red and green swapped and a CMYK profile; the ".iccmap"
// cache file loaded by a second set-up, a damaged one replaced, one table
// per intent and per profile content, a data
// folder that cannot be written, a missing profile, and two threads asking
// for one table.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bitmaps/colormanagement/BitmapCM.h"
#include "services/ApplicationFolders.h"
#include "services/FileSHA1.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// An RGB profile with sRGB's tone curves and white and the primaries given.
// With a paper temperature the media white point is that colour instead
// of the white's.
void SaveRgb(const fs::path& path, const cmsCIExyYTRIPLE& primaries, double paper = 0) {
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  if (paper > 0) {
    cmsCIExyY xyY;
    cmsWhitePointFromTemp(&xyY, paper);
    cmsCIEXYZ xyz;
    cmsxyY2XYZ(&xyz, &xyY);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, &xyz);
  }
  ASSERT_TRUE(cmsSaveProfileToFile(profile, path.string().c_str()));
  cmsCloseProfile(profile);
}

// A CMYK input profile over Lab: inks taken off white in sRGB, then to Lab.
struct SamplerCargo {
  cmsHTRANSFORM toLab;
};
int SampleCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
  const double rgb[3] = {(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)};
  cmsCIELab lab;
  cmsDoTransform(static_cast<SamplerCargo*>(cargo)->toLab, rgb, &lab, 1);
  cmsFloat2LabEncoded(out, &lab);
  return 1;
}
void SaveCmyk(const fs::path& path) {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  SamplerCargo cargo{cmsCreateTransform(srgb, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL,
                                        INTENT_RELATIVE_COLORIMETRIC, 0)};
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 2.1);
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigCmykData);
  cmsSetPCS(profile, cmsSigLabData);
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
  cmsStageSampleCLut16bit(clut, SampleCmyk, &cargo, 0);
  cmsPipelineInsertStage(lut, cmsAT_BEGIN, clut);
  cmsWriteTag(profile, cmsSigAToB0Tag, lut);
  cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  ASSERT_TRUE(cmsSaveProfileToFile(profile, path.string().c_str()));
  cmsPipelineFree(lut);
  cmsCloseProfile(profile);
  cmsDeleteTransform(cargo.toLab);
  cmsCloseProfile(labProfile);
  cmsCloseProfile(srgb);
}

bool HaveTransicc() { return std::system("command -v transicc >/dev/null 2>&1") == 0; }

// transicc's answers (0..255 a channel) for lines of input values.
std::vector<std::array<double, 3>> Transicc(const std::string& in, const std::string& out,
                                            int intent, const std::vector<std::string>& lines) {
  const fs::path input = fs::temp_directory_path() / ("transicc-" + std::to_string(getpid()));
  {
    std::ofstream file(input);
    for (const std::string& line : lines) file << line << "\n";
  }
  const std::string command =
      "transicc -n -t " + std::to_string(intent) + " -i '" + (in.empty() ? "*sRGB" : in) +
      "' -o '" + (out.empty() ? "*sRGB" : out) + "' < " + input.string() + " 2>/dev/null";
  std::vector<std::array<double, 3>> values;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char text[512];
    while (std::fgets(text, sizeof text, pipe)) {
      std::array<double, 3> v{};
      // Out-of-gamut answers come unclipped.
      if (std::sscanf(text, "%lf %lf %lf", &v[0], &v[1], &v[2]) == 3) {
        for (double& c : v) c = std::clamp(c, 0.0, 255.0);
        values.push_back(v);
      }
    }
    pclose(pipe);
  }
  fs::remove(input);
  return values;
}

class BitmapCMTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("lumaform-bitmapcm-" + std::to_string(getpid()));
    fs::create_directories(root / "data");
    // The data folder, where the cache files go, is the test's own.
    const char* data = std::getenv("LUMAFORM_DATA");
    savedData = data ? data : "";
    savedLimited = ApplicationFolders::LimitedUserMode();
    UseDataFolder(root / "data");
    // Red and green primaries exchanged: a file's red shows green.
    fs::copy_file(fs::path(FixturesFolder()) / "colour/swapped-primaries.icc",
                  root / "swapped.icc");
    SaveRgb(root / "plain.icc", {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}});
    SaveCmyk(root / "inks.icc");
  }
  void TearDown() override {
    if (savedData.empty())
      unsetenv("LUMAFORM_DATA");
    else
      setenv("LUMAFORM_DATA", savedData.c_str(), 1);
    ApplicationFolders::SetLimitedUserMode(savedLimited);
    std::error_code error;
    fs::remove_all(root, error);
  }
  std::string File(const char* name) const { return (root / name).string(); }
  static void UseDataFolder(const fs::path& folder) {
    setenv("LUMAFORM_DATA", folder.string().c_str(), 1);
    ApplicationFolders::SetLimitedUserMode(true);
  }

  fs::path root;
  std::string savedData;
  bool savedLimited = false;
};

namespace {

// The set-up the program's drawing gives a transform (GetColorTransform,
// then the table for an RGB input): true when it can translate.
bool MakeReady(CBitmapCM& cm) { return cm.Create() && (cm.IsInputCMYK() || cm.BuildColorMap()); }

}  // namespace

TEST_F(BitmapCMTest, TablesAgreeWithTransicc) {
  if (!HaveTransicc()) GTEST_SKIP() << "transicc (liblcms2-utils) is not installed";
  const std::vector<std::array<int, 3>> colours = {{255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                                   {10, 200, 30}, {128, 128, 128}, {250, 240, 5}};
  std::vector<std::string> lines;
  for (const auto& c : colours)
    lines.push_back(std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]));

  struct Case {
    const char* what;
    std::string in, out;
  } cases[] = {{"sRGB to sRGB", "", ""},
               {"swapped primaries", File("swapped.icc"), File("plain.icc")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CBitmapCM cm(c.in.c_str(), c.out.c_str(), 0);
    ASSERT_TRUE(MakeReady(cm));
    ASSERT_TRUE(cm.HasColorMap());
    const auto expected = Transicc(c.in, c.out, 0, lines);
    ASSERT_EQ(expected.size(), colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const auto& rgb = colours[i];
      // Engine pixels (B, G, R, A) with a half alpha that must stay.
      const std::uint32_t pixel = 0x80000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
      std::uint32_t out = 0;
      ASSERT_TRUE(cm.TranslateBitmapBits(&pixel, &out, 1));
      EXPECT_EQ(out >> 24, 0x80u);
      const int got[3] = {static_cast<int>(out >> 16 & 255), static_cast<int>(out >> 8 & 255),
                          static_cast<int>(out & 255)};
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], expected[i][k], 1.0) << lines[i];
      if (c.in.empty()) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], rgb[k], 1) << "identity";
      }
    }
    if (!c.in.empty()) {
      // Pure red shows as green and green as red.
      std::uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u;
      cm.TranslateBitmapBits(&red, &red, 1);
      cm.TranslateBitmapBits(&green, &green, 1);
      EXPECT_GT(red >> 8 & 255, 200u);
      EXPECT_LT(red >> 16 & 255, 60u);
      EXPECT_GT(green >> 16 & 255, 200u);
      EXPECT_LT(green >> 8 & 255, 60u);
    }
  }

  // A CMYK input keeps its transform for single colours: no table, no
  // cache file.
  CBitmapCM cmyk(File("inks.icc").c_str(), "", 0);
  ASSERT_TRUE(MakeReady(cmyk));
  EXPECT_TRUE(cmyk.IsInputCMYK());
  EXPECT_FALSE(cmyk.HasColorMap());
  const std::vector<std::array<int, 4>> inks = {
      {0, 100, 100, 0}, {100, 0, 0, 0}, {20, 40, 60, 10}, {0, 0, 0, 100}};
  std::vector<std::string> inkLines;
  std::vector<std::uint32_t> quads;
  for (const auto& i : inks) {
    inkLines.push_back(std::to_string(i[0]) + " " + std::to_string(i[1]) + " " +
                       std::to_string(i[2]) + " " + std::to_string(i[3]));
    std::uint32_t q = 0;
    for (int k = 0; k < 4; ++k)
      q |= static_cast<std::uint32_t>(std::lround(i[k] * 2.55)) << (8 * k);
    quads.push_back(q);
  }
  const auto expected = Transicc(File("inks.icc"), "", 0, inkLines);
  ASSERT_EQ(expected.size(), inks.size());
  std::vector<std::uint32_t> out(quads.size());
  ASSERT_TRUE(cmyk.TranslateBitmapBits(quads.data(), out.data(), quads.size()));
  for (std::size_t i = 0; i < inks.size(); ++i) {
    SCOPED_TRACE(inkLines[i]);
    EXPECT_EQ(out[i] >> 24, 255u);
    EXPECT_NEAR(out[i] >> 16 & 255, expected[i][0], 2.0);
    EXPECT_NEAR(out[i] >> 8 & 255, expected[i][1], 2.0);
    EXPECT_NEAR(out[i] & 255, expected[i][2], 2.0);
  }
  EXPECT_FALSE(fs::exists(cmyk.CacheFilePath()));
}

TEST_F(BitmapCMTest, CacheFileServesTheNextSetUpAndADamagedOneIsReplaced) {
  const std::string in = File("swapped.icc"), out = File("plain.icc");
  // A file of the former naming (profile names only) is never read as a
  // table, nor touched.
  const fs::path former = root / "data" / "swapped.icc_to_plain.icc.iccmap";
  std::ofstream(former, std::ios::binary) << std::string(CBitmapCM::kTableBytes, '\x7f');
  CBitmapCM first(in.c_str(), out.c_str(), 0);
  const long long before = CBitmapCM::BuildProgressCount();
  ASSERT_TRUE(MakeReady(first));
  EXPECT_EQ(CBitmapCM::BuildProgressCount() - before, 256) << "built once, with progress";
  EXPECT_NE(first.ColorMap()[255] & 0xFFFFFFu, 0x7F7F7Fu);
  EXPECT_EQ(fs::file_size(former), CBitmapCM::kTableBytes);
  const fs::path cache =
      root / "data" / (FileSHA1Text(in) + "_to_" + FileSHA1Text(out) + "_0.iccmap");
  EXPECT_EQ(first.CacheFilePath(), cache.string());
  ASSERT_TRUE(fs::exists(cache));
  EXPECT_EQ(fs::file_size(cache), CBitmapCM::kTableBytes);
  // Byte 4n is the translated blue of colour n (r + 256 g + 65536 b).
  {
    std::ifstream file(cache, std::ios::binary);
    const std::size_t n = 255;  // pure red
    file.seekg(static_cast<std::streamoff>(4 * n));
    char entry[4];
    file.read(entry, 4);
    EXPECT_EQ(static_cast<std::uint8_t>(entry[0]), first.ColorMap()[n] & 255);
    EXPECT_EQ(static_cast<std::uint8_t>(entry[2]), first.ColorMap()[n] >> 16 & 255);
  }
  EXPECT_FALSE(fs::exists(cache.string() + ".part")) << "the temporary file was renamed";

  // The next set-up of the pair at the intent loads the file.
  CBitmapCM second(in.c_str(), out.c_str(), 0);
  const long long loaded = CBitmapCM::BuildProgressCount();
  ASSERT_TRUE(MakeReady(second));
  EXPECT_EQ(CBitmapCM::BuildProgressCount(), loaded) << "no build";
  EXPECT_EQ(std::memcmp(first.ColorMap(), second.ColorMap(), CBitmapCM::kTableBytes), 0);
  // A complete cache file is never written over.
  EXPECT_FALSE(second.SaveCache());

  // A file of the wrong size is not used: the table is built again and
  // the file replaced by a complete one.
  fs::remove(cache);
  std::ofstream(cache, std::ios::binary) << std::string(1000, '\x7f');
  CBitmapCM third(in.c_str(), out.c_str(), 0);
  const long long damaged = CBitmapCM::BuildProgressCount();
  ASSERT_TRUE(MakeReady(third));
  EXPECT_EQ(CBitmapCM::BuildProgressCount() - damaged, 256);
  EXPECT_EQ(std::memcmp(first.ColorMap(), third.ColorMap(), CBitmapCM::kTableBytes), 0);
  EXPECT_EQ(fs::file_size(cache), CBitmapCM::kTableBytes);
  EXPECT_FALSE(fs::exists(cache.string() + ".part"));
  CBitmapCM fourth(in.c_str(), out.c_str(), 0);
  const long long replaced = CBitmapCM::BuildProgressCount();
  ASSERT_TRUE(MakeReady(fourth));
  EXPECT_EQ(CBitmapCM::BuildProgressCount(), replaced) << "the new file serves";
}

TEST_F(BitmapCMTest, EachIntentAndEachProfileContentHasItsOwnTable) {
  // An input whose paper is warmer than its white: the absolute intent
  // keeps the paper's colour, the perceptual one maps white to white.
  const std::string warm = File("warm.icc");
  SaveRgb(root / "warm.icc", {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}}, 4000);
  const auto white = [](const CBitmapCM& cm) { return cm.ColorMap()[0xFFFFFF] & 0xFFFFFFu; };
  const auto builds = [](std::unique_ptr<CBitmapCM>& cm, const std::string& in, int intent) {
    cm = std::make_unique<CBitmapCM>(in.c_str(), "", intent);
    const long long before = CBitmapCM::BuildProgressCount();
    EXPECT_TRUE(MakeReady(*cm));
    return CBitmapCM::BuildProgressCount() - before == 256;
  };
  std::unique_ptr<CBitmapCM> perceptual, absolute;
  EXPECT_TRUE(builds(perceptual, warm, INTENT_PERCEPTUAL));
  EXPECT_TRUE(builds(absolute, warm, INTENT_ABSOLUTE_COLORIMETRIC)) << "not the first's file";
  EXPECT_NE(perceptual->CacheFilePath(), absolute->CacheFilePath());
  EXPECT_EQ(white(*perceptual), 0xFFFFFFu);
  EXPECT_NE(white(*absolute), 0xFFFFFFu);
  // Each intent's file serves that intent again.
  std::unique_ptr<CBitmapCM> again;
  EXPECT_FALSE(builds(again, warm, INTENT_ABSOLUTE_COLORIMETRIC));
  EXPECT_EQ(std::memcmp(absolute->ColorMap(), again->ColorMap(), CBitmapCM::kTableBytes), 0);

  // Another profile saved under the same name gets its own table.
  fs::copy_file(root / "swapped.icc", root / "warm.icc", fs::copy_options::overwrite_existing);
  std::unique_ptr<CBitmapCM> changed;
  EXPECT_TRUE(builds(changed, warm, INTENT_PERCEPTUAL));
  std::uint32_t red = 0xFFFF0000u;
  ASSERT_TRUE(changed->TranslateBitmapBits(&red, &red, 1));
  EXPECT_GT(red >> 8 & 255, 200u) << "the swapped profile's red shows green";
}

TEST_F(BitmapCMTest, UnwritableDataFolderAndMissingProfiles) {
  // The data folder lies under a plain file: nothing can be written there,
  // yet the table is made and translates.
  std::ofstream(root / "plain-file") << "x";
  UseDataFolder(root / "plain-file" / "data");
  CBitmapCM cm(File("swapped.icc").c_str(), File("plain.icc").c_str(), 0);
  ASSERT_TRUE(MakeReady(cm));
  EXPECT_FALSE(fs::exists(cm.CacheFilePath()));
  std::uint32_t red = 0xFFFF0000u;
  ASSERT_TRUE(cm.TranslateBitmapBits(&red, &red, 1));
  EXPECT_GT(red >> 8 & 255, 200u);

  // A profile that cannot be opened leaves the transform not ready and the
  // pixels as they are.
  {
    CBitmapCM none(File("absent.icc").c_str(), "", 0);
    EXPECT_FALSE(MakeReady(none));
    EXPECT_FALSE(none.IsAllocated());
    std::uint32_t pixel = 0xFF102030u, out = 0x12345678u;
    EXPECT_FALSE(none.TranslateBitmapBits(&pixel, &out, 1));
    EXPECT_EQ(out, 0x12345678u);
  }
  CBitmapCM badOutput(File("swapped.icc").c_str(), File("absent.icc").c_str(), 0);
  EXPECT_FALSE(MakeReady(badOutput));
}

TEST_F(BitmapCMTest, TwoThreadsShareOneBuild) {
  CBitmapCM* shared = GetColorTransform(File("swapped.icc").c_str(), File("plain.icc").c_str(), 0);
  ASSERT_NE(shared, nullptr);
  const long long before = CBitmapCM::BuildProgressCount();
  bool a = false, b = false;
  std::thread first([&] { a = shared->BuildColorMap(); });
  std::thread second([&] { b = shared->BuildColorMap(); });
  first.join();
  second.join();
  EXPECT_TRUE(a && b);
  EXPECT_EQ(CBitmapCM::BuildProgressCount() - before, 256) << "the second waited, not built";
}

}  // namespace
