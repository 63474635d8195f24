// Title blocks on layouts built by the tests, with LED letters of fixed
// module counts: the scale line for whole, fractional and mixed scales, the
// module and type fields, the totals object moved into its field, set-in
// and merge each one undo step, the LED check of the merge command, the
// missing template, and the brand title-block files.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "editor/titleblock/TitleBlockCommands.h"
#include "editor/titleblock/TitleBlockSetup.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/records/TTDrawObj.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/commands/LEDInfoTexts.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/RealTimeStats.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace fs = std::filesystem;

namespace {

// Each case gives a raw scale in inches per foot, the text expected for it and the scale the page
// is to keep. For 0.33, 0.33 x 16 = 5.28, cut to 5, so 5/16 and 0.3125; for 2.8 the fraction gives
// 12.8, cut to 12/16, printed as 3/4.
TEST(TitleBlockScaleTest, FormsForWholeFractionalAndMixedScales) {
  struct Case {
    double s;
    const char* text;
    float drawingScale;
  };
  const Case cases[] = {
      {2.0, "Scale: 2 inch = 1 foot", 2.0f},
      {0.75, "Scale: 3/4 inch = 1 foot", 0.75f},
      {1.5, "Scale: 1  1/2 inch = 1 foot", 1.5f},
      // Rounded down to sixteenths.
      {2.8, "Scale: 2  3/4 inch = 1 foot", 2.75f},
      {0.33, "Scale: 5/16 inch = 1 foot", 0.3125f},
      // No more than a sixteenth over whole inches: the whole-inch form.
      {3.05, "Scale: 3 inch = 1 foot", 3.0f},
  };
  for (const Case& c : cases) {
    // The trace names the failing scale, since the two checks below are the same lines for all the
    // cases.
    SCOPED_TRACE(c.s);
    const TitleBlockScale scale = RoundTitleBlockScale(c.s);
    EXPECT_EQ(FormatTitleBlockScale(scale), c.text);
    EXPECT_FLOAT_EQ(scale.DrawingScale(), c.drawingScale);
  }
  // The sheet is sized from the rounded value; below a sixteenth the value
  // itself stays.
  EXPECT_DOUBLE_EQ(RoundTitleBlockScale(2.8).value, 2.75);
  // The value and DrawingScale() may differ: for 3.05 the value stays 3.05 while DrawingScale()
  // gives 3.0, as the table above expects.
  EXPECT_DOUBLE_EQ(RoundTitleBlockScale(3.05).value, 3.05);
}

// The fixture gives each test a hosted layout view, a font manager over a folder of its own and
// scripted message boxes. SetUp builds these and saves the two title-block globals, and TearDown
// takes them down in an order that keeps the text engine's font pointer valid while the window
// goes. The helpers build small layouts with known sizes and module counts and read the result
// back by text or by name. They are public because WriteTemplate, outside the class, calls Rect
// too.
class TitleBlockTest : public ::testing::Test {
 public:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("tb-") + info->name()));
    // The folder is named after the test, so an earlier run may have left one. It has to go first:
    // copy_file throws when its target already exists.
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "Fonts");
    fs::create_directories(root_ / "Fonts");
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root_ / "Fonts" / "HELVM.FNT");
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    CTextEngine::Instance().SetFontManager(fonts_.get());
    // These globals outlive the test, so they are saved here before any test changes them and put
    // back in TearDown.
    savedTemplate_ = Globals.TitleBlockTemplatePath;
    savedMode_ = Globals.OptTitleBlockEnabled;
    // With the mode off, the merge command reads the template file. The test of the other mode
    // switches it on itself.
    Globals.OptTitleBlockEnabled = 0;
    // A fatal failure inside a helper ends only the helper. This macro ends SetUp as well, and the
    // test body is then not run with a view that was not hosted.
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
  }
  void TearDown() override {
    // The window goes first, while the text engine still has its fonts. Only then is the engine's
    // pointer cleared, which must happen before fonts_ is destroyed with the fixture.
    frame_.reset();
    CTextEngine::Instance().SetFontManager(nullptr);
    Globals.TitleBlockTemplatePath = savedTemplate_;
    Globals.OptTitleBlockEnabled = savedMode_;
    MessageBoxScript::Clear();
    MSG m;
    // Messages still queued would otherwise be dispatched in the next test. The limit of 10000
    // ends the loop even if handling one message keeps posting another.
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }

  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // Runs a menu command as the window would get it. SendMessage returns when the handler is done,
  // and the loop then handles what was posted meanwhile, so the checks after Command see the
  // settled state.
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }

  // A rectangle outline (left, bottom, right, top) with the Flags5 bits.
  static CGraphic* Rect(CPartEditor& editor, const char* name, float l, float b, float r, float t,
                        DWORD flags5) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    // The loop takes left, top, right, bottom, while this helper takes left, bottom, right, top
    // like FRECT::InitLBRT, so the arguments change places here.
    g.AddRectLoop(l, t, r, b);
    g.RecalcBoundsDefault();
    // The bits are added to the flags Create has set and do not replace them.
    g.Flags5 |= flags5;
    // g is a local that ends with this call, so callers must use the pointer AddPart returns and
    // never the address of g.
    return editor.AddPart(g, false, false, 0);
  }
  // A text line of HELVM.FNT at the origin, its Flags5 bits set.
  static CGraphic* Text(CPartEditor& editor, const char* text, float x, float y, float height,
                        DWORD flags5) {
    CGraphic g;
    TEXTDEF def;
    std::strcpy(def.Text, text);
    def.Height = height;
    def.Origin = FPOINT(x, y);
    // A text that cannot be made is reported with its string, but the helper goes on and still
    // adds the part, because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(CTextEngine::Instance().CreateText(&g, def, nullptr, 1), 1) << text;
    g.Flags5 |= flags5;
    return editor.AddPart(g, false, false, 0);
  }
  // Makes a letter 2 wide and 3 high with its lower left corner at (x, 2), so x = 30 covers (30,
  // 2) to (32, 5). The module count is the number the count and watts checks add up.
  CGraphic* Letter(const char* name, float x, int modules, const char* moduleName) {
    ledtest::ModuleFields fields;
    fields.name = moduleName;
    CGraphic* g = Editor().EmplaceGraphic<CGraphic>();
    ledtest::FillLetter(*g, name, x, 2, {modules}, &fields, 2, 3);
    return g;
  }
  // An 11 by 8.5 title block: frame, drawing area, and the fields given.
  void AddTitleBlock(CPartEditor& editor, const std::vector<const char*>& fields) {
    Rect(editor, "Frame", 0, 0, 11, 8.5f, kPF5TitleBlock);
    Rect(editor, "Area", 0.25f, 3.25f, 10.75f, 8.25f, kPF5TitleBlock | kPF5DrawingArea);
    float y = 2.5f;
    // The fields go down the left side from y = 2.5 in steps of 0.5, all below the drawing area,
    // whose bottom is at 3.25. Four fields end at y = 1.0, still inside the frame.
    for (const char* field : fields) {
      Text(editor, field, 0.5f, y, 0.2f, kPF5TitleBlock);
      y -= 0.5f;
    }
  }
  // Collects the strings of the text parts as the text engine reads them from the graphics now, so
  // a call after a command or an undo sees the replaced or restored fields.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    // A null position starts the walk at the first graphic; GetNextGraphic moves it on and returns
    // null at the end.
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (CBaseGraphic::IsTextPart(g, false)) {
        // A new zeroed buffer for each part, so nothing of a longer text before it can show up in
        // the next string.
        char buffer[kMaxTextChars + 2] = {};
        CTextEngine::Instance().GetText(g, buffer);
        out.push_back(buffer);
      }
    return out;
  }
  // Returns the first graphic of that name, or null if there is none. The tests use the null to
  // prove that a graphic was deleted, and call it again after undo or redo instead of keeping old
  // pointers.
  CGraphic* Named(const char* name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (std::strcmp(g->Name, name) == 0) return g;
    return nullptr;
  }
  // Compares whole strings, not parts of them. "Modules: 8" is therefore not found in "Modules: 8
  // Cell", which the test of the count alone relies on.
  static bool Contains(const std::vector<std::string>& list, const std::string& text) {
    for (const std::string& s : list)
      if (s == text) return true;
    return false;
  }

  fs::path root_;
  // The fixture owns the font manager; the text engine holds only the bare pointer between SetUp
  // and TearDown.
  std::unique_ptr<CFontManager> fonts_;
  std::unique_ptr<CFrameWnd> frame_;
  // Filled by HostLayoutView in SetUp, and not to be used once TearDown has reset the frame.
  CLayoutView* view_ = nullptr;
  std::string savedTemplate_;
  std::int32_t savedMode_ = 0;
};

