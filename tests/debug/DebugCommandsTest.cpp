// The developer's command set: taken only in the developer mode, each named
// command logged before it acts, the switches toggled to exactly 0 or 1,
// a test exception reported and survived, the settings-store switch and the
// icon export.
#include "debug/DebugCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/files/DataFiles.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "debug/CurrentObjectDump.h"
#include "debug/DebugSwitches.h"
#include "debug/GroupRepairs.h"
#include "debug/OutlineExperiments.h"
#include "effects/Effect.h"
#include "effects/EffectList.h"
#include "core/FormatText.h"
#include "graphics/groups/Group.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/support/LoopbackListener.h"
#include "core/logs/Trace.h"
#include "text/TextMap.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/system/Clipboard.h"
#include "platform/system/GlobalMemory.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/RegistrySettingsStore.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/editor/BareLayoutEditor.h"
#include "text/ParaText.h"
#include "ui/toolbox/HCIcon.h"
#include "ui/toolbox/HCIcons.h"

namespace {

class DebugCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    savedGlobals_ = Globals;
    CActivityLog& log = CActivityLog::Global();
    wasEnabled_ = log.IsEnabled();
    log.SetEntryObserver([this](int kind, const char*, int, const char* detail) {
      entries_.push_back(std::to_string(kind) + " " + (detail ? detail : ""));
    });
    log.SetEnabled(true);
    SetDeveloperModeForTest(true);
  }
  void TearDown() override {
    SetDeveloperModeForTest(false);
    CActivityLog::Global().SetEntryObserver(nullptr);
    CActivityLog::Global().SetEnabled(wasEnabled_);
    Globals = savedGlobals_;
    UseSimpleSettings();
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  int Run(UINT id) { return OnDebugCommand(editor, nullptr, id, 0); }
  // The command entries of the activity log (kind 19).
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const std::string& entry : entries_)
      if (entry.rfind("19 ", 0) == 0) out.push_back(entry.substr(3));
    return out;
  }

  std::vector<std::string> entries_;
  bool wasEnabled_ = false;
  GlobalSettingsRecord savedGlobals_;
};

// One id of each family: what it logs first in the developer mode, and that
// outside it the command goes on untaken, unlogged and without effect.
TEST_F(DebugCommandsTest, EachFamilyIsTakenOnlyInTheDeveloperMode) {
  const struct {
    UINT id;
    const char* logged;  // null: the command logs nothing
  } cases[] = {
      {25453, "C> ID_TEST_MTWELD"},            // a stored switch
      {24232, "C> IDM_DRAWOPTION1"},           // a switch without a key
      {26654, nullptr},                        // the unnamed bit switch
      {24219, "C> ID_DEBUG_STD_BLUR"},         // the standard blur
      {24532, "C> IDM_CONVERTALLFILESTORGB"},  // a maintenance routine
      {26645, "C> ID_TEST_REMOVEDEGENERATELOOPS"},
      {24711, "C> ID_TEST_DETECTGROUPEDORPHANS"},  // a group repair
      {25339, "C> ID_TEST_GRAPHICS_STORE_TEST"},  // a self-test
      {902, "C> IDM_PRINTVECTORS"},         // the dump of the current object
      {24550, "C> IDM_STOPWATCH_ENABLED"},  // only its name
      {26644, nullptr},                     // does nothing at all
  };
  Square("letter");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::int32_t before = DebugSwitchValue(c.id);
    SetDeveloperModeForTest(false);
    entries_.clear();
    EXPECT_EQ(Run(c.id), 0);
    EXPECT_TRUE(entries_.empty());
    EXPECT_EQ(DebugSwitchValue(c.id), before);

    SetDeveloperModeForTest(true);
    entries_.clear();
    EXPECT_EQ(Run(c.id), 1);
    const std::vector<std::string> logged = Commands();
    if (c.logged) {
      ASSERT_FALSE(logged.empty());
      EXPECT_EQ(logged.front(), c.logged);
    } else {
      EXPECT_TRUE(logged.empty());
    }
  }
  // Ids between the known ones are nobody's.
  for (UINT id : {24204u, 26643u, 1u}) EXPECT_EQ(Run(id), 0) << id;
}

