// The font being edited in the layout editor: its characters, their rows on
// the page and the save of the page as a native font file with its guide
// file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/MessagePump.h"
#include "core/StringHelpers.h"
#include "core/Units.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/HistoryLogging.h"
#include "editor/FontEditing.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/fonts/FontImport.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/FontSquareUp.h"
#include "text/fonts/KestrovaFont.h"
#include "text/fonts/SpacingTableGenerator.h"
#include "ui/BusyCursor.h"
#include "ui/dialogs/GenSpacingTableDlg.h"

namespace {

constexpr unsigned kIdFontSavedHint = 7047;
constexpr unsigned kIdShiftScaleGroup = 40032;
constexpr WORD kGuideFileVersion = 10002;
// The guide file of older font editors: 6-byte records.
constexpr WORD kOldGuideFileVersion = 10001;
// Map entries above this get the next free number when a font is read.
constexpr int kHighestMapEntry = 223;
// The automatic guides of a row: capital line and baseline, and x-height.
constexpr DWORD kRowGuideFlags = 41;
constexpr DWORD kXHeightGuideFlags = 2056;
// Collection of row-starting characters stops at 50; lines of the arrangement after that open no
// row of their own.
constexpr int kMaxRowStarts = 50;
// Only characters that continue a row are counted against this. The very first row takes 20, while
// the character that opens a later row sets the count back to 0 and 20 more may follow it, 21 in
// all, which is the length of the built-in punctuation row.
constexpr int kMaxRowLength = 20;
// Baselines run down the page from here: 64, 48, 32 and so on. Capitals are 10 high, so the
// capital line of the second row, 58, stays 6 below the baseline of the first.
constexpr float kFirstBaseline = 64;
constexpr float kRowPitch = 16;

// The order of this text decides both the sorting of the characters and where rows break.
// Characters above 127 are single byte codes, because a character is found by a name of exactly
// one byte.
const char kBuiltInArrangement[] =
    "ABCDEFGHIJKLM\r\n"
    "NOPQRSTUVWXYZ\r\n"
    "abcdefghijklm\r\n"
    "nopqrstuvwxyz\r\n"
    "1234567890\r\n"
    "(&.,:;!?'\"\x93\x94-$\xA2\xA3@*%/)\r\n"
    "\xC1\xC9\xCD\xD3\xDA\xDC\xE1\xE9\xED\xF3\xFA\xFC\xA1\xBF\xD1\xF1\r\n";

// The cast matters for codes above 127: where char is signed they would come out negative and
// index the 256-value tables before their start.
int CodeOf(const CGraphic& part) { return static_cast<unsigned char>(part.Name[0]); }

// The path the editor shows as its document.
std::string DocumentPathOf(CPartEditor& editor) {
  // A layout editor keeps a path of its own; for other editors the title stands in for it, and a
  // missing title gives an empty path, on which SaveFont gives up.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(&editor)) return layout->GetWindowPath();
  const char* title = editor.GetTitle();
  return title ? title : "";
}

void MakeDocumentPath(CPartEditor& editor, const std::string& path) {
  // Editors that are not layout editors have no document path to set, so the call does nothing for
  // them.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(&editor)) layout->SetDocumentPath(path);
}

// The guide file lies in the font's folder under the font's base name, so LoadFont and SaveFont
// arrive at the same file from the font path alone. A name too long for the buffer is cut, not
// written past its end.
std::string GuideFilePath(const std::string& fontPath) {
  char name[300];
  std::snprintf(name, sizeof name, "%s.fgd", GetFileBaseName(fontPath.c_str()));
  return JoinPath(GetFileFolder(fontPath.c_str()), name);
}

}  // namespace

std::string GetFontArrangementText() {
  std::string text = "!";
  if (CurrentSettingsStore) text = CurrentSettingsStore->GetString("szFontArrangement", "!");
  // A leading '!' is the mark for "no arrangement of the user's own", so a custom arrangement
  // cannot begin with that character. An empty setting falls back to the built-in text as well.
  if (text.empty() || text[0] == '!') return kBuiltInArrangement;
  // UnescapeCRLF works in place on a null-terminated char array, hence the copy with a zero added.
  // The result ends at the first zero.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  UnescapeCRLF(buffer.data());
  return buffer.data();
}

