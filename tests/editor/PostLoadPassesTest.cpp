// The repairs of a loaded layout: each case writes its broken layout
// through the XML layout writer, loads it back through the XML reader
// (which runs the repair passes), checks the result and then runs every
// pass again, which must change nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "document/dbfile.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/LogFile.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/LayoutIO.h"
#include "geometry/veclist.h"
#include "graphics/records/SoftShadow.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/support/TestPaths.h"

namespace {

// Compared word for word with the recorded message boxes, so the repair's message and this
// constant must be changed together.
const char* const kNestedGroupsText =
    "This file contained an incorrect nested group structure.\n\nThis has been fixed by removing "
    "the parent group link for a group.";

// Fixture for layouts that are broken on purpose. A test builds the damage in the editor,
// WriteAndLoad sends it through a file, and State taken before and after RunEveryPass shows
// whether the repairs have settled.
class PostLoadPassesTest : public BareLayoutEditorTest {
 protected:
  // Makes a group with a forced id and owner id and ties the members to it through their
  // dwOwnerID. Nothing is checked here, so a test can give two groups the same id or let owners
  // point at each other. An owner id of 0 means no parent.
  CGroup* Group(DWORD id, DWORD ownerId, std::initializer_list<CGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    group->ID = id;
    group->dwOwnerID = ownerId;
    for (CGraphic* m : members) m->dwOwnerID = id;
    return group;
  }
  // Writes the layout through the XML writer, empties the editor and reads
  // the file back; the reader runs the repairs.
  void WriteAndLoad(const char* name) {
    const std::string path = Path(name);
    {
      // The inner scope destroys the writing file object before the same path is opened for
      // reading below.
      CLayoutFile7XML file(&editor);
      file.Open(path, DBFILE::create, &editor);
      ASSERT_TRUE(file.IsOpen());
      std::string error;
      ASSERT_EQ(file.AltSaveLayoutData(path, "", error), 1) << error;
    }
    // The editor is emptied so that whatever a check finds afterwards came from the file. Pointers
    // taken before this call must not be used again; the checks look graphics up by name.
    editor.DeleteAllData();
    CLayoutFile7XML file(&editor);
    file.Open(path, DBFILE::readExisting, &editor);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(file.Load(&editor, path), 1);
  }
  // Calls the passes directly on a layout that has already been repaired. The last one runs with
  // true, its silent form, because no answers are scripted here and the caller compares the number
  // of message boxes.
  void RunEveryPass() {
    editor.ResolveGraphicLinks();
    editor.FixDuplicateLayerIDs();
    editor.ApplyNeonCenterlineScales();
    editor.AttachGroups();
    editor.VerifyLayers();
    editor.ResolveLinkedGraphics();
    editor.UpdateAllGroups();
    editor.DeleteCorruptGraphics(0);
    editor.ClearNeonCenterlineFlags();
    editor.RegenLEDGraphics(false);
    editor.RemoveCorruptGraphics(true);
  }
  // What the passes may change: per graphic name, ids, layer and owner;
  // per group id and owner id.
  std::string State() {
    // Builds a plain text snapshot, so that two states can be compared as strings and a failure
    // prints both.
    std::ostringstream out;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      out << g->Name << ' ' << g->LinkID.Format() << ' ' << g->SourceID.Format() << ' '
          << g->LayerID << ' ' << g->dwOwnerID << ' ' << g->GetVectorCount() << ' ' << g->Flags2
          << '\n';
    // The same cursor is used for a second list, so it goes back to null, the start of a walk.
    position = nullptr;
    // The owner group is printed as an address, which also reveals a changed pointer behind an
    // unchanged owner id. Snapshots are therefore comparable only within one load, not between
    // two.
    while (CGroup* group = editor.GetNextGroup(position))
      out << "group " << group->ID << ' ' << group->dwOwnerID << ' '
          << static_cast<const void*>(CBaseGraphic::GetOwnerGroup(group)) << '\n';
    return out.str();
  }
  // Returns the whole layers log. A log that cannot be opened gives an empty string, so the
  // searches in the check fail as ordinary expectations.
  std::string LayersLogText() {
    const std::string path = CLogFile("layers.log", "at").GetPath();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(PostLoadPassesTest, RepairsOfLoadedLayouts) {
  // One row of the table: the file name to write, which also labels failures, a step that builds
  // the damage, and a step that checks the loaded result.
  struct Case {
    const char* fixture;
    std::function<void()> build;
    std::function<void()> check;
  };
  // Made outside the lambdas because build and check must compare the same id, although the
  // graphics are deleted and reloaded in between.
  const LINKID shared = LINKID::New();
  const std::vector<Case> cases = {
      {"duplicate-group-id.lm",
       [&] {
         // Both groups carry id 5, so after writing, squares a and b name the same owner and the
         // file cannot tell the groups apart. One group must remain, without a message.
         Group(5, 0, {Square("a")});
         Group(5, 0, {Square("b")});
       },
       [&] {
         EXPECT_EQ(editor.GetGroupCount(), 1);
         EXPECT_TRUE(Boxes().empty());
       }},
      {"owner-loop.lm",
       [&] {
         // Group 1 is owned by 2 and group 2 by 1. The answer to the expected message is queued
         // now, since the box appears during the load.
         Group(1, 2, {Square("a")});
         Group(2, 1, {Square("b")});
         MessageBoxScript::Push(IDOK);
       },
       [&] {
         ASSERT_EQ(Boxes(), (std::vector<std::string>{kNestedGroupsText}));
         void* position = nullptr;
         // No group left may have an owner, so neither half of the loop from 1 to 2 and back
         // survives.
         while (CGroup* group = editor.GetNextGroup(position))
           EXPECT_EQ(CBaseGraphic::GetOwnerGroup(group), nullptr) << group->ID;
       }},
      {"shared-link-ids.lm",
       [&] {
         Square("first")->LinkID = shared;
         Square("second")->LinkID = shared;
         Square("dependant")->SourceID = shared;
       },
       [&] {
         EXPECT_EQ(Find("first")->LinkID, shared);
         EXPECT_TRUE(Find("second")->LinkID.IsSet());
         EXPECT_FALSE(Find("second")->LinkID == shared);
         // The dependant named the id that both squares shared. The first square keeps that id,
         // yet the dependant is expected to follow the second square to its new one.
         EXPECT_EQ(Find("dependant")->SourceID, Find("second")->LinkID);
         EXPECT_TRUE(Boxes().empty()) << "silent outside the diagnostic mode";
       }},
      {"orphan-tube.lm",
       [&] {
         // The tube is an orphan because its source id is freshly made and belongs to no graphic.
         // The letter has neither the flag nor such a source and must stay.
         CGraphic* tube = Square("tube");
         tube->Flags2 |= PF2_GENDFROMNEON;
         tube->SourceID = LINKID::New();
         Square("letter");
       },
       [&] {
         EXPECT_EQ(Names(), (std::vector<std::string>{"letter"}));
         EXPECT_EQ(Boxes(), (std::vector<std::string>{"1 orphaned neon tubes have been removed."}));
       }},
      {"misfiled-centerlines.lm",
       [&] {
         // Two graphics on the same wrong layer, differing in PF3_LED_MODULES: the one without the
         // flag must go to "Layer 1", the one with it to "LED".
         CLayer* misfiled = Layer("LED Centerlines");
         Square("centre line", 0, 0, 1, misfiled);
         Square("with modules", 0, 0, 1, misfiled)->Flags3 |= PF3_LED_MODULES;
       },
       [&] {
         CLayerList* layers = GetGlobalLayerList(false);
         EXPECT_EQ(Find("centre line")->LayerID, layers->GetLayer("Layer 1")->GetId());
         EXPECT_EQ(Find("with modules")->LayerID, layers->GetLayer("LED")->GetId());
         // The log must name the graphic, the layer it was found on and the layer chosen. Each
         // line is searched for separately, so their order is not tested.
         const std::string log = LayersLogText();
         EXPECT_NE(log.find("VerifyLayers(): graphic 'centre line' is on layer 'LED Centerlines'"),
                   std::string::npos);
         EXPECT_NE(log.find("  Setting layer 'Layer 1'"), std::string::npos);
         EXPECT_NE(log.find("  PF3_LED_MODULES, changing layer to 'LED'"), std::string::npos);
         EXPECT_NE(log.find("  graphic 'with modules' now on layer 'LED'"), std::string::npos);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    editor.DeleteAllData();
    GetGlobalLayerList(true);
    editor.SetLayerList(GetGlobalLayerList(false));
    // Clearing has to come before build, because a build step may queue an answer that the load
    // needs. It also drops the previous case's boxes, so Boxes() counts this case alone.
    MessageBoxScript::Clear();
    c.build();
    WriteAndLoad(c.fixture);
    c.check();
    const std::string repaired = State();
    // The box count is kept beside the state to catch a pass that changes nothing but still
    // reports a repair.
    const std::size_t boxes = Boxes().size();
    RunEveryPass();
    EXPECT_EQ(State(), repaired) << "a second run changes nothing";
    EXPECT_EQ(Boxes().size(), boxes);
  }
}

// tests/fixtures/editor/owner-loop.lm: the letters "B", "O" and "8" in
// three groups whose owners loop (1 in 2, 2 in 3, 3 in 1), written through
// the layout writer (again with LUMAFORM_WRITE_REPAIR_FIXTURES=1). Loaded,
// the loop is cut once, with message 16022, and every letter stays.
TEST_F(PostLoadPassesTest, TheOwnerLoopFixtureLoadsWithItsLettersAndOneMessage) {
  const std::string fixture = FixturesFolder() + "/editor/owner-loop.lm";
  // Normally the stored fixture is read as it is. With the variable set it is written anew first,
  // and the same checks then run on the new file.
  if (std::getenv("LUMAFORM_WRITE_REPAIR_FIXTURES")) {
    editor.SetLayoutSizeAndGrid(16, 8, 0.5f, 0.5f);
    const std::pair<const char*, LetterShape (*)(VECLIST&, FPOINT, bool)> letters[] = {
        {"B", &AddLetterB}, {"O", &AddLetterO}, {"8", &AddLetter8}};
    DWORD id = 1;
    for (const auto& [name, shape] : letters) {
      CGraphic* g = Square(name);
      // The square's outline is replaced by the letter's, so the bounds have to be calculated
      // again afterwards.
      g->Vecs->RemoveAll();
      // Ids 1, 2 and 3 put the letters at x = 2, 6 and 10, side by side on the 16 wide layout.
      shape(*g->Vecs, FPOINT(2.0f + 4.0f * static_cast<float>(id - 1), 2), true);
      g->CalcBoundsFromVectors();
      g->SetFillColor(CColor6("", "", 0x2040C0), 0);
      // For ids 1, 2 and 3 the owner formula gives 2, 3 and 1, which closes the loop.
      Group(id, id % 3 + 1, {g});
      ++id;
    }
    CLayoutFile7XML file(&editor);
    file.Open(fixture, DBFILE::create, &editor);
    std::string error;
    ASSERT_EQ(file.AltSaveLayoutData(fixture, "", error), 1) << error;
    editor.DeleteAllData();
  }
  MessageBoxScript::Push(IDOK);
  CLayoutFile7XML file(&editor);
  file.Open(fixture, DBFILE::readExisting, &editor);
  ASSERT_TRUE(file.IsOpen());
  ASSERT_EQ(file.Load(&editor, fixture), 1);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kNestedGroupsText}));
  // The names are compared as a list, so the letters must also come back in their original order.
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "O", "8"}));
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    EXPECT_GT(g->GetVectorCount(), 5) << g->Name;
}