// Runs the whole set-in once and checks the page, the fields, the moved graphics and the totals
// object, then undoes and redoes it. Positions and sizes are taken before the command, since the
// later checks compare against them.
TEST_F(TitleBlockTest, SetInFillsTheFieldsSizesThePageAndUndoesInOneStep) {
  CLayoutEditor& editor = Editor();
  AddTitleBlock(editor, {"$SCALE", "$MODCOUNT $MODNAME", "$MODULES_BRAND_TYPE", "$TOTALS"});
  CGraphic* a = Letter("A", 30, 3, "Cell");
  Letter("B", 40, 4, "Cell");
  // The totals statistics object.
  CGraphic* totals = Rect(editor, "[totals]", 0, 0, 1, 1, 0);
  // The object carries the totals flag and its own text but no title-block bit, so it stays in the
  // layout while the "$TOTALS" field that gives it its place is deleted.
  totals->Flags4 |= PF4_LED_TOTALS;
  totals->TTDrawObj = new CTTDrawObj;
  totals->TTDrawObj->SetText("7 mods", totals);
  const FRECT frameBefore = Named("Frame")->GetRotatedBounds();
  // Measured before the command, because the field is gone afterwards. The text part is found by
  // its name, which contains the field's text.
  float totalsHeight = 0;
  for (void* p = nullptr; CGraphic* g = editor.GetNextGraphic(p);)
    if (CBaseGraphic::IsTextPart(g, false) && std::strstr(g->Name, "$TOTALS"))
      totalsHeight = CTextEngine::Instance().GetTextHeight(g);
  ASSERT_GT(totalsHeight, 0);
  const FRECT letterBefore = a->GetRotatedBounds();
  // A centre line that is not drawn itself, carrying placed modules.
  CGraphic* line = Letter("line", 31, 2, "Cell");
  // Not being drawn does not take the line out of the count: its 2 modules with the 3 of A and the
  // 4 of B make the 9 expected in the module field.
  line->SetNoDraw(1);
  const FRECT lineBefore = line->GetRotatedBounds();
  // The same module is read again after the command, so this check needs the set-in to move the
  // runs in place and not to rebuild them.
  const CLEDModule* module = line->LEDParams.Runs->GetAt(0)->GetModule(0);
  // The centre is converted through the line to layout coordinates, so both the line's own
  // placement and the module's position in it take part in the comparison.
  const FPOINT moduleBefore = CBaseGraphic::GetLayoutPoint(line, module->GetCenter());
  float width = 0, height = 0, gx = 0, gy = 0;
  editor.GetLayoutSizeAndGrid(width, height, gx, gy);
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();

  Command(IDM_SET_IN_TITLE_BLOCK);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  // An ASSERT, because the Undo further down would otherwise take back something other than the
  // whole set-in and the later checks would mean nothing.
  ASSERT_EQ(history->GetPosition(), steps + 1) << "one undo step";
  // A letter-size sheet whose width is 11 inches at the drawing scale.
  const float scale = editor.GetLayoutPage().DrawingScale;
  ASSERT_GT(scale, 0);
  // Page width is in layout inches and the scale in inches per foot, so width x scale / 12 is the
  // width on paper. At a scale of 2 the page would be 66 wide: 66 x 2 / 12 = 11.
  EXPECT_NEAR(editor.GetPageWidth() * scale / 12, 11, 0.01);
  EXPECT_NEAR(editor.GetPageHeight() / editor.GetPageWidth(), 8.5 / 11, 1e-4);
  const std::vector<std::string> texts = Texts();
  // The expected text is built from the scale the command stored in the page, so the printed line
  // and the page size have to agree whatever scale was chosen.
  EXPECT_TRUE(Contains(texts, FormatTitleBlockScale(RoundTitleBlockScale(scale)))) << scale;
  // One text with two fields becomes one line, the count followed by the name; the name appears
  // because all three module carriers use "Cell".
  EXPECT_TRUE(Contains(texts, "Modules: 9 Cell"));
  EXPECT_TRUE(Contains(texts, "Type: Cell"));
  EXPECT_FALSE(Contains(texts, "$TOTALS")) << "the field goes";
  EXPECT_EQ(Named("Area"), nullptr) << "the drawing area goes";
  // The frame fills the sheet inside its margin, the letters lie inside it.
  const FRECT frame = Named("Frame")->GetRotatedBounds();
  // A margin of 0.033 of the page height at the bottom and a frame of 0.934 leave 1 - 0.967 =
  // 0.033 at the top, so the frame is centred in height.
  EXPECT_NEAR(frame.bottom, 0.033 * editor.GetPageHeight(), 1e-3);
  EXPECT_NEAR(frame.Height(), 0.934 * editor.GetPageHeight(), 1e-3);
  for (CGraphic* letter : {a, Named("B")}) {
    const FRECT r = letter->GetRotatedBounds();
    EXPECT_GT(r.left, frame.left);
    EXPECT_LT(r.right, frame.right);
    EXPECT_GT(r.bottom, frame.bottom);
    EXPECT_LT(r.top, frame.top);
  }
  // Everything that is not title block moves as one, modules with their
  // graphics.
  const float shift = a->GetRotatedBounds().left - letterBefore.left;
  // Letter A gives the common shift. The undrawn line must make the same move, or its modules
  // would leave the place they had relative to the letters.
  EXPECT_NEAR(line->GetRotatedBounds().left - lineBefore.left, shift, 1e-3);
  const float rise = a->GetRotatedBounds().bottom - letterBefore.bottom;
  const FPOINT moduleAfter = CBaseGraphic::GetLayoutPoint(line, module->GetCenter());
  EXPECT_NEAR(moduleAfter.x - moduleBefore.x, shift, 1e-3) << "where the module is drawn";
  EXPECT_NEAR(moduleAfter.y - moduleBefore.y, rise, 1e-3);
  // The totals object at 1.5 times the field's text height, which grew
  // with the title block.
  const float grown = frame.Width() / frameBefore.Width();
  EXPECT_NEAR(totals->TTDrawObj->FontSize(), 1.5f * totalsHeight * grown, 1e-3);

  // This one Undo must bring back the deleted fields and area, the positions of letters and frame,
  // and the page size together.
  history->Undo();
  EXPECT_TRUE(Contains(Texts(), "$SCALE"));
  EXPECT_TRUE(Contains(Texts(), "$TOTALS"));
  EXPECT_NE(Named("Area"), nullptr);
  EXPECT_NEAR(a->GetRotatedBounds().left, letterBefore.left, 1e-4);
  EXPECT_NEAR(Named("Frame")->GetRotatedBounds().right, frameBefore.right, 1e-4);
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), width);
  history->Redo();
  EXPECT_TRUE(Contains(Texts(), "Modules: 9 Cell"));
  EXPECT_NEAR(Named("Frame")->GetRotatedBounds().bottom, frame.bottom, 1e-4);
  // Uses the scale read after the command, so the redo must restore the same page width and not
  // work out a new one.
  EXPECT_NEAR(editor.GetPageWidth() * scale / 12, 11, 0.01);
}

