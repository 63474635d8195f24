// Text notes, Change Copy and Font Layout on a layout editor without a
// window: notes laid out as paragraph text and pinned to page corners, kept
// through copies and saved layouts, collapsed by a click on their arrow;
// the wording of lines and text groups changed as one undo step; a font's
// characters laid out as a text group.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/undo/Action.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "led/LEDInfoNote.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "layers/Layer.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"
#include "text/ChangeCopy.h"
#include "text/FontLayout.h"
#include "text/ParaText.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"
#include "text/TextNote.h"

namespace {

const CColor6 kBlack("Black", "", 0);
constexpr float kTolerance = 1e-3f;

class TextNoteEditingTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    Globals.FontsPath = (std::filesystem::path(DefaultDataFolder()) / "Fonts").string();
  }
  CGraphic* Text(const char* text, float y = 0) {
    CGraphic made(text, "HELVM.FNT", 1.0f, kBlack);
    made.Org = FPOINT(0, y);
    made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    CGraphic* added = editor.AddPart(made, false, false, 0);
    CTextEngine::Instance().RecreateText(added, 1, 0);
    return added;
  }
  CGroup* GroupOf(std::initializer_list<CGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    for (CGraphic* g : members) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    group->Type |= EO_TEXTGROUP;
    return group;
  }
  CGraphic* Note(const char* text, DWORD pin = 0) {
    CGraphic made;
    made.Create(nullptr, nullptr, false);
    made.Org = FPOINT(5, 5);
    made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    CGraphic* g = editor.AddPart(made, false, false, 0);
    CTextNote& note = g->EnsureTextNote();
    note.Text = text;
    note.Flags |= pin;
    note.Regenerate(*g, false);
    return g;
  }
  // An LED letter of the name with one run of modules of the watts each.
  CGraphic* LEDLetter(const char* name, int modules, float watts) {
    return AddRectLEDLetter(editor, name, modules, watts);
  }
  // The last graphic of the layout that carries a note.
  CGraphic* LastNote() {
    CGraphic* note = nullptr;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->TextNote) note = g;
    return note;
  }
  std::vector<CGraphic*> Members(CGroup* group) {
    std::vector<CGraphic*> out;
    for (CBaseGraphic* m : group->GetMembers())
      if (CGraphic* part = CBaseGraphic::GetAsPartSafe(m)) out.push_back(part);
    return out;
  }
};

TEST_F(TextNoteEditingTest, ANoteIsMadeWithItsDefaultsAndLaidOutAsParagraphText) {
  ScopedGlobal paragraph(Globals.ParaTextNotes, 1);
  CGraphic* g = Note("Job|TITLE|Colour\r\nDepth|FIELDS|Red\r\n5 in");
  const CTextNote& note = *g->TextNote;
  EXPECT_EQ(note.Flags & TN_NEW, TN_NEW);
  EXPECT_EQ(note.BorderPixWidth, 5.0f);
  ASSERT_NE(g->ParaText, nullptr);
  EXPECT_EQ(g->ParaText->Text, note.GetParagraphText());
  EXPECT_EQ(note.FontName, "Arial");
  EXPECT_EQ(g->FillColor.ToCOLORREF(), note.Color.ToCOLORREF());
  EXPECT_FALSE(g->Type & EO_TEXTLINE);
  // The title's letters are white, the rows' in the text colour.
  const CParaText& para = *g->ParaText;
  ASSERT_GE(para.Lines.size(), 4u);
  EXPECT_EQ(para.Letters[para.Lines[0].Letters.front()].FillColor.ToCOLORREF(), RGB(255, 255, 255));
  EXPECT_EQ(para.Letters[para.Lines.back().Letters.front()].FillColor.ToCOLORREF(),
            note.Color.ToCOLORREF());
  // A size percent takes the size from the page height (10 here).
  g->TextNote->Percent = 0.05f;
  g->TextNote->Regenerate(*g, false);
  EXPECT_NEAR(g->NoteValues.Values[0], 0.5f, kTolerance);
}