TEST_F(DebugCommandsTest, SwitchesToggleToExactlyZeroOrOne) {
  // Twice restores; a value other than 1 becomes 0, then 1.
  Globals.MTWeld = 0;
  Run(25453);
  EXPECT_EQ(Globals.MTWeld, 1);
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.MTWeld", -1), 1);  // stored
  Run(25453);
  EXPECT_EQ(Globals.MTWeld, 0);
  Globals.MTWeld = 7;
  Run(25453);
  EXPECT_EQ(Globals.MTWeld, 0);
  Run(25453);
  EXPECT_EQ(Globals.MTWeld, 1);

  // The two blurs exclude each other; the standard blur turns both off.
  Globals.AGGBlur = 1;
  Globals.AGGScaledBlur = 1;
  Run(24205);
  EXPECT_EQ(Globals.AGGBlur, 0);
  Run(24205);
  EXPECT_EQ(Globals.AGGBlur, 1);
  EXPECT_EQ(Globals.AGGScaledBlur, 0);
  Run(24219);
  EXPECT_EQ(Globals.AGGBlur, 0);
  EXPECT_EQ(Globals.AGGScaledBlur, 0);

  // The bit switch flips bit 0 only.
  Globals.SLNFlags = 6;
  Run(26654);
  EXPECT_EQ(Globals.SLNFlags, 7);
  Run(26654);
  EXPECT_EQ(Globals.SLNFlags, 6);

  // Full-resolution shadows are one redraw, not a toggle.
  Run(24370);
  EXPECT_EQ(DebugSwitchValue(24370), 0);

  // Alpha LED with nothing selected changes no graphic.
  CGraphic* letter = Square("letter", 3, 0);
  Globals.AlphaLED = 0;
  Run(24824);
  EXPECT_EQ(Globals.AlphaLED, 1);
  EXPECT_FLOAT_EQ(letter->Org.x, 3.0f);
}

TEST_F(DebugCommandsTest, CommandsOnTheCurrentObjectDoNothingWithoutOne) {
  CGraphic* letter = Square("letter");
  const int elements = letter->Vecs->GetCount();
  MessageBoxScript::Clear();
  // Simplify, start-end vectors, doublebacks, the scale, the flag toggle,
  // the cut contour, the group bounds, the Bezier doublebacks, the x sort,
  // the premultiplied image, the tiny-element filter, the outline test, the
  // centre path.
  for (UINT id : {24461u, 24580u, 24598u, 25397u, 25487u, 24990u, 24591u, 26617u, 25038u, 25054u,
                  25530u, 25444u, 26656u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Run(id), 1);
  }
  EXPECT_EQ(letter->Vecs->GetCount(), elements);
  EXPECT_FLOAT_EQ(letter->scale, 1.0f);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  // With the letter current the scale is negated, once per command.
  editor.SelectGraphic(letter, false, false, 0, 0, 0, false, false);
  Run(25397);
  EXPECT_FLOAT_EQ(letter->scale, -1.0f);
  Run(25397);
  EXPECT_FLOAT_EQ(letter->scale, 1.0f);
}

TEST_F(DebugCommandsTest, ATestExceptionIsReportedAndTheProgramGoesOn) {
  for (UINT id : {23106u, 24366u, 25495u, 25535u}) {
    SCOPED_TRACE(id);
    MessageBoxScript::Clear();
    EXPECT_EQ(Run(id), 1);
    const auto shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("Exception occurred and is being logged:"), std::string::npos);
    EXPECT_NE(shown[0].text.find("Test exception"), std::string::npos);
  }
  bool exceptionLogged = false;
  for (const std::string& entry : entries_)
    if (entry.rfind("14 ", 0) == 0) exceptionLogged = true;
  EXPECT_TRUE(exceptionLogged);
  // The next command runs as usual.
  Globals.MTWeld = 0;
  EXPECT_EQ(Run(25453), 1);
  EXPECT_EQ(Globals.MTWeld, 1);
}

TEST_F(DebugCommandsTest, TheCrashCommandOnlyShowsItsText) {
  MessageBoxScript::Clear();
  MessageBoxScript::Push(IDCANCEL);
  EXPECT_EQ(Run(24649), 1);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  MessageBoxScript::Clear();
  MessageBoxScript::Push(IDOK);
  EXPECT_EQ(Run(24649), 1);
  const auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Cause intentional crash?");
  EXPECT_EQ(shown[1].text, "c at 00000000 = 2");
}