TEST_F(TitleBlockTest, ModuleFieldsNameVariousModulesAndCountAlone) {
  CLayoutEditor& editor = Editor();
  AddTitleBlock(editor, {"$MODCOUNT", "$MODULES_BRAND_TYPE $MODNAME"});
  Letter("A", 30, 3, "Cell");
  Letter("B", 40, 5, "Strip");
  // Calls the function directly and checks its result, without the menu command and the message
  // loop.
  ASSERT_TRUE(SetInTitleBlock(editor, false));
  const std::vector<std::string> texts = Texts();
  // 3 + 5 = 8. The field asked only for the count, so no name follows it.
  EXPECT_TRUE(Contains(texts, "Modules: 8")) << "the count alone";
  // Two different module names give "(Various)", and the whole text with both fields becomes this
  // one line.
  EXPECT_TRUE(Contains(texts, "Type: (Various)"));
}

// Has a title-block frame but no graphic with the drawing-area bit. The command must then leave
// the frame, the letters, the page width and the unset drawing scale of 0 as they are.
TEST_F(TitleBlockTest, NothingToSetInWithoutADrawingArea) {
  CLayoutEditor& editor = Editor();
  Rect(editor, "Frame", 0, 0, 11, 8.5f, kPF5TitleBlock);
  CGraphic* a = Letter("A", 30, 3, "Cell");
  const FRECT before = a->GetRotatedBounds();
  const float width = editor.GetPageWidth();
  Command(IDM_SET_IN_TITLE_BLOCK);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  EXPECT_NE(Named("Frame"), nullptr);
  EXPECT_FLOAT_EQ(a->GetRotatedBounds().left, before.left);
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), width);
  EXPECT_FLOAT_EQ(editor.GetLayoutPage().DrawingScale, 0);
}

