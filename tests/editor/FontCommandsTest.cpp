// The font editor's commands on an opened font: accented characters from
// the font's own glyphs (one undo step each run), the inverted "¡" and
// "¿", the spacing-table resets, serif guides, the loop count limit and the
// menu states of the commands in and out of font mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "document/LayoutIO.h"
#include "editor/CommandStates.h"
#include "editor/FontEditing.h"
#include "editor/MenuUpdate.h"
#include "editor/guides/Guideline.h"
#include "editor/tools/CombineTool.h"
#include "editor/tools/SpaceEditTool.h"
#include "editor/view/LayoutView.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"

namespace {

namespace fs = std::filesystem;

const char kSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

constexpr UINT kCmdSerifGuides = 922;
constexpr UINT kCmdNoKerning = 927;
constexpr UINT kCmdAutoCombine = 12013;
constexpr UINT kCmdUniformKerning = 23100;
constexpr UINT kCmdCharSpacing = 12000;
constexpr UINT kCmdCombineChars = 12012;

struct Box {
  float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
  float CentreX() const { return (left + right) / 2; }
};

// The box of each loop of the part, highest start point first.
std::vector<Box> LoopBoxes(CGraphic& part) {
  std::vector<VEC*> starts;
  int count = 0;
  EXPECT_EQ(GetLoops(starts, count, part), 1);
  std::vector<Box> boxes;
  for (VEC* start : starts) {
    Box box;
    for (VEC* v = start; v; v = part.Vecs->GetNext(v)) {
      box.left = std::min(box.left, v->end.x);
      box.right = std::max(box.right, v->end.x);
      box.bottom = std::min(box.bottom, v->end.y);
      box.top = std::max(box.top, v->end.y);
      if (v->flags & VT_END) break;
    }
    boxes.push_back(box);
  }
  return boxes;
}

class FontCommandsTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kSans)) GTEST_SKIP() << "fonts-dejavu-core";
    PrepareHost();
    fs::create_directories(root_ / "Fonts");
    savedFonts_ = Globals.FontsPath;
    Globals.FontsPath = (root_ / "Fonts").string();
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override {
    if (!frame_) return;
    CPartEditor::SetFontEditingEditor(nullptr);
    CloseHost();
    Globals.FontsPath = savedFonts_;
  }
  // The sans font imported with only the characters of the text, saved and
  // opened in the editor.
  void OpenOnly(const std::string& keep) {
    FontImportRequest request;
    request.path = kSans;
    request.save = false;
    ASSERT_EQ(Editor().ImportFontFile(request), 1);
    for (CGraphic* part : Editor().GetCharacters())
      if (keep.find(part->Name[0]) == std::string::npos) Editor().DeleteGraphic(part, false, false);
    Editor().RenumberCharacterMap();
    const fs::path path = root_ / "Fonts" / "Kept.fnt";
    ASSERT_EQ(Editor().SaveFont(path.string().c_str(), nullptr), 1);
    ASSERT_EQ(LoadLayout(Editor(), path.string().c_str(), 0, 0), 1);
    ASSERT_TRUE(Editor().IsFontMode());
    // The import's return to the layout tool comes first.
    Pump();
  }
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  int CountOf(int code) {
    int n = 0;
    for (CGraphic* part : Editor().GetCharacters())
      if (static_cast<unsigned char>(part->Name[0]) == code) ++n;
    return n;
  }
  std::string savedFonts_;
};

