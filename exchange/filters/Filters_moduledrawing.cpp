// The import of a module drawing file ("*.lmmd"): the drawing's graphics,
// in the layout file's graphic form under its "graphics" elements, become
// one new group in the layout, with the file's name as a label above it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/files/FileHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FileFilterInternals.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/filters/Filters.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "led/database/LEDModules.h"
#include "services/resources/ResourceStrings.h"
#include "text/TextEngine.h"

namespace {

// Bigger files are no module drawing: refused before they are parsed.
constexpr std::uintmax_t kMaxDrawingFileBytes = 64u << 20;
constexpr const char* kLabelFont = "HELVM.FNT";
constexpr float kLabelHeightShare = 0.3f;
constexpr float kLabelGapShare = 0.05f;
// The drawing's outlines as one part, for the preview.
constexpr DWORD kPreviewNormalize = 0x401;

// The file's name without its folder and extension.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// The file's name as a text line above the drawing's rectangle, its height
// a share of the drawing's; null without the text engine.
CGraphic* AddLabel(CLayoutEditor& layout, const std::string& text, const FRECT& drawing) {
  CTextEngine* engine = CBaseGraphic::GetTextEngine(nullptr);
  if (!engine) return nullptr;
  CGraphic creation;
  creation.Create(nullptr, nullptr, false);
  engine->InitDefaults(&creation);
  CGraphic* label = layout.CreateNewPart(false, &creation);
  if (!label) return nullptr;
  const float height = drawing.Height();
  label->SetGraphicFont(kLabelFont, false, false);
  engine->SetTextHeight(label, kLabelHeightShare * height);
  label->SetGraphicText(text.c_str(), true);
  label->Translate(drawing.left - label->Org.x, drawing.top + kLabelGapShare * height - label->Org.y,
                   0);
  label->Update(0, 0);
  return label;
}

}  // namespace

CGraphic* ReadModuleDrawingGraphic(CPartEditor& editor, const CXmlNodeWrapper& element) {
  CGraphic* g = editor.CreateNewPart(false, nullptr);
  if (!g) return nullptr;
  // A drawing that gives no scale is at full size (0 would make it vanish).
  ReadGraphicAttributesXML(element, *g, 1);
  g->FillColor = ReadColorAttributes(CXmlNodeWrapper(element.FindNode("fill-color")));
  const CXmlNodeWrapper stroke(element.FindNode("stroke"));
  g->Stroke.Color = ReadColorAttributes(CXmlNodeWrapper(stroke.FindNode("color")));
  g->Stroke.Style = stroke.GetNodeInt("@style", 0);
  g->Stroke.Width = stroke.GetNodeInches("@width", 0);
  g->Stroke.EndCap = stroke.GetNodeInt("@end-cap-type", 0);
  g->Stroke.Join = stroke.GetNodeInt("@join-type", 0);
  g->LayerID = element.GetNodeLong("layer/@id", 0);
  g->dwOwnerID = 0;
  ReadModuleDrawingLinks(CXmlNodeWrapper(element.FindNode("module-drawing-links")), *g,
                         &NormalizeBrandName);
  if (!g->Vecs) g->Vecs = new VECLIST("VEC");
  for (const CXmlNodeWrapper& v : CXmlNodeWrapper(element.FindNode("vectors")).GetChildElements())
    g->Vecs->AddVec(ReadVectorXML(v));
  g->RecalcBoundsAndOrigin(0, 0, nullptr);
  return g;
}

int ImportModuleDrawing(CPartEditor* editor, CGraphic* target, const char* path,
                        std::uint64_t flags) {
  pImportedGroup = nullptr;
  CLayoutEditor* layout = filefilter::LayoutEditorOf(editor);
  if (!layout || !path) return kImportNothing;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxDrawingFileBytes) {
    TraceMsg("ImportModuleDrawing: %s cannot be read or is too large", path);
    return kImportNothing;
  }
  std::string text;
  CXmlDocumentWrapper document;
  if (!ReadFileIntoString(text, path) || !document.Load(text)) {
    TraceMsg("ImportModuleDrawing: %s is no XML document", path);
    return kImportNothing;
  }
  const filefilter::LayoutContents before = filefilter::LayoutContents::Of(*layout);
  StartActionGroup(GetResString(filefilter::kIdImportLayout), __LINE__, __FILE__);
  CGroup* group = layout->AddNewGroup(false);
  if (!group) {
    StopActionGroup(__LINE__, __FILE__);
    return kImportNothing;
  }
  CXmlNodeListWrapper nodes(CXmlNodeWrapper(document.GetRootNode()).FindNodes("//graphics/*"));
  int read = 0;
  for (int i = 0; i < nodes.Count(); ++i) {
    CGraphic* g = ReadModuleDrawingGraphic(*layout, CXmlNodeWrapper(nodes.GetNode(i)));
    if (!g) continue;
    group->AddGraphic(g, false, true, true);
    ++read;
  }
  FRECT trueBounds;
  group->CalcTrueBounds(trueBounds, 0, 0, 0, 0);
  group->RecalcBounds(true, true, false, true, false);
  // A preview shows the outlines in the target; the layout keeps nothing.
  if (flags & FLT_PREVIEW) {
    const bool shown = target && read > 0 &&
                       CGraphic::MakeNormalizedPart(group, kPreviewNormalize, target, false);
    filefilter::DropImported(*layout, before);
    StopActionGroup(__LINE__, __FILE__);
    return shown ? kImportIntoTarget : kImportNothing;
  }
  const FRECT drawing = group->GetRotatedBounds();
  if (!(flags & kModuleDrawingNoLabel))
    if (CGraphic* label = AddLabel(*layout, BaseName(path), drawing))
      group->AddGraphic(label, false, true, true);
  // Hidden until placed or shown where they lie.
  void* position = nullptr;
  while (CGraphic* g = layout->GetNextGraphic(position))
    if (g->OwnerGroup == group) g->SetNoDraw(1);
  return filefilter::FinishLayoutImport(*layout, group, before, flags, false) ? kImportGroup
                                                                             : kImportNothing;
}
