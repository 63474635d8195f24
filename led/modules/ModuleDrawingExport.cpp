/*
 * Turns graphics into the text of a module's drawing file, and keeps on a graphic the list of
 * modules it was exported for. The two halves are independent: ExportModuleDrawing writes the file
 * without touching links, and a caller records the export by passing the result of
 * MakeExportedModuleLink to AddExportedModuleLink. Links are compared as whole sets of three
 * texts. The file is built in memory from altered copies and written in one step at the end.
 */
#include "led/modules/ModuleDrawingExport.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/AppMessageBox.h"
#include "document/xml/XmlStream.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/ModuleDrawingLinks.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

namespace {

constexpr double kShortLine = 0.01;

void CopyLinkText(char (&field)[50], const char* text, std::size_t size) {
  // Bounded on both sides: reading stops at the source field's size, and at most 49 bytes are kept
  // to leave room for the terminator.
  const std::size_t length = std::min<std::size_t>(strnlen(text, size), sizeof field - 1);
  std::memcpy(field, text, length);
  field[length] = '\0';
}

bool SameText(const char (&a)[50], const char (&b)[50]) {
  // Stops at the first zero byte, so leftovers behind a text do not matter; letter case does.
  return std::strncmp(a, b, sizeof a) == 0;
}

bool SameLink(const MODULEDRAWINGLINKS::Entry& entry, const ExportedModuleLink& link) {
  return SameText(entry.Brand, link.Brand) && SameText(entry.Name, link.Module_Name) &&
         SameText(entry.Part_Number, link.Part_Number);
}

}  // namespace

ExportedModuleLink MakeExportedModuleLink(const CLEDModule& module) {
  ExportedModuleLink link;
  CopyLinkText(link.Brand, module.Brand, sizeof module.Brand);
  CopyLinkText(link.Module_Name, module.Module_Name, sizeof module.Module_Name);
  CopyLinkText(link.Part_Number, module.Part_Number, sizeof module.Part_Number);
  return link;
}

bool HasExportedModuleLink(const CGraphic& graphic, const ExportedModuleLink& link) {
  const MODULEDRAWINGLINKS* links = graphic.ModuleDrawingLinks;
  if (!links) return false;
  // Bounded by the array's size as well as by Count, so a larger Count does not lead past the last
  // entry.
  for (LONG i = 0; i < links->Count && i < MODULEDRAWINGLINKS::kMaxLinks; ++i)
    if (SameLink(links->Links[i], link)) return true;
  return false;
}

bool AddExportedModuleLink(CGraphic& graphic, const ExportedModuleLink& link) {
  // Tested before the list is created, so a refused duplicate leaves the graphic unchanged.
  if (HasExportedModuleLink(graphic, link)) return false;
  if (!graphic.ModuleDrawingLinks) graphic.ModuleDrawingLinks = new MODULEDRAWINGLINKS;
  MODULEDRAWINGLINKS& links = *graphic.ModuleDrawingLinks;
  // With 48 links held one more fits; at 49 the answer is false, the same as for a duplicate.
  if (links.Count >= kMaxExportedModuleLinks) return false;
  MODULEDRAWINGLINKS::Entry& entry = links.Links[links.Count++];
  std::memcpy(entry.Brand, link.Brand, sizeof entry.Brand);
  std::memcpy(entry.Name, link.Module_Name, sizeof entry.Name);
  std::memcpy(entry.Part_Number, link.Part_Number, sizeof entry.Part_Number);
  return true;
}

bool ExportModuleDrawing(const CLEDModuleDrawing& drawing, const std::vector<CGraphic*>& graphics,
                         std::string& outPath, const char* explicitPath) {
  // An empty path stands for a module name that cannot become a file name, and ends the export
  // before any work is done.
  const std::string path = explicitPath ? std::string(explicitPath) : drawing.GetFilePath(true);
  if (path.empty()) {
    AppMessageBox(
        "You cannot use the following characters in module names:\r\n\r\n< > : \" / \\ | ? *",
        nullptr, MB_ICONWARNING);
    return false;
  }
  // The writer puts the line feed before the start tag itself.
  std::ostringstream text;
  {
    // The writer lives only in this block, so it is finished before the text is taken from the
    // stream.
    CXmlStream xml(text);
    xml.Put(XmlStartTag("graphics"));
    for (CGraphic* graphic : graphics) {
      if (!graphic) continue;
      // A copy takes the changes the drawing needs, so that the layout and
      // its history stay as they were.
      CGraphic copy(*graphic, GCOPY_KEEP_LINKID);
      if (copy.Vecs) copy.Vecs->ArcsToBeziers(VECLIST::kLinesKeep);
      copy.NormalizePart(2, false);
      // Comes after NormalizePart, so the limit is measured on the shape as it will be written.
      if (copy.Vecs) copy.Vecs->RemoveShortLines(kShortLine);
      WriteGraphicXML(xml, copy);
    }
    xml.Put(XmlEndTag("graphics"));
  }
  const std::string bytes = text.str();
  // The complete text is replaced in one go, so a failed write does not leave half a drawing under
  // the path.
  if (!PlatformWriteFileAtomically(path, bytes.data(), bytes.size())) {
    AppMessageBox(("Cannot write the module drawing:\r\n\r\n" + path).c_str(), nullptr,
                  MB_ICONINFORMATION);
    return false;
  }
  // Set only on success; after a failure the caller's string is as it was.
  outPath = path;
  return true;
}