TEST_F(DebugCommandsTest, ParagraphTextPartsComeFromTheSampleAndTheClipboard) {
  ASSERT_EQ(Run(24616), 1);
  ASSERT_EQ(Names().size(), 1u);
  void* position = nullptr;
  CGraphic* sample = editor.GetNextGraphic(position);
  ASSERT_NE(sample, nullptr);
  ASSERT_NE(sample->ParaText, nullptr);
  EXPECT_EQ(sample->ParaText->Text, "This is a test\nof multi-line\nparagraph\ntext");

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const char pasted[] = "Pasted line";
  HGLOBAL block = GlobalAlloc(0, sizeof pasted);
  std::memcpy(GlobalLock(block), pasted, sizeof pasted);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  ASSERT_EQ(Run(24618), 1);
  ASSERT_EQ(Names().size(), 2u);
  CGraphic* second = editor.GetNextGraphic(position);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->ParaText, nullptr);
  EXPECT_EQ(second->ParaText->Text, "Pasted line");
}

// The Bezier baseline: an arch over the text's width, and off again.
TEST_F(DebugCommandsTest, TheBezierBaselineSwitchesOnAndOff) {
  ASSERT_EQ(Run(24616), 1);
  void* position = nullptr;
  CGraphic* text = editor.GetNextGraphic(position);
  ASSERT_NE(text, nullptr);
  // Without fonts the text has no letters: it is given an extent.
  if (!(text->GetBoundsWidth() > 0)) {
    text->AddRectLoop(0, 1, 3, 0);
    text->RecalcBoundsAndOrigin(0, 0, nullptr);
  }
  editor.SelectGraphic(text, false, false, 0, 0, 0, false, false);
  const float w = text->GetBoundsWidth();
  ASSERT_GT(w, 0);
  ASSERT_FALSE(text->ParaText->HasFlags(PT_MAPPED));
  EXPECT_EQ(Run(25248), 1);
  ASSERT_TRUE(text->ParaText->HasFlags(PT_MAPPED));
  const TEXTMAP& map = text->ParaText->TextMap;
  ASSERT_EQ(map.Count, 2);
  EXPECT_TRUE(map.Elements[0].flags & VT_START);
  const VEC& arch = map.Elements[1];
  EXPECT_TRUE(arch.flags & VT_BEZIER);
  EXPECT_FLOAT_EQ(arch.end.x, w);
  EXPECT_FLOAT_EQ(arch.end.y, 0);
  EXPECT_FLOAT_EQ(arch.aux.x, 0.66f * w);
  EXPECT_FLOAT_EQ(arch.aux.y, 0.1f * w);
  Run(25248);
  EXPECT_FALSE(text->ParaText->HasFlags(PT_MAPPED));
}

// A graphic naming a group that is not there is traced (and kept without
// repair); the others trace their group's id.
TEST_F(DebugCommandsTest, TheGroupOwnerCheckTracesEachGraphicsOwner) {
  CGroup* group = editor.AddNewGroup(false);
  CGraphic* member = Square("member");
  CBaseGraphic::SetOwner(member, group, false, false);
  group->Rebuild(true);
  CGraphic* stray = Square("stray");
  stray->dwOwnerID = 9999;
  TraceCapture capture;
  SetAllowDebugOutput(1);
  EXPECT_EQ(Run(25018), 1);
  const std::string trace = TraceCapture::Connection();
  EXPECT_NE(trace.find(FormatTemp("[%-30.30s] owner ID = %3d", "member",
                                  static_cast<int>(group->ID))),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("No owner group present for graphic 'stray'!"), std::string::npos);
  EXPECT_EQ(stray->dwOwnerID, 9999u);
  EXPECT_EQ(CheckGroupOwners(editor, true), 1);
  EXPECT_EQ(stray->dwOwnerID, 0u);
}

TEST_F(DebugCommandsTest, TheEffectsOfThePartAreDumped) {
  CGraphic* part = Square("part");
  part->EnsureEffectList()->GetAt(0)->SetEnabled(true);
  editor.SelectGraphic(part, false, false, 0, 0, 0, false, false);
  TraceCapture capture;
  SetAllowDebugOutput(1);
  EXPECT_EQ(Run(24795), 1);
  const std::string trace = TraceCapture::Connection();
  EXPECT_NE(trace.find("Effect list: 7 effects"), std::string::npos) << trace;
  const CEffect* first = part->EffectList->GetAt(0);
  EXPECT_NE(trace.find(FormatTemp("  [0] type %d '%s' options 0x%X enabled", first->GetType(),
                                  first->GetName(), first->Options)),
            std::string::npos)
      << trace;
}