// tests/fixtures/editor/source-ring-2.lm and source-ring-3.lm: two and
// three squares, each a dynamic shadow made from the next and the last made
// from the first, written through the layout writer (again with
// LUMAFORM_WRITE_REPAIR_FIXTURES=1). Loaded, the ring is cut once, with a
// trace line, and every square stays.
TEST_F(PostLoadPassesTest, SourceRingsReadFromAFileAreCutOnceWithATraceLine) {
  const char* const names[] = {"A", "B", "C"};
  for (const int ring : {2, 3}) {
    SCOPED_TRACE(ring);
    const std::string fixture = FixturesFolder() + "/editor/source-ring-" +
                                std::to_string(ring) + ".lm";
    editor.DeleteAllData();
    if (std::getenv("LUMAFORM_WRITE_REPAIR_FIXTURES")) {
      std::vector<CGraphic*> squares;
      for (int i = 0; i < ring; ++i) {
        squares.push_back(Square(names[i], 2.0f * static_cast<float>(i), 0));
        squares.back()->LinkID = LINKID::New();
        squares.back()->Flags5 |= PF5_DYNSHADOW_DEP;
      }
      // A second loop is needed because each square refers to the next one's link id, which must
      // already exist. With three squares, A names B, B names C, and the remainder brings C back
      // to A.
      for (int i = 0; i < ring; ++i) squares[i]->SourceID = squares[(i + 1) % ring]->LinkID;
      CLayoutFile7XML file(&editor);
      file.Open(fixture, DBFILE::create, &editor);
      std::string error;
      ASSERT_EQ(file.AltSaveLayoutData(fixture, "", error), 1) << error;
      editor.DeleteAllData();
    }
    // Capturing must start before the load, since the trace line is written while the file is
    // read.
    TraceCapture capture;
    CLayoutFile7XML file(&editor);
    file.Open(fixture, DBFILE::readExisting, &editor);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(file.Load(&editor, fixture), 1);
    EXPECT_EQ(Names().size(), static_cast<std::size_t>(ring));
    int unlinked = 0;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      EXPECT_TRUE(g->Flags5 & PF5_DYNSHADOW_DEP) << g->Name;
      if (!g->SourceID.IsSet()) ++unlinked;
      // Up the chain of sources from every graphic, the walk ends.
      const CGraphic* at = g;
      int steps = 0;
      // The step limit keeps the walk finite even if the ring is still closed. With three squares,
      // a cut ring needs at most 2 steps, while an uncut one stops at 4 and fails the check below.
      while (at && at->SourceID.IsSet() && steps <= ring) {
        at = editor.FindByLinkId(at->SourceID, at);
        ++steps;
      }
      EXPECT_LT(steps, ring) << g->Name << ": its sources come back to it";
      // A graphic is its own effect source exactly when its source link is unset, so this holds
      // for the one square where the ring was cut.
      EXPECT_EQ(g->GetEffectSourceOrSelf() == g, !g->SourceID.IsSet()) << g->Name;
    }
    EXPECT_EQ(unlinked, 1);
    EXPECT_NE(TraceCapture::Connection().find("[@Links] the source links of"), std::string::npos)
        << TraceCapture::Connection();
    const std::string repaired = State();
    RunEveryPass();
    EXPECT_EQ(State(), repaired) << "a second run changes nothing";
  }
}

