// The effects library file: what a load gives for whole, empty, outdated,
// truncated and over-counted files (and what it leaves on disk), a save that
// an entry refuses, the list operations (insert positions, replace out of
// range, renaming cut to the category's size, sorting by category), the
// previews (cached per size, drawn with the entry's effects in a private
// editor) and the shipped default library.
#include "effects/EffectsLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/drawing/EffectsPreviewEditor.h"
#include "effects/EffectList.h"
#include "effects/kinds/OutlineEffect.h"
#include "effects/kinds/SphereEffect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/effects/EffectsLibraryEntries.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NativeFontScope.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Header(unsigned version, unsigned count) {
  std::string bytes(8, '\0');
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>((version >> (8 * i)) & 0xFF);
    bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// What a test compares of an entry: name, category, and each effect's
// kind, enabled bit, the outline's percentages and the sphere's amount.
std::string Describe(const CGraphic& g) {
  std::string text = std::string(g.Name) + "|" + g.EffectsCategory;
  CEffectList* list = const_cast<CGraphic&>(g).EnsureEffectList();
  for (int i = 0; i < list->GetCount(); ++i) {
    CEffect* e = list->GetAt(i);
    text += "|" + std::to_string(e->GetType()) + ((e->Options & EFFECT_ENABLED) ? "+" : "-");
    if (auto* outline = dynamic_cast<COutlineEffect*>(e))
      text += std::to_string(outline->m_nOutline) + "=" + std::to_string(outline->m_nOutlinePct) +
              "/" + std::to_string(outline->m_nOutline2) + "=" +
              std::to_string(outline->m_nOutline2Pct);
    if (auto* sphere = dynamic_cast<CSphereEffect*>(e)) text += std::to_string(sphere->Amount);
  }
  return text;
}

std::vector<std::string> Describe(const CEffectsLibrary& library) {
  std::vector<std::string> out;
  for (int i = 0; i < library.GetCount(); ++i) out.push_back(Describe(*library.GetAt(i)));
  return out;
}

std::vector<std::string> Names(const CEffectsLibrary& library) {
  std::vector<std::string> out;
  for (int i = 0; i < library.GetCount(); ++i) out.push_back(library.GetAt(i)->Name);
  return out;
}

class EffectsLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    folder_ = FreshTestFolder("effects-library");
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    SetEffectsPreviewEditorMaker(nullptr);
  }

  fs::path Path(const char* name) const { return folder_ / name; }
  // The bytes of a saved library of the authored entries.
  std::string SavedBytes(const char* name) {
    CEffectsLibrary library(Path(name).string());
    for (CGraphic* g : entries_.All()) library.Insert(*g, library.GetCount());
    EXPECT_EQ(library.Save(), 3);
    return ReadBytes(Path(name).string());
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }

  fs::path folder_;
  EffectsLibraryEntries entries_;
};

const char* const kOutdated =
    "The existing effects library is an older and \nincompatible version and cannot be loaded.";
const char* const kInstalled = "An updated default effects library has been installed.";

}  // namespace

