// Copy, Cut and Paste through the clipboard of the platform layer: the
// program's object blocks of every version, text, pictures, the layout
// exchange file, the order of a pasted group, the checks of damaged blocks
// and the attribute pastes, each with its undo step.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "core/files/DataFiles.h"
#include "core/startup/LibInit.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "document/binary/LayoutFile7.h"
#include "editor/FontEditing.h"
#include "editor/PartEditor.h"
#include "editor/actions/LayoutInsertAction.h"
#include "editor/modes/EditorMode.h"
#include "editor/modes/GroupPlacer.h"
#include "editor/modes/ParaPlacer.h"
#include "editor/modes/TextPlacerMode.h"
#include "effects/EffectList.h"
#include "effects/kinds/OutlineEffect.h"
#include "exchange/ClipboardObject.h"
#include "exchange/ClipboardPaste.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/PastedGroup.h"
#include "graphics/records/ObjectHeaderArchive.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"
#include "tests/exchange/MiniPdf.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestPaths.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"

namespace {

namespace fs = std::filesystem;

UINT Format(LibClipboardFormat which) { return GetLibClipboardFormat(which); }

HGLOBAL Block(const std::vector<BYTE>& bytes) { return GlobalBlockOf(bytes); }

// The block is allocated and filled with size() + 1 bytes, so the terminating null goes along:
// "AB" takes 3 bytes. The callers hand the block on to PutOnClipboard and do not free it
// themselves.
HGLOBAL Text(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

// Fills the clipboard with the blocks, as another program would.
void PutOnClipboard(const std::vector<std::pair<UINT, HGLOBAL>>& blocks) {
  // ASSERT_TRUE can stand here because the helper returns void. A failure leaves this helper, not
  // the test that called it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // What an earlier case put on the clipboard has to go first, or the format order tests would see
  // blocks they did not place. It also makes PutOnClipboard({}) the way to clear the clipboard,
  // which TearDown and the last check of the fill paste use.
  EmptyClipboard();
  for (const auto& [format, block] : blocks) SetClipboardData(format, block);
  CloseClipboard();
}

// A unit square named name with a stroke width, detached.
std::unique_ptr<CGraphic> Square(const char* name, float strokeWidth = 0.01f) {
  // The square stays outside any layout: the unique_ptr owns it and the tests just serialize it.
  // Its bounds are derived from its vectors, so AddRectLoop has to come before
  // CalcBoundsFromVectors. The stroke width is a parameter so that a test can tell two squares
  // apart after a paste.
  auto square = std::make_unique<CGraphic>();
  square->Create(nullptr, nullptr, false);
  square->SetName(name);
  square->AddRectLoop(0, 1, 1, 0);
  square->CalcBoundsFromVectors();
  square->Stroke.Width = strokeWidth;
  return square;
}

// Writes the part into a memory archive and closes the block with one zero byte. The result is
// returned by value, so it does not depend on the archive, which ends with the function.
std::vector<BYTE> Version6Block(CGraphic& part) {
  CArchive ar(CArchive::store);
  part.Serialize6(ar, true);
  ar << static_cast<BYTE>(0);
  return ar.Bytes();
}

// The record of a graphic with its link id left out (a pasted part gets
// an identity of its own).
std::vector<BYTE> RecordLessLink(CGraphic& graphic) {
  // The link id is swapped for a default one while the record is written and put back straight
  // after, so the graphic leaves as it came. Two records made this way can be compared byte for
  // byte although their graphics have different ids.
  const LINKID link = graphic.LinkID;
  graphic.LinkID = LINKID();
  CArchive ar(CArchive::store);
  graphic.Serialize7(ar, false);
  graphic.LinkID = link;
  return ar.Bytes();
}

// A packed DIB of width x height at 32 bits, every pixel the colour
// (0xAARRGGBB), rows bottom-up; claimedHeight puts another height in the
// header than the rows given.
std::vector<BYTE> Dib32(int width, int height, DWORD argb, int claimedHeight = 0) {
  std::vector<BYTE> bytes;
  // Writes the low n bytes of v, lowest first, as a DIB stores its numbers: put(40, 4) gives 28 00
  // 00 00 in hex.
  const auto put = [&bytes](DWORD v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  put(40, 4);
  put(static_cast<DWORD>(width), 4);
  // A claimedHeight of 0 means the header tells the truth. With 900 for a picture of 3 x 2 the
  // header promises 3 * 900 * 4 = 10800 bytes of pixels while 24 follow, which is the damaged
  // picture of the test below.
  put(static_cast<DWORD>(claimedHeight ? claimedHeight : height), 4);
  put(1, 2);
  put(32, 2);
  put(0, 4);
  put(static_cast<DWORD>(width * height * 4), 4);
  put(3780, 4);
  put(3780, 4);
  put(0, 4);
  put(0, 4);
  // A pixel is written lowest byte first, so 0xFF2040C0 lies in the block as C0 40 20 FF: blue,
  // green, red, alpha. At 32 bits a row is a multiple of four bytes already and needs no padding,
  // so 3 x 2 pixels make 40 + 24 = 64 bytes.
  for (int i = 0; i < width * height; ++i) put(argb, 4);
  return bytes;
}

// The width, height and depth in a packed DIB's header.
struct DibHeader {
  LONG width = 0, height = 0;
  int bits = 0;
};
// Reads the three fields at their fixed offsets in the 40-byte header. A null or too short block
// gives zeros, so a copy that failed shows up as a wrong width in the test instead of a crash. The
// block stays the caller's, who still has to free it.
DibHeader HeaderOf(HGLOBAL dib) {
  DibHeader h;
  if (!dib || GlobalSize(dib) < 40) return h;
  const auto* b = static_cast<const BYTE*>(GlobalLock(dib));
  std::memcpy(&h.width, b + 4, 4);
  std::memcpy(&h.height, b + 8, 4);
  h.bits = b[14] | (b[15] << 8);
  GlobalUnlock(dib);
  return h;
}

// A group block of version 5 (version5) or of the oldest form, with the
// parts as members.
std::vector<BYTE> FlatGroupBlock(bool version5, const std::vector<CGraphic*>& members) {
  // This temporary group only supplies the name and type for the header record. The members are
  // not linked to it; they are written one after another behind the header, and the count is what
  // tells the reader how many follow.
  CGroup state;
  state.SetName("Old group");
  state.Type = EO_GROUP;
  CArchive ar(CArchive::store);
  // The two forms differ at the start and in the member records. Version 5 opens with its version
  // byte and has one more number after the header; the older form begins with the header itself.
  // The count and the four floats are common to both.
  if (version5) {
    ar << static_cast<BYTE>(5);
    SerializeHeader5(state, ar);
    ar << static_cast<DWORD>(0);
  } else {
    SerializeHeaderOld(state, ar);
  }
  ar << static_cast<DWORD>(members.size()) << 0.0f << 0.0f << 0.0f << 0.0f;
  for (CGraphic* member : members) {
    if (version5)
      member->Serialize5(ar);
    else
      member->SerializeOld(ar);
  }
  return ar.Bytes();
}

// Common ground of the tests: a layout editor in memory, its undo history and scripted message
// boxes. The font settings, the last text height, the current editor, the boxes and the clipboard
// are global, so SetUp puts them in a known state and TearDown clears what the next test could
// trip over. Most tests then fill the clipboard, call PasteNow and look at the graphics, the boxes
// shown and the history position.
class ClipboardPasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Text pastes build their lines from a font file, so the folder and the current font are set
    // before a test runs. The font paste test also relies on HELVM.FNT being the font a new line
    // gets.
    Globals.FontsPath = (fs::path(DefaultDataFolder()) / "Fonts").string();
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    SetLastTextHeight(2);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The history belongs to editor_, so this pointer is good for as long as the fixture object,
    // which the test framework makes anew for each test.
    history_ = &editor_.EnableHistory();
    CPartEditor::SetCurrent(&editor_.parts);
  }
  void TearDown() override {
    CPartEditor& parts = editor_.parts;
    // A test that stops at a failed ASSERT can leave a placer running. It works on this editor, so
    // it is removed here, while the editor still exists, and the result is stored so that m_pMode
    // does not keep the deleted mode.
    if (parts.m_pMode) parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
    PutOnClipboard({});
    SetLastTextHeight(0);
    MessageBoxScript::Clear();
  }
  // Format 0 lets the paste choose among what the clipboard holds; another value asks for that
  // one. In place, the result is in the layout when this returns. With inPlace false, parts,
  // groups, paragraphs and text are handed to a placer, and the test has to send it the mouse or
  // key messages that finish or cancel it.
  void PasteNow(UINT format = 0, bool inPlace = true) {
    PasteRequest request;
    request.format = format;
    request.inPlace = inPlace;
    Paste(editor_.parts, request);
  }
  // The texts are copied out, so a list taken here stays valid after MessageBoxScript::Clear.
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) out.push_back(box.text);
    return out;
  }
  // The part editor shown on the surface: the page 60 x 30 at 10 pixels
  // per unit.
  void ShowOn(CDIBRenderSurface& surface) {
    // The tests call this helper inside ASSERT_NO_FATAL_FAILURE, because a failed ASSERT here
    // would otherwise end just the helper and leave them working with no surface.
    ASSERT_TRUE(surface.Create(600, 300, 0, "paste"));
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    setup.device = RECT{0, 0, 600, 300};
    editor_.parts.Setup(setup);
    editor_.parts.SetPageSize(60, 30);
  }
  // Type is a set of bits, so a text line is found by testing its bit and not by comparing the
  // whole value.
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
  // The layout's graphic is the one returned here; letter remains the test's own object. Later
  // steps use source, since that is what gets selected, copied and compared.
  CGraphic* source = editor_.parts.AddImportedObject(*letter, false, false, false, nullptr);
  ASSERT_NE(source, nullptr);
  CGraphic::RecalcBoundsKeepPlace(source);
  editor_.parts.SelectGraphic(source);
  // One copy offers the program's own block, a bitmap and a metafile together, so that both this
  // program and others find something they can read.
  ASSERT_TRUE(editor_.parts.CopySelectionToClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(Format(kCfKestrova7Object)));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

  // The paste goes to an editor that has never seen the letter, so whatever arrives must have come
  // through the clipboard block and not from objects the two share.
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
  // The sizes have to match before the comparison: std::mismatch as called here is given no end
  // for the second record and would read past it if that were the shorter one.
  ASSERT_EQ(pastedRecord.size(), sourceRecord.size());
  const auto differ = std::mismatch(pastedRecord.begin(), pastedRecord.end(), sourceRecord.begin());
  // If the records agree, mismatch stops at the end and the distance equals the size. Otherwise
  // the number printed on failure is the offset of the first byte that differs, which points to
  // the field in the record.
  EXPECT_EQ(differ.first - pastedRecord.begin(), static_cast<long>(pastedRecord.size()))
      << "first differing byte of the record";
  // The current editor is a global setting. The fixture's own is put back before the second editor
  // goes out of scope.
  CPartEditor::SetCurrent(&editor_.parts);
}