TEST_F(FontCommandsTest, AutoCombineBuildsTheAccentedVowelsFromTheAcutesAndUndoesAsOneStep) {
  ASSERT_NO_FATAL_FAILURE(OpenOnly("AEIOUaeiou\xCD\xED!"));
  // The acute of the source "Í": its highest loop, and its place against
  // the middle of the source's advance.
  CGraphic* sourceI = Editor().FindChar(0xCD);
  ASSERT_NE(sourceI, nullptr);
  const std::vector<Box> sourceLoops = LoopBoxes(*sourceI);
  ASSERT_EQ(sourceLoops.size(), 2u) << "the I and its acute";
  const float acuteFromMiddle = sourceLoops[0].CentreX() - sourceI->Size.cx / 2;
  const Box sourceSmallAcute = LoopBoxes(*Editor().FindChar(0xED))[0];
  const std::size_t loopsOfA = LoopBoxes(*Editor().FindChar('A')).size();
  const int steps = Editor().m_pHistory->GetSize();

  Command(kCmdAutoCombine);
  EXPECT_EQ(Editor().m_pHistory->GetSize(), steps + 1);
  for (int code : {193, 201, 205, 211, 218}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(CountOf(code), 1) << "made once, the old Í replaced";
    CGraphic* made = Editor().FindChar(code);
    const std::vector<Box> loops = LoopBoxes(*made);
    // The acute alone over the base, centred as it was over the I.
    EXPECT_NEAR(loops[0].CentreX() - made->Size.cx / 2, acuteFromMiddle, 0.02f);
    EXPECT_NEAR(loops[0].top, sourceLoops[0].top, 1e-3f);
    EXPECT_EQ(made->CharTable[0], 150);
  }
  EXPECT_EQ(LoopBoxes(*Editor().FindChar(193)).size(), loopsOfA + 1);
  // The "í": the dotless body of the "i" and the accent where it stood.
  const std::vector<Box> small = LoopBoxes(*Editor().FindChar(0xED));
  ASSERT_EQ(small.size(), 2u);
  EXPECT_NEAR(small[0].CentreX(), sourceSmallAcute.CentreX(), 1e-3f);
  EXPECT_NEAR(small[0].top, sourceSmallAcute.top, 1e-3f);
  // A "!" without a "?" gives neither inverted character.
  EXPECT_EQ(Editor().FindChar(0xA1), nullptr);
  EXPECT_EQ(Editor().FindChar(0xBF), nullptr);

  // A second run adds a second set; one undo takes it back.
  Command(kCmdAutoCombine);
  EXPECT_EQ(CountOf(193), 2);
  EXPECT_EQ(CountOf(205), 1);
  Editor().m_pHistory->Undo();
  EXPECT_EQ(CountOf(193), 1);
  EXPECT_EQ(CountOf(205), 1);
}

TEST_F(FontCommandsTest, TheRowsAutoCombineAddsGetTheirGuidesAndTheUsersGuidesStay) {
  ASSERT_NO_FATAL_FAILURE(OpenOnly("AEIOU\xCD"));
  ASSERT_NE(Editor().AddHorizontalGuide(3.5f, 0), nullptr);
  // The baselines of the character rows, and the guides in list order.
  auto baselines = [this] {
    std::vector<float> ys;
    for (CGraphic* part : Editor().GetCharacters())
      if (std::find(ys.begin(), ys.end(), part->Org.y) == ys.end()) ys.push_back(part->Org.y);
    return ys;
  };
  auto guides = [this] {
    std::vector<Guideline> all;
    void* position = nullptr;
    while (const Guideline* g = Editor().GetNextGuide(position)) all.push_back(*g);
    return all;
  };
  const std::size_t rowsBefore = baselines().size();
  Command(kCmdAutoCombine);
  const std::vector<float> rows = baselines();
  ASSERT_GT(rows.size(), rowsBefore) << "the accented capitals go to a row of their own";
  const std::vector<Guideline> after = guides();
  ASSERT_EQ(after.size(), 2 * rows.size() + 1);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(after[2 * row].flags, 41u);
    EXPECT_FLOAT_EQ(after[2 * row].y, rows[row] + 10) << "capital line";
    EXPECT_EQ(after[2 * row + 1].flags, 41u);
    EXPECT_FLOAT_EQ(after[2 * row + 1].y, rows[row]) << "baseline";
  }
  EXPECT_FLOAT_EQ(after.back().y, 3.5f) << "the user's guide kept, after the row guides";
  // Fewer rows again: the guides of the row that went go with it.
  for (int code : {193, 201, 205, 211, 218})
    while (CGraphic* made = Editor().FindChar(code)) Editor().DeleteGraphic(made, false, false);
  Editor().LayoutCharacters(true);
  const std::vector<Guideline> fewer = guides();
  ASSERT_EQ(fewer.size(), 2 * baselines().size() + 1);
  EXPECT_FLOAT_EQ(fewer.back().y, 3.5f);
}