TEST_F(EffectsLibraryTest, SavedEntriesLoadBackEqualInTheirOrder) {
  CEffectsLibrary saved(Path("EFFECTS.DAT").string());
  for (CGraphic* g : entries_.All()) saved.Insert(*g, saved.GetCount());
  ASSERT_EQ(saved.Save(), 3);
  EXPECT_FALSE(fs::exists(Path("EFFECTS.DAT.tmp")));
  const std::string bytes = ReadBytes(Path("EFFECTS.DAT").string());
  EXPECT_EQ(bytes.substr(0, 8), Header(12, 3));

  CEffectsLibrary loaded(Path("EFFECTS.DAT").string());
  EXPECT_EQ(loaded.Load(), 3);
  EXPECT_EQ(Describe(loaded), Describe(saved));
  EXPECT_EQ(loaded.GetCategories(), (std::vector<std::string>{"Outlines", "Distortions"}));
  // A second load replaces the entries instead of adding to them.
  EXPECT_EQ(loaded.Load(), 3);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(EffectsLibraryTest, WhatALoadGivesAndLeavesOnDisk) {
  const std::string whole = SavedBytes("whole.dat");
  const std::string defaults = SavedBytes("defaults.dat");
  const std::string old = Header(11, 0) + "old entries";
  std::string overCounted = whole;
  overCounted[4] = static_cast<char>(0xE8);  // 1000 entries announced
  overCounted[5] = 0x03;
  struct Case {
    const char* name;
    std::string file;        // EFFECTS.DAT; empty: none
    std::string neffects;    // NEFFECTS.DAT; empty: none
    int loaded;
    std::vector<std::string> boxes;
    std::string fileAfter;   // EFFECTS.DAT afterwards; empty: gone
    std::string backup;      // EFFECTS.DAT.BAK afterwards; empty: none
    bool defaultLeft;        // NEFFECTS.DAT still there
  } cases[] = {
      {"no file", "", "", 0, {}, "", "", false},
      {"no entries", Header(12, 0), "", 0, {}, Header(12, 0), "", false},
      {"outdated, no default", old, "", 0, {kOutdated}, "", old, false},
      {"outdated, default", old, defaults, 3, {kOutdated, kInstalled}, defaults, old, false},
      {"outdated default installed once", old, old + "x", 0, {kOutdated, kInstalled, kOutdated},
       old + "x", old, false},
      {"truncated in the third entry", whole.substr(0, whole.size() - 20), "", 2, {},
       whole.substr(0, whole.size() - 20), "", false},
      {"cut in the header", whole.substr(0, 6), "", 0, {}, whole.substr(0, 6), "", false},
      {"count above the file", overCounted, "", 3, {}, overCounted, "", false},
      {"whole, with a default beside it", whole, defaults, 3, {}, whole, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    for (const char* name : {"EFFECTS.DAT", "EFFECTS.DAT.BAK", "NEFFECTS.DAT"})
      fs::remove(Path(name));
    if (!c.file.empty()) WriteFile(Path("EFFECTS.DAT"), c.file);
    if (!c.neffects.empty()) WriteFile(Path("NEFFECTS.DAT"), c.neffects);

    CEffectsLibrary library(Path("EFFECTS.DAT").string());
    EXPECT_EQ(library.Load(), c.loaded);
    EXPECT_EQ(library.GetCount(), c.loaded);
    EXPECT_EQ(Texts(), c.boxes);
    EXPECT_EQ(fs::exists(Path("EFFECTS.DAT")) ? ReadBytes(Path("EFFECTS.DAT").string()) : "",
              c.fileAfter);
    EXPECT_EQ(fs::exists(Path("EFFECTS.DAT.BAK")) ? ReadBytes(Path("EFFECTS.DAT.BAK").string())
                                                   : "",
              c.backup);
    EXPECT_EQ(fs::exists(Path("NEFFECTS.DAT")), c.defaultLeft);
  }
}

TEST_F(EffectsLibraryTest, AnEntryTheRecordCannotCarryKeepsTheOldFile) {
  const std::string before = SavedBytes("EFFECTS.DAT");
  CEffectsLibrary library(Path("EFFECTS.DAT").string());
  ASSERT_EQ(library.Load(), 3);
  CGraphic grouped;
  grouped.Create(nullptr, nullptr, false);
  grouped.SetName("Grouped");
  grouped.dwOwnerID = 70000;  // above what the record's group id holds
  library.Insert(grouped, library.GetCount());
  grouped.Delete();

  MessageBoxScript::Clear();
  EXPECT_EQ(library.Save(), 0);
  EXPECT_EQ(ReadBytes(Path("EFFECTS.DAT").string()), before);
  EXPECT_FALSE(fs::exists(Path("EFFECTS.DAT.tmp")));
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("'Grouped'"), std::string::npos) << texts[0];
}

TEST_F(EffectsLibraryTest, InsertReplaceRenameAndSort) {
  CEffectsLibrary library(Path("EFFECTS.DAT").string());
  CGraphic* red = entries_.All()[0];
  CGraphic* twin = entries_.All()[1];
  CGraphic* bulge = entries_.All()[2];
  library.Insert(*red, 5);      // past the end of an empty list
  library.Insert(*bulge, -1);  // the front
  library.Insert(*twin, 0);     // after the first
  library.Add(*red);
  library.Insert(*bulge, library.GetCount());
  EXPECT_EQ(Names(library), (std::vector<std::string>{"Red Outline", "Bulge",
                                                      "Double Outline", "Red Outline",
                                                      "Bulge"}));
  // Entries are copies: changing one leaves the others and the source.
  library.GetAt(0)->SetName("Mine");
  EXPECT_STREQ(red->Name, "Red Outline");

  // Replace keeps the old entry's name and category; out of range is
  // ignored.
  library.Replace(1, *red);
  EXPECT_EQ(Describe(*library.GetAt(1)).substr(0, 17), "Bulge|Distortions");
  EXPECT_NE(Describe(*library.GetAt(1)).find("|5+"), std::string::npos);
  const std::vector<std::string> before = Describe(library);
  library.Replace(-1, *red);
  library.Replace(library.GetCount(), *red);
  EXPECT_EQ(Describe(library), before);

  // Renaming matches exactly and cuts at the category's size.
  const std::string longName(150, 'c');
  EXPECT_EQ(library.RenameCategory("Outline", "Never"), 5);
  EXPECT_EQ(library.RenameCategory("Outlines", longName.c_str()), 5);
  EXPECT_EQ(std::string(library.GetAt(0)->EffectsCategory), longName.substr(0, 99));
  EXPECT_EQ(std::string(library.GetAt(1)->EffectsCategory), "Distortions");

  // A category the order lacks comes first; equal positions keep order.
  library.GetAt(3)->EffectsCategory[0] = 'X';  // "Xcc...": unlisted
  library.SortByCategory({longName.substr(0, 99), "Distortions"});
  EXPECT_EQ(Names(library), (std::vector<std::string>{"Red Outline", "Mine", "Double Outline",
                                                      "Bulge", "Bulge"}));
}

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The pixels of the surface that are not white.
int DarkPixels(CDIBRenderSurface& surface) {
  int dark = 0;
  for (int y = 0; y < surface.GetHeight(); ++y) {
    const DWORD* row = surface.GetScanLine(y);
    for (int x = 0; row && x < surface.GetWidth(); ++x)
      if ((row[x] & 0xFFFFFF) != 0xFFFFFF) ++dark;
  }
  return dark;
}

}  // namespace

