// Copy, Cut and Paste through the clipboard of the platform layer: the
// program's object blocks, text, the order of a pasted group, the checks
// of damaged blocks and the attribute pastes, each with its undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/LibInit.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "editor/modes/EditorMode.h"
#include "editor/modes/TextPlacerMode.h"
#include "exchange/ClipboardObject.h"
#include "exchange/ClipboardPaste.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/PastedGroup.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "platform/system/Clipboard.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "text/TextEngine.h"

namespace {

namespace fs = std::filesystem;

UINT Format(LibClipboardFormat which) { return GetLibClipboardFormat(which); }

HGLOBAL Block(const std::vector<BYTE>& bytes) { return GlobalBlockOf(bytes); }

HGLOBAL Text(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

// Fills the clipboard with the blocks, as another program would.
void PutOnClipboard(const std::vector<std::pair<UINT, HGLOBAL>>& blocks) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  for (const auto& [format, block] : blocks) SetClipboardData(format, block);
  CloseClipboard();
}

// A unit square named name with a stroke width, detached.
std::unique_ptr<CGraphic> Square(const char* name, float strokeWidth = 0.01f) {
  auto square = std::make_unique<CGraphic>();
  square->Create(nullptr, nullptr, false);
  square->SetName(name);
  square->AddRectLoop(0, 1, 1, 0);
  square->CalcBoundsFromVectors();
  square->Stroke.Width = strokeWidth;
  return square;
}

std::vector<BYTE> Version6Block(CGraphic& part) {
  CArchive ar(CArchive::store);
  part.Serialize6(ar, true);
  ar << static_cast<BYTE>(0);
  return ar.Bytes();
}

// The record of a graphic with its link id left out (a pasted part gets
// an identity of its own).
std::vector<BYTE> RecordLessLink(CGraphic& graphic) {
  const LINKID link = graphic.LinkID;
  graphic.LinkID = LINKID();
  CArchive ar(CArchive::store);
  graphic.Serialize7(ar, false);
  graphic.LinkID = link;
  return ar.Bytes();
}

class ClipboardPasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals.FontsPath = (fs::path(LUMAFORM_DEFAULT_DATA) / "Fonts").string();
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    SetLastTextHeight(2);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    history_ = &editor_.EnableHistory();
    CPartEditor::SetCurrent(&editor_.parts);
  }
  void TearDown() override {
    CPartEditor& parts = editor_.parts;
    if (parts.m_pMode) parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
    PutOnClipboard({});
    SetLastTextHeight(0);
    MessageBoxScript::Clear();
  }
  void PasteNow(UINT format = 0, bool inPlace = true) {
    PasteRequest request;
    request.format = format;
    request.inPlace = inPlace;
    Paste(editor_.parts, request);
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) out.push_back(box.text);
    return out;
  }
  int TextLines() const {
    int lines = 0;
    for (CGraphic* g : editor_.Graphics())
      if (g->Type & EO_TEXTLINE) ++lines;
    return lines;
  }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
};

}  // namespace

TEST_F(ClipboardPasteTest, CopyThenPasteInASecondEditorGivesTheSameRecord) {
  // A letter as the layout holds an added part.
  std::unique_ptr<CGraphic> letter = Square("Letter", 0.05f);
  letter->Org = FPOINT(2, 3);
  CGraphic* source = editor_.parts.AddImportedObject(*letter, false, false, false, nullptr);
  ASSERT_NE(source, nullptr);
  CGraphic::RecalcBoundsKeepPlace(source);
  editor_.parts.SelectGraphic(source);
  ASSERT_TRUE(editor_.parts.CopySelectionToClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(Format(kCfKestrova7Object)));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

  CMemoryLayoutEditor second;
  second.EnableHistory();
  PasteRequest request;
  request.inPlace = true;
  Paste(second.parts, request);
  ASSERT_EQ(second.Names(), std::vector<std::string>{"Letter"});
  CGraphic* pasted = second.Graphics()[0];
  EXPECT_NE(pasted->LinkID, source->LinkID);
  pasted->ZOrder = source->ZOrder;  // the layout gives it its own place
  const std::vector<BYTE> pastedRecord = RecordLessLink(*pasted);
  const std::vector<BYTE> sourceRecord = RecordLessLink(*source);
  ASSERT_EQ(pastedRecord.size(), sourceRecord.size());
  const auto differ = std::mismatch(pastedRecord.begin(), pastedRecord.end(), sourceRecord.begin());
  EXPECT_EQ(differ.first - pastedRecord.begin(), static_cast<long>(pastedRecord.size()))
      << "first differing byte of the record";
  CPartEditor::SetCurrent(&editor_.parts);
}

