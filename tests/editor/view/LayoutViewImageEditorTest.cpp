// Edit in Image Editor on a hosted view: the part's picture is written once
// into the user's own folder under the scratch folder and reused on later
// round trips, a new part takes the next number, the depth picks the
// format, the file reaches the editor as one argument, a start that fails
// says why, no editor set and No starts nothing, and a picture that cannot
// be written starts nothing. ImageMagick's identify reads what was written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "editor/bitmap/ImageForEditor.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/RecordingShell.h"

namespace {

namespace fs = std::filesystem;

// What ImageMagick's identify reads of an image file's first picture:
// "<format> <width>x<height> <depth>-bit <channels>", or empty when it
// cannot read it.
std::string Identify(const std::string& path) {
  const std::string command =
      "identify -format '%m %wx%h %z-bit %[channels]\\n' '" + path + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::string();
  char line[256] = {};
  if (!fgets(line, sizeof line, pipe.get())) return std::string();
  std::string text = line;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool HaveIdentify() { return std::system("identify -version >/dev/null 2>&1") == 0; }

class LayoutViewImageEditorTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    keptScratch_ = Globals.ScratchPath;
    keptEditor_ = Globals.ImageEditingApp;
    scratch_ = root_ / "scratch";
    fs::create_directories(scratch_);
    Globals.ScratchPath = scratch_.string();
    Globals.ImageEditingApp = Program("my editor/edit", true);
    SetShellRecorder(&shell_);
  }
  void TearDown() override {
    SetShellRecorder(nullptr);
    Globals.ScratchPath = keptScratch_;
    Globals.ImageEditingApp = keptEditor_;
    HostedLayoutViewTest::TearDown();
  }
  // A script file under the data folder, executable or not.
  std::string Program(const std::string& name, bool executable) {
    const fs::path path = root_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return path.string();
  }
  // A 6 x 4 bitmap part of the depth (16: a two-plane image), the current part.
  CGraphic* BitmapPart(const char* name, int bits) {
    CGraphic* g = AddSquare(Editor(), name, 0, 0, 1);
    g->Type |= EO_PART;
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    EXPECT_EQ(bitmap->Create(6, 4, bits == 32 ? 32 : 24), LEAD_SUCCESS);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) bitmap->SetPixel(x, y, 0xFFE02010u);
    g->Blender->SetBitmap(bitmap);
    if (bits == 16) {
      g->Blender->m_pImageList = std::make_shared<BLENDPLANES>();
      g->Blender->m_pImageList->Count = 2;
    }
    g->SetBitmapDimensions(0, 0, true, false);
    Editor().SelectGraphic(g);
    return g;
  }
  std::string Folder() const { return (scratch_ / ("imageedit-" + std::to_string(geteuid()))).string(); }
  std::string InFolder(const char* name) const { return (fs::path(Folder()) / name).string(); }

  RecordingShell shell_;
  fs::path scratch_;
  std::string keptScratch_, keptEditor_;
};

}  // namespace

TEST_F(LayoutViewImageEditorTest, RoundTripsReuseThePartsFileAndANewPartTakesTheNextNumber) {
  CGraphic* a = BitmapPart("a", 32);
  view_->OnEditInImageEditor();
  view_->OnEditInImageEditor();
  CGraphic* b = BitmapPart("b", 24);
  view_->OnEditInImageEditor();

  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(a->SourceFile, InFolder("KVIMG0.png"));
  EXPECT_EQ(b->SourceFile, InFolder("KVIMG1.png"));
  EXPECT_NE(a->SourceFileTime, 0);
  EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
  // The editor's path with its blank is the program; the file its one argument.
  ASSERT_EQ(shell_.started.size(), 3u);
  const std::vector<std::string> first{a->SourceFile};
  EXPECT_EQ(shell_.started[0], Globals.ImageEditingApp);
  EXPECT_EQ(shell_.startedArgs[0], first);
  EXPECT_EQ(shell_.startedArgs[1], first);
  EXPECT_EQ(shell_.startedArgs[2], std::vector<std::string>{b->SourceFile});
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2);
  if (!HaveIdentify()) GTEST_SKIP() << "no ImageMagick identify";
  EXPECT_EQ(Identify(a->SourceFile), "PNG 6x4 8-bit srgba");
  EXPECT_EQ(Identify(b->SourceFile), "PNG 6x4 8-bit srgb");
}