TEST_F(PostLoadPassesTest, CorruptGeometryIsRemovedAsAnswered) {
  const CLogFile log("corrupt.log", "at");
  // An old log is removed first, so the findings read below come from this test.
  std::filesystem::remove(log.GetPath());
  // Exactly 1,000,000 is still accepted; the squares half a unit larger are the corrupt ones. A
  // float of this size has steps of 1/16, so the half is held exactly.
  Square("exact", 0, 0, 1000000.0f);
  CGraphic* single = Square("single");
  single->Vecs->RemoveAll();
  single->Vecs->AddVec(VEC(VT_START, 0, 0));
  for (const char* name : {"yes", "no", "cancel", "after cancel"}) Square(name, 0, 0, 1000000.5f);
  // Built in the editor, not read from a file: the layout writer keeps six
  // significant digits, so 1,000,000.5 would be read back as 1,000,000.
  ASSERT_EQ(Names().size(), 6u);

  MessageBoxScript::Clear();
  // Answers are used in the order of the questions: "yes" is removed, "no" stays, and "cancel"
  // stays and ends the pass, so "after cancel" is never asked about. The result of 2 counts
  // "single" and "yes".
  MessageBoxScript::Push(IDYES);
  MessageBoxScript::Push(IDNO);
  MessageBoxScript::Push(IDCANCEL);
  EXPECT_EQ(editor.RemoveCorruptGraphics(false), 2);
  // The one-element graphic went without a question; Cancel ended the pass.
  EXPECT_EQ(Names(), (std::vector<std::string>{"exact", "no", "cancel", "after cancel"}));
  const std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text,
            "The graphic named 'yes' seems to be corrupt. \n\nDo you want to remove it from this "
            "layout?");
  // The mask keeps the button bits, so an icon in the style does not affect the comparison.
  EXPECT_EQ(shown[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
  std::ifstream in(log.GetPath());
  std::stringstream findings;
  findings << in.rdbuf();
  EXPECT_NE(findings.str().find("single: just a single vector!"), std::string::npos);
  EXPECT_NE(findings.str().find("yes: graphic size: 1000000.500000 x 1000000.500000"),
            std::string::npos);

  // Silently every corrupt graphic goes; the exact width stays.
  MessageBoxScript::Clear();
  // The three removed are "no", "cancel" and "after cancel", which the first pass had left behind.
  EXPECT_EQ(editor.RemoveCorruptGraphics(true), 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"exact"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PostLoadPassesTest, RenewedLinkIdsAreUniqueWithinTheRun) {
  std::vector<CGraphic*> graphics;
  for (int i = 0; i < 1000; ++i) graphics.push_back(Square("g"));
  // An id is the pair of both its parts, so two ids may share one part and still count as
  // different.
  std::set<std::pair<DWORD, DWORD>> ids;
  for (CGraphic* g : graphics) {
    editor.RenewLinkID(g);
    ids.insert({g->LinkID.Id1, g->LinkID.Id2});
  }
  EXPECT_EQ(ids.size(), 1000u);
  EXPECT_EQ(editor.FixSharedLinkIDs(), 0);
}

TEST_F(PostLoadPassesTest, SharedLinkIdsAreReportedInTheDiagnosticMode) {
  const LINKID shared = LINKID::New();
  // Of three squares with one id the first can keep it, so two are renewed, and the message gives
  // the same number.
  for (int i = 0; i < 3; ++i) Square("copy")->LinkID = shared;
  SetDeveloperModeForTest(true);
  EXPECT_EQ(editor.FixSharedLinkIDs(), 2);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"2 shared link IDs were fixed."}));
}