// The revectorized smoothing of the current part is one undo step.
TEST_F(DebugCommandsTest, TheRevecSmoothingIsOneUndoStep) {
  CGraphic* part = Square("part");
  editor.SelectGraphic(part, false, false, 0, 0, 0, false, false);
  for (UINT id : {24367u, 24785u}) {
    SCOPED_TRACE(id);
    const int steps = history.GetSize();
    part->Flags5 &= ~PF5_REVEC_SMOOTHED;
    EXPECT_EQ(Run(id), 1);
    EXPECT_TRUE(part->Flags5 & PF5_REVEC_SMOOTHED);
    EXPECT_EQ(history.GetSize(), steps + 1);
  }
}

// Three open pieces of a box meeting end to end are joined into a loop,
// one undo step for the joins.
TEST_F(DebugCommandsTest, OpenPartsOfTheGroupAreConnected) {
  const std::vector<std::vector<FPOINT>> pieces = {
      {{5, 0}, {0, 0}, {0, 10}, {5, 10}},
      {{5.005f, 10}, {10, 10}, {10, 5}},
      {{10, 5.005f}, {10, 0}, {5.005f, 0}}};
  std::vector<CGraphic*> parts;
  for (const auto& piece : pieces) {
    CGraphic* part = Square("piece");
    part->ClearVectors();
    for (std::size_t i = 0; i < piece.size(); ++i)
      part->AddVector(VEC((i == 0 ? VT_START : VT_LINE | (i + 1 == piece.size() ? VT_END : 0)) |
                              VT_CW,
                          piece[i].x, piece[i].y),
                      false, false, false);
    part->CalcBoundsFromVectors();
    part->Org = FPOINT(0, 0);
    parts.push_back(part);
  }
  CGroup* group = editor.AddNewGroup(false);
  for (CGraphic* part : parts) CBaseGraphic::SetOwner(part, group, false, false);
  group->Rebuild(true);
  editor.SelectGraphic(group, false, false, 0, 0, 0, false, false);
  ASSERT_GT(group->ConnectOpenParts(false, true), 0);
  const int steps = history.GetSize();
  EXPECT_EQ(Run(25036), 1);
  EXPECT_EQ(group->ConnectOpenParts(false, true), 0);
  group->RebuildMemberList(true);
  EXPECT_EQ(group->GetMemberCount(), 1);
  EXPECT_EQ(history.GetSize(), steps + 1);
  // Nothing left to join: nothing is done.
  const int after = history.GetSize();
  EXPECT_EQ(ConnectOpenLoops(editor), 0);
  EXPECT_EQ(history.GetSize(), after);
}

// The icon set goes to the data folder with the report of the count.
TEST_F(DebugCommandsTest, TheIconExportReportsTheCountAndTheFolder) {
  CHCIcons& icons = TheHCIcons();
  if (icons.GetCount() == 0) icons.AddIcon(4243, 4, 4, std::vector<std::uint8_t>(64, 0x55));
  MessageBoxScript::Clear();
  EXPECT_EQ(Run(26626), 1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            FormatTemp("%d of %d icons exported successfully to %s.", icons.GetCount(),
                       icons.GetCount(), GetDataFilePath("HCIcons")));
}

TEST_F(DebugCommandsTest, TheConnectCommandConnectsToTheTraceListener) {
  LoopbackListener trace, auxiliary;
  SetDebugOutputPorts(trace.port(), auxiliary.port());
  EXPECT_EQ(Run(24252), 1);
  EXPECT_TRUE(trace.Accept());
  EXPECT_TRUE(auxiliary.Accept());
  StopDebugOutput();
  SetDebugOutputPorts(10404, 10405);
}

// A text line of two letters (each after its part marker) becomes two
// parts, one undo step; a line without letters is kept, not deleted.
TEST_F(DebugCommandsTest, TheTextLineIsBrokenIntoItsLetters) {
  CGraphic* line = Square("AB");
  line->ClearVectors();
  for (float x : {0.0f, 2.0f}) {
    VEC marker(VT_NEWPART, x, 0);
    marker.aux = FPOINT(0, 1);
    marker.SetWidth(1.5);
    line->Vecs->AddVec(marker);
    line->AddRectLoop(x, 1, x + 1, 0);
  }
  line->CalcBoundsFromVectors();
  line->Type |= EO_TEXTLINE;
  editor.SelectGraphic(line, false, false, 0, 0, 0, false, false);
  ASSERT_EQ(editor.GetCurTextLine(), line);
  const int steps = history.GetSize();
  EXPECT_EQ(Run(25075), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(history.GetSize(), steps + 1);
  history.Undo();
  EXPECT_EQ(Names(), std::vector<std::string>{"AB"});

  CGraphic* bare = Square("bare");
  bare->Type |= EO_TEXTLINE;
  editor.SelectGraphic(bare, false, false, 0, 0, 0, false, false);
  EXPECT_EQ(Run(25075), 1);
  EXPECT_NE(Find("bare"), nullptr);
}

TEST_F(DebugCommandsTest, TheHistoryLogIsDeletedWithTheLogsOpenAgain) {
  const std::filesystem::path path = GetDataFilePath("HISTORY.LOG");
  std::filesystem::remove(path);
  MessageBoxScript::Clear();
  Run(24596);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "No history log file to delete.");

  { std::ofstream(path) << "a line\n"; }
  CHistoryLog& session = GetSessionHistoryLog();
  const bool open = session.IsOpen();
  MessageBoxScript::Clear();
  Run(24596);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "History log deleted.");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(session.IsOpen(), open);
}

