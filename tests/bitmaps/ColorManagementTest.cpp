// Colour management over real ICC profiles made with LittleCMS in a
// temporary colour folder: the profile list's rules, the workspace and
// intent answers, colour matching of device contexts, single-colour
// translation, profile conversion with undo, and the transform cache.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <QColorSpace>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/BitmapCM.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "core/files/DataFiles.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/images/ImageFileReader.h"
#include "platform/gdi/images/JpegIccProfile.h"
#include "platform/gdi/images/TiffFile.h"
#include "raster/SurfaceOperations.h"
#include "raster/fills/BitmapPlacement.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// The ICC profile that the program's image reader finds in the file.
std::string ProfileReadBack(const std::string& path) {
  ImageFileReader reader(path);
  ImageFileInfo info;
  std::string error;
  // The rows go to a callback that drops them, as the profile alone is wanted. The result of
  // Decode is not looked at, so a caller tests the returned string for being empty.
  reader.Decode(0, std::uint64_t{1} << 32, info,
                [](int, int, const unsigned char*, std::size_t) { return 1; }, nullptr, &error);
  return reader.IccProfile();
}

// An RGB profile with the primaries and the description, saved to path.
void SaveRgbProfile(const fs::path& path, const char* description, double redX, double redY,
                    const cmsCIEXYZ* mediaWhite = nullptr) {
  // Green, blue, the 6504 K white point and the 2.2 curve are the same for every profile made
  // here. Unless a media white is given, the red primary alone tells two profiles apart, which is
  // enough to make translated colours differ from their source.
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  const cmsCIExyYTRIPLE primaries = {{redX, redY, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  // One curve serves the three channels. The profile keeps its own copy, so the curve is freed
  // once, right after the call.
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", description);
  // The description is what the program finds a profile by, so it replaces the text LittleCMS puts
  // in by itself.
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
  cmsMLUfree(text);
  if (mediaWhite) cmsWriteTag(profile, cmsSigMediaWhitePointTag, mediaWhite);
  ASSERT_TRUE(cmsSaveProfileToFile(profile, path.string().c_str()));
  cmsCloseProfile(profile);
}

// The layout state colour management reads while a test runs.
DWORD g_options = 0;
std::string g_workspace;
LONG g_intent = 0;
// The layout is given as pointers, so a test that assigns to g_workspace changes the answer of the
// next query without setting the source again.
ColorManagementLayout TestLayout() { return {&g_options, &g_workspace, &g_intent}; }

// The profile files and the list read from them are made once for the suite and shared, so a test
// that adds a profile must take it out and load the list again. The settings, the layout source
// and the three globals are set before each test, which lets a test switch management off or drop
// the layout without putting it back.
class ColorManagementTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = fs::temp_directory_path() / ("lumaform-icc-" + std::to_string(::getpid()));
    system = root / "system";
    user = root / "user";
    fs::create_directories(system / "color/icc");
    fs::create_directories(user / "color/icc");
    // Both variables must be set before Load2 looks for profiles: by the XDG rules they name the
    // system's and the user's data folders, so the list is filled from the test's files and not
    // from those installed on the machine. They stay set for the rest of the process.
    setenv("XDG_DATA_DIRS", system.string().c_str(), 1);
    setenv("XDG_DATA_HOME", user.string().c_str(), 1);
    const fs::path s = system / "color/icc", u = user / "color/icc";
    SaveRgbProfile(s / "wide.icm", "Wide Gamut", 0.73, 0.27);
    // Same description as wide.icm with another red primary, so pixel results show which of the
    // two was used.
    SaveRgbProfile(s / "wide-again.icc", "Wide Gamut", 0.70, 0.30);
    SaveRgbProfile(s / "BlackWhite.icc", "Black and White", 0.64, 0.33);
    SaveRgbProfile(s / "skipped.icc", "Skipped", 0.64, 0.33);
    SaveRgbProfile(s / "quoted.icc", " \"Quoted Name\"\r\n", 0.66, 0.32);
    SaveRgbProfile(s / "srgb.icm", "sRGB IEC61966-2.1", 0.64, 0.33);
    std::ofstream(s / "broken.icc") << "not a profile at all";
    SaveRgbProfile(u / "adobe.icc", "Adobe RGB (1998)", 0.64, 0.33);
    // Names in the file are matched without the blanks around them, and other.icm names a file
    // that does not exist here. The file must be there before Load2 runs.
    std::ofstream(GetDataFilePath("ExcludedProfiles.dat")) << "  skipped.icc  \nother.icm\n";
    CICCProfilesList::Get().Load2();
  }
  static void TearDownTestSuite() {
    std::error_code error;
    fs::remove_all(root, error);
  }
  void SetUp() override {
    // The settings' defaults.
    savedIntent = Globals.DefaultRenderingIntent;
    // The name is saved and put back as a block of 200 bytes, so savedWorkspace must not be longer
    // than the setting's field.
    std::memcpy(savedWorkspace, Globals.DefaultWorkspaceColorProfile, sizeof savedWorkspace);
    // 4 is the program's code for the perceptual intent, not an ICC number.
    Globals.DefaultRenderingIntent = 4;
    std::strcpy(Globals.DefaultWorkspaceColorProfile, "Adobe RGB (1998)");
    Globals.DisplayICMProfile[0] = 0;
    SetColorManagementLayoutSource(&TestLayout);
    g_options = kColorManagedOption;
    g_workspace = "Wide Gamut";
    g_intent = 0;
  }
  void TearDown() override {
    Globals.DefaultRenderingIntent = savedIntent;
    std::memcpy(Globals.DefaultWorkspaceColorProfile, savedWorkspace, sizeof savedWorkspace);
    // The source points at a function of this test, so it is dropped before other suites run.
    SetColorManagementLayoutSource(nullptr);
    while (IsActionGroupOpen()) StopActionGroup(0, nullptr, true);
  }

  static std::string ProfileFile(const char* name) {
    return (system / "color/icc" / name).string();
  }
  // LittleCMS's own translation of BGRA pixels between two profile files
  // (empty: built-in sRGB).
  static std::vector<std::uint32_t> Reference(const std::string& from, const std::string& to,
                                              int intent, std::vector<std::uint32_t> pixels) {
    cmsHPROFILE in =
        from.empty() ? cmsCreate_sRGBProfile() : cmsOpenProfileFromFile(from.c_str(), "r");
    cmsHPROFILE out =
        to.empty() ? cmsCreate_sRGBProfile() : cmsOpenProfileFromFile(to.c_str(), "r");
    // TYPE_BGRA_8 matches words of the form 0xAARRGGBB on a little-endian machine, where blue is
    // the lowest byte. Alpha is carried over and not translated, and the program's results are
    // held to the same.
    cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_BGRA_8, out, TYPE_BGRA_8,
                                         static_cast<cmsUInt32Number>(intent), cmsFLAGS_COPY_ALPHA);
    cmsDoTransform(t, pixels.data(), pixels.data(), static_cast<cmsUInt32Number>(pixels.size()));
    cmsDeleteTransform(t);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    return pixels;
  }
  // A graphic with a 32-bit bitmap blend of a few distinct colours.
  static void MakeBitmapGraphic(CGraphic& graphic, const char* profile) {
    graphic.Create(nullptr, nullptr, false);
    graphic.AddRectLoop(0, 1, 1, 0);
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    ASSERT_EQ(bitmap->Create(4, 2, 32), LEAD_SUCCESS);
    const std::uint32_t colors[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080,
                                     0xFFC04020, 0xFF20C040, 0x80FFFFFF, 0xFF000000};
    // The colours are laid out row by row, the order PixelsOf reads them in, so an index means the
    // same pixel on both sides of a comparison. 0x80FFFFFF is half transparent and shows whether
    // alpha survives a translation.
    for (int i = 0; i < 8; ++i) bitmap->SetPixel(i % 4, i / 4, colors[i]);
    graphic.Blender->SetBitmap(bitmap);
    graphic.SetColorProfile(profile, false, false);
  }
  static std::vector<std::uint32_t> PixelsOf(const CLeadBitmap& bitmap) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
      for (int x = 0; x < bitmap.GetWidth(); ++x) pixels.push_back(bitmap.GetPixel(x, y));
    return pixels;
  }

  static fs::path root, system, user;
  std::int32_t savedIntent = 0;
  char savedWorkspace[200] = {};
};
fs::path ColorManagementTest::root, ColorManagementTest::system, ColorManagementTest::user;