TEST_F(FontCommandsTest, BothMarksGiveTheirInvertedCharactersUpsideDownInTheirCells) {
  ASSERT_NO_FATAL_FAILURE(OpenOnly("A!?"));
  Command(kCmdAutoCombine);
  for (auto [from, code] : {std::pair{'!', 0xA1}, std::pair{'?', 0xBF}}) {
    CGraphic* source = Editor().FindChar(from);
    CGraphic* inverted = Editor().FindChar(code);
    ASSERT_NE(inverted, nullptr) << code;
    const FRECT a = source->Vecs->GetBounds();
    const FRECT b = inverted->Vecs->GetBounds();
    EXPECT_NEAR(b.bottom, 10 - a.top, 1e-3f) << code;
    EXPECT_NEAR(b.top, 10 - a.bottom, 1e-3f) << code;
    EXPECT_NEAR(b.left + a.right, source->Actual.left + source->Actual.right, 1e-3f) << code;
    EXPECT_EQ(inverted->CharTable[5], 150);
  }
}

TEST_F(FontCommandsTest, KerningResetsTakeTheCurrentCharacterOrEveryOne) {
  ASSERT_NO_FATAL_FAILURE(OpenOnly("AVT"));
  CGraphic* v = Editor().FindChar('V');
  CGraphic* t = Editor().FindChar('T');
  const int column = Editor().GetFontState().charMap['A'] - 1;
  v->CharTable[column] = 120;
  t->CharTable[column] = 130;
  Editor().SelectGraphic(v);
  Command(kCmdNoKerning);
  EXPECT_TRUE(std::all_of(std::begin(v->CharTable), std::end(v->CharTable),
                          [](BYTE b) { return b == 150; }));
  EXPECT_EQ(t->CharTable[column], 130) << "only the current character";
  Editor().DeselectObj(false);
  Command(kCmdUniformKerning);
  for (CGraphic* part : Editor().GetCharacters())
    EXPECT_TRUE(std::all_of(std::begin(part->CharTable), std::end(part->CharTable),
                            [](BYTE b) { return b == 200; }))
        << part->Name;
  Editor().m_pHistory->Undo();
  EXPECT_EQ(t->CharTable[column], 130) << "one step for the whole font";
}

TEST_F(FontCommandsTest, SerifGuidesAlternateBelowAndAboveTheRowGuides) {
  ASSERT_NO_FATAL_FAILURE(OpenOnly("AB"));
  std::vector<float> rows;
  void* position = nullptr;
  while (const Guideline* g = Editor().GetNextGuide(position))
    if ((g->flags & 41) == 41) rows.push_back(g->y);
  ASSERT_EQ(rows.size(), 2u);
  Command(kCmdSerifGuides);
  std::vector<std::pair<DWORD, float>> serifs;
  position = nullptr;
  while (const Guideline* g = Editor().GetNextGuide(position))
    if (g->flags == 513 || g->flags == 4609) serifs.emplace_back(g->flags, g->y);
  ASSERT_EQ(serifs.size(), 2u);
  EXPECT_EQ(serifs[0].first, 513u);
  EXPECT_FLOAT_EQ(serifs[0].second, rows[0] - 1.0f);
  EXPECT_EQ(serifs[1].first, 4609u);
  EXPECT_FLOAT_EQ(serifs[1].second, rows[1] + 1.0f);
}

TEST_F(FontCommandsTest, AnEleventhLoopStopsTheLoopCountWithItsMessage) {
  CGraphic part;
  part.Vecs = new VECLIST;
  for (int loop = 0; loop < 11; ++loop) {
    VEC first;
    first.flags = VT_START;
    first.end = FPOINT(static_cast<float>(loop), static_cast<float>(loop % 3));
    part.Vecs->AddVec(first);
    VEC second;
    second.flags = VT_LINE | VT_END;
    second.end = FPOINT(static_cast<float>(loop) + 0.5f, 0);
    part.Vecs->AddVec(second);
  }
  std::vector<VEC*> loops;
  int count = -1;
  EXPECT_EQ(GetLoops(loops, count, part), 0);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "GetLoops(): too many loops in char!");
  // Ten are sorted highest first, equal heights in their order.
  part.Vecs->DeleteLoop(part.Vecs->GetFirst(), true);
  ASSERT_EQ(GetLoops(loops, count, part), 1);
  ASSERT_EQ(count, 10);
  std::vector<float> order;
  for (VEC* v : loops) order.push_back(v->end.x);
  EXPECT_EQ(order, (std::vector<float>{2, 5, 8, 1, 4, 7, 10, 3, 6, 9}));
  part.Delete();
}