// A template written through the layout writer: an 11 by 8.5 frame, a
// field, and a "Content" area when asked.
std::string WriteTemplate(const fs::path& folder, bool withContent) {
  CMemoryLayoutEditor t;
  t.SetLayoutSizeAndGrid(11, 8.5f, 0.5f, 0.5f);
  // The parts are written with no title-block bits, so the marks the tests find later come from
  // the merge or import and not from the file.
  TitleBlockTest::Rect(t.parts, "Frame", 0, 0, 11, 8.5f, 0);
  TitleBlockTest::Rect(t.parts, "Field", 1, 1, 5, 2, 0);
  if (withContent) TitleBlockTest::Rect(t.parts, "Content", 1, 3, 10, 8, 0);
  const std::string path = (folder / (withContent ? "tb.lm" : "tb-plain.lm")).string();
  // Only an EXPECT is possible in a function that returns a value, so the path is returned even
  // when saving has failed.
  EXPECT_EQ(SaveLayout(t, path.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
  return path;
}

TEST_F(TitleBlockTest, MergeScalesTheTemplateOverTheContentAsOneStep) {
  CLayoutEditor& editor = Editor();
  Letter("A", 30, 3, "Cell");
  Letter("B", 40, 4, "Cell");
  // The letters cover (30, 2) to (42, 5).
  struct Case {
    bool content;
    FRECT expectedFrame;  // left, bottom, right, top
  };
  // With "Content" (1, 3)-(10, 8) over the content 12 x 3: the width
  // decides (9 wide, aspect 5/9 against 1/4), factor 12/9.
  const float k = 12.0f / 9;
  FRECT withContent;
  // The lower left corner of "Content", (1, 3), lands on that of the letters, (30, 2). With k =
  // 1.333 the frame runs from (28.667, -2) to (43.333, 9.333); the 5.5 is 8.5 - 3, the frame's
  // height above the bottom of "Content".
  withContent.InitLBRT(30 - 1 * k, 2 - 3 * k, 30 + 10 * k, 2 + 5.5f * k);
  // Without: the template's own bounds over the content grown by 8 % of
  // its height (0.24): 12.48 x 3.48, the width decides, factor 12.48 / 11.
  const float m = 0.24f, f = 12.48f / 11;
  FRECT plain;
  // With m = 0.24 and f = 1.1345 the frame starts at (29.76, 1.76) and ends at (42.24, 11.404), so
  // it is exactly as wide as the grown content and higher than it.
  plain.InitLBRT(30 - m, 2 - m, 30 - m + 11 * f, 2 - m + 8.5f * f);
  for (const Case& c : {Case{true, withContent}, Case{false, plain}}) {
    SCOPED_TRACE(c.content);
    Globals.TitleBlockTemplatePath = WriteTemplate(root_, c.content);
    CActionHistory* history = CActionHistory::GetCurrent();
    const int steps = history->GetPosition();
    const int before = editor.GetGraphicCount();

    Command(IDM_LEDOPT_SE_IMPORT_TITLE_BLOCK_TEMPLATE);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(GetOpenGroupCount(), 0);
    // The step count is an ASSERT, because the undo and redo below take for granted that the merge
    // is a single step.
    ASSERT_EQ(history->GetPosition(), steps + 1);
    CGraphic* frame = Named("Frame");
    ASSERT_NE(frame, nullptr);
    // The template's frame was saved unmarked, so the merge itself has to mark it as title block.
    EXPECT_TRUE(IsTitleBlockGraphic(frame));
    EXPECT_FALSE(frame->Type & EO_NODRAW) << "shown";
    ASSERT_NE(frame->OwnerGroup, nullptr);
    EXPECT_STREQ(frame->OwnerGroup->Name, "Title Block");
    EXPECT_EQ(Named("Content"), nullptr) << "the content area goes";
    const FRECT r = frame->GetRotatedBounds();
    EXPECT_NEAR(r.left, c.expectedFrame.left, 1e-3);
    EXPECT_NEAR(r.bottom, c.expectedFrame.bottom, 1e-3);
    EXPECT_NEAR(r.right, c.expectedFrame.right, 1e-3);
    EXPECT_NEAR(r.top, c.expectedFrame.top, 1e-3);

    history->Undo();
    EXPECT_EQ(editor.GetGraphicCount(), before);
    EXPECT_EQ(Named("Frame"), nullptr);
    history->Redo();
    // Found by name again, since the undo took the merged frame out of the layout and the earlier
    // pointer is not relied on.
    ASSERT_NE(Named("Frame"), nullptr);
    EXPECT_NEAR(Named("Frame")->GetRotatedBounds().right, c.expectedFrame.right, 1e-3);
    // Leaves only the two letters in the layout, so the second case starts from the same content
    // as the first.
    history->Undo();
  }
}

TEST_F(TitleBlockTest, InTitleBlockModeTheMergeKeepsAndRefitsTheTitleBlockThereIs) {
  CLayoutEditor& editor = Editor();
  Letter("A", 30, 3, "Cell");
  Letter("B", 40, 4, "Cell");
  CGraphic* frame = Rect(editor, "Frame", 0, 0, 11, 8.5f, kPF5TitleBlock);
  // No file of this name is written. If the merge tried to read the template in this mode, the
  // missing file would bring up a message and the check for an empty list would fail.
  Globals.TitleBlockTemplatePath = (root_ / "never-read.lm").string();
  Globals.OptTitleBlockEnabled = 1;
  // No paddings: the padding rectangle is the title block's bounds.
  for (float& pad : editor.GetLayoutPage().TitleBlockPadding) pad = 0;
  const int count = editor.GetGraphicCount();
  // The content and the title block are framed on the screen while it
  // works; the title block there is gets fitted over the content grown by
  // 8 % of its height (12.48 x 3.48: the width decides).
  ASSERT_TRUE(MergeTitleBlock(editor, false));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(editor.GetGraphicCount(), count) << "nothing imported";
  const FRECT r = frame->GetRotatedBounds();
  // The letters cover (30, 2) to (42, 5). Grown by 0.24 on each side, they start at 29.76 and 1.76
  // and end at 42.24 on the right.
  EXPECT_NEAR(r.left, 29.76f, 1e-3);
  EXPECT_NEAR(r.bottom, 1.76f, 1e-3);
  EXPECT_NEAR(r.right, 42.24f, 1e-3);
  // The height follows the width factor 12.48 / 11 to keep the proportions: 8.5 x 1.1345 = 9.644,
  // well over the 3.48 the content needs.
  EXPECT_NEAR(r.Height(), 8.5f * 12.48f / 11, 1e-3);
}

TEST_F(TitleBlockTest, MergeRefusesALayoutWithoutLEDLettersAndAMissingTemplate) {
  CLayoutEditor& editor = Editor();
  Rect(editor, "Plain", 0, 0, 2, 2, 0);
  // The template is a good one here, so the refusal can only come from the layout having no LED
  // letters.
  Globals.TitleBlockTemplatePath = WriteTemplate(root_, true);
  Command(IDM_LEDOPT_SE_IMPORT_TITLE_BLOCK_TEMPLATE);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "No LED objects found.");
  EXPECT_EQ(editor.GetGraphicCount(), 1) << "nothing merged";

  // A missing template: told, nothing on the page changes (the old title
  // block stays), no group left open.
  MessageBoxScript::Clear();
  Letter("A", 30, 3, "Cell");
  Rect(editor, "Old", 0, 0, 11, 8.5f, kPF5TitleBlock);
  Globals.TitleBlockTemplatePath = (root_ / "missing.lm").string();
  Command(IDM_LEDOPT_SE_IMPORT_TITLE_BLOCK_TEMPLATE);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  ASSERT_FALSE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Title block file not found:\r\n\r\n" + (root_ / "missing.lm").string());
  // The three are "Plain", letter A and "Old": nothing was imported and nothing deleted.
  EXPECT_EQ(editor.GetGraphicCount(), 3);
  EXPECT_NE(Named("Old"), nullptr);
}

// Works in the data folder the program itself uses, not in root_, so the test removes the factory
// file and the brand folder both before and after its checks.
TEST_F(TitleBlockTest, BrandFilesStayInTheBrandFolder) {
  const fs::path data = GetDataFilePath("");
  const fs::path factory = data / "TitleBlock.lyt";
  const fs::path folder = data / "LED" / "TitleBlock";
  fs::remove(factory);
  // No brand file either, whatever tests before this one made.
  fs::remove_all(folder);
  // Without the factory file: the warning and no file.
  EXPECT_EQ(GetBrandTitleBlockFile("Maker"), "");
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("factory default title block"),
            std::string::npos);
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // next call copies the file. The plain word is enough because the test compares bytes and does
  // not load a layout.
  std::ofstream(factory, std::ios::binary) << "factory";
  // Copied once, then the brand's own file is used as it is.
  const std::string maker = GetBrandTitleBlockFile("Maker");
  EXPECT_EQ(fs::path(maker).lexically_normal(), (folder / "Maker.lyt").lexically_normal());
  EXPECT_EQ(ReadFileToString(maker.c_str()), "factory");
  std::ofstream(maker, std::ios::binary) << "edited";
  EXPECT_EQ(GetBrandTitleBlockFile("Maker"), maker);
  // The edited bytes prove that the second call found the brand's file and did not copy the
  // factory file over it.
  EXPECT_EQ(ReadFileToString(maker.c_str()), "edited");
  // The brand's copy stays usable without the factory file.
  fs::rename(factory, data / "TitleBlock.kept");
  // The first call without a factory file left its warning in the list; cleared, the list shows
  // only what the next call brings up.
  MessageBoxScript::Clear();
  EXPECT_EQ(GetBrandTitleBlockFile("Maker"), maker);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  fs::rename(data / "TitleBlock.kept", factory);
  // A brand that is no plain file name uses the factory file.
  for (const char* brand : {"../x", "..", "a/b", "/tmp/x", "a\\..\\b", ""}) {
    SCOPED_TRACE(brand);
    // Both sides are normalized, so the comparison is of the path meant and not of how its
    // separators are written.
    EXPECT_EQ(fs::path(GetBrandTitleBlockFile(brand)).lexically_normal(),
              factory.lexically_normal());
  }
  // This is where "../x" would have put its copy, one level above the brand folder.
  EXPECT_FALSE(fs::exists(data / "LED" / "x.lyt"));
  // Maker.lyt is the only entry, so none of the refused names left a file in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove(factory);
  fs::remove_all(folder);
}