TEST_F(ColorManagementTest, ProfileListKeepsFirstOfADescriptionAndMovesStandardsToTheFront) {
  CICCProfilesList& list = CICCProfilesList::Get();
  // Of the seven readable profiles four are left: wide-again.icc repeats a description, and
  // BlackWhite.icc and skipped.icc are kept out. Wide Gamut stands before Quoted Name because .icm
  // files are read before .icc files.
  std::vector<std::string> descriptions;
  for (const ICCProfileEntry& entry : list.Entries()) descriptions.push_back(entry.Description);
  // Adobe RGB was found last (the user's folder) and moves to position 0;
  // sRGB to position 3, which the shorter list makes the end.
  const std::vector<std::string> expected = {"Adobe RGB (1998)", "Wide Gamut", "Quoted Name",
                                             "sRGB IEC61966-2.1"};
  EXPECT_EQ(descriptions, expected);
  EXPECT_EQ(list.FindProfile("Wide Gamut"), "wide.icm") << ".icm files come before .icc files";
  EXPECT_EQ(list.FindProfilePath("Wide Gamut"), ProfileFile("wide.icm"));
  EXPECT_EQ(list.FindProfilePath("Adobe RGB (1998)"), (user / "color/icc/adobe.icc").string());
  EXPECT_EQ(list.FindProfile("Black and White"), "") << "BlackWhite.icc never enters";
  EXPECT_EQ(list.FindProfile("Skipped"), "") << "named in ExcludedProfiles.dat";
  EXPECT_EQ(list.FindProfile("Wide"), "") << "exact descriptions only";
  EXPECT_EQ(list.FindProfile("Missing"), "");
  EXPECT_EQ(list.FindProfilePath("Missing"), "");
}

