// The paragraph-text commands of the layout's command chain on a paragraph
// in HELVM.FNT: each command's resulting flags, letters and places, each
// undone step by step; the frame, mapping and hard-return steps of the
// paragraph engine; commands without a paragraph.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "editor/CommandStates.h"
#include "editor/LayoutEditor.h"
#include "editor/commands/PTCmds.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/StoredRecord.h"
#include "tests/support/TestPaths.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"

namespace {

// Drives paragraph-text commands through OnParaTextCommand and, in some tests, through the
// CTextEngine2 instance directly, then reads the resulting graphics and the undo history. The
// fixture builds a selected paragraph with an empty history, so whatever the history holds
// afterwards came from the command under test. Read turns a paragraph into a State that can be
// compared before a command, after it, after undo and after redo. Conversion tests follow whole
// graphics instead, by name, owner group and stored record. Selection is part of the input: a test
// selects the paragraph again where an earlier command or undo may have moved the selection.
const CColor6 kBlack("Black", "", 0);

class ParaTextCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    // The fonts folder is set before the text engine is installed and before a test makes text,
    // since the tests name HELVM.FNT without a path. The base SetUp runs first because the editor
    // and history used below come from it.
    Globals.FontsPath = (std::filesystem::path(DefaultDataFolder()) / "Fonts").string();
    CTextEngine2::Install();
  }
  // A selected paragraph text part of the text at the origin.
  CGraphic* Paragraph(const char* text) {
    // The part is built locally and handed to AddPart, and the work goes on with the pointer
    // AddPart returns, not with the local object. It takes the id of the first layer in the global
    // list, so that list must not be empty here.
    CGraphic made("x", "HELVM.FNT", 1.0f, kBlack);
    made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    CGraphic* g = editor.AddPart(made, false, false, 0);
    // The new graphic starts as a text line. The flag is cleared before the paragraph data is
    // attached, so the graphic is no longer marked as one kind while it carries the data of the
    // other.
    g->Type &= ~EO_TEXTLINE;
    g->Org = FPOINT(0, 0);
    CParaText& p = CTextEngine2::GetOrCreateParaText(*g);
    // Simple wrap is switched off so that tests see it come on through a command. It also keeps
    // the line count tied to the hard returns in the text: "abc\nd" starts as two lines.
    p.Flags &= ~PT_SIMPLE_WRAP;
    CTextEngine2& engine = CTextEngine2::Instance();
    // The text goes in before RecreateText builds its letters. Tests index ParaText->Letters right
    // after this helper, so both calls must have run by the time it returns.
    engine.SetText(g, text, 0);
    engine.RecreateText(g, 1, 0);
    editor.SelectGraphic(g, false, false, 0, 0, 0, false, false);
    // Adding and selecting the part may leave steps of their own. Clearing last, after the
    // selection, lets a test expect a size of 0 for a command that did nothing.
    history.Clear();
    return g;
  }
  // The result tells whether the id was recognised, not whether anything changed: 1 also comes
  // back for a paragraph command given a plain shape, and 0 for an unknown id.
  LRESULT Command(UINT id) { return OnParaTextCommand(editor, id); }
  std::string LastStep() {
    // The newest step sits at the last index, GetSize() - 1. An empty history gives an empty
    // string rather than an index of -1, so a missing step shows up as a failed name comparison.
    CAction* a = history.GetSize() > 0 ? history.GetAt(history.GetSize() - 1) : nullptr;
    return a ? a->GetName() : "";
  }
  // Walks the layout's graphics from a null position until GetNextGraphic returns null. The name
  // comparison adds 0 or 1, so two frames and a text give 2 for the frame's name.
  int Count(const char* name) {
    int n = 0;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) n += std::string(g->Name) == name;
    return n;
  }
};

// The state a command changes, read before and after.
struct State {
  // Holds the flags without the three layout bookkeeping bits that Read masks out. Those tell how
  // far formatting has got, so they may differ between two paragraphs that are otherwise equal.
  DWORD flags;
  std::string text;
  std::vector<float> x;  // the letters' places
  std::vector<double> rotation, kerning, scale;
  float wrap;
  // The defaulted comparison goes member by member and compares floats exactly. Undo therefore has
  // to put back the very values, not ones that are merely close after a new layout.
  bool operator==(const State&) const = default;
};

