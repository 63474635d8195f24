// The font editor's commands: whole-font operations on the characters
// (arranging, guides, spacing resets, the spacing-table generator, squaring,
// shifting and scaling) and the accented and inverted characters built from
// the font's own glyphs. The layout editor offers every command here first
// while a font is edited; a command not in the table goes on down the
// ordinary chain.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/FontEditing.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "text/fonts/FontImport.h"
#include "text/fonts/FontPart.h"
#include "text/fonts/KestrovaFont.h"
#include "editor/tools/CombineTool.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/SpaceEditTool.h"
#include "ui/BusyCursor.h"
#include "ui/dialogs/ShiftScaleDlg.h"
#include "ui/dialogs/SquareUpDlg.h"

namespace {

// A command needs both a case in OnFontCommand and an entry in the list registered below; without
// the entry the layout editor does not offer it here.
constexpr UINT kCmdArrange = 227;
constexpr UINT kCmdEndFontTool = 228;
constexpr UINT kCmdAutoCombineGerman = 918;
constexpr UINT kCmdSerifGuides = 922;
constexpr UINT kCmdOpenLoopChars = 926;
constexpr UINT kCmdNoKerning = 927;
constexpr UINT kCmdHiddenKeys = 928;
constexpr UINT kCmdAutoCombine2 = 1021;
constexpr UINT kCmdGenerateSpacing = 12001;
constexpr UINT kCmdSquareUp = 12004;
constexpr UINT kCmdSort = 12007;
constexpr UINT kCmdShiftScale = 12008;
constexpr UINT kCmdAutoCombine = 12013;
constexpr UINT kCmdCharSpacing = 12000;
constexpr UINT kCmdCombineChars = 12012;
constexpr UINT kCmdUniformKerning = 23100;

constexpr BYTE kUniformSpacing = 200;
// The limit is on loops in one character; GetLoops refuses a character with more and does not
// return a part of them.
constexpr int kMaxLoops = 10;
// The guides of a row, x-height guides and the serif guides made from them.
constexpr DWORD kRowGuideFlags = 41;
constexpr DWORD kXHeightGuideFlags = 2056;
constexpr DWORD kSerifBelowFlags = 513;
constexpr DWORD kSerifAboveFlags = 4609;

const char kHiddenKeysText[] =
    "Shift-F : Fix incoherent part data (selected or +Ctrl = all)\n"
    "Shift-R : Recalc bounds (shifts x coordinates when negative)\n"
    "Shift-O : Flag chars as having valid open loops (for Stick type fonts)\n"
    "Shift-N : Clear kerning tables - set font to normal kerning";

// Gives every column the same value, so the spacing no longer depends on the character before.
// With kNoSpacing the layout adds nothing between characters.
void FillTable(CGraphic& part, BYTE value) {
  std::memset(part.CharTable, value, sizeof part.CharTable);
}

// The y of a loop's start point.
float StartY(const VEC* start) { return start->end.y; }

// A temporary letter holding a deep copy of the part.
bool CopyPart(const CGraphic& source, CGraphic& copy) {
  // The caller must call Delete on the copy when done with it, and the callers here do so after a
  // failed copy too.
  return CGraphic::CloneInto(source, copy, 0) != nullptr;
}

// Keeps the k highest loops of the part (or deletes them with dropHighest);
// false when its loops cannot be counted.
bool KeepHighestLoops(CGraphic& part, int k, bool dropHighest) {
  // The pointers are all collected and sorted before the first loop is deleted. For three loops
  // and k = 1, the highest one stays, or with dropHighest it goes and the other two stay. A part
  // without an outline has no loops and counts as success.
  std::vector<VEC*> loops;
  int count = 0;
  if (!GetLoops(loops, count, part)) return false;
  for (int i = 0; i < count; ++i) {
    const bool keep = dropHighest ? i >= k : i < k;
    if (!keep) part.Vecs->DeleteLoop(loops[static_cast<std::size_t>(i)], true);
  }
  return true;
}

// Ends the current tool (when it agrees) and starts the font tool.
void StartFontTool(CPartEditor& editor, EDITTOOLPROC factory) {
  CEditTool* old = editor.GetTool();
  // The running tool may refuse to be replaced; then it stays and the new one is not started.
  if (old && !old->CanReplace()) return;
  if (old) {
    // The editor lets go of the old tool before it is destroyed, so that it never holds a pointer
    // to a dead tool.
    editor.SetEditTool(nullptr);
    DestroyEditTool(old, &editor);
  }
  editor.SetEditTool(CreateEditTool(factory, &editor, 0, 0));
}

}  // namespace

