// The "ttdrawobj" element of a template-text object in the XML layout file.
#include <cstdlib>
#include <string>

#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "graphics/records/TTDrawObj.h"

namespace {

std::string RectText(const FRECT& r) {
  return FormatTemp("%f,%f,%f,%f", r.left, r.top, r.right, r.bottom);
}

// An attribute that keeps its line feeds, each CR LF written as one line
// feed (the reader makes it CR LF again).
void MultiLineAttribute(CXmlStream& xml, const char* name, const std::string& text) {
  WriteMultiLineAttribute(xml, name, ReplaceAll(text, "\r\n", "\n"));
}

void ColorElement(CXmlStream& xml, const char* name, const CColor6& color) {
  xml.Put(XmlStartTag(name));
  WriteColorAttributes(xml, color);
  xml.Put(XmlEndTag());
}

CColor6 ReadColor(const CXmlNodeWrapper& element, const char* name) {
  const CXmlNodeWrapper child(element.GetChildElement(name));
  return child.IsValid() ? ReadColorAttributes(child) : CColor6();
}

// Line feeds of the file become CR LF in memory (a CR LF stays one).
std::string ToCrLf(const std::string& text) {
  return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\r\n");
}

}  // namespace

void CTTDrawObj::WriteXML(CXmlStream& xml) const {
  xml.Put(XmlStartTag("ttdrawobj"));
  xml.Attribute("present", 1);
  xml.Attribute("font-size", FontSize());
  xml.Attribute("name", Name);
  MultiLineAttribute(xml, "template", Template);
  MultiLineAttribute(xml, "text", Text);
  xml.Attribute("bounds", std::string(RectText(Rect)));
  xml.Attribute("actual-bounds", std::string(RectText(Bounds)));
  xml.Attribute("log-height", Value);
  xml.Attribute("dev-height", static_cast<std::int32_t>(Values[0]));
  xml.Attribute("dev-margin", static_cast<std::int32_t>(Values[1]));
  xml.Attribute("pct-margin", PctMargin);
  xml.Attribute("dev-stroke", static_cast<std::int32_t>(Values[2]));
  // An attribute cannot follow the nested elements, so the transparency
  // closes the attribute list.
  xml.Attribute("transparent", IsTransparent() ? "True" : "False");
  ColorElement(xml, "back-color", Colors[0]);
  ColorElement(xml, "text-color", Colors[1]);
  ColorElement(xml, "stroke-color", Colors[2]);
  xml.Put(XmlEndTag("ttdrawobj"));
}

void CTTDrawObj::ReadXML(const CXmlNodeWrapper& node) {
  SetFontSize(node.GetNodeInches("ttdrawobj/@font-size", 0));
  Name = node.GetNodeText("ttdrawobj/@name", "");
  Template = ToCrLf(node.GetNodeText("ttdrawobj/@template", ""));
  Text = ToCrLf(node.GetNodeText("ttdrawobj/@text", ""));
  Rect = node.GetNodeRect("ttdrawobj/@bounds");
  Bounds = node.GetNodeRect("ttdrawobj/@actual-bounds");
  Value = static_cast<float>(std::atof(node.GetNodeText("ttdrawobj/@log-height", "0").c_str()));
  Values[0] = static_cast<DWORD>(node.GetNodeLong("ttdrawobj/@dev-height", 0));
  Values[1] = static_cast<DWORD>(node.GetNodeLong("ttdrawobj/@dev-margin", 0));
  PctMargin = static_cast<float>(std::atof(node.GetNodeText("ttdrawobj/@pct-margin", "0").c_str()));
  Values[2] = static_cast<DWORD>(node.GetNodeLong("ttdrawobj/@dev-stroke", 0));
  const std::string transparent = node.GetNodeText("ttdrawobj/@transparent", "");
  Present = (transparent == "True" || transparent == "true" || transparent == "1") ? 1 : 0;
  const CXmlNodeWrapper element(node.FindNode("ttdrawobj"));
  Colors[0] = ReadColor(element, "back-color");
  Colors[1] = ReadColor(element, "text-color");
  Colors[2] = ReadColor(element, "stroke-color");
}