TEST_F(EffectsLibraryTest, APreviewRendersOncePerSizeIntoTheSameSurface) {
  CEffectsLibrary library(Path("EFFECTS.DAT").string());
  for (CGraphic* g : entries_.All()) library.Insert(*g, library.GetCount());
  NativeFontScope fonts(folder_);
  InstallEffectsPreviewEditor();
  TraceCapture trace;
  const auto renders = [] { return Count(TraceCapture::Connection(), "] DrawGraphicToBitmap()"); };
  const auto cached = [] { return Count(TraceCapture::Connection(), " - using cache "); };

  // 110 x 120 less 5 on every side and 10 more at the bottom: 100 x 100.
  library.DrawEffect2(nullptr, RECT{0, 0, 110, 120}, 0);
  auto* preview = static_cast<CDIBRenderSurface*>(
      const_cast<void*>(library.GetAt(0)->EffectsPreview));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetWidth(), 100);
  EXPECT_EQ(preview->GetHeight(), 100);
  const int dark = DarkPixels(*preview);
  EXPECT_GT(dark, 1000) << "the letter is drawn";
  EXPECT_LT(dark, 8000) << "on white";
  EXPECT_EQ(preview->GetScanLine(0)[0] & 0xFFFFFF, 0xFFFFFFu) << "the margin stays white";
  EXPECT_EQ(renders(), 1);
  library.DrawEffect2(nullptr, RECT{10, 10, 120, 130}, 0);
  EXPECT_EQ(renders(), 1);
  EXPECT_EQ(cached(), 1);
  library.DrawEffect2(nullptr, RECT{0, 0, 70, 80}, 0);
  EXPECT_EQ(renders(), 2);
  EXPECT_EQ(library.GetAt(0)->EffectsPreview, preview);
  EXPECT_EQ(preview->GetWidth(), 60);
  // The entry itself keeps its square.
  EXPECT_FLOAT_EQ(library.GetAt(0)->GetVectorBounds().Height(), 1.0f);

  // Fifty previews of every entry and size; out of range draws nothing.
  for (int i = 0; i < 50; ++i)
    library.DrawEffect2(nullptr, RECT{0, 0, 40 + i, 50 + i}, i % library.GetCount());
  EXPECT_EQ(renders(), 52);
  library.DrawEffect2(nullptr, RECT{0, 0, 110, 120}, library.GetCount());
  EXPECT_EQ(renders(), 52);
}