TEST_F(TextNoteEditingTest, PinnedNotesKeepTheirCornerWhenThePageChanges) {
  ScopedGlobal paragraph(Globals.ParaTextNotes, 1);
  struct Case {
    DWORD pin;
    bool right;
    bool top;
  } cases[] = {{TN_PIN_TOPLEFT, false, true},
               {TN_PIN_BOTTOMLEFT, false, false},
               {TN_PIN_TOPRIGHT, true, true},
               {TN_PIN_BOTTOMRIGHT, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pin);
    editor.m_PageWidth = 20;
    editor.m_PageHeight = 10;
    CGraphic* g = Note("Job|TITLE|Colour|FIELDS|Red", c.pin);
    for (const float width : {20.0f, 30.0f}) {
      if (width != 20) {
        ASSERT_TRUE(editor.SetLayoutSize(width, 15));
        editor.PrepareTextNotes();
      }
      const float m = 0.53f * CTextEngine::Instance().GetTextHeight(g);
      const FRECT b = g->GetRotatedBounds();
      EXPECT_NEAR(c.right ? b.right : b.left, c.right ? editor.m_PageWidth - m : m, kTolerance);
      EXPECT_NEAR(c.top ? b.top : b.bottom, c.top ? editor.m_PageHeight - m : m, kTolerance);
    }
    editor.DeletePart(g, false, false, false, false);
  }
}

TEST_F(TextNoteEditingTest, ANoteSurvivesACopyAndASavedLayout) {
  CGraphic* g = Note("Job|TITLE|Colour|FIELDS|Red", TN_PIN_TOPRIGHT);
  g->TextNote->Flags |= TN_COLLAPSED;
  g->NoteValues.Values[0] = 0.4f;
  CGraphic copy(*g, 0);
  ASSERT_NE(copy.TextNote, nullptr);
  EXPECT_NE(copy.TextNote, g->TextNote);
  EXPECT_EQ(copy.TextNote->Text, g->TextNote->Text);
  copy.Delete();
  for (const Format format : {Format::Binary, Format::Xml}) {
    SCOPED_TRACE(static_cast<int>(format));
    SaveAndReload(format, "notes");
    CGraphic* back = nullptr;
    void* position = nullptr;
    while (CGraphic* each = editor.GetNextGraphic(position))
      if (each->TextNote) back = each;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TextNote->Text, "Job|TITLE|Colour|FIELDS|Red");
    EXPECT_TRUE(back->TextNote->IsCollapsed());
    EXPECT_EQ(back->TextNote->Flags & TN_PIN_TOPRIGHT, TN_PIN_TOPRIGHT);
  }
}

TEST_F(TextNoteEditingTest, AClickOnTheArrowCollapsesTheNoteAsOneUndoStep) {
  CGraphic* g = Note("Job|TITLE|Colour|FIELDS|Red");
  CTextNote& note = *g->TextNote;
  note.ToggleRect = RECT{100, 40, 118, 58};
  EXPECT_FALSE(ToggleTextNoteAt(editor, 90, 45));
  EXPECT_EQ(history.GetSize(), 0);
  ASSERT_TRUE(ToggleTextNoteAt(editor, 110, 50));
  EXPECT_TRUE(g->TextNote->IsCollapsed());
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_FALSE(g->TextNote->IsCollapsed());
  history.Redo();
  EXPECT_TRUE(g->TextNote->IsCollapsed());

  // A note without a title has no arrow to click.
  CGraphic* plain = Note("Colour|FIELDS|Red");
  g->TextNote->ToggleRect = RECT{};
  plain->TextNote->ToggleRect = RECT{100, 40, 118, 58};
  EXPECT_FALSE(ToggleTextNoteAt(editor, 110, 50));
  EXPECT_EQ(history.GetSize(), 1);
}

TEST_F(TextNoteEditingTest, TheLEDNoteGoesOnTheNotesLayerWithTheLetterData) {
  CGraphic* letter = Text("B");
  CGraphic* note = CreateLEDInfoNote(editor, *letter);
  ASSERT_NE(note, nullptr);
  ASSERT_NE(note->TextNote, nullptr);
  EXPECT_EQ(note->TextNote->Text, kLEDInfoNoteText);
  EXPECT_STREQ(note->TextNote->Font.lfFaceName, "Courier New");
  EXPECT_EQ(note->TextNote->LEDInfo.letter, 'B');
  const CLayer* layer = GetGlobalLayerList(false)->FindLayer("Notes", false);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(note->LayerID, layer->GetId());
}