TEST_F(TitleBlockTest, TheSetUpDialogEditsThePaddingsAndPreviewsTheirRectangle) {
  CLayoutEditor& editor = Editor();
  editor.SetLayoutSizeAndGrid(20, 10, 0.5f, 0.5f);
  // Points into the page of the layout itself, so later reads show what the dialog has stored and
  // when. The order here is not that of the dialog, which puts top second and bottom last.
  float* pad = editor.GetLayoutPage().TitleBlockPadding;  // left, bottom, right, top
  pad[0] = 5, pad[1] = 20, pad[2] = 22, pad[3] = 7;
  Globals.TitleBlockTemplatePath = "/templates/tb.lm";
  CTitleBlockSetup setup(nullptr, editor);
  HWND dialog = setup.Create();
  ASSERT_NE(dialog, nullptr);
  auto text = [&](int id) {
    char buffer[256] = {};
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return std::string(buffer);
  };
  EXPECT_EQ(text(kTitleBlockPathEdit), "/templates/tb.lm");
  // Left, top, right, bottom.
  EXPECT_EQ(text(kTitleBlockPaddingLeft), "5");
  EXPECT_EQ(text(kTitleBlockPaddingLeft + 1), "7");
  EXPECT_EQ(text(kTitleBlockPaddingLeft + 2), "22");
  EXPECT_EQ(text(kTitleBlockPaddingLeft + 3), "20");

  SetDlgItemText(dialog, kTitleBlockPaddingLeft, "10");
  SetDlgItemText(dialog, kTitleBlockPaddingLeft + 1, "20");
  SetDlgItemText(dialog, kTitleBlockPaddingLeft + 2, "30");
  SetDlgItemText(dialog, kTitleBlockPaddingLeft + 3, "x");  // no number: kept
  // Sends the message a click on the button would send, so the dialog's own command handler does
  // the work.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kTitleBlockPreview, BN_CLICKED), 0);
  // Without title-block objects the page is the reference.
  const FRECT r = setup.GetPreviewRect();
  // The paddings are percentages of the 20 x 10 page: left 10 % of 20 = 2, right 20 - 30 % = 14,
  // top 10 - 20 % = 8, and bottom 20 % of 10 = 2 from the value kept.
  EXPECT_FLOAT_EQ(r.left, 2);
  EXPECT_FLOAT_EQ(r.right, 14);
  EXPECT_FLOAT_EQ(r.top, 8);
  EXPECT_FLOAT_EQ(r.bottom, 2);
  EXPECT_FLOAT_EQ(pad[0], 5) << "the preview changes nothing";

  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindowVisible(dialog)) << "ended";
  // Ending the dialog only hides it, so the test destroys the window itself.
  DestroyWindow(dialog);
  EXPECT_FLOAT_EQ(pad[0], 10);
  EXPECT_FLOAT_EQ(pad[3], 20);
  EXPECT_FLOAT_EQ(pad[2], 30);
  // The bottom padding is still 20 because "x" was not taken as a number; the three valid edits
  // are stored all the same.
  EXPECT_FLOAT_EQ(pad[1], 20);
  // The letter rows of the real-time statistics follow the right and top
  // paddings.
  const TitleBlockMargins margins = GetTitleBlockMargins(editor);
  EXPECT_FLOAT_EQ(margins.rightPct, 30);
  EXPECT_FLOAT_EQ(margins.topPct, 20);
}