// Blocks of two versions lie on the clipboard together, each holding a part with its own name and
// stroke width, so the result shows which one was read. A general paste prefers version 7, a paste
// with a format takes that format, and the stroke paste looks at version 6 first.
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
    // The blocks are built again for each case, because those of the case before went to the
    // clipboard and were emptied from it.
    std::vector<std::pair<UINT, HGLOBAL>> blocks = {
        {Format(kCfKestrova7Object), Block(WriteClipboardObject7(seven))},
        {Format(kCfKestrova6Object), Block(Version6Block(six))}};
    if (c.withText) blocks.emplace_back(CF_TEXT, Text("AB\r\nCD"));
    PutOnClipboard(blocks);
    PasteNow(c.format);
    // Text lines are kept out of this list and counted separately, so the text case can show that
    // no part came along from the blocks beside it.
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
  // Version 7 carries the width 0.02 and version 6 the width 0.06, so 0.06 on the target proves
  // which block the stroke came from.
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
  // Four pieces of text with an empty one among them give three lines, as the empty one makes no
  // graphic. The limit lies between 299 and 300 characters, and one line over it refuses the whole
  // text: "Short" is not pasted either, so the count is 0 and not 1.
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
    // The comparison works both ways: the message must appear when a line is too long and must be
    // absent otherwise. The test for an empty list comes first so that boxes[0] is not read when
    // nothing was shown.
    EXPECT_EQ(!boxes.empty() && boxes[0].find("too long") != std::string::npos, c.tooLong);
  }
}

