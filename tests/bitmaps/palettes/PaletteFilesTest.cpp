// Palettes and their files: ".PAL" and ".CLR" files and the three layout
// colour tables round trip byte for byte against hand-made fixtures; print
// colours are held apart and put back after their base colours; damaged
// files load nothing and name the line at fault; palette names never leave
// the palette folder; the working palette follows the layout's colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/ColorTables.h"
#include "bitmaps/palettes/LoadedPalettes.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestPaths.h"

namespace {

// A COLORREF keeps red in its low byte, so 0x0000FF is red and 0xFF0000 is blue. The name may be
// null, which the test of unnamed entries relies on.
CColor6 Rgb(const char* name, COLORREF value, const char* palette = "Test") {
  return CColor6(name, palette, value);
}

// Keeps the order of the colours, so one comparison checks both which colours are present and
// where they stand.
std::vector<std::string> Names(const std::vector<CColor6>& colors) {
  std::vector<std::string> names;
  for (const CColor6& c : colors) names.emplace_back(c.name);
  return names;
}

// A temporary binary file holding the bytes, positioned at its start.
std::unique_ptr<CBinFile> FileOf(const std::string& bytes) {
  std::unique_ptr<CBinFile> file = CBinFile::OpenTemporary();
  file->Write(bytes.data(), bytes.size());
  // Writing leaves the position behind the last byte, where a reader would find nothing.
  file->Seek(0, CBinFile::begin);
  return file;
}

// Rewinds first, because a table writer leaves the file at its end; afterwards the position is at
// the end again.
std::string BytesOf(CBinFile& file) {
  std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
  file.Seek(0, CBinFile::begin);
  file.Read(bytes.data(), bytes.size());
  return bytes;
}

// Collects message boxes for one test. Clearing on entry makes the counts from Shown() start at 0,
// and clearing on exit keeps the messages out of the next test. Declare it ahead of the first call
// that may report an error.
class ScriptedBoxes {
 public:
  ScriptedBoxes() {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  ~ScriptedBoxes() { MessageBoxScript::Clear(); }
};

}  // namespace

TEST(PaletteFile, MixedModelsAndPrintColorsRoundTripByteForByte) {
  const std::string fixture = FixturesFolder() + "/palettes/mixed.PAL";
  CColorPalette palette;
  // The first flag is false for a path used as given. The tests that work by palette name pass
  // true, which resolves the name inside the palette folder.
  ASSERT_TRUE(LoadPaletteFile(palette, fixture.c_str(), false, true));
  EXPECT_EQ(palette.GetName(), "mixed.PAL");
  EXPECT_EQ(Names(palette.GetColors()),
            (std::vector<std::string>{"Red", "Proof Cyan", "Night Blue", "Fire Spot"}));
  // Colours whose names end in " (Print)" go to a list of their own, so indexes into GetColors()
  // count base colours only.
  EXPECT_EQ(Names(palette.printColors),
            (std::vector<std::string>{"Red (Print)", "Fire Spot (Print)"}));
  const CColor6& cyan = palette.GetColors()[1];
  EXPECT_TRUE(cyan.IsProcess());
  // A value of the packed record, copied: no reference binds to it.
  EXPECT_EQ(static_cast<int>(cyan.value.comp[0]), 1234);  // 12.34 percent in single precision
  EXPECT_TRUE(palette.GetColors()[2].IsHSV());
  EXPECT_TRUE(palette.GetColors()[3].IsSpot());

  const std::string out = TempPath("mixed-out.PAL");
  // The print colours are still in their separate list here, so saving has to put each one back
  // behind its base colour for the bytes to match the fixture.
  ASSERT_TRUE(SavePaletteFile(palette, out.c_str(), false));
  EXPECT_EQ(ReadBytes(out), ReadFixture("palettes/mixed.PAL"));
  // Saving leaves the palette in use as it was.
  EXPECT_EQ(palette.printColors.size(), 2u);
}

// The header gives a version and a colour count. The 6.11 texts carry one more line before the
// colours, while 6.0 and 6.1 go straight on to them. Since 6.1 reads as slightly less in single
// precision, the version test must not depend on an exact 6.1.
TEST(PaletteFile, VersionDecidesTheSecondHeaderLine) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"KV6 PAL 6.000000 1\r\n1|1 2 3|A|P|\r\n", {"A"}},
      {"KV6 PAL 6.100000 1\r\n1|1 2 3|A|P|\r\n", {"A"}},  // reads as 6.0999999
      {"KV6 PAL 6.110000 1\r\n0\r\n1|1 2 3|A|P|\r\n", {"A"}},
      {"KV6 PAL 6.110000 2\r\n0\r\n5|1 2 3 4 100|Skip|P|\r\n1|1 2 3|B|P|\r\n", {"B"}},
      {"KV6 PAL 6.110000 1\r\n0\r\n1|9 8 7|||\r\n", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<CColor6> read;
    std::string error;
    // The text with model 5 parses although only B comes back: that record counts towards the 2 in
    // the header but is not stored. An empty name is accepted too.
    ASSERT_TRUE(ParsePaletteText(c.text, read, error)) << error;
    EXPECT_EQ(Names(read), c.names);
  }
}