State Read(const CGraphic& g) {
  const CParaText& p = *g.ParaText;
  // The four empty braces stand for x, rotation, kerning and scale in declaration order; the loop
  // below fills them with one entry per letter. A new field in State must keep its place in this
  // list.
  State s{p.Flags & ~(PT_DIRTY | PT_FLOWED | PT_FORMATTED), p.Text, {}, {}, {}, {}, p.WrapWidth};
  for (const CNewLetter& l : p.Letters) {
    s.x.push_back(l.PlacementX);
    s.rotation.push_back(l.Rotation);
    s.kerning.push_back(l.ManualKerning);
    // Both scales share one number: 1 and 1 give 11, and a letter with ScaleX 2 and ScaleY 1 gives
    // 21, so a reset from 2 to 1 shows as a change.
    s.scale.push_back(l.ScaleX * 10 + l.ScaleY);
  }
  return s;
}

}  // namespace

// Runs a table of commands through one cycle: prepare, snapshot, command, check, undo, redo. A
// case without preparation passes nullptr, which leaves its std::function empty and is tested
// before the call. To cover another command, add a row whose command really changes something that
// State records.
TEST_F(ParaTextCommandsTest, EachCommandChangesItsFlagsOrLettersAndUndoesAsOneStep) {
  struct Case {
    const char* name;
    UINT command;
    std::function<void(CParaText&)> before;
    std::function<void(const CParaText&)> check;
    const char* step;
  };
  const Case cases[] = {
      {"word and letter justify switches letter justification off", kCmdPTJustifyWordLetter,
       [](CParaText& p) { p.Flags |= PT_JUSTIFY_LETTERS; },
       [](const CParaText& p) {
         // The two justify modes exclude each other. Starting from letter justify, the command
         // must set its own flag and also clear the other; the letter justify case further down
         // checks the opposite direction.
         EXPECT_TRUE(p.HasFlags(PT_JUSTIFY));
         EXPECT_FALSE(p.HasFlags(PT_JUSTIFY_LETTERS));
       },
       "Word+Letter Justify"},
      {"word and letter justify twice is off again", kCmdPTJustifyWordLetter,
       [](CParaText& p) { p.Flags |= PT_JUSTIFY; },
       [](const CParaText& p) { EXPECT_FALSE(p.HasFlags(PT_JUSTIFY | PT_JUSTIFY_LETTERS)); },
       "Word+Letter Justify"},
      {"letter justify", kCmdPTJustifyLetter, [](CParaText& p) { p.Flags |= PT_JUSTIFY; },
       [](const CParaText& p) {
         EXPECT_TRUE(p.HasFlags(PT_JUSTIFY_LETTERS));
         EXPECT_FALSE(p.HasFlags(PT_JUSTIFY));
       },
       "Letter Justify"},
      {"kerning handles", kCmdPTShowKerningHandles, nullptr,
       [](const CParaText& p) { EXPECT_TRUE(p.HasFlags(PT_SHOW_LETTER_KERNING_HANDLES)); },
       "Show Letter Kerning Handles"},
      {"simple wrap at half the page", kCmdPTSimpleWrapMode, nullptr,
       [](const CParaText& p) {
         EXPECT_TRUE(p.HasFlags(PT_SIMPLE_WRAP));
         EXPECT_GT(p.WrapWidth, 0);
       },
       "Simple Wrap Mode"},
      {"reset rotation", kCmdPTResetRotation, [](CParaText& p) { p.Letters[1].Rotation = 0.3; },
       [](const CParaText& p) { EXPECT_EQ(p.Letters[1].Rotation, 0); }, "Reset Rotation"},
      {"reset kerning", kCmdPTResetKerning, [](CParaText& p) { p.Letters[2].ManualKerning = 1.5f; },
       [](const CParaText& p) { EXPECT_EQ(p.Letters[2].ManualKerning, 0); }, "Reset Kerning"},
      {"reset scaling", kCmdPTResetScaling, [](CParaText& p) { p.Letters[0].ScaleX = 2; },
       [](const CParaText& p) {
         EXPECT_EQ(p.Letters[0].ScaleX, 1);
         EXPECT_EQ(p.Letters[0].ScaleY, 1);
       },
       "Reset Scaling"},
      {"hard returns become spaces and the text wraps", kCmdPTRemoveHardReturns, nullptr,
       [](const CParaText& p) {
         // The return at index 3 is replaced, not removed, so the text keeps its five letters and
         // the d stays at index 4.
         EXPECT_EQ(p.Text, "abc d");
         EXPECT_TRUE(p.Letters[3].IsSpace());
         EXPECT_TRUE(p.HasFlags(PT_SIMPLE_WRAP));
         EXPECT_GT(p.WrapWidth, 0);
         // Before the command the d began the second line, at the left. Standing to the right of
         // the c at index 2 shows that the two now share a line.
         EXPECT_GT(p.Letters[4].PlacementX, p.Letters[2].PlacementX) << "one line now";
       },
       "Remove Hard Returns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic* g = Paragraph("abc\nd");
    ASSERT_TRUE(g && g->ParaText);
    // The return counts as a letter: a, b, c, the return and d make 5. The cases index Letters up
    // to 4, so this has to hold before they run.
    ASSERT_EQ(g->ParaText->GetLetterCount(), 5);
    if (c.before) {
      c.before(*g->ParaText);
      // The preparation writes straight into flags and letters. Formatting here brings the
      // placements in line with it before the snapshot, so the state undo is measured against is a
      // laid-out one.
      g->ParaText->FormatAndCopy(*g);
    }
    const State before = Read(*g);
    EXPECT_EQ(Command(c.command), 1);
    c.check(*g->ParaText);
    EXPECT_EQ(LastStep(), c.step);
    const State after = Read(*g);
    // Guards the undo check below: had the command changed nothing that State records, comparing
    // the undone state with the earlier one would pass without proving anything.
    EXPECT_FALSE(after == before);
    history.Undo();
    EXPECT_TRUE(Read(*g) == before) << "undo restores the paragraph field by field";
    history.Redo();
    EXPECT_TRUE(Read(*g) == after) << "redo gives the command's result again";
    // Empties the layout for the next case. The pointer g must not be used after this; the next
    // round gets a new one from Paragraph, which also clears the history.
    editor.DeleteAllData();
  }
}

TEST_F(ParaTextCommandsTest, FramesAreAddedRemovedAndPutBack) {
  CGraphic* g = Paragraph("frame me");
  EXPECT_EQ(Command(kCmdPTAddFrame), 1);
  CGraphic* frame = CTextEngine2::Instance().GetFrame(g, true);
  ASSERT_TRUE(frame);
  EXPECT_STREQ(frame->Name, "ParaText Frame");
  EXPECT_FALSE(g->ParaText->HasFlags(PT_SIMPLE_WRAP));
  // The frame holds the text and its margins.
  const FRECT text = g->GetRotatedBounds();
  const FRECT box = frame->GetRotatedBounds();
  // The frame stands 0.5 outside the text on the left and at the top. Since y grows upwards, the
  // margin is added at the top: text with left 2 and top 10 gives a frame with left 1.5 and top
  // 10.5.
  EXPECT_NEAR(box.left, text.left - 0.5f, 1e-3);
  EXPECT_NEAR(box.top, text.top + 0.5f, 1e-3);

  editor.SelectGraphic(g, false, false, 0, 0, 0, false, false);
  // The line count is taken while the frame still sets the width. Removing the frame turns simple
  // wrap on, and the text must not break differently because of that.
  const int lines = g->ParaText->LineCount;
  EXPECT_EQ(Command(kCmdPTRemoveFrame), 1);
  EXPECT_EQ(LastStep(), "Remove Frame");
  EXPECT_EQ(g->ParaText->LineCount, lines) << "the text keeps its lines";
  EXPECT_NEAR(g->GetRotatedBounds().right - g->GetRotatedBounds().left, text.right - text.left, 1e-3);
  EXPECT_FALSE(CTextEngine2::Instance().GetFrame(g, true));
  EXPECT_TRUE(g->ParaText->HasFlags(PT_SIMPLE_WRAP));
  EXPECT_EQ(Count("ParaText Frame"), 0);
  history.Undo();
  // Undo brings back the same frame object, not an equal one, so the pointer taken before the
  // removal is valid again and can be compared directly.
  EXPECT_EQ(CTextEngine2::Instance().GetFrame(g, true), frame);
  EXPECT_FALSE(g->ParaText->HasFlags(PT_SIMPLE_WRAP));
  EXPECT_EQ(Count("ParaText Frame"), 1);

  // Simple wrap on a framed paragraph removes the frame inside its group.
  editor.SelectGraphic(g, false, false, 0, 0, 0, false, false);
  EXPECT_EQ(Command(kCmdPTSimpleWrapMode), 1);
  EXPECT_EQ(LastStep(), "Simple Wrap Mode");
  EXPECT_FALSE(CTextEngine2::Instance().GetFrame(g, true));
}

// A copy of a framed paragraph made through the layout gets a frame of its
// own, moved with it and linked to it both ways; the original keeps its frame.
TEST_F(ParaTextCommandsTest, ACopiedParagraphTakesACopyOfItsFrame) {
  CGraphic* g = Paragraph("frame me");
  ASSERT_EQ(Command(kCmdPTAddFrame), 1);
  CGraphic* frame = CTextEngine2::Instance().GetFrame(g, true);
  ASSERT_TRUE(frame);
  // The first argument is the shift in x: the copy's frame is expected 5 further right at the end
  // of this test.
  auto* copy = static_cast<CGraphic*>(g->Copy(5, 0, 0, 0, 0));
  ASSERT_TRUE(copy);
  EXPECT_EQ(Count("ParaText Frame"), 2);
  CGraphic* copyFrame = copy->ParaTextFrame;
  ASSERT_TRUE(copyFrame);
  EXPECT_NE(copyFrame, frame);
  // The link has to lead back to the copy. If the new frame still pointed at the original, moving
  // it would carry the wrong paragraph.
  EXPECT_EQ(copyFrame->ParaTextFrame, copy);
  EXPECT_EQ(g->ParaTextFrame, frame);
  EXPECT_NEAR(copyFrame->GetRotatedBounds().left, frame->GetRotatedBounds().left + 5, 1e-3);
}

TEST_F(ParaTextCommandsTest, MappingOntoANewCircleOrPathIsOneStep) {
  CGraphic* g = Paragraph("round");
  const State before = Read(*g);
  EXPECT_EQ(Command(kCmdPTMapToCircle), 1);
  EXPECT_EQ(LastStep(), "Map to Circle");
  // The circle is a graphic of its own in the layout, yet it belongs to the same step as the
  // mapping: the single undo below must remove it and clear the paragraph's TextMapID as well.
  ASSERT_EQ(Count("Circle"), 1);
  EXPECT_TRUE(g->ParaText->TextMapID.IsSet());
  EXPECT_FALSE(g->ParaText->HasFlags(PT_ALONG_PATH));
  history.Undo();
  EXPECT_EQ(Count("Circle"), 0);
  EXPECT_FALSE(g->ParaText->TextMapID.IsSet());

  // The path command needs the paragraph selected, and the circle command and its undo may have
  // left something else current.
  editor.SelectGraphic(g, false, false, 0, 0, 0, false, false);
  EXPECT_EQ(Command(kCmdPTMapToPath), 1);
  EXPECT_EQ(LastStep(), "Map to Path");
  EXPECT_TRUE(g->ParaText->HasFlags(PT_ALONG_PATH));
  CBaseGraphic* current = editor.GetCurrentObject();
  ASSERT_TRUE(current);
  EXPECT_STREQ(current->Name, "Text Path") << "the new path is selected for editing";
  // The letters turned along the curve stand upright again.
  EXPECT_NE(Read(*g).rotation, before.rotation);
  history.Undo();
  EXPECT_EQ(Count("Text Path"), 0);
  EXPECT_FALSE(g->ParaText->TextMapID.IsSet());
  // Rotations and places are compared exactly with the snapshot taken before the circle was
  // mapped, so two mappings and two undos must leave no rounding behind.
  EXPECT_EQ(Read(*g).rotation, before.rotation);
  EXPECT_EQ(Read(*g).x, before.x);
}

// The menu entries of a one-line paragraph: enabled, checked from its
// options, Add Frame and Remove Frame by whether it has a frame.
TEST_F(ParaTextCommandsTest, TheMenuFollowsTheParagraphAndItsFrame) {
  CGraphic* g = Paragraph("one line");
  ASSERT_EQ(g->ParaText->LineCount, 1);
  // Collects into a new CCommandStates at each call, so no state is left over from an earlier one.
  // The variable s is a snapshot and has to be taken again after a command or a change of
  // selection.
  auto states = [this] {
    CCommandStates all;
    editor.CollectMenuStates(all);
    return all;
  };
  CCommandStates s = states();
  for (UINT id : {kCmdPTConvertToBasicText, kCmdPTRemoveHardReturns, kCmdPTWeld, kCmdPTAddFrame,
                  kCmdPTSimpleWrapMode, kCmdPTShowKerningHandles})
    EXPECT_TRUE(s.IsEnabled(id)) << id;
  EXPECT_FALSE(s.IsEnabled(kCmdPTRemoveFrame));
  EXPECT_FALSE(s.IsChecked(kCmdPTWeld));
  Command(kCmdPTWeld);
  EXPECT_TRUE(states().IsChecked(kCmdPTWeld));
  Command(kCmdPTAddFrame);
  s = states();
  EXPECT_FALSE(s.IsEnabled(kCmdPTAddFrame));
  EXPECT_TRUE(s.IsEnabled(kCmdPTRemoveFrame));
  // This concerns the menu entry alone. The command itself, when sent to a framed paragraph, is
  // still carried out and removes the frame, as FramesAreAddedRemovedAndPutBack expects.
  EXPECT_FALSE(s.IsEnabled(kCmdPTSimpleWrapMode));
  // Without a paragraph none is enabled or checked.
  editor.DeselectObj(false);
  s = states();
  EXPECT_FALSE(s.IsEnabled(kCmdPTWeld));
  EXPECT_FALSE(s.IsChecked(kCmdPTWeld));
}

TEST_F(ParaTextCommandsTest, CommandsWithoutAParagraphOrBehaviour) {
  Square("plain");
  editor.SelectGraphic(Find("plain"), false, false, 0, 0, 0, false, false);
  for (UINT id : {kCmdPTJustifyWordLetter, kCmdPTAddFrame, kCmdPTResetScaling, kCmdParaTextTool,
                  kCmdEditBaseline, kCmdEditBaselineBezier, kCmdPTMapToCircle})
    EXPECT_EQ(Command(id), 1) << id;
  EXPECT_EQ(history.GetSize(), 0);
  // An id that is no paragraph command returns 0, so a caller can tell it apart from a known
  // command that had nothing to act on.
  EXPECT_EQ(Command(12345), 0);
  // A mapped paragraph is not justified.
  CGraphic* g = Paragraph("mapped");
  // The flag is set by hand, without a map object, because the justify command is expected to
  // refuse on the flag alone.
  g->ParaText->Flags |= PT_MAPPED;
  Command(kCmdPTJustifyLetter);
  EXPECT_FALSE(g->ParaText->HasFlags(PT_JUSTIFY_LETTERS));
  // A reset whose letter was deleted since puts nothing back onto the
  // letter that took its place.
  g->ParaText->Flags &= ~PT_MAPPED;
  g->ParaText->Letters[1].Rotation = 0.5;
  Command(kCmdPTResetRotation);
  // In "mapped" the reset touches the a at index 1. Once it is erased, the first p moves into
  // index 1, and an undo that went by index alone would give that p the rotation 0.5.
  g->ParaText->Letters.erase(g->ParaText->Letters.begin() + 1);
  history.Undo();
  for (const CNewLetter& l : g->ParaText->Letters) EXPECT_EQ(l.Rotation, 0);
}

TEST_F(ParaTextCommandsTest, TheFrameFollowsAMovedParagraphByItsAlignment) {
  CGraphic* g = Paragraph("centred");
  ASSERT_EQ(Command(kCmdPTAddFrame), 1);
  CGraphic* frame = CTextEngine2::Instance().GetFrame(g, true);
  ASSERT_TRUE(frame);
  g->Type |= EO_CENTERED;
  ASSERT_EQ(CBaseGraphic::GetTextAlignment(g), 1);
  const float width = frame->GetRotatedBounds().right - frame->GetRotatedBounds().left;
  // Translate moves the text alone. The frame follows through MoveParaTextFrame, which is why the
  // off-screen part below can expect it to stay after another Translate.
  g->Translate(3, 2, 0);
  EXPECT_TRUE(g->MoveParaTextFrame(0, 0, 0));
  FRECT text = g->GetRotatedBounds();
  // The text bounds are widened by the paragraph's own margins to get the box the frame should
  // enclose. The bottom is left out because only the centre and the top are compared.
  text.left -= g->ParaText->Margins.left;
  text.right += g->ParaText->Margins.right;
  text.top += g->ParaText->Margins.top;
  const FRECT box = frame->GetRotatedBounds();
  EXPECT_NEAR((box.left + box.right) / 2, (text.left + text.right) / 2, 1e-3) << "centred";
  EXPECT_NEAR(box.top, text.top, 1e-3) << "the top follows the text's top";
  EXPECT_NEAR(box.right - box.left, width, 1e-3);
  // While the layout renders off screen the frame stays.
  g->Translate(1, 0, 0);
  {
    // The scope object marks off-screen rendering for as long as it lives. It ends with the inner
    // block, so the checks after it run in the normal state again.
    COffscreenRenderScope offscreen;
    EXPECT_FALSE(g->MoveParaTextFrame(0, 0, 0));
  }
  EXPECT_NEAR(frame->GetRotatedBounds().left, box.left, 1e-5);
}

TEST_F(ParaTextCommandsTest, AMovedFrameCarriesItsParagraph) {
  CGraphic* g = Paragraph("left");
  ASSERT_EQ(Command(kCmdPTAddFrame), 1);
  CGraphic* frame = CTextEngine2::Instance().GetFrame(g, true);
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->IsParaTextFrame());
  const FRECT text = g->GetRotatedBounds();
  // The frame dragged as the mover does it: moved, then told so.
  frame->Translate(3, 2, 0);
  // OnOffset gets the same distance as the Translate before it. Translate moves the frame's shape,
  // and the notice is what brings the paragraph along.
  frame->OnOffset(3, 2);
  const FRECT moved = g->GetRotatedBounds();
  EXPECT_NEAR(moved.left, text.left + 3, 1e-3);
  EXPECT_NEAR(moved.top, text.top + 2, 1e-3);
  // The paragraph stays where the frame put it: moving it refits the frame
  // to the same place.
  const FRECT box = frame->GetRotatedBounds();
  EXPECT_TRUE(g->MoveParaTextFrame(0, 0, 0));
  EXPECT_NEAR(frame->GetRotatedBounds().left, box.left, 1e-3);
  EXPECT_NEAR(frame->GetRotatedBounds().top, box.top, 1e-3);
}