TEST_F(ClipboardPasteTest, AClipboardHeldOpenElsewherePastesNothingSilently) {
  PutOnClipboard({{CF_TEXT, Text("Held")}});
  const int before = history_->GetPosition();
  // The test holds the clipboard open itself to play the other program. The paste inside then has
  // to give up without text, box or undo step, and the same text must still be there for the
  // second try.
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

// The numbers are out of order and one occurs twice. Sorting 5, 2, 2, 9 gives 2, 2, 5, 9, and the
// two parts with number 2 have to keep the order they were added in, TwoA before TwoB, so the sort
// must be a stable one.
TEST_F(ClipboardPasteTest, GroupMembersComeInTheOrderOfTheirNumbersAndUndoTogether) {
  // A group of four parts numbered 5, 2, 2, 9, copied from a layout.
  const char* names[] = {"Five", "TwoA", "TwoB", "Nine"};
  const LONG orders[] = {5, 2, 2, 9};
  CGroup* group = editor_.parts.AddNewGroup(false);
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 4; ++i) {
    CGraphic* part = editor_.AddSquare(names[i], 0, static_cast<float>(i));
    // The number is set after the square was added, so it replaces whatever place the layout gave
    // it.
    part->ZOrder = orders[i];
    CBaseGraphic::SetOwnerLink(part, group);
  }
  // Rebuild comes after the last member was linked, so that the group is brought up to date with
  // all four before it is selected and copied.
  group->Rebuild(true);
  editor_.parts.SelectGraphic(group);
  ASSERT_TRUE(editor_.parts.CopySelectionToClipboard());

  editor_.parts.DeleteAllData();
  const int before = history_->GetPosition();
  PasteNow();
  EXPECT_EQ(editor_.Names(), (std::vector<std::string>{"TwoA", "TwoB", "Five", "Nine"}));
  // After the paste the new group is the current object, which is how the test gets hold of it.
  CGroup* pasted = CBaseGraphic::GetAsGroupSafe(editor_.parts.GetCurrentObject());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetMemberCount(), 4);
  // Four members and their group count as a single step, so one Undo has to empty the layout.
  EXPECT_EQ(history_->GetPosition(), before + 1);
  history_->Undo();
  EXPECT_TRUE(editor_.Names().empty());
}

TEST_F(ClipboardPasteTest, DamagedOrForeignBlocksPasteNothing) {
  std::unique_ptr<CGraphic> sevenPart = Square("Seven");
  CGraphic& seven = *sevenPart;
  // A good block serves as the pattern for the first two damaged ones, so each of these differs
  // from a valid block in just one way.
  std::vector<BYTE> whole = WriteClipboardObject7(seven);
  std::vector<BYTE> wrongVersion = whole;
  wrongVersion[0] = 6;
  // The first half keeps a valid start, so the block is accepted as a part and the reading fails
  // further in. That case has to show an error, unlike a block turned down at its first bytes.
  std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
  std::vector<BYTE> groupCount = {7, 103};
  // resize fills the bytes after the first two with 0xFF up to 600, so the counts read from there
  // are far larger than the block could hold. The reader must notice this from the block's size
  // rather than try to read that many members.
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
    // rfind with start 0 can match at the very beginning only, so this tests whether the text
    // starts with the prefix. A block that is not recognised is ignored in silence; one that is
    // recognised but cannot be read has to say so.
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
  // The colour is copied by value, since it must still be known after the target itself was
  // changed and restored.
  const CColor6 before = target->FillColor;
  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardObject7(source))}});
  const int steps = history_->GetPosition();
  // The return value tells whether there was a block to take from, not whether the target changed:
  // the copied group below also gives 1 although nothing happens, and an empty clipboard gives 0.
  EXPECT_EQ(PasteFill(target), 1);
  EXPECT_EQ(target->FillColor.ToCOLORREF(), RGB(200, 20, 10));
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  history_->Undo();
  // The target is looked up in the layout again after the undo, so the test does not depend on the
  // graphic being the same object as before.
  target = editor_.Graphics()[0];
  EXPECT_EQ(target->FillColor.ToCOLORREF(), before.ToCOLORREF());

  // A copied group has no single fill: nothing changes, no step.
  CGroup* group = editor_.parts.AddNewGroup(false);
  CGraphic* member = editor_.AddSquare("Member", 0);
  // The member is blue, so a paste that wrongly took the fill from inside the group would show on
  // the target.
  member->FillColor.SetRGB(RGB(0, 0, 255));
  CBaseGraphic::SetOwnerLink(member, group);
  group->Rebuild(true);
  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardGroup7(*group))}});
  // The position is read after the group has been built, so that only a step from the paste itself
  // could change it.
  const int groupSteps = history_->GetPosition();
  EXPECT_EQ(PasteFill(target), 1);
  EXPECT_EQ(target->FillColor.ToCOLORREF(), before.ToCOLORREF());
  EXPECT_EQ(history_->GetPosition(), groupSteps);
  // Nothing on the clipboard: 0.
  PutOnClipboard({});
  EXPECT_EQ(PasteFill(target), 0);
}