// Lists the start points of the part's loops by height, where height is that of the start point
// and not of the loop's top. Returns 1 with an empty list for a part without an outline, and 0
// with an empty list and count 0 when there are too many. The pointers belong to the part and end
// with their loops.
int GetLoops(std::vector<VEC*>& loops, int& count, CGraphic& part) {
  loops.clear();
  count = 0;
  if (!part.Vecs) return 1;
  for (VEC* v = part.Vecs->GetFirst(); v; v = part.Vecs->GetNext(v)) {
    if (!(v->flags & VT_START)) continue;
    if (static_cast<int>(loops.size()) == kMaxLoops) {
      AppMessageBox("GetLoops(): too many loops in char!", nullptr, MB_OK | MB_ICONWARNING);
      loops.clear();
      return 0;
    }
    loops.push_back(v);
  }
  // A bubble sort, highest first: equal heights keep their order.
  for (std::size_t pass = 0; pass + 1 < loops.size(); ++pass)
    for (std::size_t i = 0; i + 1 < loops.size() - pass; ++i)
      if (StartY(loops[i]) < StartY(loops[i + 1])) std::swap(loops[i], loops[i + 1]);
  count = static_cast<int>(loops.size());
  return 1;
}

// Builds a new character from a copy of the base and the accent's outline, and adds it to the
// editor under the given code. Base and accent stay unchanged. A null base or accent gives null,
// so callers may pass the result of FindChar directly and a letter the font lacks is skipped.
CGraphic* CombineChars(CPartEditor& editor, const CGraphic* base, const CGraphic* accent,
                       int code) {
  if (!base || !accent) return nullptr;
  CGraphic copy;
  if (!CopyPart(*base, copy)) {
    copy.Delete();
    return nullptr;
  }
  // Centres the accent over the base by their widths: a base of 8 and an accent of 4 move it by 2.
  // A wider accent gives a negative shift, to the left.
  float dx = base->Size.cx / 2 - accent->Size.cx / 2;
  if (code == 237) {
    // For codes 237 and 205 AutoCombineAccents takes the accent from that very character, where it
    // already stands in its place over the stem, so it is not moved.
    dx = 0;
    // The dot of the "i" goes: the accent takes its place.
    KeepHighestLoops(copy, 1, true);
  } else if (code == 205) {
    dx = 0;
  }
  // The copy brought the base's spacing with it, which was made for another shape.
  FillTable(copy, kNoSpacing);
  TraceMsg("CombineChars(%c,%c)", base->Name[0], accent->Name[0]);
  if (!copy.Vecs) copy.Vecs = new VECLIST;
  if (accent->Vecs) {
    auto* from = const_cast<VECLIST*>(accent->Vecs);
    for (VEC* v = from->GetFirst(); v; v = from->GetNext(v)) {
      // Each point is moved as a copy, so the accent can be used again for the next base from its
      // original place.
      VEC moved = *v;
      moved.Offset(FPOINT(dx, 0), true);
      copy.Vecs->AddVec(moved);
    }
  }
  copy.Name[0] = static_cast<char>(code);
  copy.Name[1] = 0;
  // The bounds still describe the base alone until they are recalculated with the accent.
  copy.RecalcBoundsAndOrigin(0, 0, nullptr);
  copy.FlagRegen(0, 0, 0, 0);
  CGraphic* added = editor.AddPartOnLayer(copy, true, false, 0);
  copy.Delete();
  // Fills the table of the part that the editor now holds, so that it starts without spacing
  // whatever adding it did.
  if (added) FillTable(*added, kNoSpacing);
  return added;
}

namespace {
// The commands OnFontCommand takes, beside its switch: while a font is
// edited they come before the layout editor's chain.
const bool kOnFontCommandListed = RegisterLayoutSwitchCommands(
    {"CPartEditor::OnFontCommand",
     {kCmdArrange, kCmdEndFontTool, kCmdAutoCombineGerman, kCmdSerifGuides, kCmdOpenLoopChars,
      kCmdNoKerning, kCmdUniformKerning, kCmdHiddenKeys, kCmdAutoCombine, kCmdAutoCombine2,
      kCmdGenerateSpacing, kCmdCharSpacing, kCmdCombineChars, kCmdSquareUp, kCmdSort,
      kCmdShiftScale},
     [](CLayoutEditor& e, UINT c) { return e.OnFontCommand(nullptr, c); }});
}  // namespace