TEST_F(ColorManagementTest, ProfileReaderTrimsDescriptionsAndRejectsWhatItCannotParse) {
  ICCProfileEntry entry;
  EXPECT_EQ(entry.LoadFromFile(ProfileFile("quoted.icc").c_str()), "Quoted Name");
  // The same entry is used again, so this also shows that a failed read does not give back the
  // former description; Path is set even so.
  EXPECT_EQ(entry.LoadFromFile(ProfileFile("broken.icc").c_str()), "");
  EXPECT_EQ(entry.Path, ProfileFile("broken.icc"));
  EXPECT_EQ(entry.LoadFromFile((root / "absent.icc").string().c_str()), "");
}

TEST_F(ColorManagementTest, ModeWorkspaceAndIntentNames) {
  EXPECT_EQ(GetColorManagementMode(), 2);
  // SetColorManagement returns the former state, so this call answers true, and the later one,
  // which turns management on again, answers false.
  EXPECT_TRUE(SetColorManagement(false));
  EXPECT_FALSE(IsColorManaged());
  EXPECT_FALSE(SetColorManagement(true));
  EXPECT_TRUE(IsColorManaged());

  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  // The workspace name comes from the layout, or from the setting when the layout's is empty. The
  // graphic's own profile goes before both and gets no (Workspace) mark; for a workspace name the
  // argument true asks for the mark.
  g_workspace.clear();
  EXPECT_EQ(graphic.GetProfileName(true), "(Workspace) Adobe RGB (1998)")
      << "the default workspace profile";
  g_workspace = "Wide Gamut";
  EXPECT_EQ(graphic.GetProfileName(false), "Wide Gamut");
  graphic.SetColorProfile("Quoted Name", false, false);
  EXPECT_EQ(graphic.GetProfileName(true), "Quoted Name");
  SetColorManagement(false);
  EXPECT_EQ(graphic.GetProfileName(true), "") << "management off";
  SetColorManagementLayoutSource(nullptr);
  EXPECT_EQ(GetColorManagementMode(), 1) << "no layout";

  EXPECT_EQ(graphic.GetEffectiveRenderingIntent(), 4) << "the setting's intent";
  graphic.SetRenderingIntent(8, false, false);
  EXPECT_EQ(graphic.GetEffectiveRenderingIntent(), 8);

  // The codes are the program's own and differ from the ICC numbers: 1 is saturation, ICC 2, and 2
  // is relative colorimetric, ICC 1. Code 0 counts as perceptual; 3 has no name and still gets ICC
  // 0.
  const struct {
    LONG code;
    const char* name;
    int icc;
  } intents[] = {{4, "Perceptual", 0},           {1, "Saturation", 2},
                 {2, "RelativeColorimetric", 1}, {8, "AbsoluteColorimetric", 3},
                 {0, "Perceptual", 0},           {3, "", 0}};
  for (const auto& c : intents) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GetRenderingIntentName(c.code), c.name);
    EXPECT_EQ(GetIccIntent(c.code), c.icc);
  }
}