TEST_F(ClipboardPasteTest, APictureIsPastedAt24BitsAndCopiesOutAsItsOwnPixels) {
  struct Case {
    const char* what;
    std::vector<BYTE> dib;
    bool pasted;
  };
  const Case cases[] = {
      {"a 3 x 2 picture of 32 bits", Dib32(3, 2, 0xFF2040C0u), true},
      {"a header claiming more rows than the block holds", Dib32(3, 2, 0xFF2040C0u, 900), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor_.parts.DeleteAllData();
    const int before = history_->GetPosition();
    PutOnClipboard({{CF_DIB, Block(c.dib)}});
    PasteNow();
    ASSERT_EQ(editor_.Graphics().size(), c.pasted ? 1u : 0u);
    EXPECT_EQ(history_->GetPosition(), before + (c.pasted ? 1 : 0));
    if (!c.pasted) continue;
    CGraphic* picture = editor_.Graphics()[0];
    const CLeadBitmap* bitmap = picture->GetLeadBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Pixels().BitsPerPixel(), 24);
    EXPECT_EQ(bitmap->GetLibraryWidth(), 3);
    EXPECT_EQ(bitmap->GetLibraryHeight(), 2);
    // The mask drops the top byte, which is no part of the colour at 24 bits.
    EXPECT_EQ(bitmap->GetPixel(1, 1) & 0xFFFFFFu, 0x2040C0u);

    // The delayed rendering of a copied picture hands out its pixels, not a
    // redrawing at the clipboard's 100 pixels per inch.
    HGLOBAL delayed = editor_.parts.CopyCurrentAsBitmap(picture);
    // The header is read into a value of its own, so the block can be freed at once and the checks
    // below need no cleanup.
    const DibHeader own = HeaderOf(delayed);
    if (delayed) GlobalFree(delayed);
    EXPECT_EQ(own.width, 3);
    EXPECT_EQ(own.height, 2);
    EXPECT_EQ(own.bits, 24);

    // At 32 bits with a transparent pixel, the picture goes out on white:
    // the transparent pixel white, its opaque neighbour as it was.
    CLeadBitmap* deep = picture->GetLeadBitmap();
    ASSERT_EQ(deep->ChangeBitsPerPixel(32), LEAD_SUCCESS);
    // In a picture two rows high, y = 1 is the bottom row. A DIB stores its rows bottom-up, so
    // this pixel comes out as the first one after the header.
    deep->SetPixel(0, 1, 0x00000000u);
    HGLOBAL onWhite = editor_.parts.CopyCurrentAsBitmap(picture);
    ASSERT_NE(onWhite, nullptr);
    EXPECT_EQ(HeaderOf(onWhite).bits, 24);
    BYTE bottomRow[6] = {};
    // Two pixels of three bytes behind the 40-byte header need 46 bytes. The transparent pixel
    // must read FF FF FF and its neighbour C0 40 20, which is 0x2040C0 in the order blue, green,
    // red.
    if (GlobalSize(onWhite) >= 46)
      std::memcpy(bottomRow, static_cast<const BYTE*>(GlobalLock(onWhite)) + 40, 6);
    GlobalUnlock(onWhite);
    GlobalFree(onWhite);
    EXPECT_EQ(std::vector<BYTE>(bottomRow, bottomRow + 6),
              (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xC0, 0x40, 0x20}));
    // The pixel is made opaque again, so the surface case that follows starts from one plain
    // colour.
    deep->SetPixel(0, 1, 0xFF2040C0u);

    // While the raster engine draws, the surface is the only copy of the
    // pixels: they go out from it, and the graphic keeps its surface.
    SelectImageProcessor(true);
    ASSERT_EQ(picture->GetLeadBitmap()->LoadSurface(true), LEAD_SUCCESS);
    // This makes sure that the pixels really live in the surface alone now. Without it the copy
    // could pass by reading ordinary pixel memory.
    ASSERT_FALSE(picture->GetLeadBitmap()->Pixels().IsAllocated());
    HGLOBAL fromSurface = editor_.parts.CopyCurrentAsBitmap(picture);
    SelectImageProcessor(false);
    // Copying must not cost the graphic its surface, or the raster engine would have nothing left
    // to draw from.
    EXPECT_NE(picture->GetLeadBitmap()->GetSurface(), nullptr);
    const DibHeader flushed = HeaderOf(fromSurface);
    BYTE firstPixel[3] = {};
    // The first pixel ends at byte 40 + 3 = 43; a shorter block leaves firstPixel at zero and the
    // colour checks fail.
    if (fromSurface && GlobalSize(fromSurface) >= 43)
      std::memcpy(firstPixel, static_cast<const BYTE*>(GlobalLock(fromSurface)) + 40, 3);
    if (fromSurface) GlobalUnlock(fromSurface);
    if (fromSurface) GlobalFree(fromSurface);
    EXPECT_EQ(flushed.width, 3);
    EXPECT_EQ(flushed.height, 2);
    EXPECT_EQ(firstPixel[0], 0xC0);
    EXPECT_EQ(firstPixel[1], 0x40);
    EXPECT_EQ(firstPixel[2], 0x20);
  }
}

TEST_F(ClipboardPasteTest, OlderGroupBlocksPasteTheirMembersAsOneGroup) {
  std::unique_ptr<CGraphic> a = Square("OldA");
  std::unique_ptr<CGraphic> b = Square("OldB");
  struct Case {
    const char* what;
    LibClipboardFormat format;
    bool version5;
  };
  const Case cases[] = {
      {"version 5", kCfKestrova5Object, true},
      {"internal", kCfInternalFormat, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor_.parts.DeleteAllData();
    MessageBoxScript::Clear();
    const std::vector<BYTE> block = FlatGroupBlock(c.version5, {a.get(), b.get()});
    // Both old forms have to be recognised as a group before the paste is tried, so that a failure
    // here can be told apart from one in reading the members.
    ASSERT_EQ(c.version5 ? Version5BlockKind(block.data(), block.size())
                         : InternalBlockKind(block.data(), block.size()),
              kClipboardOldGroupKind);
    const int before = history_->GetPosition();
    PutOnClipboard({{Format(c.format), Block(block)}});
    PasteNow();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(editor_.Names(), (std::vector<std::string>{"OldA", "OldB"}));
    CGroup* pasted = CBaseGraphic::GetAsGroupSafe(editor_.parts.GetCurrentObject());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetMemberCount(), 2);
    EXPECT_EQ(history_->GetPosition(), before + 1);

    // The same block cut short pastes nothing and says why.
    const std::vector<BYTE> cut(block.begin(), block.end() - 40);
    editor_.parts.DeleteAllData();
    PutOnClipboard({{Format(c.format), Block(cut)}});
    PasteNow();
    EXPECT_TRUE(editor_.Names().empty());
    const std::vector<std::string> boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    // back() is the newest box, the one that belongs to the shortened block.
    EXPECT_EQ(boxes.back().rfind("Pasting error: ", 0), 0u);
  }
}

TEST_F(ClipboardPasteTest, InTheFontEditorAPastedPartBecomesACharacter) {
  editor_.parts.GetFontState().fontMode = true;
  std::unique_ptr<CGraphic> letter = Square("A");
  // The square starts without the character bit, so the bit found after the paste must have been
  // set by the paste in font mode.
  ASSERT_FALSE(letter->Type & EO_CHAR);
  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardObject7(*letter))}});
  PasteNow();
  ASSERT_EQ(editor_.Names(), std::vector<std::string>{"A"});
  EXPECT_TRUE(editor_.Graphics()[0]->Type & EO_CHAR);
  editor_.parts.GetFontState().fontMode = false;
}

TEST_F(ClipboardPasteTest, PasteFontSetsTheCopiedFontAsOneUndoStep) {
  CGraphic* line = nullptr;
  // The new line is handed back through the last argument. It takes the current font set up by the
  // fixture, which the next check confirms, so the later change of font is a real one.
  editor_.parts.BuildTextLine(0, 0, "AB", 1, &line);
  ASSERT_NE(line, nullptr);
  ASSERT_STREQ(line->FontFileName, "HELVM.FNT");
  std::unique_ptr<CGraphic> source = Square("Source");
  std::strcpy(source->FontFileName, "SERIFM.FNT");
  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardObject7(*source))}});
  const int steps = history_->GetPosition();
  EXPECT_EQ(PasteFont(line), 1);
  EXPECT_STREQ(line->FontFileName, "SERIFM.FNT");
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  history_->Undo();
  // After the undo the line is searched for in the layout instead of using the old pointer. With
  // one line in the layout, the search can find no other.
  CGraphic* restored = nullptr;
  for (CGraphic* g : editor_.Graphics())
    if (g->Type & EO_TEXTLINE) restored = g;
  ASSERT_NE(restored, nullptr);
  EXPECT_STREQ(restored->FontFileName, "HELVM.FNT");
  EXPECT_EQ(PasteFont(nullptr), 0);
}