TEST_F(FontCommandsTest, TheCommandsAreGreyOutsideFontModeAndSpacingNeedsACharacter) {
  // The states the menu and the buttons get.
  auto states = [this] {
    CCommandStates all;
    CollectPartEditorMenuStates(&Editor(), all);
    Editor().CollectMenuStates(all);
    return all;
  };
  EXPECT_FALSE(states().IsEnabled(kCmdAutoCombine));
  EXPECT_FALSE(states().IsEnabled(kCmdCharSpacing));
  ASSERT_NO_FATAL_FAILURE(OpenOnly("AV"));
  Editor().DeselectObj(false);
  EXPECT_TRUE(states().IsEnabled(kCmdAutoCombine));
  EXPECT_TRUE(states().IsEnabled(kCmdSerifGuides));
  EXPECT_TRUE(states().IsEnabled(12004)) << "Square Up";
  EXPECT_TRUE(states().IsEnabled(12008)) << "Shift/Scale";
  EXPECT_FALSE(states().IsEnabled(kCmdCharSpacing));
  EXPECT_FALSE(states().IsEnabled(kCmdCombineChars));
  Editor().SelectGraphic(Editor().FindChar('V'));
  EXPECT_TRUE(states().IsEnabled(kCmdCharSpacing));
  EXPECT_TRUE(states().IsEnabled(kCmdCombineChars));
}

// ---- The spacing and combine tools, driven by the messages a user's keys
// and mouse send.