// "Add LED Info Note" on a letter of 12 modules: a note on "Notes" whose
// table reads 12, its text the option's fraction of the letter's height,
// its top the gap below the letter. Scaled by 2, the note takes the size
// the scale gave it, so that laid out again it still fills its scaled box.
TEST_F(TextNoteEditingTest, TheLEDInfoNoteEntryReportsTheLetterAndFollowsItsScale) {
  ScopedGlobal paragraph(Globals.ParaTextNotes, 1);
  ScopedGlobalOf<float> height(Globals.LEDInfoHeightPct, 0.15f);
  ScopedGlobalOf<float> gap(Globals.LEDInfoGapPct, 0.1f);
  CGraphic* letter = LEDLetter("E", 12, 0);
  editor.SelectGraphic(letter, false, false, 0, 0, 0, false, false);
  ASSERT_TRUE(letter->IsLED());

  ASSERT_EQ(AddLEDInfoNotes(editor), 1);
  CGraphic* note = nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->TextNote) note = g;
  ASSERT_NE(note, nullptr);
  const CLayer* layer = GetGlobalLayerList(false)->FindLayer("Notes", false);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(note->LayerID, layer->GetId());
  ASSERT_NE(note->ParaText, nullptr);
  const std::string shown = note->ParaText->Text;
  EXPECT_NE(shown.find("Modules 12"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Letter  E"), std::string::npos) << shown;
  EXPECT_EQ(shown.find('%'), std::string::npos) << "no mark left unexpanded: " << shown;
  EXPECT_NEAR(note->NoteValues.Values[0], 1.5f, kTolerance) << "0.15 of the letter's height";
  const FRECT box = note->GetRotatedBounds();
  EXPECT_NEAR(box.top, -1, 0.05);
  EXPECT_NEAR(box.left, 0, 0.05);
  const float size = note->NoteValues.Values[0];

  // Scaled by 2 about its top left, then laid out again.
  note->scale *= 2;
  note->Update(0, 0);
  note->OnScale(0);
  const FRECT scaled = note->GetRotatedBounds();
  note->TextNote->Regenerate(*note, true);
  const FRECT after = note->GetRotatedBounds();
  EXPECT_NEAR(note->NoteValues.Values[0], 2 * size, 0.01f * size);
  EXPECT_NEAR(after.top - after.bottom, scaled.top - scaled.bottom, 0.05f * (scaled.top - scaled.bottom));
  EXPECT_NEAR(after.right - after.left, scaled.right - scaled.left, 0.05f * (scaled.right - scaled.left));
  EXPECT_NEAR(after.right - after.left, 2 * (box.right - box.left), 0.05f * (box.right - box.left));

  // The channel the letter was made from stands for it.
  CGraphic outline;
  outline.Create(nullptr, nullptr, false);
  outline.AddRectLoop(-1, 11, 5, -1);
  outline.CalcBoundsFromVectors();
  outline.LinkID = LINKID::New();
  outline.LayerID = letter->LayerID;
  CGraphic* channel = editor.AddPart(outline, false, false, 0);
  letter->SourceID = channel->LinkID;
  editor.SelectGraphic(channel, false, false, 0, 0, 0, false, false);
  EXPECT_EQ(AddLEDInfoNotes(editor), 1);
}

// ---- Change Copy.

TEST_F(TextNoteEditingTest, ChangeCopyGrowsALineByLinesBelowInOneStep) {
  CGraphic* line = Text("OPEN");
  TEXTDEF definition;
  definition.InitFromGraphic(*line);
  const float step = definition.Height + definition.LineSpacing;
  EXPECT_EQ(ChangeCopy(editor, line, definition, "CLOSED\r\nNOW"), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"CLOSED", "NOW"}));
  CGraphic* second = Find("NOW");
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(second->Org.y, line->Org.y - step, kTolerance);
  EXPECT_STREQ(line->FontFileName, second->FontFileName);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"OPEN"}));

  // An empty wording changes nothing and records nothing.
  history.Clear();
  EXPECT_EQ(ChangeCopy(editor, line, definition, ""), 1);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"OPEN"}));
}

TEST_F(TextNoteEditingTest, ChangeCopyCutsLongLinesOnceAndDropsCarriageReturns) {
  CGraphic* line = Text("OPEN");
  TEXTDEF definition;
  definition.InitFromGraphic(*line);
  ChangeCopy(editor, line, definition, std::string(310, 'A'));
  EXPECT_EQ(std::string(line->Name), std::string(299, 'A'));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("299 characters is the limit"), std::string::npos);

  int cut = -1;
  EXPECT_EQ(SplitChangeCopyWording("A\r\nB\r\n", &cut), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(cut, 0);
  EXPECT_EQ(SplitChangeCopyWording("A\n\nB", &cut), (std::vector<std::string>{"A", "", "B"}));
}