TEST_F(ClipboardPasteTest, PasteEffectsCopiesTheEffectListOnlyWhenThereIsOne) {
  CGraphic* target = editor_.AddSquare("Target", 0);
  std::unique_ptr<CGraphic> plain = Square("Plain");
  std::unique_ptr<CGraphic> outlined = Square("Outlined");
  ASSERT_NE(outlined->EffectList, nullptr);
  // The outline effect has to be in the list before it can be switched on, so the standard effects
  // are added when the square came without them.
  if (outlined->EffectList->GetCount() == 0) outlined->EffectList->AddStandardEffects();
  CEffect* outline = outlined->EffectList->Find(EFFECT_OUTLINE);
  ASSERT_NE(outline, nullptr);
  static_cast<COutlineEffect*>(outline)->m_OutlineFlags = OUTLINE_LEAVE_ORIGINAL;
  static_cast<COutlineEffect*>(outline)->SetOutlinePct(5);
  outline->SetEnabled(true);
  // Every part holds the standard effects; what counts is the enabled ones.
  const auto effects = [](CGraphic* g) { return g->EffectList ? g->EffectList->CountEnabled() : 0; };

  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardObject7(*plain))}});
  int steps = history_->GetPosition();
  // The plain source is found and read, hence the 1, but it has no enabled effect to give. The
  // target stays as it is and no step is recorded.
  EXPECT_EQ(PasteEffects(target), 1);
  EXPECT_EQ(effects(target), 0);
  EXPECT_EQ(history_->GetPosition(), steps);

  PutOnClipboard({{Format(kCfKestrova7Object), Block(WriteClipboardObject7(*outlined))}});
  steps = history_->GetPosition();
  EXPECT_EQ(PasteEffects(target), 1);
  EXPECT_EQ(effects(target), 1);
  // The check asks for at least one step and leaves their number open, unlike the fill and font
  // pastes, which must make exactly one.
  EXPECT_GT(history_->GetPosition(), steps);
}

TEST_F(ClipboardPasteTest, TheAIXPasteReadsTheNamedLayoutFile) {
  const fs::path file = fs::temp_directory_path() / "clipboard-paste-test.aix";
  {
    std::FILE* out = std::fopen(file.string().c_str(), "w");
    ASSERT_NE(out, nullptr);
    // The vector types are printed from the constants, so the file follows them if their values
    // change. A path begins with a start vector, and its last line also carries the end bit. The
    // second shape has no name on purpose and must arrive with an empty one.
    std::fprintf(out,
                 "<layout><graphics>"
                 "<g name=\"First\"><vectors><v t=\"%u\" x=\"0\" y=\"0\"/><v t=\"%u\" x=\"1\" "
                 "y=\"0\"/><v t=\"%u\" x=\"1\" y=\"1\"/></vectors></g>"
                 "<g><vectors><v t=\"%u\" x=\"2\" y=\"2\"/><v t=\"%u\" x=\"3\" y=\"3\"/></vectors></g>"
                 "</graphics></layout>",
                 static_cast<unsigned>(VT_START), static_cast<unsigned>(VT_LINE),
                 static_cast<unsigned>(VT_LINE | VT_END), static_cast<unsigned>(VT_START),
                 static_cast<unsigned>(VT_LINE | VT_END));
    // The file is closed before the paste, so that what was written is on disk when the paste
    // opens it.
    std::fclose(out);
  }
  const int before = history_->GetPosition();
  // The clipboard block holds just the path as text; the artwork is in the file it names.
  PutOnClipboard({{Format(kCfLumaformAix), Text(file.string())}});
  PasteNow();
  EXPECT_EQ(editor_.Names(), (std::vector<std::string>{"First", ""}));
  ASSERT_EQ(editor_.Graphics().size(), 2u);
  EXPECT_EQ(editor_.Graphics()[0]->Vecs->GetCount(), 3);
  EXPECT_EQ(editor_.Graphics()[1]->Vecs->GetCount(), 2);
  EXPECT_EQ(history_->GetPosition(), before + 1);
  history_->Undo();
  EXPECT_TRUE(editor_.Names().empty());

  // A file that is not there adds nothing and asks nothing.
  std::vector<CGraphic*> list;
  EXPECT_EQ(ReadAIXLayout(list, (file.string() + ".missing").c_str(), editor_.parts), 0);
  // The same path is pasted again after the file was removed, as when the copying program has
  // cleaned up by then. That has to end without graphics and without a message box.
  fs::remove(file);
  PutOnClipboard({{Format(kCfLumaformAix), Text(file.string())}});
  PasteNow();
  EXPECT_TRUE(editor_.Names().empty());
  EXPECT_TRUE(Boxes().empty());
}