TEST_F(FontCommandsTest, TheSpacingToolKernsThePairItShowsByteByByte) {
  ASSERT_NO_FATAL_FAILURE(OpenOnly("AVTZ~"));
  CGraphic* v = Editor().FindChar('V');
  const int column = Editor().GetFontState().charMap['A'] - 1;
  v->CharTable[column] = 150;
  Editor().SelectGraphic(v);
  Command(kCmdCharSpacing);
  auto* tool = dynamic_cast<SPACEEDITTOOL*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->IsToolId(11));
  // "AV": the A's copy at (1, 1), the V right after its advance.
  ASSERT_EQ(tool->GetPrecedingCode(), 'A');
  CGraphic* glyph = tool->GetPrecedingGlyph();
  ASSERT_NE(glyph, nullptr);
  EXPECT_FLOAT_EQ(glyph->Org.x, 1);
  const float start = v->Org.x;
  EXPECT_NEAR(start, 1 + glyph->Actual.right * glyph->scale, 1e-4f);
  HWND work = Editor().GetWorkWindow();
  for (int i = 0; i < 5; ++i) SendMessage(work, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(v->CharTable[column], 155);
  EXPECT_NEAR(v->Org.x - start, 0.1f * v->scale, 1e-4f);
  // A typed "T" shows "TV"; a letter the font lacks changes nothing.
  SendMessage(work, WM_CHAR, 'T', 0);
  EXPECT_EQ(tool->GetPrecedingCode(), 'T');
  EXPECT_EQ(tool->GetSpacingByte(), &v->CharTable[Editor().GetFontState().charMap['T'] - 1]);
  SendMessage(work, WM_CHAR, 'q', 0);
  EXPECT_EQ(tool->GetPrecedingCode(), 'T');
  // Down from "Z" goes to the next code the font has, up to 127.
  SendMessage(work, WM_CHAR, 'Z', 0);
  SendMessage(work, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(tool->GetPrecedingCode(), '~');
  SendMessage(work, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(tool->GetPrecedingCode(), '~') << "nothing above";
  SendMessage(work, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(tool->GetPrecedingCode(), 'Z');
  // The byte stops at 255 and at 0 with a beep.
  BYTE* byte = tool->GetSpacingByte();
  ASSERT_NE(byte, nullptr);
  *byte = 254;
  unsigned beeps = GetMessageBeepCount();
  SendMessage(work, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessage(work, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(*byte, 255);
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  *byte = 1;
  SendMessage(work, WM_COMMAND, 179, 0);
  SendMessage(work, WM_COMMAND, 179, 0);
  EXPECT_EQ(*byte, 0);
  EXPECT_EQ(GetMessageBeepCount(), beeps + 2);
  // Ending the tool takes its glyph away and puts V back in its row.
  const std::size_t withGlyph = Editor().GetCharacters().size();
  Editor().EndCurrentTool();
  Pump();
  EXPECT_EQ(Editor().GetCharacters().size(), withGlyph - 1);
  EXPECT_EQ(CountOf(0), 0);
  EXPECT_EQ(v->CharTable[column], 155) << "kept for Save Font";
}

TEST_F(FontCommandsTest, TheSpacingToolMarksThePairWithInvertedSquares) {
  ASSERT_NO_FATAL_FAILURE(OpenOnly("AV"));
  CGraphic* v = Editor().FindChar('V');
  Editor().SelectGraphic(v);
  Command(kCmdCharSpacing);
  auto* tool = dynamic_cast<SPACEEDITTOOL*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  CGraphic* glyph = tool->GetPrecedingGlyph();
  auto sides = [tool] {
    std::vector<int> all;
    for (const SPACEEDITTOOL::Mark& mark : tool->GetMarks()) all.push_back(mark.side);
    return all;
  };
  auto advanceEnd = [](const CGraphic* g) { return g->Org.x + g->Actual.right * g->scale; };
  // A paint: 6 pixels at each character's origin and advance end.
  Editor().DBUpdate(kRedrawAll, nullptr);
  ASSERT_EQ(sides(), (std::vector<int>{6, 6, 6, 6}));
  const std::vector<SPACEEDITTOOL::Mark> marks = tool->GetMarks();
  EXPECT_FLOAT_EQ(marks[0].at.x, 1);
  EXPECT_FLOAT_EQ(marks[1].at.x, advanceEnd(glyph));
  EXPECT_FLOAT_EQ(marks[2].at.x, v->Org.x);
  EXPECT_FLOAT_EQ(marks[3].at.x, advanceEnd(v));
  for (const SPACEEDITTOOL::Mark& mark : marks) EXPECT_FLOAT_EQ(mark.at.y, 1);
  // Right arrows until the V moves a pixel: that paint gives the preceding
  // character 8-pixel squares and a 4-pixel one where the V stands without
  // the pair's offset.
  HWND work = Editor().GetWorkWindow();
  const int shownAt = Editor().RealToWindow(v->Org).x;
  for (int i = 0; i < 100 && Editor().RealToWindow(v->Org).x == shownAt; ++i)
    SendMessage(work, WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_NE(Editor().RealToWindow(v->Org).x, shownAt);
  ASSERT_EQ(sides(), (std::vector<int>{8, 8, 4, 6, 6}));
  EXPECT_FLOAT_EQ(tool->GetMarks()[2].at.x, advanceEnd(glyph));
  EXPECT_FLOAT_EQ(tool->GetMarks()[3].at.x, v->Org.x);
  // Any later paint shows the plain squares again.
  Editor().DBUpdate(kRedrawAll, nullptr);
  EXPECT_EQ(sides(), (std::vector<int>{6, 6, 6, 6}));
}

TEST_F(FontCommandsTest, ADoubleClickInTheCombineToolAddsTheTwoCharactersAsOne) {
  ASSERT_NO_FATAL_FAILURE(OpenOnly("e^"));
  CGraphic* e = Editor().FindChar('e');
  CGraphic* caret = Editor().FindChar('^');
  const std::size_t loopsOfE = LoopBoxes(*e).size();
  const std::size_t loopsOfCaret = LoopBoxes(*caret).size();
  Editor().SelectGraphic(e);
  Command(kCmdCombineChars);
  auto* tool = dynamic_cast<COMBINETOOL*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetFirstCharacter(), e);
  // A press on the "^" picks it; a double-click combines.
  Editor().ZoomAllCmd();
  Pump();
  // A point of its outline.
  const FPOINT onOutline = caret->Vecs->GetFirst()->end;
  const POINT at = caret->ToDevicePoint(onOutline.x, onOutline.y);
  HWND work = Editor().GetWorkWindow();
  SendMessage(work, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessage(work, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  ASSERT_EQ(Editor().GetCurrentObject(), caret);
  SendMessage(work, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  Pump();
  CGraphic* made = Editor().FindChar('_');
  ASSERT_NE(made, nullptr);
  const std::vector<Box> loops = LoopBoxes(*made);
  EXPECT_EQ(loops.size(), loopsOfE + loopsOfCaret);
  // The caret centred over the e by the halves of their advances.
  const Box top = loops[0];
  const Box caretBox = LoopBoxes(*caret)[0];
  EXPECT_NEAR(top.CentreX() - caretBox.CentreX(), e->Size.cx / 2 - caret->Size.cx / 2, 1e-3f);
  EXPECT_EQ(Editor().GetTool() == tool, false) << "the tool ended after combining";
}

}  // namespace
