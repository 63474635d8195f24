// The paragraph-text engine's structural operations: a frame added, tabs
// laid out as columns, hard returns removed, the text mapped onto a circle
// or along a path, and hidden (extracted) letters shown again. Each is one
// undo step.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBox.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "text/TextEngineInternals.h"
#include "text/fonts/FontBase.h"
#include "text/paragraph/MapTextAction.h"
#include "text/paragraph/ParaTextRegenAction.h"
#include "text/paragraph/RemoveAllHardReturnsAction.h"

namespace {

constexpr const char* kSourceFile = "TextEngine2.cpp";
// A letter hidden because it was extracted as a graphic of its own.
constexpr DWORD kPersistentHide = NL_LEFT_OUT;
// type2: the shape is the frame of a paragraph text.
constexpr DWORD kEO2ParaFrame = 0x1000000;
// The frame's stroke kind: a thin special pen.
constexpr LONG kFrameStrokeKind = 2;

bool HasParagraph(const CGraphic* graphic) { return graphic && graphic->ParaText; }

const char* const kVerticalMessage =
    "Vertical Text mode is not supported with Paragraph Text at this time.";

// What a text line gives its line of the paragraph.
struct SourceLine {
  std::string text;
  float slant = 0;
  CColor6 fill;
  STROKE stroke;
};

}  // namespace

void SetTextMap(CParaText& paragraph, const LINKID& link, bool alongPath) {
  paragraph.TextMapID = link;
  paragraph.BeforeSpacing = 0;
  paragraph.AfterSpacing = 0;
  if (alongPath) paragraph.Flags |= PT_ALONG_PATH;
}

CGraphic* CTextEngine2::AddFrame(CGraphic* graphic, const FRECT* rect, bool keepOrigin) {
  if (!graphic) return nullptr;
  const FRECT b = graphic->GetRotatedBounds();
  StartActionGroup("Add Frame", __LINE__, kSourceFile);
  new CParaTextRegenAction(graphic);
  CEditorLink* editor = CEditorLink::GetCurrent();
  CGraphic* frame = editor ? editor->CreateNewPart(true, nullptr) : nullptr;
  if (frame && graphic->ParaText) {
    auto* action = new COVDeepAction("Add Frame", graphic, false, 0, __LINE__, kSourceFile);
    CParaText& paragraph = *graphic->ParaText;
    PARAFRAME& layout = paragraph.Frame;
    layout.Margins.InitLBRT(0.5f, 0.5f, 0.5f, 0.5f);
    layout.FirstLineIndent = 0;
    layout.Indent = 25.0f;
    layout.Columns = 1;
    layout.Gutter = 0.5f;
    FRECT r;
    if (rect) {
      r = *rect;
    } else {
      r.InitLBRT(b.left - layout.Margins.left, b.bottom - layout.Margins.bottom,
                 b.right + layout.Margins.right, b.top + layout.Margins.top);
    }
    frame->Type2 |= kEO2ParaFrame;
    graphic->SetAnchor(2);
    paragraph.Flags &= ~PT_SIMPLE_WRAP;
    frame->Flags5 |= PF5_PARATEXT_FRAME;
    frame->FillColor.Clear();
    frame->Stroke.Width = 0;
    frame->Stroke.Style = kFrameStrokeKind;
    frame->Stroke.Color = CColor6(nullptr, nullptr, RGB(50, 50, 50));
    frame->Flags2 |= PF2_USESPECIALPEN;
    // The frame's loop is made relative to its lower-left corner, which
    // becomes its origin: the frame stands where the rectangle says.
    frame->AddRectLoop(0, r.top - r.bottom, r.right - r.left, 0);
    frame->Org = FPOINT(r.left, r.bottom);
    frame->CalcBoundsFromVectors();
    (void)keepOrigin;
    graphic->ParaTextFrame = frame;
    frame->ParaTextFrame = graphic;
    frame->SetName("ParaText Frame");
    frame->SetSourceLinkId(graphic->LinkID.Id1, graphic->LinkID.Id2);
    action->Commit();
    frame->Update(0, 0);
    editor->SelectGraphic(graphic, false, false, 0, 0, 0, false, false);
  }
  new CParaTextRegenAction(graphic);
  StopActionGroup(__LINE__, kSourceFile);
  return frame;
}