// The preview draws the entry's effects as the layout does: a white letter
// with a red outline shows red around where the letter lies, and the
// outline graphic lives in the preview's own editor, which goes with it;
// the effect's values do not become the user's defaults.
TEST_F(EffectsLibraryTest, APreviewShowsTheEntrysOutlineAroundTheLetter) {
  NativeFontScope fonts(folder_);
  CGraphic* entry = entries_.All()[0];
  entry->FillColor.InitFromCOLORREF(0xFFFFFF);
  CEffectsLibrary library(Path("EFFECTS.DAT").string());
  library.Add(*entry);
  // The letter alone, where no editor is installed, is white on white.
  CDIBRenderSurface plain;
  ASSERT_TRUE(library.DrawGraphicToBitmap(*library.GetAt(0), plain, RECT{0, 0, 100, 100}));
  EXPECT_EQ(DarkPixels(plain), 0);

  InstallEffectsPreviewEditor();
  CSimpleSettingsStore settings;
  settings.SetString("OutlineOptions", "2");
  CSettingsStore2* const saved = std::exchange(CurrentSettingsStore, &settings);
  CDIBRenderSurface surface;
  const bool drawn = library.DrawGraphicToBitmap(*library.GetAt(0), surface, RECT{0, 0, 100, 100});
  CurrentSettingsStore = saved;
  ASSERT_TRUE(drawn);
  EXPECT_EQ(settings.Values().at("OutlineOptions"), "2");
  EXPECT_EQ(settings.Values().count("DefOutlinePct"), 0u);
  // Red pixels on each side of the middle row, white on the margin.
  int red = 0, left = 100, right = -1, top = 100, bottom = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if ((surface.GetScanLine(y)[x] & 0xFFFFFF) == 0xFF0000) {
        ++red;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_GT(red, 1000);
  EXPECT_GT(left, 0);
  EXPECT_GT(top, 0);
  EXPECT_LT(bottom, 99) << "the outline is whole inside the margin";
  EXPECT_GT(right - left, 50);
  EXPECT_GT(bottom - top, 50);
  EXPECT_EQ(surface.GetScanLine(0)[0] & 0xFFFFFF, 0xFFFFFFu);
  // The entry keeps its square and its effects; nothing is left current.
  EXPECT_EQ(library.GetAt(0)->GetVectorCount(), entry->GetVectorCount());
  EXPECT_EQ(Describe(*library.GetAt(0)), Describe(*entry));
  EXPECT_EQ(CEditorLink::GetCurrent(), nullptr);
}

// The shipped default library holds the authored entries; with
// LUMAFORM_REMAKE_NEFFECTS set it is written again from them.
TEST_F(EffectsLibraryTest, TheShippedDefaultHoldsTheAuthoredEntries) {
  const std::string shipped = DefaultDataFolder() + "/NEFFECTS.DAT";
  CEffectsLibrary authored(shipped);
  for (CGraphic* g : entries_.All()) authored.Insert(*g, authored.GetCount());
  if (std::getenv("LUMAFORM_REMAKE_NEFFECTS")) {
    ASSERT_EQ(authored.Save(), 3);
  }
  // Read as a library file of its own, so that nothing moves the shipped one.
  ASSERT_TRUE(fs::copy_file(shipped, Path("EFFECTS.DAT")));
  CEffectsLibrary library(Path("EFFECTS.DAT").string());
  EXPECT_EQ(library.Load(), 3) << "remake with LUMAFORM_REMAKE_NEFFECTS=1";
  EXPECT_EQ(Describe(library), Describe(authored));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