FontEditorSettings LoadFontEditorSettings() {
  FontEditorSettings settings;
  auto on = [](const char* key) {
    // Each switch counts as on when there is no settings store or the key was never written; only
    // a stored 0 turns it off.
    return !CurrentSettingsStore || CurrentSettingsStore->GetInt(nullptr, key, "1") != 0;
  };
  settings.showRulers = on("fShowRulers");
  settings.showGuides = on("fShowGuides");
  settings.showLoopDir = on("fShowLoopDir");
  settings.autoSquare = on("fAutoSquare");
  settings.arrangement = GetFontArrangementText();
  return settings;
}

// The state is made on first use, so callers need no null check and editors that never touch a
// font carry none.
FontEditState& CPartEditor::GetFontState() {
  if (!fontState_) fontState_ = std::make_unique<FontEditState>();
  return *fontState_;
}

// Asks without creating the state. LoadFont sets the mode as one of its last steps, so it stays
// off after a failed load.
bool CPartEditor::IsFontMode() const { return fontState_ && fontState_->fontMode; }

// Only names of exactly one character match, and the first match in list order wins. Masking the
// code lets a caller pass a plain char: -63 and 193 find the same character. Returns null when
// there is none.
CGraphic* CPartEditor::FindChar(int code) const {
  void* position = nullptr;
  while (CGraphic* part = GetNextGraphic(position))
    if (part->Name[0] != 0 && part->Name[1] == 0 && CodeOf(*part) == (code & 0xFF)) return part;
  return nullptr;
}

// Collects the pointers first, so that callers can move or change parts while they go through
// them. The editor still owns the parts; a pointer is good only until its part is deleted.
std::vector<CGraphic*> CPartEditor::GetCharacters() const {
  std::vector<CGraphic*> parts;
  void* position = nullptr;
  while (CGraphic* part = GetNextGraphic(position)) parts.push_back(part);
  return parts;
}

// Gives the factor that brings the character's outline to a height of 10: a top of 8 gives 1.25.
// With no editor, no such character, no outline or a top at or below zero the answer is 1, so a
// caller can multiply without checking.
float CPartEditor::GetCharScaleTo10(CPartEditor* editor, int code) {
  CGraphic* part = editor ? editor->FindChar(code) : nullptr;
  if (!part || !part->Vecs || part->Vecs->GetCount() == 0) return 1.0f;
  // The top of the ink: a character's bounds are never lower than 10.
  const float top = part->Vecs->GetBounds().top;
  return top > 0 ? 10.0f / top : 1.0f;
}

void CPartEditor::ScaleAllGraphics(CPartEditor* editor, float factor) {
  if (!editor) return;
  for (CGraphic* part : editor->GetCharacters()) {
    // The height is taken before the outline is scaled and put back times the factor, so it
    // follows the factor exactly whatever ShiftScaleCharacter leaves in it. The origin is scaled
    // too, which keeps the layout of the page in proportion.
    const float height = part->Size.cy;
    ShiftScaleCharacter(*part, 0, 0, factor);
    part->Size.cy = height * factor;
    part->Org.x *= factor;
    part->Org.y *= factor;
  }
}

// Numbers the characters by their place in the list, from 1; 0 means the font lacks the code. With
// 'A' first and 'B' second, entries 65 and 66 become 1 and 2. Places beyond 255 share the number
// 255, as an entry is one byte.
void CPartEditor::RenumberCharacterMap() {
  FontEditState& state = GetFontState();
  std::memset(state.charMap, 0, sizeof state.charMap);
  int position = 0;
  for (CGraphic* part : GetCharacters()) {
    ++position;
    state.charMap[CodeOf(*part)] = static_cast<BYTE>(std::min(position, 255));
  }
}