TEST_F(ParaTextCommandsTest, ConvertToBasicTextMakesOneLinePerNonBlankLine) {
  // The scale is copied out at once, because the conversion removes the paragraph and its pointer
  // must not be read afterwards.
  const float scale = Paragraph("One\n\nThree")->scale;
  EXPECT_EQ(Command(kCmdPTConvertToBasicText), 1);
  EXPECT_EQ(LastStep(), "Convert to Basic Text");
  CGraphic* one = Find("One");
  CGraphic* three = Find("Three");
  ASSERT_TRUE(one && three);
  EXPECT_TRUE(one->Type & EO_TEXTLINE);
  EXPECT_TRUE(one->OwnerGroup && one->OwnerGroup == three->OwnerGroup) << "grouped";
  // The blank line keeps its place: the third line is two steps down.
  const float step = one->Org.y - three->Org.y;
  EXPECT_GT(step, 0);
  EXPECT_NEAR(one->scale, scale, 1e-5) << "the paragraph's height";
  int paragraphs = 0;
  void* position = nullptr;
  while (CGraphic* p = editor.GetNextGraphic(position)) paragraphs += p->ParaText != nullptr;
  EXPECT_EQ(paragraphs, 0) << "the paragraph is gone";
  history.Undo();
  EXPECT_FALSE(Find("One"));
  EXPECT_FALSE(Find("Three"));
  paragraphs = 0;
  // The position has to go back to null for a second walk; after the first one it no longer stands
  // at the start.
  position = nullptr;
  while (CGraphic* p = editor.GetNextGraphic(position)) paragraphs += p->ParaText != nullptr;
  EXPECT_EQ(paragraphs, 1);

  // One line: a single text line, no group.
  editor.DeleteAllData();
  Paragraph("Alone");
  Command(kCmdPTConvertToBasicText);
  CGraphic* alone = Find("Alone");
  ASSERT_TRUE(alone);
  EXPECT_FALSE(alone->OwnerGroup);
}