// Runs the set-in with and without "$WATTS" in the per-letter field. Each letter must get its own
// label, placed under it, and the watts only when the field asks for them.
TEST_F(TitleBlockTest, SetInRebuildsTheLetterLabelsInPlaceOfThePerLetterField) {
  CLayoutEditor& editor = Editor();
  struct Case {
    const char* field;
    bool watts;
  };
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  for (const Case& c :
       {Case{"$MODULES_PER_LETTER", false}, Case{"$MODULES_PER_LETTER $WATTS", true}}) {
    SCOPED_TRACE(c.field);
    AddTitleBlock(editor, {"$SCALE", c.field});
    CGraphic* a = Letter("A", 30, 3, "Cell");
    CGraphic* b = Letter("B", 40, 4, "Cell");
    // Read after the title block and the letters are built, so whatever steps those took, only the
    // command's own step is counted.
    const int steps = history->GetPosition();
    Command(IDM_SET_IN_TITLE_BLOCK);
    EXPECT_EQ(history->GetPosition(), steps + 1) << "one undo step";
    EXPECT_FALSE(Contains(Texts(), c.field)) << "the field goes";
    const FRECT frame = Named("Frame")->GetRotatedBounds();
    for (CGraphic* letter : {a, b}) {
      CGraphic* label = FindLEDInfoLabel(editor, letter);
      ASSERT_NE(label, nullptr) << letter->Name;
      // The fixture's modules come to one watt each, so 3 modules give "3.0 w" and 4 give "4.0 w".
      const std::string watts = letter == a ? "3.0 w" : "4.0 w";
      // Compares two truth values, so the test fails both when the watts are missing and when they
      // appear without being asked for.
      EXPECT_EQ(label->TTDrawObj->Text.find(watts) != std::string::npos, c.watts)
          << label->TTDrawObj->Text;
      // Made before the set-in, the labels moved with their letters.
      const FRECT r = label->GetRotatedBounds();
      EXPECT_GT(r.left, frame.left);
      EXPECT_LT(r.right, frame.right);
      EXPECT_LT(r.top, letter->GetRotatedBounds().bottom);
    }
    history->Undo();
    EXPECT_EQ(FindLEDInfoLabel(editor, a), nullptr);
    // The undo brought the title block back as it was before the command. It and the letters must
    // go, or the next case would find the old "Frame" by name and have four letters.
    DeleteTitleBlockGraphics(editor);
    editor.DeleteGraphic(a, false, false);
    editor.DeleteGraphic(b, false, false);
  }
}