TEST_F(ColorManagementTest, ConfigCMTurnsMatchingOffWhereTheGraphicIsNotManaged) {
  // Each row breaks one condition and keeps the rest, so a failure points at a single rule.
  struct Case {
    const char* what;
    bool managed;
    const char* profile;
    LONG blendKind;
  } cases[] = {{"management off", false, "Wide Gamut", 4},
               {"profile None", true, "None", 4},
               {"gradient blend", true, "Wide Gamut", 1},
               {"missing profile", true, "Not Installed", 4}};
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic graphic;
    MakeBitmapGraphic(graphic, c.profile);
    graphic.Blender->Kind = c.blendKind;
    SetColorManagement(c.managed);
    // ICM is switched on first; otherwise a context that starts with it off would pass without
    // ConfigCM doing anything.
    SetICMMode(dc, ICM_ON);
    graphic.ConfigCM(dc, nullptr);
    EXPECT_EQ(SetICMMode(dc, ICM_QUERY), ICM_OFF);
  }
  DeleteDC(dc);
}

TEST_F(ColorManagementTest, ConfigCMMatchesABitmapPaintedThroughTheContext) {
  CGraphic graphic;
  MakeBitmapGraphic(graphic, "Wide Gamut");
  CLeadBitmap* bitmap = graphic.Blender->GetLeadBitmap();
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  // A height of -2 makes the section top-down, so bits begins with the picture's first row, as
  // PixelsOf does. Rows of 32-bit pixels need no padding, so the 4 x 2 pixels are 8 words without
  // gaps.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, section);
  const RECT all{0, 0, 4, 2};
  auto paint = [&] {
    PaintLeadBitmap(bitmap, dc, all, all, all, all, SRCCOPY);
    const auto* p = static_cast<const std::uint32_t*>(bits);
    return std::vector<std::uint32_t>(p, p + 8);
  };
  graphic.ConfigCM(dc, nullptr);
  EXPECT_EQ(SetICMMode(dc, ICM_QUERY), ICM_ON);
  const std::vector<std::uint32_t> matched = paint();
  const std::vector<std::uint32_t> expected =
      Reference(ProfileFile("wide.icm"), "", INTENT_PERCEPTUAL, PixelsOf(*bitmap));
  EXPECT_EQ(matched, expected);
  EXPECT_NE(matched, PixelsOf(*bitmap)) << "the profiles differ";
  // The painting was translated and not the bitmap itself: with ICM off the same call gives the
  // stored pixels.
  SetICMMode(dc, ICM_OFF);
  EXPECT_EQ(paint(), PixelsOf(*bitmap)) << "with ICM off nothing changes";
  // The section must leave the context before it is deleted, because GDI does not delete a
  // selected bitmap.
  SelectObject(dc, old);
  DeleteObject(section);
  DeleteDC(dc);
}