void CPartEditor::ArrangeCharacters() {
  const std::string text = GetFontArrangementText();
  // The text is walked backwards and each character found goes to the head of the list, so the
  // first character of the text ends up first. For "AB", B is moved to the front and then A before
  // it. Characters not named in the text keep their order behind the others.
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    const int code = static_cast<unsigned char>(*c);
    if (code == '\r' || code == '\n') continue;
    CGraphic* head = nullptr;
    void* position = nullptr;
    head = GetNextGraphic(position);
    // The head is fetched anew for each character because the last move changed it. A part that is
    // already the head stays, as it cannot be put before itself.
    if (CGraphic* part = FindChar(code); part && head && part != head)
      MoveGraphicBefore(part, head);
  }
  // The numbers must match the new order before the layout, which picks spacing columns by them.
  RenumberCharacterMap();
  LayoutCharacters(true);
  DBUpdate(kRedrawAll, nullptr);
}

// Sets the characters out from left to right in list order, breaking rows where the arrangement
// does, then replaces the row guides and fits the view. It does not sort; ArrangeCharacters does
// that first. With recalculate false the widths come from the bounds as they stand.
void CPartEditor::LayoutCharacters(bool recalculate) {
  const std::string text = GetFontArrangementText();
  std::string rowStarts;
  // Gathers the character after each line feed. The built-in text gives N, a, n, 1, ( and code
  // 193; its first character is left out, and the final line feed has nothing after it.
  for (std::size_t i = 1; i + 1 < text.size() && rowStarts.size() < kMaxRowStarts; ++i)
    if (text[i] == '\n') rowStarts += text[i + 1];

  float xHeight = 0;
  // The top of the outline itself: a character's bounds never end below
  // its capital line.
  if (CGraphic* x = FindChar('x'); x && x->Vecs && x->Vecs->GetCount() > 0) {
    // The bounds are refreshed before the outline's top is read as the x-height. Without an 'x'
    // the height stays 0, and the x-height guides fall on the baselines.
    x->RecalcBoundsAndOrigin(0, 0, nullptr);
    xHeight = x->Vecs->GetBounds().top;
  }
  std::vector<Guideline> guides;
  float y = kFirstBaseline;
  float x = 0;
  int counter = 0;
  bool rowHasLowerCase = false;
  CGraphic* previous = nullptr;
  // Adds the guides of the row just filled and moves on to the next. The capital line goes in
  // before the baseline, and AddSerifGuides depends on that order to tell the two apart. The first
  // row gives 74 and 64, and 64 plus the x-height if it holds a lower-case letter.
  auto closeRow = [&] {
    Guideline capital;
    capital.Set(0, y + 10, kRowGuideFlags);
    guides.push_back(capital);
    Guideline baseline;
    baseline.Set(0, y, kRowGuideFlags);
    guides.push_back(baseline);
    if (rowHasLowerCase) {
      Guideline xLine;
      xLine.Set(0, y + xHeight, kXHeightGuideFlags);
      guides.push_back(xLine);
    }
    y -= kRowPitch;
    x = 0;
    counter = 0;
    rowHasLowerCase = false;
  };
  const CColor6 black("Black", "", RGB(0, 0, 0));
  for (CGraphic* part : GetCharacters()) {
    const int code = CodeOf(*part);
    part->Name[1] = 0;
    part->SetFillColor(black, 0);
    ++counter;
    // The row is closed before the character that starts the next one is placed. The first
    // character of all never closes a row, since nothing stands before it.
    if (counter > kMaxRowLength ||
        (previous && code != 0 && rowStarts.find(static_cast<char>(code)) != std::string::npos))
      closeRow();
    // Set after a possible closeRow, so that a lower-case letter counts for the row it stands in
    // and not for the one before.
    if (IsLowerCaseCode(code)) rowHasLowerCase = true;
    part->Org.y = y;
    // At the start of a row x is 0 and no spacing applies, because the previous character stands
    // in the row above.
    if (previous && x != 0) {
      // The spacing of a pair is kept in the right-hand character's table, in the column of the
      // left-hand one, its map number less 1. An entry 10 above kNoSpacing moves the character 0.2
      // to the right at scale 1. A map number of 0 gives column -1, and nothing is added.
      const int column = static_cast<int>(GetFontState().charMap[CodeOf(*previous)]) - 1;
      if (column >= 0 && column < kLargeTableBytes)
        x += (part->CharTable[column] - static_cast<int>(kNoSpacing)) * 0.02f * part->scale;
    }
    part->Org.x = x;
    if (recalculate) part->RecalcBoundsAndOrigin(0, 0, nullptr);
    part->Size.cy = 10;
    // The width is taken after the bounds were recalculated, and the step to the next character is
    // the same width times the part's scale.
    part->Size.cx = part->Actual.right;
    x += part->Actual.right * part->scale;
    previous = part;
  }
  // No character follows to close the last row, so it is closed here. With no characters the guide
  // list stays empty, and PutRowGuides then removes the row guides left from before.
  if (previous) closeRow();

  PutRowGuides(guides);
  // As Zoom All does: the view fitted to the new zoom and the rulers with
  // it, which otherwise keep the zoom box until the next scroll.
  ZoomToGraphics(false, 0.03f, false);
  RecalcLayout(true, true);
  DBUpdate(kRedrawAll, nullptr);
}