TEST_F(PostLoadPassesTest, TheLinkedGraphicComesBackFromItsStoredId) {
  CGraphic* letter = Square("letter");
  // Only the id is set here, not the LinkedGraphic pointer. The pointer found after loading must
  // therefore have been restored from the id.
  Square("label", 3, 0)->LEDInfo.Linked = letter->LinkID;
  Square("plain", 6, 0);
  WriteAndLoad("linked-graphic.lm");
  ASSERT_NE(Find("label"), nullptr);
  EXPECT_EQ(Find("label")->LinkedGraphic, Find("letter"));
  EXPECT_EQ(Find("plain")->LinkedGraphic, nullptr);
}

// A graphic whose image needs transparency handling while the switch is
// on (the editor's list holds graphics of CGraphic's size: no fields).
bool g_imageTransparent = false;
class ImageGraphic : public CGraphic {
 public:
  bool NeedsTransparency(int) override { return g_imageTransparent; }
};

TEST_F(PostLoadPassesTest, LoadingRebuildsSoftAndDynamicShadows) {
  CGraphic* letter = Square("letter", 2, 2, 4);
  letter->AssignNewLinkId();
  letter->Flags3 |= PF3_SOFTSHADOW_SOURCE;
  letter->SoftShadow.Options = 1;
  letter->SoftShadow.HorzShift = 1;
  letter->SoftShadow.VertShift = -1;
  letter->SoftShadow.Opacity = 0.5f;
  CGraphic* panel = Square("panel", 8, 2, 4);
  panel->AssignNewLinkId();
  panel->Blender->DynShadow.Options = 1;
  panel->Blender->DynShadow.Width = 0.01f;
  // A square without any shadow, the control for the regeneration count below.
  Square("plain", 14, 2, 1);
  // The layout database keeps both kinds of shadow settings.
  const std::string path = Path("shadows.kvq");
  ASSERT_EQ(SaveLayout(editor, path.c_str(), 7, 1, 0, 1, 0, 0, ""), 1);

  ASSERT_TRUE(editor.LoadLayout(path.c_str(), 0, 0));
  // Loading replaced the graphics, so the old pointers are looked up again before use.
  letter = Find("letter");
  panel = Find("panel");
  ASSERT_NE(letter, nullptr);
  ASSERT_TRUE(letter->Flags3 & PF3_SOFTSHADOW_SOURCE);
  CGraphic* softShadow = letter->SoftShadow.Shadow;
  ASSERT_NE(softShadow, nullptr) << "the file keeps no shadow graphic: loading makes it";
  EXPECT_EQ(letter->SoftShadow.Source, letter);
  CGraphic* dynShadow = Find("Dynamic Shadow");
  ASSERT_NE(dynShadow, nullptr) << "loading rebuilds the dynamic shadow";
  EXPECT_EQ(dynShadow->SourceID, panel->LinkID);
  // Read after loading, so that regenerations during the load do not count towards the difference
  // tested at the end.
  const LONG plainRegens = Find("plain")->RegenCount;

  // Both sources grow: their shadows are stale until regenerated, and only
  // the soft shadow counts.
  const float softBefore = softShadow->GetWidth();
  // The width must be stored now: the same shadow graphic is refilled later, and its old size
  // would be lost.
  const float dynBefore = dynShadow->GetWidth();
  for (CGraphic* g : {letter, panel}) {
    // Both sources go from 4 x 4 to 8 x 8. The shadows should widen by about 4, and the checks ask
    // for more than 3.
    g->Vecs->RemoveAll();
    g->AddRectLoop(0, 8, 8, 0);
    g->CalcBoundsFromVectors();
  }
  EXPECT_EQ(editor.RegenSoftShadows(), 1);
  // The soft shadow is fetched from its source again, since unlike the dynamic one it is not
  // required to remain the same object.
  ASSERT_NE(letter->SoftShadow.Shadow, nullptr);
  EXPECT_GT(letter->SoftShadow.Shadow->GetWidth(), softBefore + 3);
  ASSERT_EQ(Find("Dynamic Shadow"), dynShadow) << "the shadow graphic is kept and refilled";
  EXPECT_GT(dynShadow->GetWidth(), dynBefore + 3);
  // Even the square without a shadow is regenerated, exactly once for the whole call.
  EXPECT_EQ(Find("plain")->RegenCount, plainRegens + 1);
}