TEST_F(ColorManagementTest, TranslateColorFollowsTheProfilesAndTheColorModel) {
  const COLORREF original = 0x80204080;  // top byte kept for the RGB branch
  const CColor6 rgb("", "", original & 0xFFFFFF);
  CColor6 process;
  process.SetProcess(10, 20, 30, 0);

  COLORREF color = original;
  SetColorManagement(false);
  CMTranslateColor(nullptr, color, rgb, false);
  EXPECT_EQ(color, original) << "management off leaves the colour and its top byte";

  SetColorManagement(true);
  // COLORREF bytes are R, G, B: the reference works on B, G, R quads.
  const std::uint32_t bgr = ((original & 0xFF) << 16) | (original & 0xFF00) |
                            ((original >> 16) & 0xFF) | (original & 0xFF000000u);
  // 0x80204080 is red 0x80, green 0x40 and blue 0x20 below a top byte of 0x80; as a quad it is
  // 0x80804020. The result is turned back by the same exchange of red and blue.
  const std::uint32_t ref = Reference(ProfileFile("wide.icm"), "", INTENT_PERCEPTUAL, {bgr})[0];
  const COLORREF expected =
      ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF) | (ref & 0xFF000000u);
  color = original;
  CMTranslateColor(nullptr, color, rgb, false);
  EXPECT_EQ(color, expected) << "the workspace profile to the display";
  EXPECT_NE(color & 0xFFFFFF, original & 0xFFFFFF);
  color = original;
  CMTranslateColor(nullptr, color, rgb, true);
  EXPECT_EQ(color, expected & 0xFFFFFF) << "clearAlpha";
  EXPECT_EQ(TranslateColorRecord(rgb, 0), expected & 0xFFFFFF);

  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  graphic.SetColorProfile("sRGB IEC61966-2.1", false, false);
  color = original;
  CMTranslateColor(&graphic, color, rgb, false);
  // srgb.icm has the name of sRGB but was made with another green and a plain 2.2 curve, so the
  // colour may move a little; the expected value is therefore computed and not taken to be the
  // original.
  const std::uint32_t same = Reference(ProfileFile("srgb.icm"), "", INTENT_PERCEPTUAL, {bgr})[0];
  EXPECT_EQ(color & 0xFFFFFF, ((same & 0xFF) << 16) | (same & 0xFF00) | ((same >> 16) & 0xFF))
      << "the graphic's own profile";

  // A Process colour takes the CMYK branch: an RGB workspace profile has no
  // CMYK input, so the colour becomes the record's plain screen colour
  // with the top byte 0.
  color = 0xFF123456;
  CMTranslateColor(nullptr, color, process, false);
  EXPECT_EQ(color, process.ToCOLORREF() & 0xFFFFFFu);
  // The start colour is unrelated to the record, so this shows that the value was replaced and did
  // not merely lose its top byte.
  EXPECT_NE(color, 0x00123456u);
}

TEST_F(ColorManagementTest, GradientTablesEndInTheColourOfASolidFill) {
  // Table entries are 0xAARRGGBB; the top byte stays.
  const COLORREF solid = RGB(0x80, 0x40, 0x20);
  const CColor6 record("", "", solid);
  // The same colour as solid in the other byte order: a COLORREF has red in the low byte,
  // 0x00204080, while a table entry has it in bits 16 to 23.
  const DWORD entry = 0xFF804020u;
  DWORD table[2] = {entry, entry};
  SetColorManagement(false);
  CMTranslateColorTable(nullptr, table, 2, true);
  EXPECT_EQ(table[0], entry) << "management off";

  SetColorManagement(true);
  COLORREF expected = solid;
  CMTranslateColor(nullptr, expected, record, true);
  ASSERT_NE(expected, solid);
  // The count is 1 for a table of two equal entries, so the second must keep its value.
  CMTranslateColorTable(nullptr, table, 1, true);
  EXPECT_EQ(table[0], 0xFF000000u | GetRValue(expected) << 16 | GetGValue(expected) << 8 |
                          GetBValue(expected))
      << "on the screen: the device profile, as solid fills";
  EXPECT_EQ(table[1], entry) << "only the entries given";

  // For output: from the graphic's profile to the workspace profile.
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  graphic.SetColorProfile("sRGB IEC61966-2.1", false, false);
  DWORD output = entry;
  // The last argument picks the target: true is the display, false the workspace profile.
  CMTranslateColorTable(&graphic, &output, 1, false);
  const std::uint32_t ref =
      Reference(ProfileFile("srgb.icm"), ProfileFile("wide.icm"), INTENT_PERCEPTUAL, {entry})[0];
  EXPECT_EQ(output, ref);
}