TEST_F(ParaTextCommandsTest, TextLinesConvertToAParagraphTopToBottomAsOneStep) {
  // The text lines are made by the opposite conversion, so they come grouped and spaced as a
  // paragraph would set them.
  Paragraph("One\nTwo\nThree");
  Command(kCmdPTConvertToBasicText);
  CGraphic* two = Find("Two");
  ASSERT_TRUE(two && two->OwnerGroup);
  CBaseGraphic* group = two->OwnerGroup;
  // The group's box is copied before converting, because the lines are gone afterwards and both
  // the new position and the wrap width are measured against it.
  const FRECT box = group->GetRotatedBounds();
  CColor6 red;
  red.SetRGB(RGB(200, 0, 0));
  two->FillColor = red;
  two->Italic = 0.2f;
  history.Clear();

  CGraphic* p = CTextEngine2::Instance().ConvertToParagraph(group);
  ASSERT_TRUE(p && p->ParaText);
  EXPECT_EQ(LastStep(), "Convert to Paragraph");
  // A group gives each line a closing return, including the last. A single line converted in place
  // gets none: its text stays "Open".
  EXPECT_EQ(p->ParaText->Text, "One\nTwo\nThree\n");
  EXPECT_FALSE(Find("Two")) << "the lines are gone";
  ASSERT_GE(p->ParaText->Lines.size(), 3u);
  // The second line keeps its colour and slant, the others the first's.
  for (int k : p->ParaText->Lines[1].Letters) {
    // A line stores indexes into the paragraph's Letters, not letters of its own, so each k has to
    // be looked up there.
    const CNewLetter& l = p->ParaText->Letters[static_cast<std::size_t>(k)];
    EXPECT_EQ(l.FillColor.ToCOLORREF(), RGB(200, 0, 0)) << l.Name;
    EXPECT_FLOAT_EQ(l.Slant, 0.2f);
  }
  const CNewLetter& o = p->ParaText->Letters[0];
  EXPECT_FLOAT_EQ(o.Slant, 0);
  EXPECT_NE(o.FillColor.ToCOLORREF(), RGB(200, 0, 0));
  const FRECT now = p->GetRotatedBounds();
  EXPECT_NEAR(now.left, box.left, 1e-3);
  EXPECT_NEAR(now.top, box.top, 1e-3);
  EXPECT_TRUE(p->ParaText->HasFlags(PT_SIMPLE_WRAP)) << "it wraps at its wrap width";
  // WrapWidth is kept in the paragraph's own units; xScale and scale bring it to layout units. For
  // a group 100 wide the product should be 110.
  EXPECT_NEAR(p->ParaText->WrapWidth * p->xScale * p->scale, 1.1f * (box.right - box.left), 1e-3);
  history.Undo();
  ASSERT_TRUE(Find("Two"));
  EXPECT_EQ(Find("Two")->OwnerGroup, group);
  int paragraphs = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) paragraphs += g->ParaText != nullptr;
  EXPECT_EQ(paragraphs, 0);
}