void CPartEditor::PutRowGuides(const std::vector<Guideline>& guides) {
  LIST* list = GetGuideList();
  if (!list) return;
  // The row guides lead the list (the guide file skips them there): the
  // leading guides with the fixed bit are the last layout's. Each is
  // overwritten in its place; rows that had none get theirs after them,
  // before the user's guides, and the guides of rows that are gone go too.
  // The user's guides stay as they are.
  std::vector<Guideline*> rowGuides;
  void* position = nullptr;
  // The walk stops at the first guide without the fixed bit, so a fixed guide standing behind one
  // of the user's is not taken for a row guide.
  for (Guideline* g = GetNextGuide(position); g && (g->flags & kGuideFixed);
       g = GetNextGuide(position))
    rowGuides.push_back(g);
  const std::size_t kept = std::min(rowGuides.size(), guides.size());
  // With 6 old row guides and 8 new ones, six are overwritten and two go in after the sixth; with
  // 8 old and 6 new, the last two are removed.
  for (std::size_t i = 0; i < kept; ++i) *rowGuides[i] = guides[i];
  for (std::size_t i = kept; i < rowGuides.size(); ++i) list->Remove(rowGuides[i]);
  void* after = kept > 0 ? rowGuides[kept - 1] : nullptr;
  for (std::size_t i = kept; i < guides.size(); ++i) {
    if (after) {
      after = list->InsertAfter(after, &guides[i]);
    } else if (void* first = list->GetFirst()) {
      // No row guide is left to follow, so the first new one goes before the user's first guide,
      // and the rest follow it through the position returned.
      after = list->InsertBefore(first, &guides[i]);
    } else {
      after = list->AddTail(&guides[i]);
    }
  }
}

// Reads the first two guides of the list as a pair; after a layout these are the first row's
// capital line and baseline, giving 64 and 74. On false both results are left untouched.
bool CPartEditor::IsGuidePairPresent(float& lower, float& upper) const {
  void* position = nullptr;
  const Guideline* first = GetNextGuide(position);
  const Guideline* second = first ? GetNextGuide(position) : nullptr;
  if (!second || !first->IsHorizontal() || !second->IsHorizontal()) return false;
  lower = std::min(first->y, second->y);
  upper = std::max(first->y, second->y);
  return true;
}