TEST_F(ClipboardPasteTest, FormatsAreTakenInOrderOrAsAsked) {
  std::unique_ptr<CGraphic> sevenPart = Square("Seven", 0.02f);
  std::unique_ptr<CGraphic> sixPart = Square("Six", 0.06f);
  CGraphic& seven = *sevenPart;
  CGraphic& six = *sixPart;
  struct Case {
    const char* what;
    bool withText;
    UINT format;
    std::vector<std::string> names;
    int textLines;
  };
  const Case cases[] = {
      {"version 7 before version 6", false, 0, {"Seven"}, 0},
      {"only version 6 when asked", false, Format(kCfKestrova6Object), {"Six"}, 0},
      {"text when asked, blocks there too", true, CF_TEXT, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor_.parts.DeleteAllData();
    std::vector<std::pair<UINT, HGLOBAL>> blocks = {
        {Format(kCfKestrova7Object), Block(WriteClipboardObject7(seven))},
        {Format(kCfKestrova6Object), Block(Version6Block(six))}};
    if (c.withText) blocks.emplace_back(CF_TEXT, Text("AB\r\nCD"));
    PutOnClipboard(blocks);
    PasteNow(c.format);
    std::vector<std::string> parts;
    for (CGraphic* g : editor_.Graphics())
      if (!(g->Type & EO_TEXTLINE)) parts.push_back(g->Name);
    EXPECT_EQ(parts, c.names);
    EXPECT_EQ(TextLines(), c.textLines);
  }
  // The stroke paste reads version 6 first.
  CGraphic* target = editor_.AddSquare("Target", 0);
  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardObject7(seven))},
                  {Format(kCfKestrova6Object), Block(Version6Block(six))}});
  EXPECT_EQ(PasteStroke(target), 1);
  EXPECT_FLOAT_EQ(target->Stroke.Width, 0.06f);
}

TEST_F(ClipboardPasteTest, TextLinesAndTheirLimits) {
  struct Case {
    const char* what;
    std::string text;
    int lines;
    bool tooLong;
  };
  const Case cases[] = {
      {"three lines, an empty one between", "One\r\nTwo\r\n\r\nThree", 3, false},
      {"a line of 300 characters", "Short\r\n" + std::string(300, 'x'), 0, true},
      {"a line of 299 characters", std::string(299, 'x'), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor_.parts.DeleteAllData();
    MessageBoxScript::Clear();
    PutOnClipboard({{CF_TEXT, Text(c.text)}});
    PasteNow();
    EXPECT_EQ(TextLines(), c.lines);
    const std::vector<std::string> boxes = Boxes();
    EXPECT_EQ(!boxes.empty() && boxes[0].find("too long") != std::string::npos, c.tooLong);
  }
}

TEST_F(ClipboardPasteTest, AClipboardHeldOpenElsewherePastesNothingSilently) {
  PutOnClipboard({{CF_TEXT, Text("Held")}});
  const int before = history_->GetPosition();
  ASSERT_TRUE(OpenClipboard(nullptr));
  PasteNow();
  CloseClipboard();
  EXPECT_EQ(TextLines(), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(history_->GetPosition(), before);
  // Once the clipboard is free the same text pastes.
  PasteNow();
  EXPECT_EQ(TextLines(), 1);
}

TEST_F(ClipboardPasteTest, GroupMembersComeInTheOrderOfTheirNumbersAndUndoTogether) {
  // A group of four parts numbered 5, 2, 2, 9, copied from a layout.
  const char* names[] = {"Five", "TwoA", "TwoB", "Nine"};
  const LONG orders[] = {5, 2, 2, 9};
  CGroup* group = editor_.parts.AddNewGroup(false);
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 4; ++i) {
    CGraphic* part = editor_.AddSquare(names[i], 0, static_cast<float>(i));
    part->ZOrder = orders[i];
    CBaseGraphic::SetOwnerLink(part, group);
  }
  group->Rebuild(true);
  editor_.parts.SelectGraphic(group);
  ASSERT_TRUE(editor_.parts.CopySelectionToClipboard());

  editor_.parts.DeleteAllData();
  const int before = history_->GetPosition();
  PasteNow();
  EXPECT_EQ(editor_.Names(), (std::vector<std::string>{"TwoA", "TwoB", "Five", "Nine"}));
  CGroup* pasted = CBaseGraphic::GetAsGroupSafe(editor_.parts.GetCurrentObject());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetMemberCount(), 4);
  EXPECT_EQ(history_->GetPosition(), before + 1);
  history_->Undo();
  EXPECT_TRUE(editor_.Names().empty());
}