TEST_F(ColorManagementTest, ConvertToProfileChangesPixelsAndUndoesByteForByte) {
  auto history = std::make_unique<CActionHistory>();
  CGraphic graphic;
  MakeBitmapGraphic(graphic, "Wide Gamut");
  const std::vector<std::uint32_t> before = PixelsOf(*graphic.Blender->GetLeadBitmap());
  graphic.ConvertToProfile("sRGB IEC61966-2.1", 2, 1);
  const std::vector<std::uint32_t> after = PixelsOf(*graphic.Blender->GetLeadBitmap());
  EXPECT_NE(after, before);
  EXPECT_EQ(after, Reference(ProfileFile("wide.icm"), ProfileFile("srgb.icm"),
                             INTENT_RELATIVE_COLORIMETRIC, before));
  EXPECT_STREQ(graphic.ColorProfile, "sRGB IEC61966-2.1");
  EXPECT_EQ(graphic.RenderingIntent, 0) << "the intent is only used for the conversion";

  // One Undo brings back the pixels and the profile name together; pixels of one profile under the
  // name of the other would show wrong colours.
  history->Undo();
  EXPECT_EQ(PixelsOf(*graphic.Blender->GetLeadBitmap()), before);
  EXPECT_STREQ(graphic.ColorProfile, "Wide Gamut");
  history->Redo();
  EXPECT_EQ(PixelsOf(*graphic.Blender->GetLeadBitmap()), after);
  EXPECT_STREQ(graphic.ColorProfile, "sRGB IEC61966-2.1");
  // Locals are destroyed in reverse order, which would take the graphic before the history. The
  // reset ends the history while the graphic its actions deal with still exists.
  history.reset();
}

TEST_F(ColorManagementTest, ProfileAndIntentChangesUndoToTheirFormerValues) {
  auto history = std::make_unique<CActionHistory>();
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  graphic.SetRenderingIntent(2, false, true);
  ASSERT_EQ(history->GetSize(), 1);
  history->Undo();
  EXPECT_EQ(graphic.GetRenderingIntent(), 0u) << "intent 0 restored";
  history->Redo();
  EXPECT_EQ(graphic.GetRenderingIntent(), 2u);

  graphic.SetProfileAndIntent("Wide Gamut", 8, 1);
  EXPECT_STREQ(graphic.ColorProfile, "Wide Gamut");
  EXPECT_EQ(graphic.GetRenderingIntent(), 8u);
  // SetProfileAndIntent has added two steps, the intent first and the profile second, so this Undo
  // takes back the profile and the next one the intent.
  history->Undo();
  EXPECT_STREQ(graphic.ColorProfile, "");
  history->Undo();
  EXPECT_EQ(graphic.GetRenderingIntent(), 2u);

  graphic.SetProfileAndIntent("Quoted Name", 1, 0);
  EXPECT_STREQ(graphic.ColorProfile, "Quoted Name");
  EXPECT_EQ(graphic.GetRenderingIntent(), 1u);
  history.reset();
}

TEST_F(ColorManagementTest, SaveProfileToFileEmbedsTheProfileWithTheIntent) {
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(2, 2, 32), LEAD_SUCCESS);
  const std::string tiff = (root / "export.tif").string();
  ASSERT_EQ(bitmap.SaveTiff(tiff, nullptr), LEAD_SUCCESS);
  // An empty result means success; otherwise the text says what failed. Code 8 must arrive in the
  // profile's header as absolute colorimetric.
  EXPECT_EQ(SaveProfileToFile("Wide Gamut", tiff.c_str(), 8), "");
  const std::string embedded = ProfileReadBack(tiff);
  ASSERT_FALSE(embedded.empty());
  cmsHPROFILE profile =
      cmsOpenProfileFromMem(embedded.data(), static_cast<cmsUInt32Number>(embedded.size()));
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(cmsGetHeaderRenderingIntent(profile), INTENT_ABSOLUTE_COLORIMETRIC);
  cmsCloseProfile(profile);
  ICCProfileEntry entry;
  EXPECT_EQ(entry.LoadFromMemory(embedded.data(), embedded.size()), "Wide Gamut");
  CLeadBitmap back;
  EXPECT_EQ(back.LoadTiff(tiff, nullptr), LEAD_SUCCESS) << "the image still reads";

  EXPECT_EQ(SaveProfileToFile("", tiff.c_str(), 0), "");
  EXPECT_EQ(SaveProfileToFile("Not Installed", tiff.c_str(), 0),
            "Saving profile: Unable to find filename of profile 'Not Installed'");
  std::ofstream(root / "export.bmp") << "BM";
  EXPECT_NE(SaveProfileToFile("Wide Gamut", (root / "export.bmp").string().c_str(), 0), "");
  std::ifstream bmp(root / "export.bmp");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bmp), {}), "BM") << "left as it was";
}