void CPartEditor::ShiftScaleCharacters(float yShift, float yCurStd) {
  // A height of 0 would divide by zero below. Otherwise a present height of 8 gives the factor
  // 1.25, which brings it to 10.
  if (yCurStd == 0) return;
  const float factor = 10 / yCurStd;
  // One character: the current one; else every character, laid out again.
  auto shiftScale = [&](CGraphic& part) {
    part.Update(0, 0);
    // The undo step is opened before the first change to the part and committed after the last, so
    // the recalculated bounds fall within it too.
    auto* step = new COVDeepAction("Shift/Scale", &part, false, 0, __LINE__, __FILE__);
    part.RecalcBoundsAndOrigin(0, 0, nullptr);
    // The shift uses the left edge just recalculated, so that the ink begins at x = 0; an old
    // value would leave the character off the edge.
    ShiftScaleCharacter(part, -part.Actual.left, yShift, factor);
    step->Commit();
    part.Update(0, 0);
  };
  // Outside font mode a selected graphic is ignored and every character is changed. A single
  // character is changed where it stands, without a new layout.
  if (auto* current = dynamic_cast<CGraphic*>(GetCurrentObject()); current && IsFontMode()) {
    shiftScale(*current);
  } else {
    CBusyCursorScope busy;
    CActionGroupScope group(GetResString(kIdShiftScaleGroup), __LINE__, __FILE__);
    for (CGraphic* part : GetCharacters()) {
      TraceMsg("%c", part->Name[0]);
      shiftScale(*part);
    }
    // The group is ended before the layout, so it holds the characters' own steps and nothing the
    // layout does.
    group.Stop(__LINE__, __FILE__);
    LayoutCharacters(true);
  }
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("yShift", yShift);
    CurrentSettingsStore->SetFloat("yCurStd", yCurStd);
  }
  DBUpdate(kRedrawAll, nullptr);
}

void CPartEditor::SquareUpCharacters() {
  // Read once, so that every character of a run is squared by the same settings.
  const SquareUpSettings settings = SquareUpSettings::Read();
  auto squareUp = [&](CGraphic& part) {
    auto* step = new COVDeepAction("Square Up", &part, false, 0, __LINE__, __FILE__);
    SquareUpCharacter(part, settings);
    step->Commit();
  };
  // A selected graphic is squared alone; with none selected all characters are, under one group
  // for undo.
  if (auto* current = dynamic_cast<CGraphic*>(GetCurrentObject())) {
    squareUp(*current);
  } else {
    CBusyCursorScope busy;
    CActionGroupScope group("Square Up", __LINE__, __FILE__);
    for (CGraphic* part : GetCharacters()) squareUp(*part);
  }
  DBUpdate(kRedrawAll, nullptr);
}

int CPartEditor::GenerateSpacingTable() {
  CBusyCursorScope busy;
  // The settings chosen last stay for the next run of the program's one
  // generator.
  static CSpacingTableGenerator generator;
  // Leaving the dialog by anything but OK returns 0 before a table or the map is touched.
  if (CGenSpacingTableDlg(GetEditorHwnd(), generator).DoModal() != IDOK) return 0;
  generator.showProcess = true;
  generator.processOwner = GetEditorHwnd();
  FontEditState& state = GetFontState();
  const int result =
      generator.Generate(GetCharacters(), state.avgCapWidth, state.charMap, nullptr, nullptr);
  // The map is numbered again by list order whatever the result was, so that it agrees with the
  // characters for the next layout.
  RenumberCharacterMap();
  return result;
}

// Runs with a fresh generator, so choices made in the dialog of GenerateSpacingTable have no
// effect here. The caller supplies the progress window and the flag for cancelling.
int CPartEditor::GenerateSpacingTableDefault(HWND progress, const LONG* cancel) {
  CSpacingTableGenerator generator;
  FontEditState& state = GetFontState();
  const int result =
      generator.Generate(GetCharacters(), state.avgCapWidth, state.charMap, progress, cancel);
  RenumberCharacterMap();
  return result;
}

// Adds the file's guides to those already in the list and returns how many were added; 0 also
// stands for a file that cannot be opened or has another version.
int CPartEditor::ReadFontGuides(const std::string& path) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, 0);
  if (!file) return 0;
  int added = 0;
  try {
    const WORD version = file->ReadU16();
    if (version != kGuideFileVersion && version != kOldGuideFileVersion) return 0;
    const WORD count = file->ReadU16();
    for (WORD i = 0; i < count; ++i) {
      Guideline guide;
      // The present version holds 20 bytes a guide: flags, x and y of 4 bytes each and an angle of
      // 8. The fields must be read in the order in which WriteFontGuides puts them out.
      if (version == kGuideFileVersion) {
        guide.flags = file->ReadU32();
        guide.x = file->ReadF32();
        guide.y = file->ReadF32();
        guide.angle = file->ReadF64();
      } else {
        const WORD kind = file->ReadU16();
        guide = Guideline::FromPacked(kind, file->ReadF32());
      }
      AddGuide(guide, false);
      ++added;
    }
  } catch (const CFileFormatError& error) {
    // A file cut short keeps the guides read before the cut.
    TraceMsg("[@Fonts] %s: %s", path.c_str(), error.what());
  }
  return added;
}

