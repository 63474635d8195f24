/*
 * Enters and edits the plain text lines of a layout through one modal dialog. EditCopy runs Begin,
 * which hides the lines and picks the one to edit, then the dialog, then Finish, which commits or
 * undoes the work. The boxes edit a working copy, template_; changes to lines that existed before
 * wait in pending_, while new lines go into the editor at once, marked as added. Finish turns all
 * this into one undo group, or deletes the added lines after a cancel. Row numbers of the list box
 * are used as positions in TextLines(), so both must keep the same order.
 */
#include "ui/dialogs/TextEntryDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/TextRing.h"
#include "core/help/ShowHelpTopic.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "editor/actions/LayoutInsertAction.h"
#include "editor/actions/VGCoreChange.h"
#include "editor/modes/TextPlacerMode.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FillFontList.h"
#include "ui/BusyCursor.h"
#include "ui/dialogs/GFontListDlg.h"
#include "ui/dialogs/TextEntryDlgInternals.h"

namespace text_entry_dlg_internals {

CTextEntryDlg* g_current = nullptr;

}  // namespace text_entry_dlg_internals

using text_entry_dlg_internals::g_current;

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr const char* kSourceFile = "TextEntryDlg.cpp";


CTextEngine& Engine() { return CTextEngine::Instance(); }

// Lines that belong to a group or to paragraph text are left out, so the dialog neither lists nor
// hides them.
bool IsPlainTextLine(const CGraphic* g) {
  return g && (g->Type & EO_TEXTLINE) && !g->OwnerGroup && !g->ParaText;
}

// The values the dialog edits, from one text graphic to another.
void CopyTextValues(const CGraphic& from, CGraphic& to) {
  std::memcpy(to.Name, from.Name, sizeof to.Name);
  std::memcpy(to.FontFileName, from.FontFileName, sizeof to.FontFileName);
  to.scale = from.scale;
  to.xScale = from.xScale;
  to.Rotation = from.Rotation;
  to.Italic = from.Italic;
  to.Shear = from.Shear;
  to.CharSpacing = from.CharSpacing;
  to.WordSpacing = from.WordSpacing;
  to.LineSpacing = from.LineSpacing;
  to.Align = from.Align;
  to.Org = from.Org;
  // Only the keep-length bit is carried over. The added, changed and last-of-block marks describe
  // the target line itself and must stay as they are.
  to.Flags =
      static_cast<WORD>((to.Flags & ~kTextFlagKeepLength) | (from.Flags & kTextFlagKeepLength));
}

bool SameTextValues(const CGraphic& a, const CGraphic& b) {
  return std::strcmp(a.Name, b.Name) == 0 && std::strcmp(a.FontFileName, b.FontFileName) == 0 &&
         a.scale == b.scale && a.xScale == b.xScale && a.Rotation == b.Rotation &&
         a.Italic == b.Italic && a.Shear == b.Shear && a.CharSpacing == b.CharSpacing &&
         a.WordSpacing == b.WordSpacing && a.LineSpacing == b.LineSpacing && a.Align == b.Align &&
         a.Org.x == b.Org.x && a.Org.y == b.Org.y &&
         (a.Flags & kTextFlagKeepLength) == (b.Flags & kTextFlagKeepLength);
}

// Layout lengths are inches; the boxes show the user's units.
double ToDisplay(double inches) { return InchesToDisplayUnits(inches); }
double FromDisplay(double shown) { return DisplayUnitsToInches(shown); }

}  // namespace

CTextEntryDlg::CTextEntryDlg(CPartEditor& editor, int option)
    : editor_(editor), option_(option), template_(std::make_unique<CGraphic>()) {}

CTextEntryDlg::~CTextEntryDlg() {
  // Finish has normally cleared this already; the test covers an object destroyed without it and
  // leaves another dialog's pointer alone.
  if (g_current == this) g_current = nullptr;
}

std::vector<CGraphic*> CTextEntryDlg::TextLines() const {
  std::vector<CGraphic*> lines;
  void* position = nullptr;
  while (CGraphic* g = editor_.GetNextGraphic(position))
    if (IsPlainTextLine(g)) lines.push_back(g);
  return lines;
}

const CGraphic& CTextEntryDlg::ValuesOf(CGraphic* line) const {
  auto it = pending_.find(line);
  // A waiting edit takes precedence over the graphic, which keeps its old values until Finish.
  return it != pending_.end() ? *it->second : *line;
}

