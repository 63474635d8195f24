// The "LEDData" table of the layout database: the LED data of a graphic
// (its LED information, modules, runs, power supply and module drawing
// links) in the element form of the XML layout, one row per graphic whose
// LED data is not that of a new graphic, so that a layout filled with
// modules keeps them.
#include "core/logs/Trace.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/database/LayoutFileSQL.h"
#include "document/sql/SqlTable.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "graphics/Graphic.h"

namespace {

constexpr int I = CSqlField::kInteger;
constexpr int T = CSqlField::kText;

CSqlFieldSet LEDDataFields() {
  return LayoutTableFields({{"Revision", I}, {"_GraphicID", I}, {"_LayoutID", I}, {"Xml", T}});
}

// The graphic's LED data in the text, which is cleared first: a save
// writes one text per graphic into the same buffer.
void LEDText(const CGraphic& g, std::string& text) {
  text.clear();
  CXmlStream xml(text);
  xml.Put(XmlStartTag("led"));
  WriteGraphicLEDXML(xml, g);
  xml.Put(XmlEndTag("led"));
}

// The LED data of a graphic as it is created, which a graphic read without
// a row keeps.
std::string NewGraphicLEDText() {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  std::string text;
  LEDText(g, text);
  return text;
}

}  // namespace

int CLayoutFileSQL::LEDDataIO(bool write, CGraphic& graphic, std::int64_t graphicId) {
  std::unique_ptr<CSqlTable> local;
  CSqlTable& table = TableFor(write, local, "LEDData", LEDDataFields);
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID),
                                      SqlInteger(graphicId)};
  if (write) {
    if (PrepareTable(table))
      CheckSql(table.DeleteWhere("Revision = ? AND _LayoutID = ? AND _GraphicID = ?", key), table);
    std::string& text = ledText_;
    LEDText(graphic, text);
    if (newGraphicLED_.empty()) newGraphicLED_ = NewGraphicLEDText();
    if (text == newGraphicLED_) return 1;
    CSqlRecord row(&table.GetFields());
    row.SetInteger("Revision", Revision);
    row.SetInteger("_LayoutID", LayoutID);
    row.SetInteger("_GraphicID", graphicId);
    row.SetString("Xml", text);
    CheckSql(table.AddRecord(&row), table);
    return 1;
  }
  table.SetMatchByName(true);
  if (!table.OpenWhere("Revision = ? AND _LayoutID = ? AND _GraphicID = ?", key)) return 1;
  const CSqlRecord* row = table.GetRecord(0);
  if (!row) return 1;
  CXmlDocumentWrapper document;
  if (!document.Load(row->GetString("Xml"))) {
    TraceMsg("[@KVQ] LEDDataIO(): the LED data of graphic %lld does not parse",
             static_cast<long long>(graphicId));
    return 1;
  }
  const CXmlNodeWrapper root(document.GetRootNode());
  if (root.IsValid()) ReadGraphicLEDXML(root, graphic);
  return 1;
}