// Returns 1 for each command it knows, even when a dialog is cancelled or there is nothing to do,
// and 0 for others, which lets the ordinary chain have them.
int CPartEditor::OnFontCommand(HWND window, UINT command) {
  (void)window;
  auto log = [](const char* name) { CActivityLog::Global().LogCommand(name); };
  switch (command) {
    case kCmdArrange:
      log("IDM_ARRANGE");
      LayoutCharacters(true);
      DBUpdate(kRedrawAll, nullptr);
      return 1;
    case kCmdEndFontTool:
      log("IDM_ENDFONTTOOL");
      EndCurrentTool();
      DeselectObj(false);
      return 1;
    case kCmdAutoCombineGerman: {
      log("IDM_AUTOCOMBINEGERMAN");
      CActionGroupScope group("IDM_AUTOCOMBINEGERMAN", __LINE__, __FILE__);
      // Keeps an undo group without any step out of the history, as when the font has none of the
      // characters needed.
      group.DropIfEmpty();
      AutoCombineGerman();
      return 1;
    }
    case kCmdSerifGuides: {
      log("IDM_SERIFGUIDES");
      CActionGroupScope group("IDM_SERIFGUIDES", __LINE__, __FILE__);
      group.DropIfEmpty();
      AddSerifGuides();
      return 1;
    }
    case kCmdOpenLoopChars:
      log("IDM_OPENLOOPCHARS");
      ApplyToCharacters(FontOperation::kOpenLoops, 0, "IDM_OPENLOOPCHARS");
      // Laid out again because the widths and spacing that place the characters may have changed.
      LayoutCharacters(true);
      return 1;
    case kCmdNoKerning:
      log("IDM_NOKERNING");
      ApplyToCharacters(FontOperation::kFillTable, kNoSpacing, "IDM_NOKERNING");
      LayoutCharacters(true);
      return 1;
    case kCmdUniformKerning:
      log("IDM_STDUNIFORMKERNING");
      ApplyToCharacters(FontOperation::kFillTable, kUniformSpacing, "IDM_STDUNIFORMKERNING");
      LayoutCharacters(true);
      return 1;
    case kCmdHiddenKeys:
      log("IDM_HIDDENKEYS");
      AppMessageBox(kHiddenKeysText, "Hidden Keys", MB_OK);
      return 1;
    case kCmdAutoCombine:
    case kCmdAutoCombine2: {
      const char* name = command == kCmdAutoCombine ? "IDM_AUTOCOMBINE" : "IDM_AUTOCOMBINE2";
      log(name);
      CActionGroupScope group(name, __LINE__, __FILE__);
      group.DropIfEmpty();
      // The first command cuts the accent out of its source character; the second takes the source
      // whole, for fonts where that character holds nothing but the accent.
      AutoCombineAccents(command == kCmdAutoCombine);
      return 1;
    }
    case kCmdGenerateSpacing:
      log("IDM_GENST");
      // A cancelled dialog or a run without result gives 0 and leaves the layout alone.
      if (GenerateSpacingTable()) {
        LayoutCharacters(true);
        DBUpdate(kRedrawAll, nullptr);
      }
      return 1;
    case kCmdCharSpacing: {
      log("IDM_CHARSPACING");
      auto* current = dynamic_cast<CGraphic*>(GetCurrentObject());
      // Spacing is edited on a character only; with another object or none selected the command
      // ends here as handled.
      if (!current || !(current->Type & EO_CHAR)) return 1;
      if (GetTool() && GetTool()->IsToolId(kSpaceEditToolId)) return 1;
      TraceMsg("Creating SpaceEditTool...");
      StartFontTool(*this, &SpaceEditToolProc);
      return 1;
    }
    case kCmdCombineChars:
      log("IDM_COMBINECHARS");
      // A tool that is already running is not started anew, which would lose its state.
      if (!GetCurrentObject() || (GetTool() && GetTool()->IsToolId(kCombineToolId))) return 1;
      StartFontTool(*this, &CombineToolProc);
      return 1;
    case kCmdSquareUp:
      log("IDM_SQUAREUP");
      CSquareUpDlg::Run(*this, GetEditorHwnd());
      return 1;
    case kCmdSort:
      log("IDM_SORT");
      // The running tool is ended and the selection dropped first, so neither refers to a
      // character while the list is put in a new order.
      OnFontCommand(window, kCmdEndFontTool);
      ArrangeCharacters();
      return 1;
    case kCmdShiftScale:
      log("IDM_SHIFTSCALE");
      CShiftScaleDlg(*this, GetEditorHwnd()).DoModal();
      return 1;
    default:
      return 0;
  }
}

