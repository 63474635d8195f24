// The title-block commands of the LED command table: the template layout
// made from scratch, the two title-block marks, the page-size choice, a
// title block imported from a file, and the title block removed.
#include <cctype>
#include <cstring>
#include <string>

#include "bitmaps/Color6.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/undo/ActionGroupScope.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "editor/titleblock/TitleBlockCommands.h"
#include "exchange/filters/FileFilter.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/SetupTitleBlockPageSizeDlg.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/FileDialog.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"

namespace {

constexpr unsigned kTextCreateTitleBlockTemplate = 40133;
constexpr const char* kTemplateFile = "TitleBlock.LYT";
constexpr float kTemplateVersion = 6.5f;

// The corners come in as left, bottom, right, top, while AddRectLoop takes left, top, right,
// bottom, so the call below swaps them. The caller chooses the marks through flags5, which are
// added to the flags the shape already has. Returns what AddPart gives back, which the template
// code does not use.
CGraphic* AddBox(CLayoutEditor& editor, const char* name, float l, float b, float r, float t,
                 DWORD flags5) {
  CGraphic shape;
  shape.Create(nullptr, nullptr, false);
  shape.AddRectLoop(l, t, r, b);
  shape.SetFillColor(CColor6(), 0);
  shape.SetStrokeColor(CColor6(nullptr, nullptr, RGB(50, 50, 50)));
  shape.SetStrokeWidth(0.01f, true, false);
  shape.Flags5 |= flags5;
  shape.SetName(name);
  shape.RecalcBoundsDefault();
  return editor.AddPart(shape, true, false, 0);
}

// A text line of the template font, its lower-left corner at (x, y); the
// default font when the template font is not installed.
CGraphic* AddField(CLayoutEditor& editor, const char* text, float x, float y) {
  CGraphic shape;
  TEXTDEF def;
  std::strncpy(def.Text, text, sizeof def.Text - 1);
  std::strncpy(def.FontName, "_Arial.ptt", sizeof def.FontName - 1);
  def.Height = 0.2f;
  def.Origin = FPOINT(x, y);
  CTextEngine& engine = CTextEngine::Instance();
  CGraphic plain;
  CGraphic* made = &shape;
  // CreateText answers 1 for success. The second try has an empty font name and goes into a fresh
  // graphic, so nothing a failed first try left in the shape reaches the layout.
  if (engine.CreateText(&shape, def, nullptr, 1) != 1) {
    def.FontName[0] = '\0';
    if (engine.CreateText(&plain, def, nullptr, 1) != 1) return nullptr;
    made = &plain;
  }
  CGraphic* added = editor.AddPart(*made, true, false, 0);
  if (!added) return nullptr;
  // The placed text is moved by its real bounds, so that their lower-left corner lies at (x, y)
  // whatever room the font leaves around the letters.
  added->MoveBoundsLLTo(x, y);
  // Unlike the boxes, a field does not carry the title-block mark.
  added->Flags5 &= ~kPF5TitleBlock;
  added->Update(0, 0);
  return added;
}

// Judges by the text from the last dot on, in lower case: "Frame.LYT" gives ".lyt" and passes,
// "plan.lm.bak" gives ".bak" and does not.
bool IsLayoutFile(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold for accented letters.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".lm" || ext == ".lyt";
}

void MarkImported(CGraphic& g) {
  g.Flags3 |= kPF3ImportedTitleBlock;
  g.Flags5 |= kPF5TitleBlock;
  g.ClearNoDraw(0);
  g.Update(0, 0);
}

}  // namespace