CGraphic* CTextEntryDlg::FindLineAbove(CGraphic* line) const {
  CGraphic* above = nullptr;
  for (CGraphic* g : TextLines()) {
    if (g == line) return above;
    // A block ends at its marked line, so the next line starts with nothing above it. For lines A,
    // B (marked) and C, the line above B is A and the line above C is null.
    above = (g->Flags & kTextFlagLastOfBlock) ? nullptr : g;
  }
  return nullptr;
}

// Walks from the given line to the first one marked as last of its block, or to the end of the
// list if none is marked. A line that is not in the list is returned itself.
CGraphic* CTextEntryDlg::LastOfBlock(CGraphic* line) const {
  const std::vector<CGraphic*> lines = TextLines();
  bool inBlock = false;
  CGraphic* last = line;
  for (CGraphic* g : lines) {
    if (g == line) inBlock = true;
    if (!inBlock) continue;
    last = g;
    if (g->Flags & kTextFlagLastOfBlock) break;
  }
  return last;
}

void CTextEntryDlg::Begin() {
  g_current = this;
  CGraphic* current = editor_.GetCurPart();
  if (IsPlainTextLine(current)) {
    edited_ = current;
    // The boxes work on a copy, so the graphic stays unchanged while the user types.
    template_ = std::make_unique<CGraphic>(*current, 0);
    above_ = FindLineAbove(current);
  } else {
    // With no plain text line as the current part, the dialog starts on a new, empty line with the
    // engine's default values. A null edited_ is what tells AddOrUpdateLine to create a line.
    Engine().InitDefaults(template_.get());
    template_->Name[0] = 0;
    editor_.AssignCurrentLayer(template_.get());
    edited_ = nullptr;
  }
  const std::vector<CGraphic*> lines = TextLines();
  listIndex_ = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // All plain lines are hidden while the dialog is open; both ways through Finish lift this
    // again.
    lines[i]->Type |= EO_NODRAW;
    if (lines[i] == edited_) listIndex_ = static_cast<int>(i);
  }
}

