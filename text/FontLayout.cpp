/*
 * Builds a specimen of one font as a text group. The sample is split into runs at line breaks,
 * each run is reduced to the characters the font has, and each run that still holds text becomes a
 * text line one step lower than the last. The lines are collected first and join the group after
 * the loop; then the member list and bounds are rebuilt, the group is recorded for undo and moved
 * beside the layout's extent. The group is made before the lines, so a sample with no usable
 * character still answers a group, an empty one.
 */
#include "text/FontLayout.h"

#include <vector>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/TextRing.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"

namespace {

constexpr const char* kUndoName = "Font Layout";
constexpr const char* kSourceFile = "TextMisc.cpp";
constexpr float kDefaultHeight = 50;
constexpr float kDefaultStep = 70;
constexpr float kStart = 3;

// The runs of the sample between line breaks, empty runs left out.
std::vector<std::string> SampleRuns(const std::string& characters) {
  std::vector<std::string> runs;
  std::string run;
  for (const char c : characters) {
    if (c == '\r' || c == '\n') {
      // In "AB\r\nCD" the carriage return stores "AB" and the line feed then finds an empty run,
      // so the pair counts as one break.
      if (!run.empty()) runs.push_back(run);
      run.clear();
    } else {
      run += c;
    }
  }
  if (!run.empty()) runs.push_back(run);
  return runs;
}

// The defaults of a new line; the spacing and width settings are written
// back as they are read.
TEXTDEF LineDefaults() {
  TEXTDEF definition;
  CopyText(definition.FontName, sizeof definition.FontName, Globals.CurFont);
  float wordSpacing = 100;
  float xScale = 1;
  // Without a settings store the spacing of 100 and the width factor of 1 stand.
  if (CSettingsStore2* store = CurrentSettingsStore) {
    store->GetFloat(&wordSpacing, "DefWordSpacing", "100");
    store->GetFloat(&xScale, "DefTextXScale", "1.0");
    store->SetFloat("DefWordSpacing", wordSpacing);
    store->SetFloat("DefTextXScale", xScale);
  }
  definition.WordSpacing = wordSpacing;
  definition.XScale = xScale;
  definition.FillColor.SetRGB(RGB(0, 0, 0));
  return definition;
}

}  // namespace

std::string FontLayoutLine(CFontBase& font, const std::string& run) {
  std::string line;
  for (const char c : run) {
    TraceMsg("FL: processing char %c", c);
    // Going through unsigned char keeps codes above 127 positive: where char is signed, byte 0xE9
    // would otherwise become -23.
    int code = static_cast<unsigned char>(c);
    if (!font.HasChar(code)) continue;
    font.GetCharMapIndex(code);
    // A code outside 1 to 255 after the lookup does not fit one character, so the byte from the
    // sample is kept: 300 would give back c itself.
    line += static_cast<char>(code > 0 && code < 256 ? code : static_cast<unsigned char>(c));
  }
  return line;
}

CGroup* LayOutFont(CEditorLink& editor, const char* fontFile, float width, float height,
                   const std::string& characters, float textHeight, float lineStep) {
  (void)width;
  (void)height;
  CTextEngine& engine = CTextEngine::Instance();
  CFontBase* font =
      fontFile && *fontFile ? engine.GetFontManager().GetFont(fontFile, true) : nullptr;
  // This test comes before the selection, the undo scope and the group are touched, so a font that
  // cannot be opened leaves the layout as it was.
  if (!font) {
    AppMessageBox(
        FormatTemp(TranslateText("The font '%s' could not be opened."), fontFile ? fontFile : ""),
        nullptr, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  if (textHeight == 0) textHeight = kDefaultHeight;
  if (lineStep == 0) lineStep = kDefaultStep;
  editor.NoSelection();
  CActionGroupScope scope(TranslateText(kUndoName), __LINE__, kSourceFile);
  CGroup* group = editor.AddNewGroup(false);
  if (!group) return nullptr;
  group->SetName("Group");
  float y = kStart;
  std::vector<CGraphic*> lines;
  for (const std::string& run : SampleRuns(characters)) {
    const std::string text = FontLayoutLine(*font, run);
    if (text.empty()) continue;
    TraceMsg("FL: making line %s", text.c_str());
    TEXTDEF definition = LineDefaults();
    CopyText(definition.Text, sizeof definition.Text, text.c_str());
    // Replaces the current font that LineDefaults filled in with the font being shown.
    CopyText(definition.FontName, sizeof definition.FontName, fontFile);
    // Runs skipped above take no step, so they leave no gap. With the default step the lines stand
    // at 3 - 70 = -67, then -137, then -207. The step is taken before the text is built, so a line
    // that cannot be created does leave its place blank.
    y -= lineStep;
    definition.Origin = FPOINT(kStart, y);
    definition.Height = textHeight;
    definition.TypeBits = EO_PART | EO_TEXTLINE;
    CGraphic line;
    if (!engine.CreateText(&line, definition, nullptr, 1)) continue;
    CGraphic* added = editor.AddPartOnLayer(line, true, false, 0);
    if (added) lines.push_back(added);
  }
  // Ownership is set before the member list is rebuilt and the bounds are computed, because both
  // depend on which lines belong to the group.
  for (CGraphic* line : lines) CBaseGraphic::SetOwner(line, group, false, false);
  group->RebuildMemberList(false);
  group->RecalcBounds(true, true, false, true, false);
  group->Type |= EO_TEXTGROUP;
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  const FRECT extent = editor.GetGraphicsExtent(false, 0.01f);
  // The group's left edge goes to the right edge of the extent and the tops are aligned. The undo
  // scope stays open until this move is done.
  group->SetLeft(extent.right);
  group->SetTop(extent.top);
  group->scale = 1;
  group->NormalizeGroup(0);
  scope.Stop(__LINE__, kSourceFile);
  return group;
}