// A JPEG file takes the profile without being encoded again: Qt reads the
// same pixels and the profile, and the comment the file had stays.
TEST_F(ColorManagementTest, SaveProfileToFileEmbedsTheProfileInAJpegFileLosslessly) {
  QImage picture(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 6, y * 8, 128));
  picture.setText("Description", "proof");
  const std::string jpeg = (root / "export.jpg").string();
  ASSERT_TRUE(picture.save(QString::fromStdString(jpeg), "jpeg", 80));
  // JPEG loses detail in the first save, so later pixels are compared with the file as read back
  // and not with picture. The file must start without a profile, or the check after embedding
  // would prove nothing.
  const QImage before(QString::fromStdString(jpeg));
  ASSERT_FALSE(before.colorSpace().isValid());

  EXPECT_EQ(SaveProfileToFile("Wide Gamut", jpeg.c_str(), 2), "");
  const std::string embedded = ReadJpegIccProfile(jpeg);
  cmsHPROFILE profile =
      cmsOpenProfileFromMem(embedded.data(), static_cast<cmsUInt32Number>(embedded.size()));
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(cmsGetHeaderRenderingIntent(profile), INTENT_RELATIVE_COLORIMETRIC);
  cmsCloseProfile(profile);
  const QImage after(QString::fromStdString(jpeg));
  EXPECT_TRUE(after.colorSpace().isValid());
  EXPECT_EQ(after.colorSpace().iccProfile().toStdString(), embedded);
  EXPECT_EQ(after.text("Description"), "proof");
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) changed += after.pixel(x, y) != before.pixel(x, y);
  EXPECT_EQ(changed, 0);
  // A second profile replaces the first rather than adding to it.
  EXPECT_EQ(SaveProfileToFile("Wide Gamut", jpeg.c_str(), 8), "");
  // The intent is a fixed field of the header, so the new profile is as long as the first; a
  // second copy added to the first would show in the length.
  EXPECT_EQ(ReadJpegIccProfile(jpeg).size(), embedded.size());

  // A file that only starts as JPEG does is refused and left as it was.
  const std::string cut = (root / "cut.jpg").string();
  // The length is given because the text holds a zero byte, at which a plain C string would end
  // after four.
  std::ofstream(cut, std::ios::binary) << std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
  EXPECT_NE(SaveProfileToFile("Wide Gamut", cut.c_str(), 0), "");
  std::ifstream back(cut, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}).size(), 10u);

  // A header that claims a picture of 65000 x 65000 pixels is refused
  // before its coefficients are allocated (tens of gigabytes).
  std::ifstream whole(jpeg, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(whole)), {});
  const std::size_t frame = bytes.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  // After the two marker bytes of the baseline frame header come the length (2 bytes) and the
  // precision (1), so the height is at +5 and the width at +7, high byte first: 0xFDE8 = 65000.
  for (std::size_t at : {frame + 5, frame + 7}) {
    bytes[at] = static_cast<char>(0xFD);
    bytes[at + 1] = static_cast<char>(0xE8);
  }
  const std::string huge = (root / "huge.jpg").string();
  std::ofstream(huge, std::ios::binary) << bytes;
  const std::string refused = SaveProfileToFile("Wide Gamut", huge.c_str(), 0);
  EXPECT_NE(refused.find("too large"), std::string::npos) << refused;
}