namespace {

// The bytes of a metafile 2 x 1 inches (at 100 pixels per inch) holding a
// red square, 0.8 inch wide, and a blue circle beside it.
std::vector<std::uint8_t> SquareAndCircleMetafile() {
  HDC dc = CreateEnhMetaFile(200, 100, 100);
  // A COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
  const COLORREF colours[] = {0x0000FF, 0xFF0000};
  for (int i = 0; i < 2; ++i) {
    HBRUSH brush = CreateSolidBrush(colours[i]);
    HGDIOBJ old = SelectObject(dc, brush);
    if (i == 0)
      Rectangle(dc, 10, 10, 90, 90);
    else
      Ellipse(dc, 110, 10, 190, 90);
    // The brush is taken out of the device context before it is deleted, since GDI objects must
    // not be deleted while they are selected.
    SelectObject(dc, old);
    DeleteObject(brush);
  }
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  // The pointer leads to bytes that belong to the metafile, so they are copied into out before the
  // handle is deleted. If no metafile could be made, the result is empty and the test stops at its
  // first check.
  const std::vector<std::uint8_t>* bytes = metafile ? GetEnhMetaFileBytes(metafile) : nullptr;
  std::vector<std::uint8_t> out = bytes ? *bytes : std::vector<std::uint8_t>{};
  if (metafile) DeleteEnhMetaFile(metafile);
  return out;
}

// Another program's metafile on the desktop clipboard, under each of the
// types such programs use, pastes as the metafile import reads it: one
// group of its two filled shapes at the metafile's size, one undo step.
// Bytes that are no EMF paste nothing.
TEST_F(ClipboardPasteTest, AnotherProgramsMetafilePastesAsOneGroupOfItsShapes) {
  const std::vector<std::uint8_t> emf = SquareAndCircleMetafile();
  ASSERT_FALSE(emf.empty());
  struct Case {
    const char* type;
    QByteArray bytes;
    bool pasted;
  };
  const Case cases[] = {
      {"image/x-emf", QByteArray(reinterpret_cast<const char*>(emf.data()), emf.size()), true},
      {"image/emf", QByteArray(reinterpret_cast<const char*>(emf.data()), emf.size()), true},
      {"image/x-emf", QByteArray("no metafile at all"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    editor_.parts.DeleteAllData();
    auto* data = new QMimeData;
    data->setData(c.type, c.bytes);
    // The clipboard takes ownership of the QMimeData, which is why the loop makes a new one for
    // each case and does not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The metafile format is reported from the type alone, so this holds for the third case too.
    // That its bytes are no metafile comes out later, during the paste.
    EXPECT_EQ(IsClipboardFormatAvailable(CF_ENHMETAFILE), TRUE);
    CloseClipboard();
    const int before = history_->GetPosition();
    PasteNow();
    if (!c.pasted) {
      EXPECT_TRUE(editor_.Graphics().empty());
      EXPECT_EQ(history_->GetPosition(), before);
      continue;
    }
    ASSERT_EQ(editor_.Graphics().size(), 2u);
    ASSERT_EQ(editor_.Groups().size(), 1u);
    CGroup* group = editor_.Groups()[0];
    EXPECT_EQ(group->GetMemberCount(), 2);
    std::vector<COLORREF> fills;
    for (CGraphic* g : editor_.Graphics()) {
      EXPECT_EQ(CBaseGraphic::GetOwnerGroup(g), group);
      fills.push_back(g->GetFillRGB(nullptr, false) & 0xFFFFFF);
    }
    // The fills also fix the order: the square was drawn first and has to come first.
    EXPECT_EQ(fills, (std::vector<COLORREF>{0x0000FF, 0xFF0000}));
    const FRECT box = group->GetRotatedBounds();
    // The square begins at 10 and the circle ends at 190, which at 100 per inch is 1.8 inches;
    // from 10 to 90 in height is 0.8. The tolerance leaves room for how the import turns the
    // circle into curves.
    EXPECT_NEAR(box.right - box.left, 1.8, 0.02);
    EXPECT_NEAR(box.top - box.bottom, 0.8, 0.02);
    EXPECT_EQ(history_->GetPosition(), before + 1);
    history_->Undo();
    EXPECT_TRUE(editor_.Graphics().empty());
  }
}

// PDF data on the clipboard is read through the PDF import from a file of
// the paste's own private folder: nothing is left in the data folder, and
// the artwork lands as one undo step.
TEST_F(ClipboardPasteTest, PdfDataIsImportedFromAPrivateFile) {
  const std::string pdf = mini_pdf::Build("1 0 0 rg 10 10 m 62 10 l 62 62 l 10 62 l h f", 72, 72);
  const int before = history_->GetPosition();
  PutOnClipboard({{Format(kCfPortableDocument),
                   Block(std::vector<BYTE>(pdf.begin(), pdf.end()))}});
  PasteNow();
  ASSERT_EQ(editor_.Graphics().size(), 1u);
  EXPECT_EQ(editor_.Graphics()[0]->GetFillRGB(), 0x0000FFu);  // red, as a COLORREF
  // This name in the data folder must stay unused, as the paste works with its own folder.
  EXPECT_FALSE(fs::exists(GetDataFilePath("cb.pdf")));
  EXPECT_EQ(history_->GetPosition(), before + 1);
  history_->Undo();
  EXPECT_TRUE(editor_.Graphics().empty());
}

}  // namespace

TEST_F(ClipboardPasteTest, APastedGroupFollowsTheMouseAndLandsWhereClickedInThePastesStep) {
  CDIBRenderSurface surface;
  ASSERT_NO_FATAL_FAILURE(ShowOn(surface));
  CGroup* group = editor_.parts.AddNewGroup(false);
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 2; ++i)
    CBaseGraphic::SetOwnerLink(editor_.AddSquare(i ? "B" : "A", 0, 3 + 2.0f * i, 4), group);
  group->Rebuild(true);
  editor_.parts.SelectGraphic(group);
  ASSERT_TRUE(editor_.parts.CopySelectionToClipboard());
  editor_.parts.DeleteAllData();
  const int before = history_->GetPosition();

  PasteNow(0, false);
  CPartEditor& parts = editor_.parts;
  auto* placer = dynamic_cast<CGroupPlacer*>(parts.m_pMode);
  ASSERT_NE(placer, nullptr) << "a pasted group goes to the group placer";
  ASSERT_EQ(editor_.Graphics().size(), 2u);
  // Until the click the pasted graphics are in the layout but hidden.
  for (CGraphic* g : editor_.Graphics()) EXPECT_TRUE(g->Type & EO_NODRAW);
  const POINT click = parts.RealToWindow(FPOINT(10, 8));
  const LPARAM at = MAKELPARAM(static_cast<WORD>(click.x), static_cast<WORD>(click.y));
  GroupPlacerModeProc(placer, &parts, WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The placer takes the press first and settles the place on the release, answering 1 when it is
  // done. The procedure is called directly here, so the test has to delete the mode itself.
  EXPECT_EQ(GroupPlacerModeProc(placer, &parts, WM_LBUTTONUP, 0, at), 1);
  parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
  // The expected corner is converted back from the clicked pixel, not taken as (10, 8), because a
  // window position is a whole number of pixels.
  const FPOINT landed = parts.WindowToReal(click.x, click.y);
  // The extremes start far outside the page, so the first graphic replaces them. The smallest left
  // and bottom together give the group's lower left corner.
  float left = 1e9f, bottom = 1e9f;
  for (CGraphic* g : editor_.Graphics()) {
    EXPECT_FALSE(g->Type & EO_NODRAW);
    left = std::min(left, g->GetRotatedBounds().left);
    bottom = std::min(bottom, g->GetRotatedBounds().bottom);
  }
  EXPECT_NEAR(left, landed.x, 1e-3);
  EXPECT_NEAR(bottom, landed.y, 1e-3);
  // Pasting and placing are one step.
  EXPECT_EQ(history_->GetPosition(), before + 1);
  history_->Undo();
  EXPECT_TRUE(editor_.Names().empty());
}

// A group made outside the editor's group list joins the list when it is
// placed, and its graphics belong to the listed group.
TEST_F(ClipboardPasteTest, AGroupPlacedFromOutsideTheGroupListJoinsItWithItsGraphics) {
  CDIBRenderSurface surface;
  ASSERT_NO_FATAL_FAILURE(ShowOn(surface));
  CPartEditor& parts = editor_.parts;
  std::unique_ptr<CGroup> outside(CGroup::ConstructInto(nullptr, *MakeGroupTemplate(nullptr)));
  // The group did not come from AddNewGroup, so its editor is set by hand before members are
  // linked and rebuilt.
  outside->pEditor = &parts;
  CGraphic* a = editor_.AddSquare("A", 0, 3);
  CGraphic* b = editor_.AddSquare("B", 0, 5);
  for (CGraphic* g : {a, b}) CBaseGraphic::SetOwnerLink(g, outside.get());
  outside->Rebuild(true);
  ASSERT_EQ(outside->GetMemberCount(), 2);

  ASSERT_TRUE(StartGroupPlacer(parts, outside.get()));
  auto* placer = dynamic_cast<CGroupPlacer*>(parts.m_pMode);
  ASSERT_NE(placer, nullptr);
  const POINT click = parts.RealToWindow(FPOINT(10, 8));
  const LPARAM at = MAKELPARAM(static_cast<WORD>(click.x), static_cast<WORD>(click.y));
  GroupPlacerModeProc(placer, &parts, WM_LBUTTONDOWN, MK_LBUTTON, at);
  GroupPlacerModeProc(placer, &parts, WM_LBUTTONUP, 0, at);
  parts.m_pMode = DeleteMode(parts.m_pMode, &parts);

  // A null position starts the walk through the group list, and each call moves it on. The second
  // call returning null proves that there is exactly one group.
  void* position = nullptr;
  CGroup* listed = parts.GetNextGroup(position);
  ASSERT_NE(listed, nullptr);
  EXPECT_NE(listed, outside.get());
  EXPECT_EQ(parts.GetNextGroup(position), nullptr);
  EXPECT_EQ(a->OwnerGroup, listed);
  EXPECT_EQ(b->OwnerGroup, listed);
  EXPECT_EQ(listed->GetMembers(), (std::vector<CBaseGraphic*>{a, b}));
  EXPECT_NEAR(listed->GetRotatedBounds().left, parts.WindowToReal(click.x, click.y).x, 1e-3);
  // The outside group is destroyed while the listed one lives on. If the two shared their member
  // lists, the count below would be lost with it.
  outside.reset();
  EXPECT_EQ(listed->GetMemberCount(), 2) << "the listed group keeps lists of its own";
}

// A group of no height has no proportions to keep: a drag leaves it at its
// own size, at the press.
TEST_F(ClipboardPasteTest, APastedGroupOfNoHeightKeepsItsSizeWhenDragged) {
  CDIBRenderSurface surface;
  ASSERT_NO_FATAL_FAILURE(ShowOn(surface));
  CGroup* group = editor_.parts.AddNewGroup(false);
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 2; ++i) {
    // The line is a local pattern that ends with the loop pass. What AddPart returns is the
    // layout's own part, and that is the one linked to the group.
    CGraphic line;
    line.Create(nullptr, nullptr, false);
    line.SetName(i ? "B" : "A");
    line.AddLineSegment(0, 0, 2, 0, nullptr);
    line.CalcBoundsFromVectors();
    line.Org = FPOINT(3 + 3.0f * i, 4);
    CBaseGraphic::SetOwnerLink(editor_.parts.AddPart(line, false, false, 0), group);
  }
  group->Rebuild(true);
  editor_.parts.SelectGraphic(group);
  ASSERT_TRUE(editor_.parts.CopySelectionToClipboard());
  editor_.parts.DeleteAllData();

  PasteNow(0, false);
  CPartEditor& parts = editor_.parts;
  auto* placer = dynamic_cast<CGroupPlacer*>(parts.m_pMode);
  ASSERT_NE(placer, nullptr);
  // An aspect of 0 is how the placer knows that there are no proportions to scale by.
  EXPECT_EQ(placer->aspect, 0);
  const auto at = [&](FPOINT p) {
    const POINT w = parts.RealToWindow(p);
    return MAKELPARAM(static_cast<WORD>(w.x), static_cast<WORD>(w.y));
  };
  GroupPlacerModeProc(placer, &parts, WM_LBUTTONDOWN, MK_LBUTTON, at(FPOINT(10, 8)));
  // The move goes 20 units right and 12 up, far beyond the group's own size, so a drag that scaled
  // it would show in the width.
  GroupPlacerModeProc(placer, &parts, WM_MOUSEMOVE, MK_LBUTTON, at(FPOINT(30, 20)));
  GroupPlacerModeProc(placer, &parts, WM_LBUTTONUP, 0, at(FPOINT(30, 20)));
  parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
  float left = 1e9f, right = -1e9f;
  for (CGraphic* g : editor_.Graphics()) {
    left = std::min(left, g->GetRotatedBounds().left);
    right = std::max(right, g->GetRotatedBounds().right);
  }
  // The lines run from 3 to 5 and from 6 to 8, so the group was 5 wide when copied and must still
  // be.
  EXPECT_NEAR(right - left, 5, 1e-3) << "its own width";
  EXPECT_NEAR(left, parts.WindowToReal(parts.RealToWindow(FPOINT(10, 8)).x, 0).x, 1e-3);
}

TEST_F(ClipboardPasteTest, APastedParagraphIsPlacedByTheParagraphPlacer) {
  CTextEngine2::Install();
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  CTextEngine2::Instance().InitDefaults(&made);
  std::strcpy(made.FontFileName, "HELVM.FNT");
  made.scale = 0.1f;
  CParaText& p = CTextEngine2::GetOrCreateParaText(made);
  p.Flags &= ~PT_SIMPLE_WRAP;
  // Setting the text does not finish the job: RecreateText follows to lay it out, so that the
  // copied paragraph has vectors to compare with.
  CTextEngine2::Instance().SetText(&made, "Pasted", 0);
  CTextEngine2::Instance().RecreateText(&made, 1, 0);
  CGraphic* source = editor_.parts.AddImportedObject(made, false, false, false, nullptr);
  ASSERT_TRUE(source && source->ParaText);
  editor_.parts.SelectGraphic(source);
  ASSERT_TRUE(editor_.parts.CopySelectionToClipboard());
  PasteNow(0, false);
  auto* placer = dynamic_cast<ParaPlacer*>(editor_.parts.m_pMode);
  ASSERT_NE(placer, nullptr) << "a paragraph goes to the paragraph placer";
  ParaPlacerProc(placer, &editor_.parts, WM_LBUTTONDOWN, 0, 0);
  ASSERT_TRUE(placer->placed);
  // The source was left in the layout this time, so the placed copy makes two.
  EXPECT_EQ(editor_.Graphics().size(), 2u);
  ASSERT_TRUE(placer->placed->ParaText);
  EXPECT_EQ(placer->placed->ParaText->Text, "Pasted");
  EXPECT_GT(placer->placed->GetVectorCount(), 6) << "laid out into its vectors";
  // The same number of vectors as the source shows that the copy was laid out in full with the
  // same text and font.
  EXPECT_EQ(placer->placed->GetVectorCount(), source->GetVectorCount());
  EXPECT_FALSE(CParaText::DrawsSeparateLetters(placer->placed))
      << std::hex << placer->placed->ParaText->Flags;
}

TEST_F(ClipboardPasteTest, AParagraphReadFromALayoutIsPastedWithItsLetters) {
  CTextEngine2::Install();
  const std::string path = (fs::path(FixturesFolder()) / "text" / "paragraph-scene.lyt").string();
  CLayoutFile7 file;
  file.Open(path, DBFILE::readExisting, &editor_);
  ASSERT_TRUE(file.IsOpen());
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  ASSERT_EQ(file.Load(&editor_, path), 1);
  // The file is closed without writing, so the test scene on disk stays as it is for other tests.
  file.CloseNoWrite();
  CGraphic* source = nullptr;
  for (CGraphic* g : editor_.Graphics())
    if (g->ParaText) source = g;
  ASSERT_TRUE(source);
  // The letters are built from the loaded text here, so the number of vectors to expect is taken
  // after this call.
  CTextEngine2::Instance().RegenAfterLoad(*source);
  const int vectors = source->GetVectorCount();
  ASSERT_GT(vectors, 6);
  editor_.parts.SelectGraphic(source);
  ASSERT_TRUE(editor_.parts.CopySelectionToClipboard());
  PasteNow(0, false);
  auto* placer = dynamic_cast<ParaPlacer*>(editor_.parts.m_pMode);
  ASSERT_NE(placer, nullptr);
  ParaPlacerProc(placer, &editor_.parts, WM_LBUTTONDOWN, 0, 0);
  ASSERT_TRUE(placer->placed);
  EXPECT_EQ(placer->placed->GetVectorCount(), vectors);
}

// Escape or the right button while a paste follows the mouse ends the
// placing, whichever placer runs: nothing stays in the layout (the hidden
// lines of a text paste go again), no undo step is left and no undo group
// stays open for the next command to fall into.
TEST_F(ClipboardPasteTest, EscapeOrTheRightButtonTakesAPasteBackWhileItIsPlaced) {
  CTextEngine2::Install();
  struct Case {
    const char* what;
    const char* mode;
    UINT message;
    WPARAM wParam;
  };
  const Case cases[] = {
      {"text lines, Escape", "Text Placer", WM_KEYDOWN, VK_ESCAPE},
      {"text lines, right button", "Text Placer", WM_RBUTTONDOWN, 0},
      {"paragraph, Escape", "Paratext Placer", WM_KEYDOWN, VK_ESCAPE},
      {"part, Escape", "Placer", WM_KEYDOWN, VK_ESCAPE},
      {"group, Escape", "GroupPlacer", WM_KEYDOWN, VK_ESCAPE},
  };
  CPartEditor& parts = editor_.parts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parts.DeleteAllData();
    // The history is emptied for each case, so its size after the cancel can be compared with 0.
    history_->Clear();
    const std::string mode = c.mode;
    if (mode == "Text Placer") {
      PutOnClipboard({{CF_TEXT, Text("OPEN\r\nLATE")}});
    } else {
      CGraphic* source = nullptr;
      if (mode == "Paratext Placer") {
        CGraphic made;
        made.Create(nullptr, nullptr, false);
        CTextEngine2::Instance().InitDefaults(&made);
        std::strcpy(made.FontFileName, "HELVM.FNT");
        made.scale = 0.1f;
        CTextEngine2::GetOrCreateParaText(made).Flags &= ~PT_SIMPLE_WRAP;
        CTextEngine2::Instance().SetText(&made, "Pasted", 0);
        CTextEngine2::Instance().RecreateText(&made, 1, 0);
        source = parts.AddImportedObject(made, false, false, false, nullptr);
      } else {
        source = editor_.AddSquare("A", 0, 3, 4);
      }
      ASSERT_NE(source, nullptr);
      // What gets selected is the part itself or, for the group case, the group around it. That
      // choice decides which placer the paste starts.
      CBaseGraphic* copied = source;
      if (mode == "GroupPlacer") {
        CGroup* group = parts.AddNewGroup(false);
        CBaseGraphic::SetOwnerLink(source, group);
        group->Rebuild(true);
        copied = group;
      }
      parts.SelectGraphic(copied);
      ASSERT_TRUE(parts.CopySelectionToClipboard());
      // The source and the steps it may have left are removed after the copy, so anything found
      // after the cancel must come from the paste.
      parts.DeleteAllData();
      history_->Clear();
    }
    PasteNow(0, false);
    ASSERT_NE(parts.m_pMode, nullptr);
    // A mode answers kModeName with a pointer to its name. Checking it first makes sure that the
    // cancel below is tried on the placer the case is about.
    EXPECT_STREQ(reinterpret_cast<const char*>(parts.m_pMode->proc(parts.m_pMode, &parts,
                                                                  kModeName, 0, 0)),
                 c.mode);
    EXPECT_TRUE(OfferMessageToMode(&parts, c.message, c.wParam, 0));
    EXPECT_EQ(parts.m_pMode, nullptr) << "the placing ended";
    EXPECT_TRUE(editor_.Graphics().empty()) << editor_.Graphics().size() << " left";
    EXPECT_EQ(GetOpenGroupCount(), 0);
    // The size is checked and not just the position: an undone step would still be kept for redo,
    // but a cancelled paste must leave nothing to bring back.
    EXPECT_EQ(history_->GetSize(), 0) << "no step is left";
    while (GetOpenGroupCount() > 0) StopActionGroup(__LINE__, __FILE__);
  }
}