// Text > Convert to Paragraph: three text lines grouped become one
// paragraph of their texts top to bottom, in the first line's font and
// height, wrapping at 1.1 times the group's width (a word added to its
// last line goes on to the next); one undo gives every line back as it was
// stored, in its group. One selected line converts
// in place, and one undo gives it back byte for byte.
TEST_F(ParaTextCommandsTest, ConvertToParagraphTakesAGroupOfLinesOrOneLine) {
  // Made out of order: the paragraph takes them by where they stand.
  struct Line {
    const char* text;
    float y;
  };
  // By falling y the order is "One" at 0, "Two" at -20, "Three four" at -40. Creation order would
  // put "Three four" first, so the expected text shows that position decides.
  const Line made[] = {{"Three four", -40}, {"One", 0}, {"Two", -20}};
  std::vector<CGraphic*> lines;
  for (const Line& l : made) {
    CGraphic g(l.text, "HELVM.FNT", 1.5f, kBlack);
    g.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    g.Org = FPOINT(0, l.y);
    CGraphic* line = editor.AddPart(g, false, false, 0);
    CTextEngine::Instance().RecreateText(line, 1, 0);
    lines.push_back(line);
  }
  CGroup* group = editor.AddNewGroup(false);
  for (CGraphic* g : lines) CBaseGraphic::SetOwner(g, group, false, false);
  // The group is rebuilt after the last line joins and before its bounds are read, since the
  // expected wrap width comes from those bounds.
  group->Rebuild(true);
  group->Type |= EO_TEXTGROUP;
  const FRECT box = group->GetRotatedBounds();
  // Index 1 is "One", the second line made but the highest in the layout, so the paragraph has to
  // take its height from here and not from lines[0].
  const float height = lines[1]->scale * 10;  // the top line's
  std::vector<std::string> before;
  for (CGraphic* g : lines) before.push_back(StoredRecord(g));
  editor.SelectGraphic(group, false, false, 0, 0, 0, false, false);
  history.Clear();

  EXPECT_EQ(Command(kCmdPTConvertToParagraph), 1);
  std::vector<CGraphic*> paragraphs;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->ParaText) paragraphs.push_back(g);
  ASSERT_EQ(paragraphs.size(), 1u);
  CGraphic* p = paragraphs[0];
  EXPECT_EQ(p->ParaText->Text, "One\nTwo\nThree four\n");
  EXPECT_STREQ(p->FontFileName, "HELVM.FNT");
  EXPECT_NEAR(p->scale * 10, height, 1e-4) << "the top line's height";
  EXPECT_NEAR(p->ParaText->WrapWidth * p->xScale * p->scale, 1.1f * (box.right - box.left), 1e-3);
  EXPECT_EQ(editor.GetCurrentObject(), p) << "the paragraph is the selection";
  ASSERT_EQ(history.GetSize(), 1);
  // A word added to the last line goes on to a new line of its own: the
  // paragraph wraps at its wrap width.
  const std::size_t lineCount = p->ParaText->Lines.size();
  // Three lines of text, and at most one more for the empty line after the closing return. A
  // higher count would mean "Three four" had wrapped, although the width leaves it a tenth to
  // spare.
  EXPECT_LE(lineCount, 4u) << "the widest line fits as it is";
  p->ParaText->SetTextAndLetters(*p, "One\nTwo\nThree four five\n");
  CTextEngine2::RegenParaText(*p, true);
  EXPECT_EQ(p->ParaText->Lines.size(), lineCount + 1);
  // The longer text was set directly on the paragraph and not as a step, so this undo takes back
  // the conversion itself, even though the paragraph has changed since.
  history.Undo();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    CGraphic* back = Find(made[i].text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->OwnerGroup, group);
    // made, lines and before share one order, so index i stands for the same line in all three,
    // whatever order the undo puts the lines back in.
    EXPECT_EQ(StoredRecord(back), before[i]);
  }

  // One line alone.
  editor.DeleteAllData();
  history.Clear();
  CGraphic open("Open", "HELVM.FNT", 1.0f, kBlack);
  open.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  CGraphic* line = editor.AddPart(open, false, false, 0);
  CTextEngine::Instance().RecreateText(line, 1, 0);
  const std::string stored = StoredRecord(line);
  editor.SelectGraphic(line, false, false, 0, 0, 0, false, false);
  EXPECT_EQ(Command(kCmdPTConvertToParagraph), 1);
  // The pointer from AddPart is still used here because a single line is converted within the same
  // graphic; a group gives a new one.
  ASSERT_TRUE(line->ParaText);
  EXPECT_EQ(line->ParaText->Text, "Open");
  history.Undo();
  EXPECT_EQ(StoredRecord(line), stored);
  // Anything else is left as it is.
  CGraphic shape;
  shape.Create(nullptr, nullptr, false);
  shape.AddRectLoop(0, 1, 1, 0);
  CGraphic* square = editor.AddPart(shape, false, false, 0);
  editor.SelectGraphic(square, false, false, 0, 0, 0, false, false);
  history.Clear();
  EXPECT_EQ(Command(kCmdPTConvertToParagraph), 1);
  // The command id is recognised and returns 1, but a plain rectangle is not text, so no step may
  // be left that would undo nothing.
  EXPECT_EQ(history.GetSize(), 0);
}