TEST_F(TitleBlockTest, TheTemplateCommandMakesTheTemplateLayoutInInchUnitsOnly) {
  CLayoutEditor& editor = Editor();
  const std::int32_t metric = Globals.Metric;
  const std::string last = Globals.LastTitleBlockFile;
  const fs::path file = GetDataFilePath("TitleBlock.LYT");
  // Removed first, so that finding the file later proves that this command wrote it.
  fs::remove(file);
  Globals.Metric = 0;
  // The template is a binary layout, which the save switch must allow.
  ScopedGlobal allow(Globals.AllowLYTSaveLM7, 1);
  Command(IDM_CREATE_TITLE_BLOCK_TEMPLATE);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 11);
  EXPECT_FLOAT_EQ(editor.GetPageHeight(), 8.5f);
  const struct {
    const char* name;
    float l, b, r, t;
    DWORD flags5;
  } boxes[] = {{"Border", 0.1f, 0.1f, 10.9f, 8.4f, kPF5TitleBlock},
               {"Bottom", 0.25f, 0.25f, 10.75f, 1.0f, kPF5TitleBlock},
               {"Content", 0.25f, 3.25f, 10.75f, 8.25f, kPF5TitleBlock | kPF5DrawingArea}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    CGraphic* g = Named(box.name);
    ASSERT_NE(g, nullptr);
    const FRECT r = g->GetRotatedBounds();
    EXPECT_NEAR(r.left, box.l, 0.02f);
    EXPECT_NEAR(r.bottom, box.b, 0.02f);
    EXPECT_NEAR(r.right, box.r, 0.02f);
    EXPECT_NEAR(r.top, box.t, 0.02f);
    // Masks out other flags and compares for equality, so a box with a drawing-area bit it should
    // not have fails as well.
    EXPECT_EQ(g->Flags5 & (kPF5TitleBlock | kPF5DrawingArea), box.flags5);
  }
  const std::vector<std::string> texts = Texts();
  for (const char* field : {"$MODCOUNT", "$WATTS", "$SCALE"})
    EXPECT_TRUE(Contains(texts, field)) << field;
  // Three boxes and three texts, nothing more.
  EXPECT_EQ(editor.GetGraphicCount(), 6);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(Globals.LastTitleBlockFile, file.string());

  // Refusing to drop the changed layout leaves it as it is; in metric
  // units the layout is only blanked.
  Globals.Metric = 1;
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();
  // Queues the answer for the question about the changed layout before the command asks it.
  // IDCANCEL stops the command, while IDNO below lets it go on without saving.
  MessageBoxScript::Push(IDCANCEL);
  Command(IDM_CREATE_TITLE_BLOCK_TEMPLATE);
  EXPECT_EQ(editor.GetGraphicCount(), 6);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  EXPECT_EQ(history->GetPosition(), steps) << "no undo group";
  MessageBoxScript::Push(IDNO);
  Command(IDM_CREATE_TITLE_BLOCK_TEMPLATE);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  Globals.Metric = metric;
  Globals.LastTitleBlockFile = last;
  // The data folder matches names in any case: the template would stand
  // for the factory title block in the tests after this one.
  fs::remove(file);
}