TEST_F(LayoutViewImageEditorTest, TheDepthAndTheEditorChooseTheFormat) {
  const std::string photoshop = Program("Adobe Photoshop/Photoshop", true);
  struct Case {
    const char* what;
    int bits;
    bool psdSetting;
    bool isPhotoshop;
    const char* file;
    const char* identified;
  } cases[] = {
      // Each ending counts from 0 on its own.
      {"16 bits always go as a Windows bitmap", 16, false, false, "KVIMG0.BMP", "BMP3 6x4 8-bit srgb"},
      {"Photoshop takes its own document", 24, true, true, "KVIMG0.psd", "PSD 6x4 8-bit srgb"},
      {"but not for a 32-bit image", 32, true, true, "KVIMG0.png", "PNG 6x4 8-bit srgba"},
      {"nor with the setting off", 24, false, true, "KVIMG1.png", "PNG 6x4 8-bit srgb"},
      {"another editor gets PNG", 24, true, false, "KVIMG2.png", "PNG 6x4 8-bit srgb"},
  };
  const std::string other = Globals.ImageEditingApp;
  const bool identify = HaveIdentify();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_.SetInt("PhotoshopPSDEdit", c.psdSetting ? 1 : 0);
    Globals.ImageEditingApp = c.isPhotoshop ? photoshop : other;
    CGraphic* g = BitmapPart(c.what, c.bits);
    view_->OnEditInImageEditor();
    EXPECT_EQ(g->SourceFile, InFolder(c.file));
    if (identify) {
      EXPECT_EQ(Identify(g->SourceFile), c.identified);
    }
  }
  EXPECT_EQ(shell_.started.size(), std::size(cases));
}

TEST_F(LayoutViewImageEditorTest, AFailedStartSaysWhyAndTheFileStaysThePartsSource) {
  struct Case {
    const char* what;
    std::string editor;
    std::string message;
  } cases[] = {
      {"missing", (root_ / "gone").string(),
       "The program file " + (root_ / "gone").string() + " cannot be found."},
      {"not a program", Program("notes.txt", false),
       (root_ / "notes.txt").string() + " is not a valid program file."},
      {"missing folder", (root_ / "nowhere" / "edit").string(),
       "The path " + (root_ / "nowhere").string() + " cannot be found."},
  };
  CGraphic* g = BitmapPart("a", 24);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBoxScript::Clear();
    Globals.ImageEditingApp = c.editor;
    view_->OnEditInImageEditor();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, c.message);
  }
  EXPECT_TRUE(shell_.started.empty());
  EXPECT_EQ(g->SourceFile, InFolder("KVIMG0.png"));
  EXPECT_TRUE(fs::exists(g->SourceFile));
}

TEST_F(LayoutViewImageEditorTest, WithoutAnEditorNoStartsNothingAndAnUnwrittenPictureStartsNothing) {
  CGraphic* g = BitmapPart("a", 24);
  Globals.ImageEditingApp.clear();
  MessageBoxScript::Push(IDNO);
  view_->OnEditInImageEditor();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "The Image Editor application has not been defined. Do you want to do so now?");
  EXPECT_EQ(g->SourceFile[0], '\0');

  // A link planted where the user's folder goes is not followed: nothing is
  // written through it, and the editor is not started.
  Globals.ImageEditingApp = Program("edit", true);
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, Folder());
  MessageBoxScript::Clear();
  view_->OnEditInImageEditor();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Error writing temp file"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(g->SourceFile[0], '\0');
  EXPECT_TRUE(shell_.started.empty());
}