TEST_F(ColorManagementTest, TransformCacheKeysOnTheIntent) {
  // A profile whose media white is not D50 makes absolute colorimetry
  // differ from relative.
  const cmsCIEXYZ blueish = {0.90, 1.0, 1.20};
  SaveRgbProfile(root / "white.icc", "Blueish White", 0.64, 0.33, &blueish);
  const std::string source = (root / "white.icc").string();
  // The two calls differ in the intent alone, so the cache must hold two transforms; asking for
  // the first again gives the same pointer. The test does not free them, since the cache hands
  // them out again.
  CBitmapCM* relative = GetColorTransform(source.c_str(), "", INTENT_RELATIVE_COLORIMETRIC);
  CBitmapCM* absolute = GetColorTransform(source.c_str(), "", INTENT_ABSOLUTE_COLORIMETRIC);
  ASSERT_TRUE(relative && absolute);
  EXPECT_NE(relative, absolute);
  EXPECT_EQ(GetColorTransform(source.c_str(), "", INTENT_RELATIVE_COLORIMETRIC), relative);
  const COLORREF white = 0x00F0F0F0;
  for (CBitmapCM* t : {relative, absolute}) {
    SCOPED_TRACE(t->GetIntent());
    const std::uint32_t ref = Reference(source, "", t->GetIntent(), {0x00F0F0F0})[0];
    EXPECT_EQ(t->TranslateColor(white),
              ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF));
  }
  EXPECT_NE(relative->TranslateColor(white), absolute->TranslateColor(white));

  // The colour map gives what the transform gives.
  ASSERT_TRUE(relative->BuildColorMap());
  COLORREF looked = 0x00F0F0F0;
  // The map has to be built before it is looked up, and LookupColor writes its result over its
  // argument.
  ASSERT_TRUE(relative->LookupColor(looked));
  EXPECT_EQ(looked, relative->TranslateColor(white));
  EXPECT_EQ(GetColorTransform((root / "absent.icc").string().c_str(), "", 0), nullptr);
}

TEST_F(ColorManagementTest, RasterImagesAndColoursReadThroughTheTransform) {
  // The profile is listed for this test only.
  fs::copy_file(fs::path(FixturesFolder()) / "colour/swapped-primaries.icc",
                system / "color/icc" / "swapped.icc", fs::copy_options::overwrite_existing);
  // The list changes when Load2 runs and not when a file appears, so it is loaded after the copy
  // and again after the removal; the list test expects exactly four profiles.
  CICCProfilesList::Get().Load2();
  CGraphic graphic;
  MakeBitmapGraphic(graphic, "Swapped Primaries");
  const CColor6 red("", "", RGB(255, 0, 0));
  // Managed: the image set-up's table and the single colour show red as
  // green.
  CBitmapCM* transform = BitmapColourTransform(graphic);
  ASSERT_NE(transform, nullptr);
  ASSERT_NE(transform->ColorMap(), nullptr);
  // Pixels here are 0xAARRGGBB: bits 8 to 15 are green, 16 to 23 red. Bounds are enough to show
  // that the two have changed places.
  const std::uint32_t shown = CBitmapCM::TranslatePixel(transform->ColorMap(), 0xFFFF0000u);
  EXPECT_GT(shown >> 8 & 255, 200u);
  EXPECT_LT(shown >> 16 & 255, 60u);
  const EnginePixel colour = EnginePixelColour(red, &graphic);
  EXPECT_GT(colour.g, 200);
  EXPECT_LT(colour.r, 60);
  EXPECT_EQ(colour.a, 255);
  // PF6_NO_CM, or management off, leaves the file's colours.
  for (const bool noCM : {true, false}) {
    SCOPED_TRACE(noCM);
    // In the first round the flag is set with management on, in the second it is cleared with
    // management off, so each switch is seen to work without the other.
    graphic.Flags6 = noCM ? graphic.Flags6 | PF6_NO_CM : graphic.Flags6 & ~PF6_NO_CM;
    SetColorManagement(!noCM ? false : true);
    EXPECT_EQ(BitmapColourTransform(graphic), nullptr);
    const EnginePixel plain = EnginePixelColour(red, &graphic);
    EXPECT_EQ(plain.r, 255);
    EXPECT_EQ(plain.g, 0);
  }
  fs::remove(system / "color/icc" / "swapped.icc");
  CICCProfilesList::Get().Load2();
}

}  // namespace