void CTextEngine2::ConvertTabsToColumns(CGraphic* graphic) {
  if (!HasParagraph(graphic)) return;
  const std::string text = graphic->ParaText->Text;
  AddFrame(graphic, nullptr, false);
  // The column count: the most tab-separated fields of a line that ends
  // with a line feed (a run of tabs separates as one tab).
  int columns = 1;
  int fields = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\t') {
      while (i + 1 < text.size() && text[i + 1] == '\t') ++i;
      ++fields;
    } else if (text[i] == '\n') {
      columns = std::max(columns, fields);
      fields = 1;
    }
  }
  // A line without a final line feed may hold more fields than counted:
  // those beyond the last column stay in it.
  std::vector<std::string> parts(static_cast<std::size_t>(columns));
  std::size_t column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\t') {
      while (i + 1 < text.size() && text[i + 1] == '\t') ++i;
      parts[column] += '\n';
      column = std::min(column + 1, parts.size() - 1);
    } else if (c == '\n') {
      parts[column] += '\n';
      column = 0;
    } else {
      parts[column] += c;
    }
  }
  std::string joined;
  for (const std::string& part : parts) joined += part;
  graphic->Update(0, 0);
  graphic->ParaText->Frame.Columns = columns;
  SetText(graphic, joined.c_str(), 1);
  graphic->Update(0, 0);
}

void CTextEngine2::RemoveHardReturns(CGraphic* graphic) {
  if (!HasParagraph(graphic)) return;
  auto* action = new CRemoveAllHardReturnsAction(graphic);
  action->Do();
  AddAction(action, 0, "");
}

namespace {

void MapOnto(CGraphic* text, CGraphic* shape, bool undo, const char* name, bool alongPath) {
  if (!HasParagraph(text) || !shape) return;
  CMapTextAction* action = undo ? new CMapTextAction(name, text, shape) : nullptr;
  shape->Flags5 |= PF5_HAS_DEPENDANT;
  if (!shape->LinkID.IsSet()) shape->LinkID = LINKID::New();
  SetTextMap(*text->ParaText, shape->LinkID, alongPath);
  CTextEngine2::RegenParaText(*text, true);
  text->RegenAndUpdate(0);
  if (action) action->Commit();
}

}  // namespace

void CTextEngine2::MapToCircle(CGraphic* text, CGraphic* circle, bool undo) {
  MapOnto(text, circle, undo, "Map to Circle", false);
}

void CTextEngine2::MapToPath(CGraphic* text, CGraphic* path, bool undo) {
  MapOnto(text, path, undo, "Map to Path", true);
}

namespace {

std::string Trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const std::size_t last = line.find_last_not_of(" \t\r\n");
  return line.substr(first, last - first + 1);
}

}  // namespace

CBaseGraphic* CTextEngine2::ConvertToBasicText(CGraphic* graphic) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!HasParagraph(graphic) || !editor) return nullptr;
  CActionGroupScope scope("Convert to Basic Text", __LINE__, kSourceFile);
  editor->NoSelection();
  CParaText& paragraph = *graphic->ParaText;
  CFontBase* font = FindFont(graphic);
  const float h = graphic->scale * 10;
  const float s = paragraph.LineSpacing;
  const FRECT b = graphic->GetRotatedBounds();
  std::vector<std::string> lines;
  paragraph.GetTextLines(lines);
  CColor6 fill;
  graphic->GetEffectiveFillColor(fill, 0);
  // One line below another as the paragraph steps its lines.
  const float step = (font ? (font->GetStyleMetric1() + font->GetStyleMetric3()) * h : h) + h * s;
  float y = graphic->Org.y;
  graphic->Update(0, 0);
  std::vector<CGraphic*> made;
  for (const std::string& line : lines) {
    const std::string text = Trimmed(line);
    if (!text.empty()) {
      CGraphic basic(text.c_str(), graphic->FontFileName, h, fill);
      basic.LineSpacing = s;
      basic.WordSpacing = graphic->WordSpacing;
      basic.CharSpacing = graphic->CharSpacing;
      basic.LayerID = graphic->LayerID;
      CTextEngine::Instance().RecreateText(&basic, 1, 0);
      basic.Org = FPOINT(b.left, y);
      if (CGraphic* added = editor->AddPart(basic, true, false, 0)) made.push_back(added);
    }
    // A blank line still takes its place.
    y -= step;
  }
  CBaseGraphic* result = nullptr;
  if (made.size() == 1) {
    result = made.front();
  } else if (!made.empty()) {
    CGroup* group = editor->AddNewGroup(false);
    for (CGraphic* line : made) CBaseGraphic::SetOwner(line, group, false, false);
    group->RebuildMemberList(false);
    group->RecalcBounds(true, true, false, true, false);
    group->Type |= EO_TEXTGROUP;
    CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
    result = group;
  }
  editor->DeleteGraphic(graphic, true, true);
  if (result) editor->SelectGraphic(result, false, false, 0, 0, 0, false, false);
  return result;
}