TEST_F(TitleBlockTest, TheTemplatePageIsOneStepOfTheTemplateUndoGroup) {
  CLayoutEditor& editor = Editor();
  const std::int32_t metric = Globals.Metric;
  const std::string last = Globals.LastTitleBlockFile;
  ScopedGlobal allow(Globals.AllowLYTSaveLM7, 1);
  // In metric units the command only blanks the layout: the page a blank
  // layout has.
  Globals.Metric = 1;
  Command(IDM_CREATE_TITLE_BLOCK_TEMPLATE);
  const float blankWidth = editor.GetPageWidth(), blankHeight = editor.GetPageHeight();
  // The undo check below can only tell the two pages apart if the blank page is not already 11
  // wide.
  ASSERT_NE(blankWidth, 11);
  // Two different spacings, so a grid that was reset or had its axes exchanged by the page change
  // would be noticed.
  editor.GetGrid().xSpacing = 0.5f;
  editor.GetGrid().ySpacing = 0.25f;
  Globals.Metric = 0;
  Command(IDM_CREATE_TITLE_BLOCK_TEMPLATE);
  ASSERT_FLOAT_EQ(editor.GetPageWidth(), 11);
  ASSERT_FLOAT_EQ(editor.GetPageHeight(), 8.5f);
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  // The page change is undone and redone with the template, the grid kept.
  history->Undo();
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  // The undo must return to the page measured above, so the page change has to be part of the same
  // step as the six graphics.
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), blankWidth);
  EXPECT_FLOAT_EQ(editor.GetPageHeight(), blankHeight);
  history->Redo();
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 11);
  EXPECT_FLOAT_EQ(editor.GetPageHeight(), 8.5f);
  // Checked after both the undo and the redo, so neither may carry the grid along with the page
  // size.
  EXPECT_FLOAT_EQ(editor.GetGrid().xSpacing, 0.5f);
  EXPECT_FLOAT_EQ(editor.GetGrid().ySpacing, 0.25f);
  Globals.Metric = metric;
  Globals.LastTitleBlockFile = last;
  fs::remove(GetDataFilePath("TitleBlock.LYT"));
}

TEST_F(TitleBlockTest, MarksToggleAndThePageSizeKeepsItsCommand) {
  CLayoutEditor& editor = Editor();
  CGraphic* g = Rect(editor, "Box", 0, 0, 1, 1, 0);
  // Flags the graphic had from its creation stay part of each expected value, so the commands may
  // change only their own bit.
  const DWORD before = g->Flags5;
  editor.SelectGraphic(g);
  Command(IDM_MARK_AS_TITLE_BLOCK);
  EXPECT_EQ(g->Flags5, before | kPF5TitleBlock);
  Command(IDM_MARK_AS_TITLE_BLOCK_CONTENT_BOX);
  EXPECT_EQ(g->Flags5, before | kPF5TitleBlock | kPF5DrawingArea);
  Command(IDM_MARK_AS_TITLE_BLOCK);
  Command(IDM_MARK_AS_TITLE_BLOCK_CONTENT_BOX);
  EXPECT_EQ(g->Flags5, before) << "given twice, as they were";

  const std::int32_t size = Globals.TitleBlockPageSize;
  Command(IDM_TITLEBLOCK_USLETTER_PORTRAIT);
  // The stored values are checked as literal numbers and not through the IDM names, so a
  // renumbered value fails here.
  EXPECT_EQ(Globals.TitleBlockPageSize, 24849);
  Command(IDM_TITLEBLOCK_USLETTER_LANDSCAPE);
  EXPECT_EQ(Globals.TitleBlockPageSize, 24848);
  Globals.TitleBlockPageSize = size;
}

TEST_F(TitleBlockTest, AnImportedTitleBlockIsMarkedAndRemovedAgain) {
  CLayoutEditor& editor = Editor();
  CGraphic* a = Letter("A", 30, 3, "Cell");
  const std::string last = Globals.LastTitleBlockFile;
  const std::string path = WriteTemplate(root_, false);
  FileDialogScript::Enable();
  FileDialogScript::Clear();
  // The answer is queued before the command, which takes the file name from it in place of a
  // user's choice. Unlike the message boxes, the file dialog script is switched on only for this
  // command.
  FileDialogScript::Push(FileDialogAnswer{path, 1});
  Command(IDM_IMPORTTITLEBLOCK);
  FileDialogScript::Clear();
  FileDialogScript::Disable();
  for (const char* name : {"Frame", "Field"}) {
    CGraphic* g = Named(name);
    ASSERT_NE(g, nullptr) << name;
    EXPECT_TRUE(g->Flags5 & kPF5TitleBlock) << name;
    EXPECT_TRUE(g->Flags3 & kPF3ImportedTitleBlock) << name;
  }
  EXPECT_EQ(Globals.LastTitleBlockFile, path);
  EXPECT_TRUE(HasTitleBlockObjects(editor));

  Command(IDM_REMOVE_TITLE_BLOCK_GRAPHICS);
  EXPECT_FALSE(HasTitleBlockObjects(editor));
  EXPECT_EQ(Named("Frame"), nullptr);
  // The same pointer as before, so the letter was left alone and not deleted and made again.
  EXPECT_EQ(Named("A"), a) << "the layout stays";
  CActionHistory::GetCurrent()->Undo();
  EXPECT_TRUE(HasTitleBlockObjects(editor)) << "each deletion is an undo step";
  Globals.LastTitleBlockFile = last;
}

}  // namespace