int CPartEditor::LoadFont(const char* pathArg) {
  const std::string path = pathArg ? pathArg : "";
  if (HWND host = GetEditorHwnd()) SendMessage(host, kMsgClearEditor, 0, 0);
  // The old contents go before the new file is opened, so a load that fails leaves an empty
  // editor, not the former font.
  DeleteAllData();
  FontEditState& state = GetFontState();
  state = FontEditState();
  CBusyCursorScope busy;
  CKestrovaFont font;
  if (path.empty() || !font.OpenReadOnly(path)) {
    AppMessageBox(FormatTemp511(TranslateText("Can't load font %s"), path.c_str()), nullptr,
                  MB_OK | MB_ICONWARNING);
    return 0;
  }
  int read = 0;
  // One message names the file when its header cannot be read.
  font.QuietHeader = true;
  try {
    read = font.ReadHeaderAndRecord();
  } catch (const CFileFormatError& error) {
    TraceMsg("[@Fonts] %s", error.what());
  }
  // A negative part count or a reported header problem is treated like a failed read, so the loop
  // below never runs on a count it cannot use.
  if (read != 1 || !font.IsOpen() || font.PartCount < 0 || !font.HeaderProblem.empty()) {
    font.CloseNoWrite();
    AppMessageBox(FormatTemp511(TranslateText("Can't load font %s"), path.c_str()), nullptr,
                  MB_OK | MB_ICONWARNING);
    return 0;
  }
  font.LoadMasterSpacingTable(true);
  for (int code = 0; code < CKestrovaFont::kTableEntries; ++code)
    state.charMap[code] = font.GetCharMapEntry(code);

  // Every character in file order; one that cannot be read is counted, and
  // a chain that breaks counts every character behind the break.
  int failures = 0;
  const LONG parts = font.PartCount;
  // Asked once before the loop, as the answer decides for each backslash whether it is renamed.
  const bool ownComma = font.GetCharPart(',') != 0;
  LONG index = 0;
  try {
    if (parts > 0) font.SeekPart(font.FirstPart);
    for (; index < parts; ++index) {
      if (index > 0) {
        // When NextPart stays on the same part the chain leads nowhere; without this test the same
        // character would be loaded again and again.
        const LONG before = font.CurPart;
        if (font.NextPart() == before) break;
      }
      // Messages are dispatched so that the window answers during a long load.
      if ((index & 15) == 0) PumpOneMessage(1);
      CGraphic letter;
      // A graphic of the editor with its default look, then the character.
      letter.Create(nullptr, dynamic_cast<CGraphicHost*>(this), false);
      SetFontCharacterHook(letter, true);
      const int count = font.LoadGraphicOutline(letter, true);
      if (count <= 0 || !letter.Vecs) {
        ++failures;
        // The letter is only a temporary holder and is deleted on this path as well as after it
        // was added to the editor.
        letter.Delete();
        continue;
      }
      letter.Vecs->Cleanup(1.0, 0.0, 1.0, 0, 0.0, 0.5);
      int code = CodeOf(letter);
      // With 40 characters loaded so far, an entry of 230 becomes 41, the place this character is
      // about to take.
      if (state.charMap[code] > kHighestMapEntry)
        state.charMap[code] = static_cast<BYTE>(std::min(state.charCount + 1, 255));
      // A backslash of a font without a comma of its own is its comma.
      if (code == '\\' && !ownComma) {
        // The comma takes over the backslash's number, so spacing columns that refer to it still
        // fit; the backslash's entry becomes 0, meaning absent.
        state.charMap[static_cast<int>(',')] = state.charMap[code];
        state.charMap[code] = 0;
        code = ',';
        letter.Name[0] = ',';
      }
      letter.Name[1] = 0;
      ++state.charCount;
      state.present[code] = true;
      AddPartOnLayer(letter, false, false, 0);
      letter.Delete();
    }
  } catch (const CFileFormatError& error) {
    TraceMsg("[@Fonts] %s", error.what());
    // Counts the character being read and all behind it: a failure at index 7 of 10 adds 3.
    failures += static_cast<int>(parts - index);
  }
  // When parts were promised and none could be read, the load is undone and reported as a failure.
  // A font that really holds no parts still loads, as an empty one.
  if (state.charCount == 0 && parts > 0) {
    font.CloseNoWrite();
    DeleteAllData();
    state = FontEditState();
    AppMessageBox(FormatTemp511(TranslateText("Can't load font %s"), path.c_str()), nullptr,
                  MB_OK | MB_ICONWARNING);
    return 0;
  }
  font.CloseNoWrite();
  if (failures > 0)
    AppMessageBox(FormatTemp511(TranslateText("%d font character(s) failed to load. The data was "
                                              "probably corrupt."),
                                failures),
                  nullptr, MB_OK | MB_ICONWARNING);

  // The title may fill its array without a closing zero, so the length is bounded by the array;
  // the name is then cut to 39 characters.
  state.fontName = std::string(font.Title, strnlen(font.Title, sizeof font.Title)).substr(0, 39);
  state.avgCapWidth = font.GetAvgCapWidth();
  state.fontMode = true;
  SetFontEditingEditor(this);
  LayoutCharacters(true);
  const std::string guides = GuideFilePath(path);
  std::error_code missing;
  // Read after the layout, which has by then put the row guides into the list; those must lead it,
  // ahead of the user's guides. The error_code form of exists does not throw, and a font without a
  // guide file is no error.
  if (std::filesystem::exists(guides, missing)) ReadFontGuides(guides);
  MakeDocumentPath(*this, path);
  RecalcLayout(true, true);
  DBUpdate(kRedrawAll, nullptr);
  return 1;
}