TEST(PaletteFile, DamagedFilesLoadNothingAndNameTheLine) {
  const std::string longName(200, 'x');
  struct Case {
    std::string text;
    const char* line;
  } cases[] = {
      {"PAL 6.11 1\r\n", "line 1"},
      {"KV6 PAL 6.110000 3\r\n0\r\n1|1 2 3|A|P|\r\n", "line 4"},
      {"KV6 PAL 6.110000 1\r\n0\r\n1|1 2 3|" + longName + "|P|\r\n", "line 3"},
      {"KV6 PAL 6.110000 2\r\n0\r\n1|1 2 3|A|P|\r\n9|1 2 3|B|P|\r\n", "line 4"},
      {"KV6 PAL 6.110000 1\r\n0\r\n|1 2 3|A|P|\r\n", "line 3"},
  };
  ScriptedBoxes boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<CColor6> read;
    std::string error;
    EXPECT_FALSE(ParsePaletteText(c.text, read, error));
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
    // The fourth text has a good colour A before its bad line, so colours parsed before the error
    // must not reach the caller.
    EXPECT_TRUE(read.empty());

    CColorPalette palette;
    // A colour already in the palette shows whether a failed load replaces or empties it.
    palette.Append(Rgb("Kept", 0x123456));
    const std::string path = WriteTemp("damaged.PAL", c.text);
    EXPECT_FALSE(LoadPaletteFile(palette, path.c_str(), false, true));
    ASSERT_EQ(palette.GetCount(), 1);
    EXPECT_STREQ(palette.GetColors()[0].name, "Kept");
  }
  // One message per case, although each text goes through both ParsePaletteText and
  // LoadPaletteFile: the parser hands its error back as a string and the loader shows it.
  EXPECT_EQ(MessageBoxScript::Shown().size(), std::size(cases));
}

TEST(PaletteFile, ColorsWithoutAModelAreNeitherWrittenNorCounted) {
  CColorPalette palette;
  palette.Append(Rgb("A", 0x010203));
  palette.Append(CColor6());
  // The header says 1 for the two entries, so the count must come from the colours written, not
  // from the size of the list. 0x010203 is red 3, green 2, blue 1, each padded to three
  // characters.
  const std::string text = FormatPaletteText(palette.GetColors());
  EXPECT_EQ(text, "KV6 PAL 6.110000 1\r\n0\r\n1|  3   2   1|A|Test|\r\n");
}

TEST(PaletteFile, NamesStayInsideThePaletteFolder) {
  CColorPalette palette;
  const std::string path = PalettePath(palette, "Standard.PAL");
  EXPECT_EQ(std::filesystem::path(path).filename(), "Standard.PAL");
  EXPECT_EQ(std::filesystem::path(path).parent_path().filename(), "Palettes");
  for (const char* bad : {"../secret", "sub/Standard", "..", "a\\b", ""}) {
    SCOPED_TRACE(bad);
    // An empty path is how a name is refused, and saving and loading must both stop on it. Both
    // kinds of slash, the parent folder and the empty name are covered.
    EXPECT_EQ(PalettePath(palette, bad), "");
    EXPECT_FALSE(SavePaletteFile(palette, bad, true));
    EXPECT_FALSE(LoadPaletteFile(palette, bad, true, false));
  }

  palette.Append(Rgb("Red", 0x0000FF));
  ASSERT_TRUE(SavePaletteFile(palette, "Shop", true));
  EXPECT_TRUE(PaletteFileExists(palette, "Shop"));
  CColorPalette loaded;
  ASSERT_TRUE(loaded.LoadByName("Shop", true));
  // A palette loaded by name keeps the name as asked for, here without an extension. One loaded by
  // path was named after its file, "mixed.PAL".
  EXPECT_EQ(loaded.GetName(), "Shop");
  EXPECT_EQ(Names(loaded.GetColors()), std::vector<std::string>{"Red"});
}