TEST_F(PostLoadPassesTest, OnlySoftShadowGraphicsWithAStaleSoftShadowImageAreUnlinked) {
  struct Case {
    const char* name;
    bool transparent;
    LONG transType;
    bool unlinked;
    int regenerations;
  };
  // The first row meets all three conditions: the name, the transparency and the blend type. Each
  // later row changes one of them and the graphic stays. Only the row with another name is
  // regenerated.
  const Case cases[] = {
      {"Soft Shadow", true, BLEND_TRANS_SOFT_SHADOW, true, 0},
      {"Soft Shadow", true, BLEND_TRANS_UNIFORM, false, 0},
      {"Soft Shadow", false, BLEND_TRANS_SOFT_SHADOW, false, 0},
      {"Soft Shadow 2", true, BLEND_TRANS_SOFT_SHADOW, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.transparent) + " " +
                 std::to_string(c.transType));
    editor.DeleteAllData();
    Square("letter");
    auto* image = editor.EmplaceGraphic<ImageGraphic>();
    image->Create(nullptr, &editor, false);
    image->SetName(c.name);
    image->AddRectLoop(0, 1, 1, 0);
    image->CalcBoundsFromVectors();
    g_imageTransparent = c.transparent;
    image->Blender->Type = c.transType;
    // A feather is set so that the check below can show that neither unlinking nor regenerating
    // resets it.
    image->Blender->SetFeather(0.25f);
    EXPECT_EQ(editor.RegenSoftShadows(), 0);
    EXPECT_EQ(Find(c.name) == nullptr, c.unlinked);
    // The image is read even in the row where it can no longer be found by name, so the pass must
    // take it out of the layout without destroying it.
    EXPECT_EQ(image->RegenCount, c.regenerations);
    EXPECT_FLOAT_EQ(image->Blender->GetFeather(), 0.25f);
    EXPECT_EQ(Find("letter")->RegenCount, 1);
  }
  // The switch is a global that outlives the test, so it is turned off again.
  g_imageTransparent = false;
}

}  // namespace
