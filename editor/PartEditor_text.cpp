/*
 * Builds text line graphics from a text file, and turns a group of lettering into a single text
 * line. Both paths fill a TEXTDEF, let the text engine create a graphic from it, assign the
 * current layer and pass it to AddPart, all inside an action group scope. The import threads a
 * position through BuildTextLine, whose result is the origin for the following line, then groups
 * the lines and starts the text placer.
 */
#include <cctype>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/AppMessageBox.h"
#include "core/TextRing.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/actions/SelectAction.h"
#include "core/logs/Trace.h"
#include "services/resources/ResourceStrings.h"
#include <memory>
#include "platform/files/TextEncoding.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"

namespace {

constexpr const char* kSourceFile = "TextEntryDlg.cpp";
constexpr unsigned kStrGroupToText = 40011;
constexpr const char* kLinesShortened = "Some lines were too long and were shortened.";
// The height of new lines when no text height was shown yet.
constexpr float kDefaultTextHeight = 1.0f;

// The cast keeps bytes above 127 from reaching isspace as negative values, which is undefined
// behaviour where char is signed.
bool HasInk(const char* text) {
  for (const char* c = text; *c; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c))) return true;
  return false;
}

bool EmptyBounds(const FRECT& r) { return r.left <= -1.0e7f || r.right <= -1.0e7f; }

}  // namespace

// Returns where the next line starts: with height 1 and LineSpacing 0.25, a line at y 0 yields y
// -1.25. Blank text and a failed CreateText still move down, so a blank line leaves a gap. When
// nothing is added, made receives null.
FPOINT CPartEditor::BuildTextLine(float x, float y, const char* text, int placement,
                                  CGraphic** made) {
  if (made) *made = nullptr;
  CTextEngine& engine = CTextEngine::Instance();
  float height = GetLastTextHeight();
  if (height <= 0) height = kDefaultTextHeight;
  CGraphic defaults;
  engine.InitDefaults(&defaults);
  engine.SetTextHeight(&defaults, height);
  const FPOINT next(x, y - (height + defaults.LineSpacing));
  if (!HasInk(text)) return next;
  TEXTDEF def;
  def.InitFromGraphic(defaults);
  CopyText(def.Text, sizeof def.Text, text);
  CopyText(def.FontName, sizeof def.FontName, Globals.CurFont);
  def.Height = height;
  def.Origin = FPOINT(x, y);
  def.TypeBits = EO_PART | EO_TEXTLINE;
  CGraphic line;
  if (!engine.CreateText(&line, def, nullptr, 1) || !line.Vecs || !line.Vecs->GetFirst())
    return next;
  // Unlike the exits above, empty bounds give the line's own position back, so the next line takes
  // its place.
  if (EmptyBounds(line.Actual)) return FPOINT(x, y);
  AssignCurrentLayer(&line);
  CGraphic* added = AddPart(line, true, false, placement);
  if (made) *made = added;
  return next;
}

// Returns 0 only when the file can't be opened; a file of blank lines still returns 1, with no
// group and no placer.
int CPartEditor::ImportTextFile(const char* path) {
  std::ifstream file(path ? path : "", std::ios::binary);
  if (!file) return 0;
  std::vector<std::string> lines;
  std::string raw;
  while (std::getline(file, raw)) {
    // The stream is binary and getline removes only the newline, so the carriage return of a CRLF
    // ending is dropped here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back(raw);
  }
  std::string all;
  for (const std::string& l : lines) all += l;
  // Decided once for the whole file: a single invalid sequence leaves every line unconverted.
  const bool utf8 = IsValidUtf8(all);

  CActionGroupScope scope("Import Text", __LINE__, kSourceFile);
  std::vector<CGraphic*> made;
  bool shortened = false;
  FPOINT position(0, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = utf8 ? Utf8ToCp1252Dropping(lines[i]) : lines[i];
    if (text.size() > static_cast<std::size_t>(kMaxTextChars)) {
      text.resize(kMaxTextChars);
      shortened = true;
    }
    CGraphic* line = nullptr;
    position = BuildTextLine(position.x, position.y, text.c_str(), i == 0 ? 1 : -1, &line);
    if (line) made.push_back(line);
  }
  if (!made.empty()) {
    CGroup* group = AddNewGroup(false);
    if (group) {
      group->SetName("Group");
      // The lines must belong to the group before its flags and bounds are worked out from them.
      for (CGraphic* line : made) CBaseGraphic::SetOwner(line, group, false, false);
      group->Rebuild(true);
      group->UpdateTextGroupFlags();
      group->RecalcBounds(true, true, false, true, false);
      CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
      group->SetNoDraw(0);
    }
    for (CGraphic* line : made) line->Type |= EO_NODRAW;
  }
  // Ends the action group before the message box and the placer run, so it covers just the import.
  scope.Stop(__LINE__, kSourceFile);
  if (shortened) AppMessageBox(kLinesShortened, "Import Text", 0);
  if (!made.empty()) StartTextPlacer(*this, made);
  DBUpdate(kRedrawAll, nullptr);
  return 1;
}

// Returns null on failure and leaves the group in place, because it is deleted only after AddPart
// has succeeded.
CGraphic* GroupToText(CPartEditor* editor, CGroup* group) {
  if (!editor || !group) return nullptr;
  CActionGroupScope scope(GetResString(kStrGroupToText), __LINE__, __FILE__);
  TEXTDEF def;
  def.Height = 0;
  // Right alignment wins when both flags are set.
  def.Align = (group->Type & EO_RIGHT) ? 2 : (group->Type & EO_CENTERED) ? 1 : 0;
  std::string text;
  CGraphic* reference = nullptr;
  std::unique_ptr<CGraphics> members = CGraphics::CGraphicsFromGraphic(group);
  for (int i = 0; members && i < members->GetSize(); ++i) {
    CGraphic* member = CBaseGraphic::GetAsPartSafe(members->GetAt(i));
    if (!member) continue;
    if (!(member->Type & (EO_CHAR | EO_TEXTLINE))) {
      TraceMsg("GroupToText(): Part '%s' is not a character!", member->Name);
      continue;
    }
    // Each accepted member gives the first character of its name, so members "A" and "b" make
    // "Ab".
    if (member->Name[0]) text += member->Name[0];
    if (reference) continue;
    reference = member;
    // The first accepted member alone sets height, font and slant. Size.cy 2, scale 0.5 and group
    // scale 3 give height 3.
    def.Height = member->Size.cy * member->scale * group->scale;
    // A letter is named by its character; a longer name is a font's.
    CopyText(def.FontName, sizeof def.FontName,
             std::strlen(member->Name) > 1 ? member->Name : member->FontFileName);
  }
  if (!reference) return nullptr;
  CopyText(def.Text, sizeof def.Text, text.c_str());
  def.Origin = group->Org;
  def.Rotation = reference->Rotation;
  def.HSlant = reference->Italic;
  def.VSlant = reference->Shear;
  def.XScale = reference->xScale;
  def.TypeBits = EO_PART | EO_TEXTLINE | (group->Type & (EO_CENTERED | EO_RIGHT));
  CGraphic made;
  if (!CTextEngine::Instance().CreateText(&made, def, nullptr, 1)) return nullptr;
  editor->AssignCurrentLayer(&made);
  CGraphic* added = editor->AddPart(made, true, false, 0);
  if (!added) return nullptr;
  added->Update(0, 0);
  // Recorded while the group still exists, since the action takes it as the previous selection.
  CActionRecorder::Global().Add(new CSelectAction(added, group));
  editor->DeleteGroup(group, true, true);
  editor->SelectGraphic(added);
  return added;
}