TEST_F(ParaTextCommandsTest, OneTextLineBecomesAParagraphInPlace) {
  CGraphic made("Open", "HELVM.FNT", 1.0f, kBlack);
  made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  CGraphic* line = editor.AddPart(made, false, false, 0);
  CTextEngine::Instance().RecreateText(line, 1, 0);
  history.Clear();
  // Returning the argument itself shows that the graphic was changed in place. The step has its
  // own name here, "Convert to Paragraph Text", where a group's is "Convert to Paragraph".
  EXPECT_EQ(CTextEngine2::Instance().ConvertToParagraph(line), line);
  ASSERT_TRUE(line->ParaText);
  EXPECT_EQ(line->ParaText->Text, "Open");
  EXPECT_EQ(line->ParaText->GetLetterCount(), 4);
  EXPECT_FALSE(line->Type & EO_TEXTLINE);
  EXPECT_TRUE(line->Flags5 & PF5_PARATEXT);
  EXPECT_EQ(LastStep(), "Convert to Paragraph Text");
  history.Undo();
  EXPECT_FALSE(line->ParaText);
  EXPECT_TRUE(line->Type & EO_TEXTLINE);
  // Anything else is left alone.
  CGraphic shape;
  shape.Create(nullptr, nullptr, false);
  EXPECT_EQ(CTextEngine2::Instance().ConvertToParagraph(&shape), nullptr);
  EXPECT_EQ(CTextEngine2::Instance().ConvertToParagraph(nullptr), nullptr);
}