int CPartEditor::WriteFontGuides(const std::string& path) {
  std::unique_ptr<CBinFile> file =
      CBinFile::Open(path, CBinFile::kOpenWrite | CBinFile::kOpenCreate);
  if (!file) {
    AppMessageBox(FormatTemp511(TranslateText("Cannot create file: %s"), path.c_str()), nullptr,
                  MB_OK | MB_ICONWARNING);
    return 0;
  }
  std::vector<Guideline> all;
  void* position = nullptr;
  while (const Guideline* guide = GetNextGuide(position)) all.push_back(*guide);
  // Fixed guides are counted over the whole list and that many entries are then skipped from its
  // start, which is right only while they lead it. Of 9 guides with 6 fixed, those at index 6 to 8
  // are written.
  const auto automatic = static_cast<std::size_t>(std::count_if(
      all.begin(), all.end(), [](const Guideline& g) { return g.flags & kGuideFixed; }));
  const std::size_t written = all.size() - automatic;
  bool ok = file->WriteU16(kGuideFileVersion) && file->WriteU16(static_cast<WORD>(written));
  for (std::size_t i = automatic; i < all.size(); ++i) {
    const Guideline& guide = all[i];
    // After one failed write ok stays false and the remaining writes are skipped.
    ok = ok && file->WriteU32(guide.flags) && file->WriteF32(guide.x) && file->WriteF32(guide.y) &&
         file->WriteF64(guide.angle);
  }
  // Close comes first in the test so that the file is closed even when a write failed; success
  // needs both.
  return CBinFile::Close(file) == 1 && ok ? 1 : 0;
}