INT_PTR CTextEntryDlg::DoModal() {
  return DoPWDialogParam("EDITCOPY", GetActiveWindow(), &DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

int CTextEntryDlg::Finish(INT_PTR result) {
  hwnd_ = nullptr;
  if (g_current == this) g_current = nullptr;
  // Every result but IDOK counts as a cancel, a dialog that failed to open included.
  if (result != IDOK) {
    // TextLines returns its own vector of pointers, so deleting parts from the editor does not
    // disturb this walk. Existing lines need only be shown again, because their edits were held in
    // pending_.
    for (CGraphic* line : TextLines()) {
      if (line->Flags & kTextFlagAdded)
        editor_.DeletePart(line, false, true, false, false);
      else
        line->Type &= ~EO_NODRAW;
    }
    pending_.clear();
    moves_.clear();
    added_.clear();
    editor_.DBUpdate(kRedrawAll, nullptr);
    return 2;
  }
  std::vector<CGraphic*> toPlace;
  CActionGroupScope group("Enter Text", __LINE__, kSourceFile);
  for (CGraphic* line : TextLines()) {
    const bool added = (line->Flags & kTextFlagAdded) != 0;
    line->Type &= ~EO_NODRAW;
    // The mark was read into a local first, since the steps below still depend on whether the line
    // is new.
    line->Flags &= static_cast<WORD>(~kTextFlagAdded);
    if (added) CActionRecorder::Global().Add(new CLayoutInsertAction(&editor_, line));
    auto it = pending_.find(line);
    // Lines that are neither marked nor waiting in pending_ have been unhidden above and need no
    // rebuilding and no undo step.
    if (!(line->Flags & kTextFlagChanged) && it == pending_.end()) continue;
    line->Flags &= static_cast<WORD>(~kTextFlagChanged);
    // For an existing line the step is created before its values change and committed after the
    // text is rebuilt, so it spans both states. A new line gets none, as its insertion step
    // already stands for it.
    auto* action =
        added ? nullptr : new COVDeepAction("Text Change", line, false, 0, __LINE__, kSourceFile);
    if (it != pending_.end()) CopyTextValues(*it->second, *line);
    // A coordinate of exactly 0 means the line has no place yet. It is hidden again and left to
    // the text placer.
    if (line->Org.x == 0 || line->Org.y == 0) {
      line->Type |= EO_NODRAW;
      toPlace.push_back(line);
    }
    Engine().RecreateText(line, 0, 0);
    if (action) action->Commit();
    line->Update(0, 0);
  }
  // Each moved line's step runs from its place before the dialog to the
  // place it has now. It keeps the line shown: a line still waiting for the
  // placer is hidden only until the placer puts it.
  for (const auto& [line, from] : moves_) {
    // The type is saved because the line may be hidden for the placer; the step is recorded with
    // the line shown, and the saved type is put back afterwards.
    const auto type = line->Type;
    const FPOINT to = line->Org;
    line->Type &= ~EO_NODRAW;
    line->Org = from;
    auto* action = new CVGCoreChange("Reposition Text", line, false, __LINE__, kSourceFile);
    line->Org = to;
    action->Commit();
    line->Type = type;
    line->Update(0, 0);
  }
  moves_.clear();
  group.Stop(__LINE__, kSourceFile);
  pending_.clear();
  added_.clear();
  // The placer starts after the undo group has been closed and the dialog's own tables are empty,
  // so it works on finished lines.
  if (!toPlace.empty()) StartTextPlacer(editor_, toPlace);
  editor_.DBUpdate(kRedrawAll, nullptr);
  return 1;
}

INT_PTR CTextEntryDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CTextEntryDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CTextEntryDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      // FALSE tells Windows to leave the focus alone, because OnInitDialog has already set it to
      // the text box.
      return FALSE;
    case WM_COMMAND:
      return self && self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CTextEntryDlg::OnInitDialog(HWND dialog) {
  TraceMsg("In Edit Copy dialog...");
  hwnd_ = dialog;
  // While reentry_ is above 0 the handlers in OnCommand that test it ignore notifications caused
  // by filling the controls. It is a counter, not a flag, because FillFields and SetField raise it
  // again inside this stretch.
  ++reentry_;
  // The length boxes show the display unit; the rest are percent values
  // and degrees, named so by their labels.
  for (int unit : {kTextEntryHeightUnit, kTextEntryLengthUnit, kTextEntryLineSpacingUnit,
                   kTextEntryXUnit, kTextEntryYUnit})
    SetDlgItemText(dialog, unit, GetDisplayUnitName());
  for (const char* j : {"Left", "Centre", "Right"})
    SendDlgItemMessage(dialog, kTextEntryJustify, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(j));
  for (CGraphic* line : TextLines())
    SendDlgItemMessage(dialog, kTextEntryLines, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(ValuesOf(line).Name));
  if (listIndex_ >= 0)
    SendDlgItemMessage(dialog, kTextEntryLines, LB_SETCURSEL, static_cast<WPARAM>(listIndex_), 0);
  FillFontList(dialog, kTextEntryFont, 0, template_->FontFileName, nullptr);
  // The font box may settle on another font than the one asked for. The working copy takes over
  // what the box really shows, so text and box agree from the start.
  std::string picked;
  if (GetPickedFont(dialog, picked, false, kTextEntryFont) >= 0 && !picked.empty())
    CopyText(template_->FontFileName, sizeof template_->FontFileName, picked.c_str());
  TraceMsg("Opening font: %s", template_->FontFileName);
  FillFields(*template_, false);
  SetHelpButtonState(GetDlgItem(dialog, kTextEntryHelp), kEnterTextTopic);
  --reentry_;
  HWND text = GetDlgItem(dialog, kTextEntryText);
  SetFocus(text);
  SendMessage(text, EM_SETSEL, 0, -1);
}

double CTextEntryDlg::Field(int id) const {
  char buffer[64] = {};
  GetDlgItemText(hwnd_, id, buffer, sizeof buffer);
  // An empty box or one without a leading number reads as 0. The callers treat 0 as no value where
  // it makes no sense, as for the height.
  return std::strtod(buffer, nullptr);
}

void CTextEntryDlg::SetField(int id, double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  // Writing an edit box raises EN_CHANGE. Without the counter, a length handler that writes the
  // height would set off the height handler, which writes the length again.
  ++reentry_;
  SetDlgItemText(hwnd_, id, buffer);
  --reentry_;
}

void CTextEntryDlg::FillFields(const CGraphic& line, bool withFont) {
  ++reentry_;
  CheckDlgButton(hwnd_, kTextEntryAutoSpacing, Globals.AutoSpacing ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(hwnd_, kTextEntryText, line.Name);
  SendDlgItemMessage(hwnd_, kTextEntryJustify, CB_SETCURSEL, static_cast<WPARAM>(line.Align), 0);
  // The engine's measuring functions take a non-const graphic, hence the cast.
  auto* g = const_cast<CGraphic*>(&line);
  SetField(kTextEntryHeight, ToDisplay(Engine().GetTextHeight(g)), 3);
  SetField(kTextEntryLineSpacing, ToDisplay(line.LineSpacing), 3);
  SetField(kTextEntrySlant, line.Italic * kDegreesPerRadian, 3);
  SetField(kTextEntryRotation, line.Rotation * kDegreesPerRadian, 3);
  SetField(kTextEntryX, ToDisplay(line.Org.x), 3);
  SetField(kTextEntryY, ToDisplay(line.Org.y), 3);
  // Letter spacing and width scale are kept as fractions and shown as percent, so 0.05 shows as
  // 5.0. Word spacing is shown as stored; ReadFields must apply the same factors in reverse.
  SetField(kTextEntryLetterSpacing, line.CharSpacing * 100.0, 1);
  SetField(kTextEntryWordSpacing, line.WordSpacing, 1);
  SetField(kTextEntryXScale, line.xScale * 100.0, 3);
  CheckDlgButton(hwnd_, kTextEntryKeepLength,
                 (line.Flags & kTextFlagKeepLength) ? BST_CHECKED : BST_UNCHECKED);
  if (withFont) FillFontList(hwnd_, kTextEntryFont, 0, line.FontFileName, nullptr);
  const double length = line.Name[0] ? Engine().GetTextLength(g, nullptr) : 0;
  SetField(kTextEntryLength, ToDisplay(length), 3);
  --reentry_;
}

// Takes every box into the working copy and answers whether there is any text. The other values
// have been taken over even when the answer is false.
bool CTextEntryDlg::ReadFields() {
  CGraphic& t = *template_;
  GetDlgItemText(hwnd_, kTextEntryText, t.Name, kMaxTextChars + 1);
  const double height = FromDisplay(Field(kTextEntryHeight));
  // The scale is a tenth of the height, so a height of 2.5 inches gives 0.25. A height or width
  // scale that is 0, negative or unreadable leaves the previous value standing.
  if (height > 0) t.scale = static_cast<float>(height / 10);
  Engine().SetLineSpacingValue(&t, static_cast<float>(FromDisplay(Field(kTextEntryLineSpacing))));
  Engine().SetCharSpacingValue(&t, static_cast<float>(Field(kTextEntryLetterSpacing) / 100));
  Engine().SetWordSpacingValue(&t, static_cast<float>(Field(kTextEntryWordSpacing)));
  const double xScale = Field(kTextEntryXScale) / 100;
  if (xScale > 0) t.xScale = static_cast<float>(xScale);
  t.Italic = static_cast<float>(Field(kTextEntrySlant) / kDegreesPerRadian);
  t.Rotation = static_cast<float>(Field(kTextEntryRotation) / kDegreesPerRadian);
  t.Org = FPOINT(static_cast<float>(FromDisplay(Field(kTextEntryX))),
                 static_cast<float>(FromDisplay(Field(kTextEntryY))));
  const LRESULT j = SendDlgItemMessage(hwnd_, kTextEntryJustify, CB_GETCURSEL, 0, 0);
  if (j >= 0 && j <= 2) t.Align = static_cast<SHORT>(j);
  std::string picked;
  if (GetPickedFont(hwnd_, picked, false, kTextEntryFont) >= 0 && !picked.empty())
    CopyText(t.FontFileName, sizeof t.FontFileName, picked.c_str());
  if (IsDlgButtonChecked(hwnd_, kTextEntryKeepLength) == BST_CHECKED)
    t.Flags |= kTextFlagKeepLength;
  else
    t.Flags &= static_cast<WORD>(~kTextFlagKeepLength);
  return t.Name[0] != 0;
}

double CTextEntryDlg::MeasureTemplate(std::string* missing) {
  // One mark for each character plus one for the end. The buffer must match the current text, so
  // it is made anew for each measurement.
  std::string marks(std::strlen(template_->Name) + 1, '\0');
  const double length = Engine().GetTextLength(template_.get(), marks.data());
  if (missing) *missing = marks;
  return length;
}

void CTextEntryDlg::ShowLength() {
  SetField(kTextEntryLength, ToDisplay(template_->Name[0] ? MeasureTemplate(nullptr) : 0), 3);
}

void CTextEntryDlg::OnTextChanged() {
  ReadFields();
  std::string marks;
  const double length = template_->Name[0] ? MeasureTemplate(&marks) : 0;
  // Characters the font cannot show are taken out again, with a beep.
  std::string kept;
  bool refused = false;
  const std::size_t n = std::strlen(template_->Name);
  for (std::size_t i = 0; i < n; ++i) {
    const char c = template_->Name[i];
    // The mark 'd' stands for a character to be taken out; a space is kept even with that mark.
    // For "aXb" with X marked, "ab" remains and the caret goes to position 2.
    if (i < marks.size() && marks[i] == 'd' && c != ' ') {
      refused = true;
      continue;
    }
    kept.push_back(c);
  }
  if (refused) {
    MessageBeep(0);
    ++reentry_;
    SetDlgItemText(hwnd_, kTextEntryText, kept.c_str());
    // Replacing the text puts the caret at the start, so it is moved to the end for typing to go
    // on.
    SendDlgItemMessage(hwnd_, kTextEntryText, EM_SETSEL, kept.size(), kept.size());
    --reentry_;
    // The working copy still holds the refused characters. It is read again so that the length
    // shown belongs to the text that was kept.
    ReadFields();
    ShowLength();
    return;
  }
  SetField(kTextEntryLength, ToDisplay(length), 3);
}

float CTextEntryDlg::AutoLineSpacing(float height, const CGraphic* above) const {
  float larger = height;
  if (above) larger = std::max(larger, Engine().GetTextHeight(const_cast<CGraphic*>(above)));
  // The default spacing is a percentage of the taller of the two lines: with 50, a height of 2
  // under a line of height 3 gives 1.5.
  return Globals.DefLineSpacing / 100 * larger;
}

void CTextEntryDlg::OnHeightChanged() {
  const double height = FromDisplay(Field(kTextEntryHeight));
  if (height <= 0) return;
  CGraphic& t = *template_;
  // Read before anything is recalculated, because this is the length to be preserved when the
  // keep-length mark is set.
  const double wanted = FromDisplay(Field(kTextEntryLength));
  t.scale = static_cast<float>(height / 10);
  const bool autoSpacing = IsDlgButtonChecked(hwnd_, kTextEntryAutoSpacing) == BST_CHECKED;
  if (autoSpacing) {
    t.LineSpacing = AutoLineSpacing(static_cast<float>(height), above_);
    SetField(kTextEntryLineSpacing, ToDisplay(t.LineSpacing), 3);
  }
  if (wanted == 0 || !t.Name[0]) return;
  const double measured = MeasureTemplate(nullptr);
  if ((t.Flags & kTextFlagKeepLength) && measured > 0) {
    // Dividing by the present width scale gives the length at scale 1, and the wanted length over
    // that is the new scale. With 6 wanted and 4 measured at scale 1, the result is 1.5.
    t.xScale = static_cast<float>(wanted / (measured / t.xScale));
    SetField(kTextEntryXScale, t.xScale * 100.0, 3);
  } else {
    SetField(kTextEntryLength, ToDisplay(measured), 3);
  }
}

void CTextEntryDlg::OnLengthChanged() {
  CGraphic& t = *template_;
  const double wanted = FromDisplay(Field(kTextEntryLength));
  const double computed = t.Name[0] ? MeasureTemplate(nullptr) : 0;
  const double height = Engine().GetTextHeight(&t);
  TraceMsg("h %.2f  cl %.2f  wl %.2f", height, computed, wanted);
  // An empty text or a length of 0 gives no usable ratio, and the test keeps the divisions below
  // from dividing by 0.
  if (wanted == 0 || computed == 0) return;
  if (t.Flags & kTextFlagKeepLength) {
    t.xScale = static_cast<float>(wanted / computed * t.xScale);
    SetField(kTextEntryXScale, t.xScale * 100.0, 3);
  } else {
    // Height and length grow together, so the present ratio gives the new height. With height 2,
    // length 8 and 12 wanted, the height becomes 12 * 2 / 8 = 3 and the scale 0.3.
    t.scale = static_cast<float>(wanted * (height / computed) / 10);
    SetField(kTextEntryHeight, ToDisplay(Engine().GetTextHeight(&t)), 3);
  }
}

void CTextEntryDlg::PlaceUnderAbove() {
  if (!above_) return;
  CGraphic& t = *template_;
  // Lower lines have smaller y values: under a line at y 10, a height of 2 and a spacing of 1 give
  // y 7. The template's LineSpacing must therefore be final before this is called.
  t.Org.y = above_->Org.y - (Engine().GetTextHeight(&t) + t.LineSpacing);
  t.Org.x = above_->Org.x;
  if (hwnd_) SetField(kTextEntryY, ToDisplay(t.Org.y), 3);
}

void CTextEntryDlg::Restack(bool autoSpacing) {
  CGraphic* previous = nullptr;
  for (CGraphic* line : TextLines()) {
    // Only lines added in this dialog move. Existing lines keep their place but still serve as the
    // line to stack under, and the first line of all has nothing to follow.
    if ((line->Flags & kTextFlagAdded) && previous) {
      const float h = Engine().GetTextHeight(line);
      if (autoSpacing) line->LineSpacing = AutoLineSpacing(h, previous);
      // Each line uses the new place of the one before it, so the walk must go from top to bottom.
      // From y 10, two lines of height 2 and spacing 0.5 come to 7.5 and 5.
      line->Org.y = previous->Org.y - (h + line->LineSpacing);
    }
    previous = line;
  }
}

void CTextEntryDlg::RepositionNext(const CGraphic* line) {
  const std::vector<CGraphic*> lines = TextLines();
  auto it = std::find(lines.begin(), lines.end(), line);
  CGraphic* next = (it != lines.end() && it + 1 != lines.end()) ? *(it + 1) : nullptr;
  // A copy taken before Restack, since the line's own origin is about to be overwritten; it serves
  // both to detect a move and as the start of the undo step.
  const FPOINT before = next ? next->Org : FPOINT();
  Restack(false);
  if (!next || (next->Org.x == before.x && next->Org.y == before.y)) return;
  // The first origin stays the one before the dialog moved the line.
  moves_.emplace(next, before);
  next->Update(0, 0);
}

int CTextEntryDlg::AddOrUpdateLine() {
  CBusyCursorScope busy;
  // The result 0 means that no line was entered. For the Enter key that is the signal to close the
  // dialog, so an empty text ends the session.
  if (!ReadFields()) return 0;
  if (!edited_) {
    TEXTDEF def;
    def.InitFromGraphic(*template_);
    def.TypeBits = EO_PART | EO_TEXTLINE | EO_NODRAW;
    CGraphic made;
    if (!Engine().CreateText(&made, def, nullptr, 1)) return 0;
    // The added mark lets Finish record or delete the line and lets Restack move it; the changed
    // mark makes Finish rebuild it.
    made.Flags |= kTextFlagChanged | kTextFlagAdded | (template_->Flags & kTextFlagKeepLength);
    CGraphic* line = editor_.AddPartOnLayer(made, false, false, 0);
    if (!line) return 0;
    added_.push_back(line);
    const LRESULT added = SendDlgItemMessage(hwnd_, kTextEntryLines, LB_ADDSTRING, 0,
                                             reinterpret_cast<LPARAM>(line->Name));
    // The list scrolls so that its last four entries show.
    if (added >= 0)
      SendDlgItemMessage(hwnd_, kTextEntryLines, LB_SETTOPINDEX,
                         static_cast<WPARAM>(std::max<LRESULT>(0, added - 3)), 0);
    edited_ = line;
  } else if (!SameTextValues(*template_, ValuesOf(edited_))) {
    // A line added in this session can be changed directly, because a cancel deletes it whole. An
    // existing line gets its edit put into pending_, so a cancel need not restore anything.
    if (edited_->Flags & kTextFlagAdded) {
      const float oldSpacing = edited_->LineSpacing;
      CopyTextValues(*template_, *edited_);
      Engine().RecreateText(edited_, 0, 0);
      if (oldSpacing != edited_->LineSpacing) RepositionNext(edited_);
    } else {
      auto& slot = pending_[edited_];
      // The waiting copy is made once per line, and later edits overwrite its values.
      if (!slot) slot = std::make_unique<CGraphic>(*edited_, 0);
      CopyTextValues(*template_, *slot);
    }
    edited_->Flags |= kTextFlagChanged;
    edited_->Type |= EO_NODRAW;
    const std::vector<CGraphic*> lines = TextLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] != edited_) continue;
      // A list box has no message for changing a row's text, so the row is deleted and inserted
      // again at the same position, which keeps rows and TextLines() in step.
      SendDlgItemMessage(hwnd_, kTextEntryLines, LB_DELETESTRING, i, 0);
      SendDlgItemMessage(hwnd_, kTextEntryLines, LB_INSERTSTRING, i,
                         reinterpret_cast<LPARAM>(ValuesOf(edited_).Name));
    }
  }
  // The next line is typed under the block of the line just entered.
  SendDlgItemMessage(hwnd_, kTextEntryLines, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // Must follow the cleared selection: SelectListLine ignores a row equal to listIndex_, so a
  // stale number would make a click on that row do nothing.
  listIndex_ = -1;
  // Even after an edit in the middle of a block, the next line goes below the block's last line
  // and takes its values as a starting point.
  above_ = LastOfBlock(edited_);
  template_ = std::make_unique<CGraphic>(ValuesOf(above_), 0);
  template_->Type |= EO_NODRAW;
  // The marks belong to the line that was copied. Left in place, they would describe a line that
  // has not been made yet.
  template_->Flags &= static_cast<WORD>(~(kTextFlagAdded | kTextFlagChanged));
  template_->Name[0] = 0;
  // The spacing comes first because PlaceUnderAbove uses it to work out the new line's y.
  if (Globals.AutoSpacing)
    template_->LineSpacing = AutoLineSpacing(Engine().GetTextHeight(template_.get()), above_);
  PlaceUnderAbove();
  CopyText(template_->FontFileName, sizeof template_->FontFileName, Globals.CurFont);
  edited_ = nullptr;
  FillFields(*template_, false);
  SetFocus(GetDlgItem(hwnd_, kTextEntryText));
  return 1;
}

void CTextEntryDlg::SelectListLine(int index) {
  // Before moving to another row, unsaved edits of an existing line are put into pending_.
  // ReadFields comes first in the condition so that the comparison sees what the boxes hold now.
  if (ReadFields() && edited_ && !(edited_->Flags & kTextFlagAdded) &&
      !SameTextValues(*template_, ValuesOf(edited_))) {
    auto& slot = pending_[edited_];
    if (!slot) slot = std::make_unique<CGraphic>(*edited_, 0);
    CopyTextValues(*template_, *slot);
    edited_->Flags |= kTextFlagChanged;
  }
  const std::vector<CGraphic*> lines = TextLines();
  // Rejects no selection (-1), a row beyond the lines, and the row already being edited, which
  // keeps its boxes as typed.
  if (index < 0 || index >= static_cast<int>(lines.size()) || index == listIndex_) return;
  listIndex_ = index;
  edited_ = lines[static_cast<std::size_t>(index)];
  above_ = FindLineAbove(edited_);
  template_ = std::make_unique<CGraphic>(ValuesOf(edited_), 0);
  FillFields(*template_, true);
}

bool CTextEntryDlg::OnCommand(int id, int code) {
  switch (id) {
    case IDOK: {
      const int made = AddOrUpdateLine();
      // Enter adds or updates a line and keeps the dialog open for the next. With nothing to enter
      // it closes as accepted, so the lines entered so far are kept.
      if (!made) EndDialog(hwnd_, IDOK);
      return true;
    }
    case kTextEntryDone:
      // The result does not matter here: the line in the boxes is taken if there is one, and the
      // dialog closes either way.
      AddOrUpdateLine();
      EndDialog(hwnd_, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(hwnd_, IDCANCEL);
      return true;
    case kTextEntryHelp:
      ShowHelpTopic(kEnterTextTopic);
      return true;
    default:
      break;
  }
  if (code == EN_CHANGE && reentry_ == 0) {
    switch (id) {
      case kTextEntryText:
        OnTextChanged();
        return true;
      case kTextEntryHeight:
        OnHeightChanged();
        return true;
      case kTextEntryLength:
        OnLengthChanged();
        return true;
      case kTextEntrySlant:
      case kTextEntryXScale:
      case kTextEntryLetterSpacing:
      case kTextEntryWordSpacing:
        // These values can alter the measured length, so they are read back and the length box is
        // refreshed.
        ReadFields();
        ShowLength();
        return true;
      default:
        break;
    }
  }
  if (code == EN_CHANGE && id == kTextEntryLineSpacing) {
    template_->LineSpacing = static_cast<float>(FromDisplay(Field(kTextEntryLineSpacing)));
    Restack(false);
    return true;
  }
  if (reentry_ != 0) return false;
  if (code == BN_CLICKED && id == kTextEntryKeepLength) {
    // The mark in the working copy decides, and the check box is then set to match it, since
    // ReadFields later takes the mark from the box.
    template_->Flags ^= kTextFlagKeepLength;
    CheckDlgButton(hwnd_, kTextEntryKeepLength,
                   (template_->Flags & kTextFlagKeepLength) ? BST_CHECKED : BST_UNCHECKED);
    return true;
  }
  if (code == BN_CLICKED && id == kTextEntryAutoSpacing) {
    Globals.AutoSpacing = IsDlgButtonChecked(hwnd_, kTextEntryAutoSpacing) == BST_CHECKED;
    RegistryWriteInt("Globals.AutoSpacing", Globals.AutoSpacing);
    // With automatic spacing on, the added lines get new spacings before being stacked; when it is
    // switched off they keep the spacings they have.
    Restack(Globals.AutoSpacing != 0);
    PlaceUnderAbove();
    return true;
  }
  if (code == CBN_SELCHANGE && id == kTextEntryJustify && edited_) {
    const LRESULT j = SendDlgItemMessage(hwnd_, kTextEntryJustify, CB_GETCURSEL, 0, 0);
    if (j < 0 || j > 2) return true;
    // Moves the origin so that the text stays where it is while its anchor changes. Each alignment
    // step is half the length: from left (0) to right (2) with a length of 4, the origin moves 4
    // along the line's direction, which cosine and sine split into x and y.
    const double d = MeasureTemplate(nullptr) / 2 * static_cast<double>(j - template_->Align);
    template_->Org.x += static_cast<float>(d * std::cos(template_->Rotation));
    template_->Org.y += static_cast<float>(d * std::sin(template_->Rotation));
    template_->Align = static_cast<SHORT>(j);
    SetField(kTextEntryX, ToDisplay(template_->Org.x), 3);
    SetField(kTextEntryY, ToDisplay(template_->Org.y), 3);
    return true;
  }
  if (code == CBN_SELCHANGE && id == kTextEntryFont) {
    std::string picked;
    if (GetPickedFont(hwnd_, picked, false, kTextEntryFont) < 0 || picked.empty()) return true;
    fontChanged_ = true;
    // Values typed so far are read before the boxes are refilled from the working copy, or they
    // would be lost.
    ReadFields();
    CopyText(template_->FontFileName, sizeof template_->FontFileName, picked.c_str());
    FillFields(*template_, true);
    SetCurrentFontChanged(picked.c_str());
    return true;
  }
  if (code == BN_CLICKED && id == kTextEntryFontList) {
    // The graphical font list, opened on the line's font; its choice is
    // taken as a pick in the font box.
    char chosen[CGFontListDlg::kFileNameSize] = {};
    CopyText(chosen, sizeof chosen, template_->FontFileName);
    CGFontListDlg fonts(hwnd_, chosen);
    if (fonts.DoModal() != IDOK || !chosen[0]) return true;
    fontChanged_ = true;
    ReadFields();
    // This must follow ReadFields, which sets the font name from the font box, and that box still
    // shows the earlier font.
    CopyText(template_->FontFileName, sizeof template_->FontFileName, chosen);
    FillFields(*template_, true);
    SetCurrentFontChanged(chosen);
    return true;
  }
  if (code == LBN_SELCHANGE && id == kTextEntryLines) {
    SelectListLine(
        static_cast<int>(SendDlgItemMessage(hwnd_, kTextEntryLines, LB_GETCURSEL, 0, 0)));
    return true;
  }
  return false;
}

int EditCopy(CPartEditor& editor, int option) {
  CTextEntryDlg dialog(editor, option);
  dialog.Begin();
  // Begin must come first, because opening the dialog shows the line and row it chose; Finish must
  // always follow, since it makes the hidden lines visible again. The answer is 1 when accepted
  // and 2 otherwise.
  return dialog.Finish(dialog.DoModal());
}