TEST_F(TextNoteEditingTest, ChangeCopyOfAParagraphReplacesItsWholeTextWithUndo) {
  CGraphic* g = Text("OPEN");
  CParaText& para = CTextEngine2::GetOrCreateParaText(*g);
  CTextEngine2::Instance().SetText(g, "OPEN", 0);
  CTextEngine2::Instance().RecreateText(g, 1, 0);
  TEXTDEF definition;
  definition.InitFromGraphic(*g);
  ChangeCopy(editor, g, definition, "NOW\r\nCLOSED");
  EXPECT_EQ(para.Text, "NOW\nCLOSED");
  EXPECT_EQ(para.GetLetterCount(), 10);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(g->ParaText->Text, "OPEN");
  history.Redo();
  EXPECT_EQ(g->ParaText->Text, "NOW\nCLOSED");
}

TEST_F(TextNoteEditingTest, ChangeGroupCopyShrinksAndGrowsTheGroup) {
  struct Case {
    const char* what;
    std::vector<const char*> before;
    const char* wording;
    std::vector<std::string> after;  // the group's lines, top down
  } cases[] = {
      {"three to two", {"ONE", "TWO", "THREE"}, "A\r\nB", {"A", "B"}},
      // The empty line ends the members: the second goes, the third wording
      // line is a new line below the first.
      {"two to three, middle empty", {"ONE", "TWO"}, "A\r\n\r\nC", {"A", "C"}},
      {"two to three", {"ONE", "TWO"}, "A\r\nB\r\nC", {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.DeleteAllData();
    history.Clear();
    std::vector<CGraphic*> lines;
    for (std::size_t i = 0; i < c.before.size(); ++i)
      lines.push_back(Text(c.before[i], -2.0f * static_cast<float>(i)));
    CGroup* group = editor.AddNewGroup(false);
    for (CGraphic* g : lines) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    group->Type |= EO_TEXTGROUP;
    EXPECT_EQ(ChangeGroupCopy(editor, group, c.wording), 1);
    std::vector<std::string> names;
    float y = 1e9f;
    for (CGraphic* member : Members(group)) {
      names.push_back(member->Name);
      EXPECT_LT(member->Org.y, y) << member->Name << " lies below the line before";
      y = member->Org.y;
    }
    EXPECT_EQ(names, c.after);
    EXPECT_EQ(Names().size(), c.after.size());
    ASSERT_EQ(history.GetSize(), 1);
    history.Undo();
    EXPECT_EQ(Names().size(), c.before.size());
  }
}

// ---- Font Layout.

TEST_F(TextNoteEditingTest, FontLayoutSetsOneLinePerSampleLine) {
  struct Case {
    const char* what;
    std::string characters;
    std::vector<std::string> lines;
  } cases[] = {
      // The font has no "#": it is left out of its line.
      {"default",
       kFontLayoutDefaultChars,
       {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "abcdefghijklm", "nopqrstuvwxyz", "0123456789",
        "(!@$%&,.?/)"}},
      {"two breaks", "AB\r\n\r\nCD\r\n", {"AB", "CD"}},
      {"no last break", "AB\nCD", {"AB", "CD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.DeleteAllData();
    history.Clear();
    CGroup* group = LayOutFont(editor, "HELVM.FNT", 11, 8.5f, c.characters, 0, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Type & EO_TEXTGROUP);
    const std::vector<CGraphic*> members = Members(group);
    std::vector<std::string> names;
    for (CGraphic* m : members) names.push_back(m->Name);
    EXPECT_EQ(names, c.lines);
    for (std::size_t i = 0; i < members.size(); ++i) {
      EXPECT_NEAR(CTextEngine::Instance().GetTextHeight(members[i]), 50, 0.01f);
      if (i > 0) {
        EXPECT_NEAR(members[i - 1]->Org.y - members[i]->Org.y, 70, 0.01f);
      }
    }
    ASSERT_EQ(history.GetSize(), 1);
    EXPECT_STREQ(history.GetAt(0)->GetName(), "Font Layout");
  }
}

TEST_F(TextNoteEditingTest, FontLayoutOfAFontThatCannotOpenRecordsNothing) {
  EXPECT_EQ(LayOutFont(editor, "NOSUCH.FNT", 11, 8.5f, "AB", 0, 0), nullptr);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("NOSUCH.FNT"), std::string::npos);
}

}  // namespace

// A note read back is laid out at its first paint and then rests: a note
// left marked for layout was laid out again at every paint, and the paint
// it asked for kept the program busy for good.
TEST_F(TextNoteEditingTest, ANoteReadBackIsLaidOutAtItsFirstPaintOnly) {
  ScopedGlobal paragraph(Globals.ParaTextNotes, 1);
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  made.SetName("E");
  made.AddRectLoop(0, 10, 4, 0);
  made.CalcBoundsFromVectors();
  made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  CGraphic* letter = editor.AddPart(made, false, false, 0);
  ASSERT_NE(CreateLEDInfoNote(editor, *letter), nullptr);
  for (const Format format : {Format::Binary, Format::Xml}) {
    SCOPED_TRACE(static_cast<int>(format));
    SaveAndReload(format, "ledNote");
    CGraphic* note = nullptr;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->TextNote) note = g;
    ASSERT_NE(note, nullptr);
    editor.PrepareTextNotes();
    ASSERT_NE(note->ParaText, nullptr);
    EXPECT_NE(note->ParaText->Text.find("Text Note"), std::string::npos) << note->ParaText->Text;
    EXPECT_EQ(note->TextNote->Flags & TN_REGEN, 0u) << "left marked for another layout";
    // Asked to place itself again, it is laid out once more at the next
    // paint, then rests.
    note->TextNote->Regenerate(*note, true);
    EXPECT_EQ(note->TextNote->Flags & TN_REGEN, TN_REGEN);
    editor.PrepareTextNotes();
    EXPECT_EQ(note->TextNote->Flags & TN_REGEN, 0u);
  }
}

// The LED note shows its letter, module count and power again in a saved
// layout opened anew: they were held only in the note in memory, so that
// the note read back showed an empty letter, "Modules 0" and "Power
// 0.00 w", and the XML layout read the line breaks of its text as blanks,
// so that "LED:" and the empty line under it ran into the letter's row.
TEST_F(TextNoteEditingTest, TheLEDNoteShowsItsFiguresAgainInASavedLayout) {
  ScopedGlobal paragraph(Globals.ParaTextNotes, 1);
  for (const Format format : {Format::Xml, Format::Database}) {
    SCOPED_TRACE(static_cast<int>(format));
    editor.DeleteAllData();
    CGraphic* letter = LEDLetter("E", 12, 0.75f);
    ASSERT_NE(CreateLEDInfoNote(editor, *letter), nullptr);
    ASSERT_NE(LastNote()->ParaText, nullptr);
    const std::string shown = LastNote()->ParaText->Text;
    ASSERT_NE(shown.find("LED:\n\\ \n\\ Letter  E\n\\ Modules 12\n\\ Power   9.00 w\n"),
              std::string::npos)
        << shown;
    SaveAndReload(format, "ledFigures");
    CGraphic* note = LastNote();
    ASSERT_NE(note, nullptr);
    editor.PrepareTextNotes();
    ASSERT_NE(note->ParaText, nullptr);
    EXPECT_EQ(note->ParaText->Text, shown);
  }
}

// The figures of a note and the LED record of its graphic: the record of a
// new note's own graphic, empty, takes the figures the note was made with;
// a record that holds figures (read from a file, or a letter's that the
// LED summary fills in) gives them to the note, never the other way.
TEST_F(TextNoteEditingTest, TheNoteShowsTheFiguresOfItsGraphicsLEDRecord) {
  struct Case {
    TextNoteLEDInfo made;
    const char* recordChar;
    LONG recordModules;
    float recordWatts;
    TextNoteLEDInfo shown;
    const char* storedChar;
  } cases[] = {
      {{'B', 41, 20.5f}, "", 0, 0, {'B', 41, 20.5f}, "B"},
      {{' ', 0, 0}, "E", 12, 9, {'E', 12, 9}, "E"},
      {{'B', 41, 20.5f}, "E", 30, 7.5f, {'E', 30, 7.5f}, "E"},
      {{' ', 0, 0}, "", 0, 0, {' ', 0, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recordChar);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    std::strcpy(g.LEDInfo.Char, c.recordChar);
    g.LEDInfo.Modules = c.recordModules;
    g.LEDInfo.Watts = c.recordWatts;
    CTextNote& note = g.EnsureTextNote();
    note.LEDInfo = c.made;
    note.TakeLEDInfo(g);
    EXPECT_EQ(note.LEDInfo.letter, c.shown.letter);
    EXPECT_EQ(note.LEDInfo.modules, c.shown.modules);
    EXPECT_FLOAT_EQ(note.LEDInfo.watts, c.shown.watts);
    EXPECT_STREQ(g.LEDInfo.Char, c.storedChar);
    EXPECT_EQ(g.LEDInfo.Modules, c.shown.modules);
    EXPECT_FLOAT_EQ(g.LEDInfo.Watts, c.shown.watts);
  }
}