// The base name is the print colour's name without " (Print)", compared without regard to case or
// outer blanks: "Night Blue (Print)" finds " night BLUE " and goes right behind it. A print colour
// with no base is kept, at the end.
TEST(PrintColors, MergePutsEachAfterItsBaseOrAtTheEnd) {
  struct Case {
    const char* label;
    std::vector<const char*> colors;
    std::vector<const char*> prints;
    std::vector<std::string> merged;
  } cases[] = {
      {"base found", {"Red", "Blue"}, {"Red (Print)"}, {"Red", "Red (Print)", "Blue"}},
      {"base missing, kept at the end",
       {"Red", "Blue"},
       {"Green (Print)"},
       {"Red", "Blue", "Green (Print)"}},
      {"case and blanks differ",
       {" night BLUE ", "Red"},
       {"Night Blue (Print)"},
       {" night BLUE ", "Night Blue (Print)", "Red"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CColorPalette palette;
    for (const char* n : c.colors) palette.Append(Rgb(n, 0));
    for (const char* n : c.prints) palette.printColors.push_back(Rgb(n, 0x808080));
    MergePrintColors(palette);
    // Merging empties the separate list, so a second merge without a split in between has nothing
    // to add twice.
    EXPECT_TRUE(palette.printColors.empty());
    EXPECT_EQ(Names(palette.GetColors()), c.merged);
    // Split takes them out again; saved, they come back in the same order.
    SplitPrintColors(palette);
    EXPECT_EQ(palette.printColors.size(), c.prints.size());
    std::vector<CColor6> read;
    std::string error;
    MergePrintColors(palette);
    // The names come back with their outer blanks, as in " night BLUE "; the text form does not
    // trim them.
    ASSERT_TRUE(ParsePaletteText(FormatPaletteText(palette.GetColors()), read, error));
    EXPECT_EQ(Names(read), c.merged);
  }
}

TEST(VinylColors, ThreeRecordsRoundTripAndDamageIsRefused) {
  const std::string bytes = ReadFixture("palettes/three.CLR");
  std::vector<CColor6> colors;
  std::string error;
  ASSERT_TRUE(ParseVinylColors(bytes, "three.CLR", colors, error)) << error;
  ASSERT_EQ(colors.size(), 3u);
  // The blanks that pad the name in the file stay part of it, so comparing with the bare name
  // would fail.
  EXPECT_EQ(std::string(colors[0].name), "Signal Red 031            ");
  EXPECT_EQ(colors[1].ToCOLORREF(), RGB(0, 60, 140));
  // The palette name of each colour is the second argument, not something read from the bytes.
  EXPECT_STREQ(colors[2].palette, "three.CLR");
  EXPECT_EQ(FormatVinylColors(colors), bytes);

  ScriptedBoxes boxes;
  CColorPalette palette;
  palette.Append(Rgb("Kept", 0));
  // 100 bytes cut the file short. The load must then leave "Kept" alone and show exactly one
  // message.
  const std::string cut = WriteTemp("cut.CLR", bytes.substr(0, 100));
  EXPECT_FALSE(LoadVinylColors(palette, cut.c_str()));
  EXPECT_EQ(palette.GetCount(), 1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("invalid format"), std::string::npos);

  const std::string whole = WriteTemp("three.CLR", bytes);
  ASSERT_TRUE(LoadVinylColors(palette, whole.c_str()));
  // Here the palette is named after the whole path, whereas LoadPaletteFile uses the file name
  // alone. The count of 3 shows that "Kept" was replaced, not added to.
  EXPECT_EQ(palette.GetName(), whole);
  EXPECT_EQ(palette.GetCount(), 3);
}

// A file with more than 200 colours still loads; the rest is dropped without an error. Index 199
// holds C199, so the separator in front did not use up one of the 200 places.
TEST(VinylColors, SeparatorsAreSkippedAndAtMost200ColorsRead) {
  const std::string separator = std::string(27, '-') + std::string(15, ' ') + "\r\n";
  std::vector<CColor6> many;
  for (int i = 0; i < 250; ++i) many.push_back(Rgb(("C" + std::to_string(i)).c_str(), 0));
  const std::string bytes = separator + FormatVinylColors(many) + separator;
  std::vector<CColor6> colors;
  std::string error;
  ASSERT_TRUE(ParseVinylColors(bytes, "big.CLR", colors, error));
  ASSERT_EQ(colors.size(), 200u);
  EXPECT_EQ(std::string(colors[199].name).substr(0, 4), "C199");
}

// Function pointers let one loop check all three forms. Reading a fixture and writing the result
// must give the same bytes, which also shows that the palette keeps everything the form stores.
TEST(ColorTables, EachFormRoundTripsItsFixture) {
  struct Case {
    const char* fixture;
    bool (*read)(CColorPalette&, CBinFile&);
    bool (*write)(const CColorPalette&, CBinFile&);
    int count;
  } cases[] = {
      {"palettes/table57.bin", ReadColorTable57, WriteColorTable57, 4},
      {"palettes/table52.bin", ReadColorTable, WriteColorTable, 3},
      {"palettes/table20.bin", ReadColorTable20, WriteColorTable20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string bytes = ReadFixture(c.fixture);
    auto in = FileOf(bytes);
    CColorPalette palette;
    ASSERT_TRUE(c.read(palette, *in));
    EXPECT_EQ(palette.GetCount(), c.count);
    auto out = CBinFile::OpenTemporary();
    ASSERT_TRUE(c.write(palette, *out));
    EXPECT_EQ(BytesOf(*out), bytes);
  }
}

TEST(ColorTables, ShortOrOversizedTablesFailAndKeepThePalette) {
  CColorPalette palette;
  palette.Append(Rgb("Kept", 0));
  // Twenty entries of 4 bytes take 80 bytes, so 79 is one short. This form reports it by returning
  // false, while the two forms with a count throw on a count the file cannot hold; a caller has to
  // handle both.
  auto short20 = FileOf(std::string(79, '\0'));
  EXPECT_FALSE(ReadColorTable20(palette, *short20));
  // The explicit length of 4 is needed because the literal contains zero bytes and would otherwise
  // end after the first. The count is 16, with only 57 bytes behind it.
  auto huge57 = FileOf(std::string("\x10\x00\x00\x00", 4) + std::string(57, '\0'));
  EXPECT_THROW(ReadColorTable57(palette, *huge57), CFileFormatError);
  auto huge52 = FileOf(std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_THROW(ReadColorTable(palette, *huge52), CFileFormatError);
  // All three failures happened on the same palette, so none of them may clear it or leave a
  // partial table behind.
  EXPECT_EQ(Names(palette.GetColors()), std::vector<std::string>{"Kept"});
}

TEST(ColorTables, UnnamedCompactEntriesAreNamedByValue) {
  CColorPalette palette;
  // Null names are written without one, and the reader makes them up from the value: a word for
  // white and black, otherwise red, green and blue in decimal.
  palette.Append(Rgb(nullptr, 0xFFFFFF));
  palette.Append(Rgb(nullptr, 0));
  palette.Append(Rgb(nullptr, RGB(1, 2, 3)));
  auto out = CBinFile::OpenTemporary();
  ASSERT_TRUE(WriteColorTable(palette, *out));
  out->Seek(0, CBinFile::begin);
  CColorPalette read;
  ASSERT_TRUE(ReadColorTable(read, *out));
  EXPECT_EQ(Names(read.GetColors()), (std::vector<std::string>{"White", "Black", "1,2,3"}));
}

TEST(ColorPalette, LookupsAndEdits) {
  CColorPalette palette;
  palette.Append(Rgb(" Red ", 0x0000FF));
  palette.Append(Rgb("Blue", 0xFF0000));
  // The two getters differ at index -1: GetRGB gives 0, GetCOLORREF gives -1 unchanged. An index
  // past the end gives white from GetRGB.
  EXPECT_EQ(palette.GetRGB(-1), 0u);
  EXPECT_EQ(palette.GetCOLORREF(-1), static_cast<COLORREF>(-1));
  EXPECT_EQ(palette.GetRGB(5), 0xFFFFFFu);
  // " Red " is found as "red", since names compare without case or outer blanks. The lookup by
  // value below ignores the name altogether.
  EXPECT_EQ(palette.IndexOfName("red"), 0);
  EXPECT_EQ(palette.IndexOfValue(Rgb("Other", 0xFF0000)), 1);
  palette.InsertAt(Rgb("Green", 0x00FF00), 1);
  // An index past the end appends, so 9 in a palette of three puts the colour last.
  palette.InsertAt(Rgb("Last", 0), 9);
  EXPECT_EQ(Names(palette.GetColors()),
            (std::vector<std::string>{" Red ", "Green", "Blue", "Last"}));
}

// From Blue, Green, Red and a layout using red, white, blue, red, the refresh keeps Blue and Red
// in their old order, drops Green and appends White. The second red adds nothing.
TEST(WorkingPalette, KeepsOrderAppendsNewAndDropsUnused) {
  CColorPalette palette;
  palette.SetWorkingPalette(true);
  const CColor6 red = Rgb("Red", 0x0000FF), green = Rgb("Green", 0x00FF00),
                blue = Rgb("Blue", 0xFF0000), white = Rgb("White", 0xFFFFFF);
  palette.Append(blue);
  palette.Append(green);
  palette.Append(red);
  auto layout = [&](std::vector<CColor6>& used) { used = {red, white, blue, red}; };

  // With the first flag set the call only marks a refresh as pending and returns false; the
  // colours stay as they are.
  EXPECT_FALSE(palette.RefreshFromLayout(true, false, layout));  // deferred
  EXPECT_TRUE(palette.IsRefreshPending());
  EXPECT_EQ(palette.GetCount(), 3);
  // With the second flag set the call works only if a refresh is pending, and clears that mark.
  // The same call repeated below therefore returns false.
  EXPECT_TRUE(palette.RefreshFromLayout(false, true, layout));
  EXPECT_FALSE(palette.IsRefreshPending());
  EXPECT_EQ(Names(palette.GetColors()), (std::vector<std::string>{"Blue", "Red", "White"}));
  EXPECT_FALSE(palette.RefreshFromLayout(false, true, layout));  // nothing pending

  CColorPalette plain;
  plain.Append(green);
  // Without SetWorkingPalette the layout is ignored, even with neither flag set; otherwise green,
  // which the layout does not use, would be gone.
  EXPECT_FALSE(plain.RefreshFromLayout(false, false, layout));
  EXPECT_EQ(plain.GetCount(), 1);
}

TEST(LoadedPalettes, EachIsLoadedOnceAndReloadedFromItsFile) {
  ScriptedBoxes boxes;
  CLoadedPalettes list;
  CColorPalette file;
  const std::vector<CColor6> first = {Rgb("Red", 0x0000FF), Rgb("Red (Print)", 0x0000F0)};
  // The print colour goes straight into the main list, as a file stores it; loading is what moves
  // it to printColors.
  file.GetColors() = first;
  ASSERT_TRUE(SavePaletteFile(file, "Reloaded", true));
  // The pointer is kept across both reloads, so ReloadAll must refill the held palette in place
  // and not put a new object in its stead.
  const CColorPalette* held = list.Get("Reloaded");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(Names(held->GetColors()), std::vector<std::string>{"Red"});
  EXPECT_EQ(Names(held->printColors), std::vector<std::string>{"Red (Print)"});
  // The lookup ignores case and extension, so "reloaded.PAL" gives the same object as "Reloaded".
  EXPECT_EQ(list.Get("reloaded.PAL"), held) << "one palette per base name";

  // The file changes: the held palette shows it once reloaded.
  file.GetColors() = {Rgb("Red", 0x0000FF), Rgb("Blue", 0xFF0000)};
  ASSERT_TRUE(SavePaletteFile(file, "Reloaded", true));
  // Saving the file does not touch the held palette: it still has one colour until ReloadAll runs.
  EXPECT_EQ(held->GetCount(), 1);
  list.ReloadAll();
  EXPECT_EQ(Names(held->GetColors()), (std::vector<std::string>{"Red", "Blue"}));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // A file gone keeps the colours and tells the user; a name without a
  // file is told and not held.
  std::filesystem::remove(PalettePath(file, "Reloaded"));
  list.ReloadAll();
  EXPECT_EQ(held->GetCount(), 2);
  // Messages add up over the test, hence 1 after the failed reload and 2 after the failed lookup.
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(list.Get("Missing"), nullptr);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_EQ(list.GetCount(), 1);
}