// Escape takes only the paste back: once another step follows it (an undo
// step recorded while the text was placed), the pasted lines show where
// they are and both steps stay.
TEST_F(ClipboardPasteTest, EscapeAfterAnotherStepShowsThePastedTextInsteadOfUndoingIt) {
  CPartEditor& parts = editor_.parts;
  PutOnClipboard({{CF_TEXT, Text("OPEN")}});
  PasteNow(0, false);
  ASSERT_NE(parts.m_pMode, nullptr);
  CGraphic* square = editor_.AddSquare("A", 0, 3, 4);
  // The square was put in without a step of its own, so this records one by hand. It becomes the
  // newest step, after the paste, and undoing at this point would hit the wrong one.
  CActionRecorder::Global().Add(new CLayoutInsertAction(&parts, square));
  const int steps = history_->GetSize();
  EXPECT_TRUE(OfferMessageToMode(&parts, WM_KEYDOWN, VK_ESCAPE, 0));
  EXPECT_EQ(parts.m_pMode, nullptr);
  // Escape still ends the mode, but the history has to keep its size, and the loop below checks
  // that no graphic remains hidden.
  EXPECT_EQ(history_->GetSize(), steps);
  EXPECT_EQ(TextLines(), 1);
  for (CGraphic* g : editor_.Graphics()) EXPECT_FALSE(g->Type & EO_NODRAW) << g->Name;
}
