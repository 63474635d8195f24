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
#include "graphics/groups/Group.h"
#include "platform/files/TextEncoding.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"

namespace {

constexpr const char* kSourceFile = "TextEntryDlg.cpp";
constexpr const char* kLinesShortened = "Some lines were too long and were shortened.";
// The height of new lines when no text height was shown yet.
constexpr float kDefaultTextHeight = 1.0f;

bool HasInk(const char* text) {
  for (const char* c = text; *c; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c))) return true;
  return false;
}

bool EmptyBounds(const FRECT& r) { return r.left <= -1.0e7f || r.right <= -1.0e7f; }

}  // namespace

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
  if (EmptyBounds(line.Actual)) return FPOINT(x, y);
  AssignCurrentLayer(&line);
  CGraphic* added = AddPart(line, true, false, placement);
  if (made) *made = added;
  return next;
}

int CPartEditor::ImportTextFile(const char* path) {
  std::ifstream file(path ? path : "", std::ios::binary);
  if (!file) return 0;
  std::vector<std::string> lines;
  std::string raw;
  while (std::getline(file, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back(raw);
  }
  std::string all;
  for (const std::string& l : lines) all += l;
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
      for (CGraphic* line : made) CBaseGraphic::SetOwner(line, group, false, false);
      group->Rebuild(true);
      group->UpdateTextGroupFlags();
      group->RecalcBounds(true, true, false, true, false);
      CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
      group->SetNoDraw(0);
    }
    for (CGraphic* line : made) line->Type |= EO_NODRAW;
  }
  scope.Stop(__LINE__, kSourceFile);
  if (shortened) AppMessageBox(kLinesShortened, "Import Text", 0);
  if (!made.empty()) StartTextPlacer(*this, made);
  DBUpdate(kRedrawAll, nullptr);
  return 1;
}
