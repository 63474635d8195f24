// The layout exchange paste ("Lumaform 7 AIX"): the clipboard names an XML
// layout exchange file, whose graphics become new parts of the editor.
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "core/logs/DeveloperLog.h"
#include "core/startup/LibInit.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "editor/PartEditor.h"
#include "editor/page/GrowLayoutToContents.h"
#include "exchange/ClipboardPaste.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/system/Clipboard.h"

// The answer is the length of the whole list, so a list that came with 2 entries and gained 3
// answers 5. A null path or a failed load answers the length it came with.
int ReadAIXLayout(std::vector<CGraphic*>& list, const char* path, CPartEditor& editor) {
  try {
    CXmlDocumentWrapper document;
    if (!path || !document.LoadFile(path)) return static_cast<int>(list.size());
    CXmlNodeWrapper root(document.GetRootNode());
    CXmlNodeListWrapper graphics(root.FindNodes("//layout/graphics/*"));
    for (int i = 0; i < graphics.Count(); ++i) {
      CXmlNodeWrapper node(graphics.GetNode(i));
      CGraphic* part = editor.CreateNewPart(true, nullptr);
      if (!part) continue;
      part->SetName(node.GetAttribute("name").c_str());
      CXmlNodeListWrapper vectors(node.FindNodes("vectors/*"));
      for (int v = 0; v < vectors.Count(); ++v) {
        CXmlNodeWrapper element(vectors.GetNode(v));
        // A part without a vector list keeps its place and name but takes no elements.
        if (part->Vecs) part->Vecs->AddVec(ReadVectorXML(element));
      }
      // These steps work on the whole outline, so they wait until its last element is added; the
      // part joins the list after them.
      CGraphic::RecalcBoundsKeepPlace(part);
      part->ReorderLoops(0, 0);
      part->FlagRegen(0, 1, 0, 0);
      list.push_back(part);
    }
  } catch (const std::exception&) {
    // A file that cannot be read, or memory running out, ends the reading.
  }
  return static_cast<int>(list.size());
}

void PasteAIX(CPartEditor& editor, HGLOBAL data) {
  // A handle passed in wins over the clipboard. Without one, the caller must already have the
  // clipboard open, since nothing here opens it.
  HGLOBAL block = data ? data : GetClipboardData(GetLibClipboardFormat(kCfLumaformAix));
  if (!block) return;
  const auto* chars = static_cast<const char*>(GlobalLock(block));
  // The text is copied before the unlock, and its length is capped at the block's size, so a block
  // without a closing zero is not read past its end. A failed lock gives an empty path.
  const std::string path(chars ? chars : "", chars ? strnlen(chars, GlobalSize(block)) : 0);
  GlobalUnlock(block);
  WriteDeveloperLog("aix.log", path.c_str(), "w", false);
  std::vector<CGraphic*> list;
  ReadAIXLayout(list, path.c_str(), editor);
  GrowLayoutToContents(editor);
  editor.DBUpdate(kRedrawAll, nullptr);
}