TEST_F(ClipboardPasteTest, DamagedOrForeignBlocksPasteNothing) {
  std::unique_ptr<CGraphic> sevenPart = Square("Seven");
  CGraphic& seven = *sevenPart;
  std::vector<BYTE> whole = WriteClipboardObject7(seven);
  std::vector<BYTE> wrongVersion = whole;
  wrongVersion[0] = 6;
  std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
  std::vector<BYTE> groupCount = {7, 103};
  groupCount.resize(600, 0xFF);  // a group whose counts run past the block
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    bool error;
  };
  const Case cases[] = {
      {"first byte 6 in a version-7 block", wrongVersion, false},
      {"a part cut in half", cut, true},
      {"a group with impossible counts", groupCount, true},
      {"four bytes", {7, 97, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBoxScript::Clear();
    const int before = history_->GetPosition();
    PutOnClipboard({{Format(kCfKestrova7Object), Block(c.bytes)}});
    PasteNow();
    EXPECT_TRUE(editor_.Names().empty());
    const std::vector<std::string> boxes = Boxes();
    EXPECT_EQ(!boxes.empty() && boxes[0].rfind("Pasting error: ", 0) == 0, c.error);
    // Nothing pasted leaves no undo step.
    EXPECT_EQ(history_->GetPosition(), before);
  }
}

TEST_F(ClipboardPasteTest, PasteFillIsOneUndoStepAndAGroupBlockChangesNothing) {
  std::unique_ptr<CGraphic> sourcePart = Square("Source");
  CGraphic& source = *sourcePart;
  source.FillColor.SetRGB(RGB(200, 20, 10));
  CGraphic* target = editor_.AddSquare("Target", 0);
  const CColor6 before = target->FillColor;
  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardObject7(source))}});
  const int steps = history_->GetPosition();
  EXPECT_EQ(PasteFill(target), 1);
  EXPECT_EQ(target->FillColor.ToCOLORREF(), RGB(200, 20, 10));
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  history_->Undo();
  target = editor_.Graphics()[0];
  EXPECT_EQ(target->FillColor.ToCOLORREF(), before.ToCOLORREF());

  // A copied group has no single fill: nothing changes, no step.
  CGroup* group = editor_.parts.AddNewGroup(false);
  CGraphic* member = editor_.AddSquare("Member", 0);
  member->FillColor.SetRGB(RGB(0, 0, 255));
  CBaseGraphic::SetOwnerLink(member, group);
  group->Rebuild(true);
  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardGroup7(*group))}});
  const int groupSteps = history_->GetPosition();
  EXPECT_EQ(PasteFill(target), 1);
  EXPECT_EQ(target->FillColor.ToCOLORREF(), before.ToCOLORREF());
  EXPECT_EQ(history_->GetPosition(), groupSteps);
  // Nothing on the clipboard: 0.
  PutOnClipboard({});
  EXPECT_EQ(PasteFill(target), 0);
}