TEST_F(ParaTextCommandsTest, AParagraphBreaksIntoOneGraphicPerLetterWhereItsLettersStood) {
  CGraphic* p = Paragraph("Hi yo");
  p->ParaText->Letters[4].ScaleX = 2;  // the o twice as wide, as tall
  // The wider o is laid out before the bounds are taken; otherwise the box the letters are
  // compared with would still belong to the narrow one.
  p->ParaText->RegenParaText(*p, true, false, false, false);
  const FRECT whole = p->GetRotatedBounds();
  // Serves as the measure for the tolerance below: a scale of 1 gives a height of 10, so the edges
  // may differ by 0.2.
  const float height = p->scale * 10;
  EXPECT_EQ(CTextEngine2::Instance().BreakParaIntoLetters(p), 4);
  EXPECT_EQ(LastStep(), "Break Into Letters");
  std::string names;
  FRECT joined;
  // An inside-out box, given as left, bottom, right, top: the first letter's bounds replace all
  // four values, and later ones can only widen it.
  joined.InitLBRT(1e9f, 1e9f, -1e9f, -1e9f);
  int paragraphs = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    paragraphs += g->ParaText != nullptr;
    if (g->ParaText) continue;
    names += g->Name;
    const FRECT b = g->GetRotatedBounds();
    joined.InitLBRT(std::min(joined.left, b.left), std::min(joined.bottom, b.bottom),
                    std::max(joined.right, b.right), std::max(joined.top, b.top));
  }
  // The names are joined in the order the layout returns the graphics, so this checks the letters'
  // order as well as their number.
  EXPECT_EQ(names, "Hiyo") << "no graphic for the space";
  EXPECT_EQ(paragraphs, 0);
  // Together the letters cover what the paragraph covered: the wide o as
  // wide and no taller than it stood.
  EXPECT_NEAR(joined.left, whole.left, 0.02 * height);
  EXPECT_NEAR(joined.right, whole.right, 0.02 * height);
  EXPECT_NEAR(joined.bottom, whole.bottom, 0.02 * height);
  EXPECT_NEAR(joined.top, whole.top, 0.02 * height);
  history.Undo();
  EXPECT_FALSE(Find("H"));
  paragraphs = 0;
  position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) paragraphs += g->ParaText != nullptr;
  EXPECT_EQ(paragraphs, 1);
}