// Applies one operation to the selected graphic, or to all characters when none is selected. The
// value is used only for filling tables. Laying the page out again is left to the caller.
void CPartEditor::ApplyToCharacters(FontOperation operation, int value, const char* undoName) {
  CBusyCursorScope busy;
  auto apply = [&](CGraphic& part) {
    // The step must exist before the part is changed, so that undo has the former state to return
    // to.
    auto* step = new COVDeepAction(undoName, &part, false, 0, __LINE__, __FILE__);
    if (operation == FontOperation::kOpenLoops) {
      part.Type |= EO_SHAPE | EO_CHAR;
    } else {
      FillTable(part, static_cast<BYTE>(value));
    }
    step->Commit();
  };
  // Ties the steps together, so that one undo takes back the change to the whole font.
  CActionGroupScope group(undoName, __LINE__, __FILE__);
  group.DropIfEmpty();
  if (auto* current = dynamic_cast<CGraphic*>(GetCurrentObject())) {
    apply(*current);
    current->Update(1024, 0);
    return;
  }
  for (CGraphic* part : GetCharacters()) apply(*part);
  RecalcLayout(true, true);
}

void CPartEditor::AddSerifGuides() {
  // A copy of the guides is walked, because the loops below add to the list itself.
  std::vector<Guideline> all;
  void* position = nullptr;
  while (const Guideline* guide = GetNextGuide(position)) all.push_back(*guide);
  bool below = true;
  // The row guides come in pairs, capital line first, and below switches with each. For the first
  // row, 74 gives a guide at 73 and 64 gives one at 65, both inside the row. A row guide out of
  // this order would swap the sides of all that follow.
  for (const Guideline& guide : all) {
    if ((guide.flags & kRowGuideFlags) != kRowGuideFlags) continue;
    Guideline serif = guide;
    serif.flags = below ? kSerifBelowFlags : kSerifAboveFlags;
    serif.y = guide.y + (below ? -1.0f : 1.0f);
    AddGuide(serif, true);
    below = !below;
  }
  // Each x-height guide marks its nearest baseline pair and gets a serif
  // guide of its own below it.
  for (const Guideline& xLine : all) {
    if ((xLine.flags & kXHeightGuideFlags) != kXHeightGuideFlags) continue;
    Guideline* nearest = nullptr;
    Guideline* before = nullptr;
    Guideline* after = nullptr;
    Guideline* previous = nullptr;
    bool takeNext = false;
    float distance = 0;
    position = nullptr;
    while (Guideline* guide = GetNextGuide(position)) {
      // Handled before the distance test, so that the guide right after the nearest one is noted
      // even if it then proves nearer itself.
      if (takeNext) {
        after = guide;
        takeNext = false;
      }
      // Only guides with the 0x200 bit are candidates, the serif guides made above. At equal
      // distance the first found is kept.
      if ((guide->flags & 0x200) && (!nearest || std::fabs(guide->y - xLine.y) < distance)) {
        nearest = guide;
        distance = std::fabs(guide->y - xLine.y);
        before = previous;
        after = nullptr;
        takeNext = true;
      }
      previous = guide;
    }
    if (!nearest) continue;
    // The upper guide of a pair is followed by its partner and the lower one, marked 0x1000, comes
    // after it, so the bit tells on which side to look.
    Guideline* neighbour = (nearest->flags & 0x1000) ? before : after;
    TraceMsg("BL %x  CH %x", nearest->flags, neighbour ? neighbour->flags : 0);
    for (Guideline* mark : {nearest, neighbour}) {
      if (!mark) continue;
      // Clearing 0x200 takes the pair out of the search for the next x-height guide: 0x201 becomes
      // 0x401 and 0x1201 becomes 0x1401.
      mark->flags = (mark->flags & ~DWORD{0xA00}) | 0x400;
    }
    TraceMsg("after BL %x  CH %x", nearest->flags, neighbour ? neighbour->flags : 0);
    Guideline serif = xLine;
    // Both bits that mark an x-height guide are cleared, so 0x808 becomes 0xC00 and a later run
    // does not take this guide for another x-height guide.
    serif.flags = (xLine.flags & ~DWORD{0x808}) | 0xC00;
    serif.y = xLine.y - 1.0f;
    AddGuide(serif, true);
  }
  DBUpdate(kRedrawAll, nullptr);
}