TEST_F(DebugCommandsTest, TheSettingsModeSwitchesBetweenTheStores) {
  InstallRegistrySettingsStore();
  UseSimpleSettings();
  ASSERT_EQ(CurrentSettingsStore, &TheSimpleSettingsStore());
  Globals.MTWeld = 1;
  EXPECT_EQ(Run(24639), 1);
  EXPECT_EQ(SimpleSettingsMode, 0);
  ASSERT_EQ(CurrentSettingsStore, &TheRegistrySettingsStore());
  // Every global setting was saved into the newly current store.
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.MTWeld", 0), 1);
  EXPECT_EQ(Run(24639), 1);
  EXPECT_EQ(SimpleSettingsMode, 1);
  EXPECT_EQ(CurrentSettingsStore, &TheSimpleSettingsStore());
}

// The per-run switches go back at every load and save of the settings, not
// only on the store switch.
TEST_F(DebugCommandsTest, EverySettingsPassPutsThePerRunSwitchesBack) {
  for (int load : {1, 0}) {
    SCOPED_TRACE(load);
    for (UINT id : {24603u, 24628u, 24654u, 24605u}) Run(id);
    ASSERT_EQ(DebugSwitchValue(24603), 1);
    ASSERT_EQ(DebugSwitchValue(24605), 0);
    SerializeGlobals(load);
    EXPECT_EQ(DebugSwitchValue(24603), 0);
    EXPECT_EQ(DebugSwitchValue(24628), 0);
    EXPECT_EQ(DebugSwitchValue(24654), 0);
    EXPECT_EQ(DebugSwitchValue(24605), 1);
  }
}

TEST_F(DebugCommandsTest, EveryIconIsWrittenAsAPicture) {
  CHCIcons& icons = TheHCIcons();
  const int kept = icons.GetCount();
  if (kept == 0) {
    HCIcon& icon = icons.AddIcon(4242, 4, 4, std::vector<std::uint8_t>(64, 0x99));
    icon.name = "Test > Icon";
  }
  const std::filesystem::path folder = GetDataFilePath("HCIcons");
  std::filesystem::remove_all(folder);
  MessageBoxScript::Clear();
  EXPECT_EQ(Run(25578), 1);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".png") ++files;
  EXPECT_EQ(files, icons.GetCount());
  EXPECT_TRUE(std::filesystem::exists(folder / HCIcon::PngFileName(icons[0].name.empty()
                                                                       ? std::to_string(icons[0].id)
                                                                       : icons[0].name)));
  if (kept == 0) icons.Clear();
}

TEST_F(DebugCommandsTest, TheDumpTakesThePartTheGroupOrTheLayout) {
  EXPECT_EQ(DumpCurrentObject(editor), DumpTarget::Layout);
  CGraphic* part = Square("part");
  editor.SelectGraphic(part, false, false, 0, 0, 0, false, false);
  EXPECT_EQ(DumpCurrentObject(editor), DumpTarget::Part);
}

// The centre path of the current part: rendered, analysed, its map in the
// log.
TEST_F(DebugCommandsTest, TheCentrePathOfThePartGoesToItsLog) {
  CGraphic* letter = Square("letter", 0, 0, 2);
  editor.SelectGraphic(letter, false, false, 0, 0, 0, false, false);
  const std::filesystem::path log = GetDataFilePath("logs/raster-center-path.log");
  std::filesystem::remove(log);
  EXPECT_EQ(Run(26656), 1);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("499: "), std::string::npos) << log;
  // The outline drawn is boundary in the map.
  EXPECT_NE(text.str().find("E", text.str().find("00: ")), std::string::npos);
}

}  // namespace