// Writes the characters to the file, trying again as long as the user frees space, then refreshes
// the font manager, writes the guide file and clears the undo history. Without a path argument the
// document's own path is used. Returns 0 when the file cannot be created or the user gives up.
int CPartEditor::SaveFont(const char* pathArg, HWND progress) {
  CBusyCursorScope busy;
  std::string path = pathArg && *pathArg ? pathArg : DocumentPathOf(*this);
  if (path.size() > 260) path.resize(260);
  if (path.empty()) return 0;
  TraceMsg("Saving font to '%s'", path.c_str());
  FontEditState& state = GetFontState();
  CFontManager& fonts = CFontManager::Instance();
  const std::vector<CGraphic*> characters = GetCharacters();
  // Each turn creates the file afresh from the same list of characters, so a retry does not build
  // on a half-written file.
  for (;;) {
    // The font's file must not be held open by the cache while it is
    // replaced.
    fonts.ReleaseFont(path.c_str());
    CKestrovaFont font;
    if (!font.Open(path, DBFILE::create)) {
      AppMessageBox(FormatTemp511(TranslateText("Cannot create file: %s. \n\nThe path may be "
                                                "invalid or an existing file\nwith the same name "
                                                "may be marked read-only."),
                                  path.c_str()),
                    nullptr, MB_OK | MB_ICONWARNING);
      return 0;
    }
    font.InitNew();
    for (int code = 0; code < CKestrovaFont::kTableEntries; ++code)
      font.SetCharMapEntry(code, state.charMap[code]);
    font.SetExpectedCharCount(static_cast<int>(characters.size()));
    if (progress)
      SendMessage(progress, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<int>(characters.size())));
    bool written = true;
    int step = 0;
    for (CGraphic* part : characters) {
      SetFontCharacterHook(*part, false);
      if (progress) SendMessage(progress, PBM_SETPOS, static_cast<WPARAM>(++step), 0);
      const float cell = part->Actual.right - part->Actual.left;
      // Characters without a code, a width or any extent across are left out of the file but stay
      // in the editor.
      if (CodeOf(*part) != 0 && part->Size.cx != 0 && cell != 0) {
        // One failed Append makes the whole turn a failure, though the characters after it are
        // still offered.
        written &= font.Append(part) == 1;
      } else {
        TraceMsg("Removing invalid character (%c) w=%s aw=%s", part->Name[0],
                 FormatLength(part->Size.cx, 0, -1), FormatLength(cell, 1, -1));
      }
    }
    font.SetTitle(state.fontName);
    if (written) {
      // Closing can fail as well, and only its success makes the save good. After a failed Append
      // the file is closed without that final write.
      written = font.Close() == 1;
    } else {
      font.CloseNoWrite();
    }
    if (written) break;
    const std::string drive = GetFileFolder(path.c_str());
    if (AppMessageBox(
            FormatTemp511(
                TranslateText("Drive %s has no more space available (%s).\n\nYou can continue if "
                              "you first create more disk space on your hard disk. \nRun the "
                              "Windows Explorer to delete some unneeded files, then switch back "
                              "to this message box and press Ok."),
                drive.c_str(), ""),
            nullptr, MB_OKCANCEL | MB_ICONWARNING) != IDOK)
      return 0;
  }
  // Reached only with a complete file. The font released before writing is taken up again, and its
  // snapshot and the font list are renewed from the new contents.
  fonts.ReopenFont(path.c_str());
  fonts.CacheSnapshot(path.c_str(), 0, "");
  fonts.SaveSnapshotCache();
  fonts.Reload(0);

  if (*GetFileBaseName(path.c_str())) WriteFontGuides(GuideFilePath(path));
  LogHistoryText("Clearing Actions - SaveFont");
  // Cleared only after a successful save, so undo does not reach back past it; a save given up
  // keeps its history.
  if (m_pHistory) m_pHistory->Clear();
  MakeDocumentPath(*this, path);
  const FONTDESC* entry = fonts.FindByFileName(path.c_str());
  // If the list still shows another name than the one just saved, the file's snapshot is dropped
  // and the list loaded once more.
  if (entry && state.fontName != entry->DisplayName) {
    fonts.ForgetSnapshot(GetFileNameFromPath(path.c_str()));
    fonts.Reload(0);
  }
  ShowHint(kIdFontSavedHint);
  return 1;
}