CGraphic* CTextEngine2::ConvertToParagraph(CBaseGraphic* source) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!source || !editor) return nullptr;
  CTextEngine& plain = CTextEngine::Instance();
  char buffer[kMaxTextChars + 1];
  if (CGroup* group = CBaseGraphic::GetAsGroupSafe(source)) {
    CGraphics members;
    group->CollectGraphics(members);
    std::vector<CGraphic*> lines;
    for (int i = 0; i < members.GetSize(); ++i) {
      CGraphic* g = CBaseGraphic::GetAsGraphicSafe(members.GetAt(i));
      if (g && (g->Type & EO_TEXTLINE) && !g->ParaText) lines.push_back(g);
    }
    if (lines.empty()) return nullptr;
    // Top to bottom, by the bottoms of their bounds.
    std::stable_sort(lines.begin(), lines.end(), [](CGraphic* a, CGraphic* b) {
      return a->GetRotatedBounds().bottom > b->GetRotatedBounds().bottom;
    });
    CActionGroupScope scope("Convert to Paragraph", __LINE__, kSourceFile);
    const FRECT bounds = group->GetRotatedBounds();
    const float wrapWidth = 1.1f * (bounds.right - bounds.left);
    CGraphic* first = lines.front();
    const float height = first->scale * 10;
    const int alignment = first->Align;
    std::string font = first->FontFileName;
    bool vertical = false;
    std::vector<SourceLine> kept;
    std::string text;
    for (CGraphic* g : lines) {
      vertical = vertical || (g->Flags2 & PF2_VERTICALTEXT);
      SourceLine line;
      buffer[0] = 0;
      plain.GetText(g, buffer);
      line.text = buffer;
      line.slant = g->Italic;
      g->GetEffectiveFillColor(line.fill, 0);
      line.stroke = g->Stroke;
      text += line.text + "\r\n";
      kept.push_back(line);
    }
    CGraphic* part = editor->CreateNewPart(true, nullptr);
    if (!part) return nullptr;
    InitDefaults(part);
    part->LayerID = first->LayerID;
    SetFontName(part, font.c_str(), 0, 1, 0);
    SetText(part, text.c_str(), 0);
    SetTextHeight(part, height, 0, 0);
    SetWrapWidth(part, wrapWidth);
    // The paragraph wraps at the width it was given, a little wider than
    // the lines, so that words added to a line go on to the next.
    part->ParaText->Flags |= PT_SIMPLE_WRAP;
    textengine::SetTextAlignment(*part, alignment);
    Regenerate(part);
    for (std::size_t k = 0; k < kept.size(); ++k) {
      SetLineSlant(part, static_cast<int>(k), kept[k].slant);
      SetLineColors(part, static_cast<int>(k), kept[k].fill, kept[k].stroke);
    }
    part->FillColor = kept.front().fill;
    part->Stroke = kept.front().stroke;
    part->MoveTopLeftTo(bounds.left, bounds.top);
    editor->DeleteGraphic(group, true, true);
    part->RegenAndUpdate(0);
    if (vertical) AppMessageBox(kVerticalMessage, nullptr, MB_OK | MB_ICONINFORMATION);
    return part;
  }
  CGraphic* line = CBaseGraphic::GetAsGraphicSafe(source);
  if (!line || !(line->Type & EO_TEXTLINE) || line->ParaText) return nullptr;
  line->Update(0, 0);
  const bool vertical = (line->Flags2 & PF2_VERTICALTEXT) != 0;
  buffer[0] = 0;
  plain.GetText(line, buffer);
  const std::string text = buffer;
  auto* action = new COVDeepAction("Convert to Paragraph Text", line, false, 0, __LINE__, kSourceFile);
  CParaText& paragraph = EnsureParaText(*line);
  paragraph.Flags &= ~PT_SIMPLE_WRAP;
  if (vertical) line->Rotation = 0;
  line->Type &= ~EO_TEXTLINE;
  line->Flags5 |= PF5_PARATEXT;
  SetText(line, text.c_str(), 1);
  action->Commit();
  line->RegenAndUpdate(0);
  if (vertical) AppMessageBox(kVerticalMessage, nullptr, MB_OK | MB_ICONINFORMATION);
  return line;
}

int CTextEngine2::BreakParaIntoLetters(CGraphic* graphic) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!HasParagraph(graphic) || !editor) return 0;
  CActionGroupScope scope("Break Into Letters", __LINE__, kSourceFile);
  graphic->Update(0, 0);
  int made = 0;
  for (const CNewLetter& l : graphic->ParaText->Letters) {
    // Letters that do not show (menu-board dashes, extracted letters) make
    // no graphic either.
    if (l.IsBlank() || l.HasFlags(NL_HIDDEN | kPersistentHide)) continue;
    if (l.ToGraphic(*graphic, nullptr, nullptr)) ++made;
  }
  editor->DeleteGraphic(graphic, true, true);
  return made;
}