// Changes the part it is given, so the caller passes a temporary copy, and adds the turned result
// to the editor. A part without an outline adds nothing.
void CPartEditor::AddInvertedCharacter(CGraphic& part) {
  if (!part.Vecs) return;
  part.Vecs->Rotate(-3.1415927f);
  // The half turn sends the outline to the other side of the origin, and the offset brings it back
  // between the same left and right edges. With edges 1 and 3, the point (1, 0) turns to (-1, 0)
  // and lands at (3, 10).
  part.Vecs->Offset(part.Actual.right + part.Actual.left, 10.0f);
  FillTable(part, kNoSpacing);
  part.FlagRegen(0, 0, 0, 0);
  if (CGraphic* added = AddPartOnLayer(part, true, false, 0)) FillTable(*added, kNoSpacing);
}

void CPartEditor::AutoCombineAccents(bool strip) {
  // The loops field says how many of the highest loops make up the accent: one for an acute or a
  // tilde, two for a diaeresis. Bases and results run in step, so the i-th letter gives the i-th
  // code, and both must have the same length.
  struct Source {
    int code;
    int loops;
    const char* bases;
    std::vector<int> results;
  };
  const Source sources[] = {
      {205, 1, "AEIOU", {193, 201, 205, 211, 218}},
      {237, 1, "aeiou", {225, 233, 237, 243, 250}},
      {209, 1, "N", {209}},
      {241, 1, "n", {241}},
      {207, 2, "U", {220}},
      {239, 2, "u", {252}},
  };
  CBusyCursorScope busy;
  for (const Source& source : sources) {
    CGraphic* found = FindChar(source.code);
    // A font without the source character is left as it is for this accent.
    if (!found) continue;
    // The accent is a copy of the source, so that the source goes away
    // whole and comes back whole with undo.
    CGraphic accent;
    if (!CopyPart(*found, accent) ||
        (strip && !KeepHighestLoops(accent, source.loops, false))) {
      accent.Delete();
      continue;
    }
    for (std::size_t i = 0; source.bases[i]; ++i)
      CombineChars(*this, FindChar(source.bases[i]), &accent, source.results[i]);
    accent.Delete();
    // Deleted by pointer and only after combining: source 205 also appears among its own results,
    // so for a moment two parts bear that code and a search by code could pick the wrong one.
    DeletePart(found, true, false, false, false);
  }
  CGraphic* exclamation = FindChar('!');
  CGraphic* question = FindChar('?');
  // Both marks must be present; with only one of them neither inverted form is made. Codes 161 and
  // 191 are the inverted exclamation and question marks.
  if (exclamation && question) {
    for (auto [from, code] : {std::pair{exclamation, 161}, std::pair{question, 191}}) {
      CGraphic inverted;
      MakeFontCharacterSpaced(inverted, *from);
      inverted.Name[0] = static_cast<char>(code);
      inverted.Name[1] = 0;
      AddInvertedCharacter(inverted);
      inverted.Delete();
    }
  }
  // The new characters need their place in the order and a number in the map, so a layout alone
  // would not be enough here.
  ArrangeCharacters();
}

// Here '{' and '}' hold the accents for capitals and small letters. Each is used whole, without
// separating loops, so '{' over A, O and U gives codes 196, 214 and 220.
void CPartEditor::AutoCombineGerman() {
  const struct {
    int accent;
    const char* bases;
    int results[3];
  } sets[] = {{'{', "AOU", {196, 214, 220}}, {'}', "aou", {228, 246, 252}}};
  for (const auto& set : sets) {
    CGraphic* accent = FindChar(set.accent);
    if (!accent) continue;
    for (int i = 0; i < 3; ++i) CombineChars(*this, FindChar(set.bases[i]), accent, set.results[i]);
    // The accent is deleted after its three letters are built, as CombineChars reads its outline
    // each time.
    DeletePart(accent, true, false, false, false);
  }
  LayoutCharacters(true);
  DBUpdate(kRedrawAll, nullptr);
}