// Nothing happens when BlankAndReset answers false. The boxes, fields and file are made only while
// Globals.Metric is 0; with another value the command ends with the blanked layout.
void CreateTitleBlockTemplate(CLayoutEditor& editor) {
  if (!editor.BlankAndReset()) return;
  CActionGroupScope scope(GetResString(kTextCreateTitleBlockTemplate), __LINE__, __FILE__);
  if (Globals.Metric == 0) {
    editor.SetLayoutSize(11.0f, 8.5f);
    // The border lies 0.1 inside the 11 by 8.5 page on each side. The three fields stand at 1.5,
    // 2.0 and 2.5, in the free band between the top of "Bottom" (1.0) and the lower edge of
    // "Content" (3.25).
    AddBox(editor, "Border", 0.1f, 0.1f, 10.9f, 8.4f, kPF5TitleBlock);
    AddBox(editor, "Bottom", 0.25f, 0.25f, 10.75f, 1.0f, kPF5TitleBlock);
    AddBox(editor, "Content", 0.25f, 3.25f, 10.75f, 8.25f, kPF5TitleBlock | kPF5DrawingArea);
    AddField(editor, "$MODCOUNT", 0.5f, 2.0f);
    AddField(editor, "$WATTS", 0.5f, 1.5f);
    AddField(editor, "$SCALE", 0.5f, 2.5f);
    const std::string path = GetDataFilePath(kTemplateFile);
    // The path is remembered only after a successful save; ImportTitleBlock then offers this file
    // first.
    if (SaveLayout(editor, path.c_str(), kTemplateVersion, 1, 1, 0, 0, 0, "") == 1)
      Globals.LastTitleBlockFile = path;
  }
  scope.Stop(__LINE__, __FILE__);
}

void ToggleTitleBlockMark(CLayoutEditor& editor) {
  if (CBaseGraphic* g = editor.GetCurrentObject())
    g->SetFlag(5, kPF5TitleBlock, !g->TestFlag(5, kPF5TitleBlock, 0, 0));
}

// Flips the same mark that the template's "Content" box is given; without a current object nothing
// changes.
void ToggleTitleBlockContentMark(CLayoutEditor& editor) {
  if (CBaseGraphic* g = editor.GetCurrentObject())
    g->SetFlag(5, kPF5DrawingArea, !g->TestFlag(5, kPF5DrawingArea, 0, 0));
}

void SetTitleBlockPagePortrait(CLayoutEditor&) {
  // The setting holds the menu command's own id, so changing the id changes the meaning of stored
  // settings.
  Globals.TitleBlockPageSize = static_cast<std::int32_t>(IDM_TITLEBLOCK_USLETTER_PORTRAIT);
  SaveGlobals();
}

void SetTitleBlockPageLandscape(CLayoutEditor&) {
  Globals.TitleBlockPageSize = static_cast<std::int32_t>(IDM_TITLEBLOCK_USLETTER_LANDSCAPE);
  SaveGlobals();
}

void SetupTitleBlockPageSize(CLayoutEditor& editor) {
  CSetupTitleBlockPageSizeDlg dialog;
  dialog.DoModal(editor.GetWorkWindow());
}

void ImportTitleBlock(CLayoutEditor& editor) {
  FileDialogRequest request;
  request.owner = editor.GetWorkWindow();
  request.title = TranslateText("Import Title Block");
  request.typeList = "Layout Files (*.lm;*.lyt)|*.lm;*.lyt|All Files (*.*)|*.*||";
  request.path = Globals.LastTitleBlockFile;
  if (RunFileDialog(request) != 1 || request.path.empty()) return;
  const std::string path = request.path;
  // The extension decides the route, not the type picked in the dialog: a file chosen under "All
  // Files" with another extension goes through the import filter and comes in as a single graphic.
  if (IsLayoutFile(path)) {
    // A layout comes in as one group.
    CGroup* group = ImportTitleBlockFile(editor, path);
    if (!group) return;
    for (CGraphic* member : GroupGraphics(group)) MarkImported(*member);
    // Rebuilt after the loop, once the members have their new flags.
    group->Rebuild(true);
  } else {
    CGraphic* work = ImportFileDefault(&editor, path.c_str());
    if (!work) return;
    CGraphic* added = editor.AddPart(*work, true, false, 0);
    if (!added) return;
    MarkImported(*added);
  }
  // Reached only when something was imported; a cancelled dialog or a failed import keeps the
  // earlier path.
  Globals.LastTitleBlockFile = path;
}

void RemoveTitleBlockGraphics(CLayoutEditor& editor) {
  DeleteTitleBlockGraphics(editor);
  editor.RegenAllGraphics(true, false);
}
