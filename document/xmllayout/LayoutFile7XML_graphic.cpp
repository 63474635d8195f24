// The "graphic" element of the XML layout file: its attributes, its
// children in order, the path elements ("v") and the fill effects.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/crypt/Base64.h"
#include "core/files/FileFormatError.h"
#include "core/logs/LogFile.h"
#include "document/xml/XmlStream.h"
#include "document/xmllayout/BitmapCompanionFile.h"
#include "document/xmllayout/BitmapEncoders.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/records/ReplacedLEDModuleScope.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/database/LEDModules.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "services/NumberText.h"
#include "text/TextNote.h"

namespace {

// Bézier control coordinates this close to 0 are written as 0.
constexpr float kTinyCoordinate = 0.0001f;

std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

void CopyField(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::strncpy(field, text.c_str(), size - 1);
}

float Tiny(float value) { return std::fabs(value) < kTinyCoordinate ? 0.0f : value; }

CXmlNodeWrapper Child(const CXmlNodeWrapper& node, const char* name) {
  return CXmlNodeWrapper(node.GetChildElement(name));
}

// The child of each name as Child finds it (the first of that name; an
// empty wrapper when there is none), in one walk over the element's
// children: the search for a child's name starts after the name matched
// last and wraps around, so children in the order of the names cost one
// comparison each.
template <std::size_t N>
std::array<CXmlNodeWrapper, N> Children(const CXmlNodeWrapper& node,
                                        const std::array<const char*, N>& names) {
  std::array<CXmlNodeWrapper, N> found;
  const XmlNodeRef& ref = node.GetInterface();
  if (!node.IsValid() || ref.IsAttribute()) return found;
  std::array<pugi::xml_node, N> first;
  std::size_t next = 0, left = N;
  for (pugi::xml_node child = ref.Node().first_child(); child && left > 0;
       child = child.next_sibling()) {
    const char* name = child.name();
    if (!*name) continue;
    for (std::size_t k = 0; k < N; ++k) {
      const std::size_t at = next + k < N ? next + k : next + k - N;
      if (!CXmlNodeWrapper::IsSameName(names[at], name)) continue;
      if (!first[at]) {
        first[at] = child;
        --left;
      }
      next = at + 1;
      break;
    }
  }
  for (std::size_t i = 0; i < N; ++i)
    if (first[i]) found[i] = CXmlNodeWrapper(XmlNodeRef(ref.Document(), first[i]));
  return found;
}

// Whether the element has a child element (GetChildElements not empty).
bool HasChildElement(const CXmlNodeWrapper& node) {
  const XmlNodeRef& ref = node.GetInterface();
  if (!node.IsValid() || ref.IsAttribute()) return false;
  for (pugi::xml_node child = ref.Node().first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) return true;
  return false;
}

void ColorElement(CXmlStream& xml, const char* name, const CColor6& color) {
  xml.Put(XmlStartTag(name));
  WriteColorAttributes(xml, color);
  xml.Put(XmlEndTag());
}

void WriteId(CXmlStream& xml, const char* name, const LINKID& id) {
  xml.Put(XmlStartTag(name)).Attribute("low", id.Id1).Attribute("high", id.Id2).Put(XmlEndTag());
}

LINKID ReadId(const CXmlNodeWrapper& element, DWORD offset) {
  LINKID id;
  id.Id1 = static_cast<DWORD>(element.GetAttributeLong("low", 0)) + offset;
  id.Id2 = static_cast<DWORD>(element.GetAttributeLong("high", 0));
  return id;
}

void WriteTextNote(CXmlStream& xml, const CGraphic& g) {
  const CTextNote& note = *g.TextNote;
  xml.Put(XmlStartTag("text-note"));
  WriteMultiLineAttribute(xml, "text", note.Text);
  xml.Attribute("text-size", g.NoteValues.Values[0]);
  xml.Attribute("options", note.Flags);
  ColorElement(xml, "bg-color", note.BackgroundColor);
  ColorElement(xml, "text-color", note.Color);
  ColorElement(xml, "field-color", note.FieldColor);
  xml.Put(XmlEndTag("text-note"));
}

void ReadTextNote(const CXmlNodeWrapper& element, CGraphic& g) {
  delete g.TextNote;
  g.TextNote = new CTextNote;
  g.TextNote->Text = element.GetAttribute("text");
  g.NoteValues.Values[0] = element.GetAttributeInches("text-size", g.NoteValues.Values[0]);
  g.TextNote->Flags = static_cast<DWORD>(element.GetAttributeLong("options", 0));
  g.TextNote->BackgroundColor = ReadColorAttributes(Child(element, "bg-color"));
  g.TextNote->Color = ReadColorAttributes(Child(element, "text-color"));
  g.TextNote->FieldColor = ReadColorAttributes(Child(element, "field-color"));
}

void WriteNeon(CXmlStream& xml, const NEONPARAMS& neon) {
  xml.Put(XmlStartTag("neon"));
  xml.Attribute("diameter", neon.nNeonTubeDiameter);
  xml.Attribute("diameter-index", static_cast<std::int16_t>(neon.DiameterIndex));
  xml.Attribute("clearance", neon.nClearance).Attribute("ecta", neon.nElevationChangeThreshold);
  xml.Attribute("double-back-length", neon.nDoubleBackLength);
  xml.Attribute("stock-tube-length", neon.nStockTubeLength);
  xml.Put(XmlEndTag());
}

void ReadNeon(const CXmlNodeWrapper& element, NEONPARAMS& neon) {
  neon.nNeonTubeDiameter = element.GetAttributeInches("diameter", 0);
  neon.DiameterIndex = static_cast<std::int16_t>(element.GetAttributeLong("diameter-index", 0));
  neon.nClearance = element.GetAttributeInches("clearance", 0);
  neon.nElevationChangeThreshold = element.GetAttributeInches("ecta", 0);
  neon.nDoubleBackLength = element.GetAttributeInches("double-back-length", 0);
  neon.nStockTubeLength = element.GetAttributeInches("stock-tube-length", 0);
}

void WriteArrow(CXmlStream& xml, const ARROW& arrow) {
  xml.Put(XmlStartTag("arrow"));
  xml.Attribute("ilength", arrow.InnerLength).Attribute("angle", arrow.Angle);
  xml.Attribute("stroke-width-pct", arrow.StrokeWidth).Attribute("tip-length-pct", arrow.TipLength);
  xml.Attribute("width-pct", arrow.Width).Attribute("trunk-adjust-pct", arrow.TrunkAdjust);
  xml.Put(XmlEndTag());
}

void ReadArrow(const CXmlNodeWrapper& element, ARROW& arrow) {
  arrow.InnerLength = element.GetAttributeInches("ilength", 0);
  arrow.Angle = element.GetAttributeDouble("angle", 0);
  arrow.StrokeWidth = element.GetAttributeInches("stroke-width-pct", 0.2f);
  arrow.TipLength = element.GetAttributeInches("tip-length-pct", 0.5f);
  arrow.Width = element.GetAttributeInches("width-pct", 0.5f);
  arrow.TrunkAdjust = element.GetAttributeInches("trunk-adjust-pct", 0);
}

void WriteDimension(CXmlStream& xml, const DIMENSION& d) {
  xml.Put(XmlStartTag("dimension"));
  xml.Attribute("flags", d.Flags);
  xml.Attribute("snap-flags-1", d.Snap[0]).Attribute("snap-flags-2", d.Snap[1]);
  xml.Attribute("snap-flags-3", d.Snap[2]);
  static const char* const kHandles[3][2] = {{"handles-1-x", "handles-1-y"},
                                             {"handles-2-x", "handles-2-y"},
                                             {"handles-3-x", "handles-3-y"}};
  for (int i = 0; i < 3; ++i)
    xml.Attribute(kHandles[i][0], d.Handles[i].x).Attribute(kHandles[i][1], d.Handles[i].y);
  xml.Attribute("angle", d.Angle).Attribute("length", d.Length);
  xml.Attribute("label-pos-x", d.LabelPos.x).Attribute("label-pos-y", d.LabelPos.y);
  xml.Attribute("source-id-1-low", d.Sources[0].Id1)
      .Attribute("source-id-1-high", d.Sources[0].Id2);
  xml.Attribute("source-id-2-low", d.Sources[1].Id1)
      .Attribute("source-id-2-high", d.Sources[1].Id2);
  xml.Attribute("label", FieldText(d.Label, sizeof d.Label));
  xml.Put(XmlEndTag());
}

void ReadDimension(const CXmlNodeWrapper& element, DIMENSION& d) {
  d.Flags = static_cast<DWORD>(element.GetAttributeLong("flags", 0));
  d.Snap[0] = static_cast<DWORD>(element.GetAttributeLong("snap-flags-1", 0));
  d.Snap[1] = static_cast<DWORD>(element.GetAttributeLong("snap-flags-2", 0));
  d.Snap[2] = static_cast<DWORD>(element.GetAttributeLong("snap-flags-3", 0));
  static const char* const kHandles[3][2] = {{"handles-1-x", "handles-1-y"},
                                             {"handles-2-x", "handles-2-y"},
                                             {"handles-3-x", "handles-3-y"}};
  for (int i = 0; i < 3; ++i) {
    d.Handles[i].x = element.GetAttributeInches(kHandles[i][0], 0);
    d.Handles[i].y = element.GetAttributeInches(kHandles[i][1], 0);
  }
  d.Angle = element.GetAttributeDouble("angle", 0);
  d.Length = element.GetAttributeDouble("length", 0);
  d.LabelPos.x = element.GetAttributeInches("label-pos-x", 0);
  d.LabelPos.y = element.GetAttributeInches("label-pos-y", 0);
  d.Sources[0].Id1 = static_cast<DWORD>(element.GetAttributeLong("source-id-1-low", 0));
  d.Sources[0].Id2 = static_cast<DWORD>(element.GetAttributeLong("source-id-1-high", 0));
  d.Sources[1].Id1 = static_cast<DWORD>(element.GetAttributeLong("source-id-2-low", 0));
  d.Sources[1].Id2 = static_cast<DWORD>(element.GetAttributeLong("source-id-2-high", 0));
  CopyField(d.Label, sizeof d.Label, element.GetAttribute("label"));
}

void WriteModuleDrawingLinks(CXmlStream& xml, const MODULEDRAWINGLINKS& links) {
  xml.Put(XmlStartTag("module-drawing-links"));
  for (LONG i = 0; i < links.Count && i < MODULEDRAWINGLINKS::kMaxLinks; ++i) {
    const MODULEDRAWINGLINKS::Entry& link = links.Links[i];
    xml.Put(XmlStartTag("module-drawing-link"));
    xml.Attribute("brand", FieldText(link.Brand, sizeof link.Brand));
    xml.Attribute("name", FieldText(link.Name, sizeof link.Name));
    xml.Attribute("part-number", FieldText(link.Part_Number, sizeof link.Part_Number));
    xml.Put(XmlEndTag());
  }
  xml.Put(XmlEndTag("module-drawing-links"));
}

// The power-supply graphic's mark in Flags2.
constexpr DWORD kPF2PowerSupply = 0x10000000;

// A line as the attribute `name`: its four numbers, each as "%.9g" writes
// it, separated by commas.
CXmlStream& LineAttribute(CXmlStream& xml, std::string_view name, const FPOINT& a,
                          const FPOINT& b) {
  xml.ExactAttribute(name, a.x).PutRaw(",").PutExact(a.y).PutRaw(",").PutExact(b.x);
  return xml.PutRaw(",").PutExact(b.y);
}

// Four numbers separated by commas; false when the text has fewer.
// Read as scanf's "%f,%f,%f,%f" reads it. Four plain decimals ("-1.5,2,0,.25",
// the writer's form) are read at once, to the same values; any other text,
// with the C library's own leniencies, by scanf itself.
bool ReadLine(const std::string& text, FPOINT& a, FPOINT& b) {
  const auto plainDecimal = [](const char* from, const char* to) {
    if (from < to && *from == '-') ++from;
    bool digit = false;
    bool point = false;
    for (; from < to; ++from) {
      if (*from == '.' && !point)
        point = true;
      else if (*from >= '0' && *from <= '9')
        digit = true;
      else
        return false;
    }
    return digit;
  };
  std::array<float, 4> values{};
  const char* at = text.c_str();
  bool plain = true;
  for (std::size_t i = 0; plain && i < values.size(); ++i) {
    if (i > 0 && *at++ != ',') {
      plain = false;
      break;
    }
    const char* end = at;
    values[i] = NumberTextToFloat(at, &end);
    plain = plainDecimal(at, end);
    at = end;
  }
  if (plain && *at == '\0') {
    a = FPOINT(values[0], values[1]);
    b = FPOINT(values[2], values[3]);
    return true;
  }
  return std::sscanf(text.c_str(), "%f,%f,%f,%f", &a.x, &a.y, &b.x, &b.y) == 4;
}

void WriteLEDInfo(CXmlStream& xml, const LEDINFO& info) {
  xml.Put(XmlStartTag("led-info"));
  xml.Attribute("index", static_cast<long>(info.Index));
  xml.Attribute("first-run-num", static_cast<long>(info.FirstRun));
  xml.Attribute("last-run-num", static_cast<long>(info.LastRun));
  xml.Attribute("strokes", static_cast<long>(info.Strokes));
  xml.Attribute("modules", static_cast<long>(info.Modules));
  xml.ExactAttribute("watts", info.Watts);
  if (info.Linked.Id1 || info.Linked.Id2) {
    xml.Attribute("linked-gr-id-high", static_cast<unsigned long>(info.Linked.Id2));
    xml.Attribute("linked-gr-id-low", static_cast<unsigned long>(info.Linked.Id1));
  }
  xml.Attribute("char", FieldText(info.Char, sizeof info.Char));
  xml.ExactAttribute("bounds-left", info.Bounds.left);
  xml.ExactAttribute("bounds-bottom", info.Bounds.bottom);
  xml.ExactAttribute("bounds-right", info.Bounds.right);
  xml.ExactAttribute("bounds-top", info.Bounds.top);
  xml.ExactAttribute("last-info-pos-ul-x", info.LabelPos.x);
  xml.ExactAttribute("last-info-pos-ul-y", info.LabelPos.y);
  xml.ExactAttribute("last-info-height", info.LabelHeight);
  xml.Put(XmlEndTag());
}

void ReadLEDInfo(const CXmlNodeWrapper& e, LEDINFO& info) {
  if (!e.IsValid()) return;
  // The attributes in the order the writer writes them, read in one walk.
  enum {
    kIndex, kFirstRun, kLastRun, kStrokes, kModules, kWatts, kLinkedHigh, kLinkedLow, kChar,
    kLeft, kBottom, kRight, kTop, kLabelX, kLabelY, kLabelHeight, kCount
  };
  static constexpr std::array<std::string_view, kCount> kNames = {
      "index",         "first-run-num",      "last-run-num",       "strokes",
      "modules",       "watts",              "linked-gr-id-high",  "linked-gr-id-low",
      "char",          "bounds-left",        "bounds-bottom",      "bounds-right",
      "bounds-top",    "last-info-pos-ul-x", "last-info-pos-ul-y", "last-info-height"};
  const std::array<const char*, kCount> text = e.GetAttributeTexts(kNames);
  const auto inches = [&text](int i) { return CXmlNodeWrapper::InchesOfText(text[i], 0); };
  const auto number = [&text](int i) { return CXmlNodeWrapper::LongOfText(text[i], 0); };
  info.Index = CXmlNodeWrapper::LongOfText(text[kIndex], info.Index);
  info.FirstRun = number(kFirstRun);
  info.LastRun = number(kLastRun);
  info.Strokes = number(kStrokes);
  info.Modules = number(kModules);
  info.Watts = inches(kWatts);
  info.Linked.Id2 = static_cast<DWORD>(number(kLinkedHigh));
  info.Linked.Id1 = static_cast<DWORD>(number(kLinkedLow));
  CopyField(info.Char, sizeof info.Char, text[kChar]);
  info.Bounds.left = inches(kLeft);
  info.Bounds.bottom = inches(kBottom);
  info.Bounds.right = inches(kRight);
  info.Bounds.top = inches(kTop);
  info.LabelPos.x = inches(kLabelX);
  info.LabelPos.y = inches(kLabelY);
  info.LabelHeight = inches(kLabelHeight);
}

void WriteLEDTube(CXmlStream& xml, const LEDTUBE& tube) {
  xml.Put(XmlStartTag("led-tube"));
  xml.Attribute("color", static_cast<unsigned long>(tube.TubeColor));
  xml.ExactAttribute("inner-feather", tube.InnerFeather);
  xml.ExactAttribute("inner-opacity", tube.InnerOpacity);
  xml.ExactAttribute("outer-feather", tube.OuterFeather);
  xml.ExactAttribute("outer-opacity", tube.OuterOpacity);
  xml.ExactAttribute("outer-glow-thickness", tube.OuterGlowThickness);
  xml.ExactAttribute("outer-glow-opacity", tube.OuterGlowOpacity);
  xml.ExactAttribute("outer-glow-feather", tube.OuterGlowFeather);
  xml.Put(XmlEndTag());
}

// The tube's settings; a tube whose inner feather is set gets its two
// outline lists, empty until the tube is rebuilt from its runs.
void ReadLEDTube(const CXmlNodeWrapper& e, CLEDData& led) {
  if (!e.IsValid()) return;
  static constexpr std::array<std::string_view, 8> kNames = {
      "color",         "inner-feather",        "inner-opacity",      "outer-feather",
      "outer-opacity", "outer-glow-thickness", "outer-glow-opacity", "outer-glow-feather"};
  const std::array<const char*, 8> text = e.GetAttributeTexts(kNames);
  const auto inches = [&text](int i) { return CXmlNodeWrapper::InchesOfText(text[i], 0); };
  LEDTUBE& tube = led.TubeLook;
  tube.TubeColor = static_cast<DWORD>(CXmlNodeWrapper::LongOfText(text[0], 0));
  tube.InnerFeather = inches(1);
  tube.InnerOpacity = inches(2);
  tube.OuterFeather = inches(3);
  tube.OuterOpacity = inches(4);
  tube.OuterGlowThickness = inches(5);
  tube.OuterGlowOpacity = inches(6);
  tube.OuterGlowFeather = inches(7);
  if (tube.InnerFeather != 0) {
    const LEDTUBEOUTLINES empty;
    led.SetTubeOutlines(&empty);
  }
}

bool HasLength(const LINESEG& line) {
  return line.start.x != line.end.x || line.start.y != line.end.y;
}

// The graphic's LED data: "power-supply" for a power-supply graphic,
// "led-info", "led-tube" and "led-data" with its knife lines, the
// parallel-angle line, the parallel lines and the runs. The parallel rows
// the freehand LED tool laid (their lines, the line that sets their angle
// and the hybrid switch) are kept with the letter's runs.
void WriteLEDSection(CXmlStream& xml, const CGraphic& g) {
  const CLEDData& led = g.LEDParams;
  if ((g.Flags2 & kPF2PowerSupply) && led.PowerSupply.IsSet()) {
    xml.Put(XmlStartTag("power-supply"));
    led.PowerSupply.WriteXML(xml);
    xml.Put(XmlEndTag());
  }
  WriteLEDInfo(xml, g.LEDInfo);
  WriteLEDTube(xml, led.TubeLook);
  xml.Put(XmlStartTag("led-data"));
  xml.Attribute("flags", static_cast<unsigned long>(led.Flags));
  xml.Attribute("face-make", FieldText(led.Face.make, sizeof led.Face.make));
  xml.Attribute("face-name", FieldText(led.Face.name, sizeof led.Face.name));
  xml.Attribute("face-color", FieldText(led.Face.color, sizeof led.Face.color));
  xml.ExactAttribute("face-thickness", led.Face.thickness);
  xml.ExactAttribute("face-transmittance", led.Face.trans);
  xml.ExactAttribute("channel-area", led.ChannelArea);
  xml.ExactAttribute("channel-edge-length", led.ChannelEdgeLength);
  xml.ExactAttribute("run-gap-used", led.RunGapUsed);
  xml.Attribute("max-modules-per-run", static_cast<long>(led.MaxModulesPerRun));
  xml.Attribute("group-tag", static_cast<long>(led.GroupTag));
  xml.ExactAttribute("cdm2", led.Luminance[0]);
  xml.ExactAttribute("target-cdm2", led.Luminance[1]);
  xml.ExactAttribute("oat", led.Oat);
  xml.ExactAttribute("can-depth", led.CanDepth);
  xml.ExactAttribute("font-cap-height", led.FontCapHeight);
  xml.ExactAttribute("can-depth-range-start", led.CanDepthRangeStart);
  xml.ExactAttribute("can-depth-range-stop", led.CanDepthRangeStop);
  xml.Attribute("channel-letter-id-low", static_cast<unsigned long>(led.ChannelLetterID.Id1));
  xml.Attribute("channel-letter-id-high", static_cast<unsigned long>(led.ChannelLetterID.Id2));
  xml.ExactAttribute("clearance", led.Clearance);
  xml.ExactAttribute("run-count", led.RunCount);
  xml.ExactAttribute("run-gap", led.RunGap);
  xml.ExactAttribute("spacing-pct", led.SpacingPct);
  xml.Attribute("parallel-hybrid", std::string(led.Runs && led.Runs->Parallel ? "1" : "0"));
  if (led.Module) {
    const CLEDModule& m = *led.Module;
    xml.Attribute("def-module-brand", FieldText(m.Brand, sizeof m.Brand));
    xml.Attribute("def-module-part-num", FieldText(m.Part_Number, sizeof m.Part_Number));
    xml.Attribute("def-module-name", FieldText(m.Module_Name, sizeof m.Module_Name));
    xml.Attribute("def-module-mult", static_cast<long>(led.Module->Mult));
  }
  if (led.GetKnifeLineCount() > 0) {
    xml.Put(XmlStartTag("density-knife-lines"));
    for (const KNIFELINE& k : *led.KnifeLines)
      LineAttribute(xml.Put(XmlStartTag("knife")), "line", k.Start, k.End).Put(XmlEndTag());
    xml.Put(XmlEndTag("density-knife-lines"));
  }
  // Always written: its presence marks the LED data.
  const LINESEG angleLine = led.Runs ? led.Runs->GuideLine : LINESEG();
  LineAttribute(xml.Put(XmlStartTag("parallel-angle-line")), "line", angleLine.start, angleLine.end)
      .Put(XmlEndTag());
  if (led.Runs && !led.Runs->ParallelLines.empty()) {
    xml.Put(XmlStartTag("parallel-lines"));
    for (const LINESEG& line : led.Runs->ParallelLines) {
      if (!HasLength(line)) continue;
      LineAttribute(xml.Put(XmlStartTag("parline")), "line", line.start, line.end)
          .Put(XmlEndTag());
    }
    xml.Put(XmlEndTag("parallel-lines"));
  }
  if (led.Runs) {
    xml.Put(XmlStartTag("runs"));
    for (int i = 0; i < led.Runs->GetCount(); ++i) {
      xml.Put(XmlStartTag("run"));
      led.Runs->GetAt(i)->WriteXML(xml);
      xml.Put(XmlEndTag("run"));
    }
    xml.Put(XmlEndTag("runs"));
  }
  xml.Put(XmlEndTag("led-data"));
}

// Reads what WriteLEDSection wrote; answers the number of run elements.
// The module rows of the database found for each module named in a load,
// keyed by brand, part number and name: a layout's graphics name a few
// modules thousands of times.
using ModuleRowsByName = std::map<std::string, const CLEDModule*, std::less<>>;

// The database row of the module named by the three texts; with `rows`,
// looked up once per name.
const CLEDModule* FindModuleRow(const char* brand, const char* partNumber, const char* name,
                                ModuleRowsByName* rows) {
  std::string key;
  if (rows) {
    key.append(brand).append(1, '\0').append(partNumber).append(1, '\0').append(name);
    if (const auto found = rows->find(key); found != rows->end()) return found->second;
  }
  CLEDModule probe;
  CopyField(probe.Brand, sizeof probe.Brand, brand);
  CopyField(probe.Part_Number, sizeof probe.Part_Number, partNumber);
  CopyField(probe.Module_Name, sizeof probe.Module_Name, name);
  const CLEDModule* row = GetLEDModules().FindModule(probe);
  if (rows) rows->emplace(std::move(key), row);
  return row;
}

// A graphic's LED elements, as the writer writes them.
struct LEDElements {
  CXmlNodeWrapper supply, info, tube, data;
};

int ReadLEDSection(const CXmlNodeWrapper& element, const LEDElements& found, CGraphic& g,
                   ModuleRowsByName* rows) {
  CLEDData& led = g.LEDParams;
  // Without the element the supply reads as a new record, as its reader
  // leaves it then; nearly no graphic is a power supply.
  if (found.supply.IsValid())
    led.PowerSupply.ConstructFromXML(element);
  else
    led.PowerSupply = CLEDPowerSupply();
  // The LED summary and the link resolution after a load use the
  // graphic's own record, the information labels the copy in its LED
  // data: both get the file's values.
  ReadLEDInfo(found.info, g.LEDInfo);
  led.Info = g.LEDInfo;
  const CXmlNodeWrapper& data = found.data;
  if (!HasChildElement(data)) return 0;
  // The attributes in the order the writer writes them, read in one walk.
  enum {
    kFlags, kFaceMake, kFaceName, kFaceColor, kFaceThickness, kFaceTrans, kChannelArea,
    kChannelEdge, kRunGapUsed, kMaxModules, kGroupTag, kCdm2, kTargetCdm2, kOat, kCanDepth,
    kFontCapHeight, kCanDepthStart, kCanDepthStop, kLetterIdLow, kLetterIdHigh, kClearance,
    kRunCount, kRunGap, kSpacingPct, kHybrid, kModuleBrand, kModulePartNum, kModuleName,
    kModuleMult, kCount
  };
  // Long names: compared a word at a time.
  static constexpr std::array<std::string_view, kCount> kNames = {
      "flags",           "face-make",              "face-name",
      "face-color",      "face-thickness",         "face-transmittance",
      "channel-area",    "channel-edge-length",    "run-gap-used",
      "max-modules-per-run", "group-tag",          "cdm2",
      "target-cdm2",     "oat",                    "can-depth",
      "font-cap-height", "can-depth-range-start",  "can-depth-range-stop",
      "channel-letter-id-low", "channel-letter-id-high", "clearance",
      "run-count",       "run-gap",                "spacing-pct",
      "parallel-hybrid", "def-module-brand",       "def-module-part-num",
      "def-module-name", "def-module-mult"};
  const std::array<const char*, kCount> text = data.GetAttributeTexts(kNames);
  const auto inches = [&text](int i) { return CXmlNodeWrapper::InchesOfText(text[i], 0); };
  const auto real = [&text](int i) { return CXmlNodeWrapper::DoubleOfText(text[i], 0); };
  const auto number = [&text](int i) { return CXmlNodeWrapper::LongOfText(text[i], 0); };
  led.Flags = static_cast<DWORD>(number(kFlags));
  CopyField(led.Face.make, sizeof led.Face.make, text[kFaceMake]);
  CopyField(led.Face.name, sizeof led.Face.name, text[kFaceName]);
  CopyField(led.Face.color, sizeof led.Face.color, text[kFaceColor]);
  led.Face.thickness = inches(kFaceThickness);
  led.Face.trans = inches(kFaceTrans);
  led.ChannelArea = real(kChannelArea);
  led.ChannelEdgeLength = real(kChannelEdge);
  led.RunGapUsed = real(kRunGapUsed);
  led.MaxModulesPerRun = number(kMaxModules);
  led.GroupTag = number(kGroupTag);
  led.Luminance[0] = inches(kCdm2);
  led.Luminance[1] = inches(kTargetCdm2);
  led.Oat = inches(kOat);
  led.CanDepth = inches(kCanDepth);
  led.FontCapHeight = inches(kFontCapHeight);
  led.CanDepthRangeStart = inches(kCanDepthStart);
  led.CanDepthRangeStop = inches(kCanDepthStop);
  led.ChannelLetterID.Id1 = static_cast<DWORD>(number(kLetterIdLow));
  led.ChannelLetterID.Id2 = static_cast<DWORD>(number(kLetterIdHigh));
  led.Clearance = inches(kClearance);
  led.RunCount = inches(kRunCount);
  led.RunGap = inches(kRunGap);
  led.SpacingPct = inches(kSpacingPct);
  const bool hybrid = std::strcmp(text[kHybrid], "1") == 0;
  ReadLEDTube(found.tube, led);

  static constexpr std::array<const char*, 4> kDataNames = {
      "density-knife-lines", "parallel-angle-line", "parallel-lines", "runs"};
  const std::array<CXmlNodeWrapper, 4> lists = Children(data, kDataNames);
  std::vector<KNIFELINE> knives;
  for (const CXmlNodeWrapper& k : lists[0].GetChildElements()) {
    KNIFELINE line;
    if (ReadLine(k.GetAttribute("line"), line.Start, line.End)) knives.push_back(line);
  }
  led.SetKnifeLines(&knives);

  // The angle line's angle comes from its two points (zeros when missing);
  // parallel lines of no length are dropped.
  LINESEG angleLine;
  {
    FPOINT a(0, 0), b(0, 0);
    if (!ReadLine(lists[1].GetAttribute("line"), a, b))
      a = b = FPOINT(0, 0);
    angleLine.InitPoints(a, b);
  }
  std::vector<LINESEG> parallel;
  for (const CXmlNodeWrapper& p : lists[2].GetChildElements()) {
    LINESEG line;
    FPOINT a, b;
    if (!ReadLine(p.GetAttribute("line"), a, b)) continue;
    line.InitPoints(a, b);
    if (HasLength(line)) parallel.push_back(line);
  }

  delete led.Module;
  led.Module = nullptr;
  if (const CLEDModule* row =
          FindModuleRow(text[kModuleBrand], text[kModulePartNum], text[kModuleName], rows)) {
    led.AssignModule(row);
    led.Module->Mult = CXmlNodeWrapper::LongOfText(text[kModuleMult], 1);
  }

  const std::vector<CXmlNodeWrapper> runs = lists[3].GetChildElements();
  if (runs.empty()) return 0;
  led.ResetRuns();
  led.Runs->GuideLine = angleLine;
  led.Runs->ParallelLines = std::move(parallel);
  led.Runs->Parallel = hybrid;
  for (const CXmlNodeWrapper& node : runs) {
    auto run = std::make_unique<CLEDRun>();
    const CLEDModule* reported = nullptr;
    run->ReadXML(node, &reported);
    if (!led.Module && reported) led.AssignModule(reported);
    run->Graphic = nullptr;
    for (const auto& module : run->Modules) module->Run = run.get();
    led.Runs->AppendValidRun(run);
  }
  return static_cast<int>(runs.size());
}

int ReadLEDSection(const CXmlNodeWrapper& element, CGraphic& g) {
  static constexpr std::array<const char*, 4> kNames = {"power-supply", "led-info", "led-tube",
                                                        "led-data"};
  const std::array<CXmlNodeWrapper, 4> found = Children(element, kNames);
  return ReadLEDSection(element, LEDElements{found[0], found[1], found[2], found[3]}, g, nullptr);
}

// The blend's bitmap inline: its size, its bytes' size, depth and encoding,
// then its bytes in hexadecimal inside a CDATA section. Depths other than
// 24 and 32 bits are written at 32, which readers take back whole.
void WriteBitmapXML(CXmlStream& xml, const CLeadBitmap& bitmap) {
  const CLeadBitmap* source = &bitmap;
  CLeadBitmap widened;
  if (bitmap.GetBitsPerPixel() != 24 && bitmap.GetBitsPerPixel() != 32) {
    widened.CopyFrom(bitmap);
    widened.ChangeBitsPerPixel(32);
    source = &widened;
  }
  // The encoding reports to the meter of the save in progress.
  CHexEncoder hex(source, &ProgramProgress());
  const std::string text = hex.EncodeBitmap();
  const long bpp = source->GetBitsPerPixel();
  const long stride = (static_cast<long>(source->GetWidth()) * bpp + 31) / 32 * 4;
  xml.Put(XmlStartTag("bitmap"));
  xml.Attribute("width", static_cast<long>(source->GetWidth()));
  xml.Attribute("height", static_cast<long>(source->GetHeight()));
  xml.Attribute("totalbytes", stride * source->GetHeight());
  xml.Attribute("bpp", bpp).Attribute("encoding", hex.GetFilterName());
  xml.Attribute("encoded-size", static_cast<long>(text.size()));
  xml.Put(XmlCharData()).PutRaw("\n<![CDATA[\n" + text + "]]>\n");
  xml.Put(XmlEndTag("bitmap"));
}

// A bitmap whose pixels are in the companion file: its size and the
// entry's index, no text.
void WriteCompanionBitmapXML(CXmlStream& xml, const CLeadBitmap& bitmap, int index) {
  const long width = bitmap.GetWidth(), height = bitmap.GetHeight();
  xml.Put(XmlStartTag("bitmap"));
  xml.Attribute("width", width).Attribute("height", height);
  xml.Attribute("totalbytes", width * 4 * height).Attribute("bpp", 32L);
  xml.Attribute("swbindex", static_cast<long>(index));
  xml.Put(XmlEndTag());
}

// A hexadecimal digit as written (upper case); anything else counts as 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// The most pixels an inline bitmap may have, as for TIFF files: 400
// million, 1.6 GB at 32 bits.
constexpr std::uint64_t kMaxInlineBitmapPixels = 400'000'000;

// The bitmap of a "bitmap" element, 32 bits deep: 24-bit pixels get an
// alpha of 255. Null for no size or a size that does not fit memory; an
// encoding or depth it does not know leaves the pixels clear. The text
// must be able to hold the pixels before any memory is taken for them:
// two hexadecimal digits a byte, or, for an encoding this reader does not
// decode, one character a pixel (the densest of the encoders, ASCII85,
// writes four zero bytes as one "z"). A bitmap whose text cannot, or of
// more than kMaxInlineBitmapPixels, throws CFileFormatError.
CLeadBitmap* ReadBitmapXML(const CXmlNodeWrapper& e) {
  const long width = e.GetAttributeLong("width", 0);
  const long height = e.GetAttributeLong("height", 0);
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return nullptr;
  const long bpp = e.GetAttributeLong("bpp", 0);
  const bool hex = e.GetAttribute("encoding") == "ASCIIHexDecode" && (bpp == 24 || bpp == 32);
  const std::string text = e.GetText();
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  const std::uint64_t least = hex ? pixels * static_cast<std::uint64_t>(bpp / 8) * 2 : pixels;
  if (pixels > kMaxInlineBitmapPixels || least > text.size())
    throw CFileFormatError(FormatTemp511(
        "A bitmap of %ld x %ld pixels needs %llu characters of text; the file holds %llu", width,
        height, static_cast<unsigned long long>(least),
        static_cast<unsigned long long>(text.size())));
  auto bitmap = std::make_unique<CLeadBitmap>();
  if (bitmap->Create(static_cast<int>(width), static_cast<int>(height), 32) != LEAD_SUCCESS)
    return nullptr;
  if (!hex) return bitmap.release();
  const std::size_t each = bpp == 24 ? 3 : 4;
  std::uint8_t pixel[4] = {0, 0, 0, 255};
  std::size_t got = 0;
  long x = 0, y = 0;
  int high = -1;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
    if (high < 0) {
      high = HexDigit(c);
      continue;
    }
    pixel[got++] = static_cast<std::uint8_t>(high << 4 | HexDigit(c));
    high = -1;
    if (got < each) continue;
    if (each == 3) pixel[3] = 255;
    bitmap->SetPixel(static_cast<int>(x), static_cast<int>(y),
                     static_cast<unsigned>(pixel[3]) << 24 | static_cast<unsigned>(pixel[2]) << 16 |
                         static_cast<unsigned>(pixel[1]) << 8 | pixel[0]);
    got = 0;
    if (++x == width) {
      x = 0;
      if (++y == height) break;
    }
  }
  return bitmap.release();
}

// One "v" element of the parsed document (ReadVectorXML of its wrapper).
VEC ReadVectorElement(pugi::xml_node element);

}  // namespace

void ReadModuleDrawingLinks(const CXmlNodeWrapper& element, CGraphic& g,
                            std::string (*normalizeBrand)(const std::string&)) {
  delete g.ModuleDrawingLinks;
  g.ModuleDrawingLinks = nullptr;
  const std::vector<CXmlNodeWrapper> children = element.GetChildElements();
  if (children.empty()) return;
  g.ModuleDrawingLinks = new MODULEDRAWINGLINKS;
  MODULEDRAWINGLINKS& links = *g.ModuleDrawingLinks;
  // At most 49 links are kept, each once.
  for (const CXmlNodeWrapper& child : children) {
    if (links.Count >= MODULEDRAWINGLINKS::kMaxLinks - 1) break;
    MODULEDRAWINGLINKS::Entry entry{};
    const std::string brand = child.GetAttribute("brand");
    CopyField(entry.Brand, sizeof entry.Brand, normalizeBrand ? normalizeBrand(brand) : brand);
    CopyField(entry.Name, sizeof entry.Name, child.GetAttribute("name"));
    CopyField(entry.Part_Number, sizeof entry.Part_Number, child.GetAttribute("part-number"));
    bool present = false;
    for (LONG i = 0; i < links.Count; ++i)
      present |= std::memcmp(&links.Links[i], &entry, sizeof entry) == 0;
    if (!present) links.Links[links.Count++] = entry;
  }
}

void WriteGraphicLEDXML(CXmlStream& xml, const CGraphic& g) {
  WriteLEDSection(xml, g);
  if (g.ModuleDrawingLinks && g.ModuleDrawingLinks->Count > 0)
    WriteModuleDrawingLinks(xml, *g.ModuleDrawingLinks);
}

int ReadGraphicLEDXML(const CXmlNodeWrapper& element, CGraphic& g) {
  ReadModuleDrawingLinks(Child(element, "module-drawing-links"), g);
  return ReadLEDSection(element, g);
}

void WriteVectorXML(CXmlStream& xml, const VEC& v) {
  xml.Put(XmlStartTag("v"));
  // The coordinates with every digit they need to read back the same: six
  // significant digits would move the points of a large layout by up to a
  // ten-thousandth of an inch at every save.
  xml.Attribute("t", v.flags).ExactAttribute("x", v.end.x).ExactAttribute("y", v.end.y);
  if (v.flags == 0 || (v.flags & VT_NEWCOLOR)) {
    xml.Attribute("clr", v.GetColor());
  } else if (v.flags & VT_ARC) {
    const FPOINT centre = v.GetCentre();
    xml.ExactAttribute("cx", centre.x).ExactAttribute("cy", centre.y);
    xml.ExactAttribute("d", v.GetSweep());
  } else if (v.flags & VT_BEZIER) {
    const FPOINT c2 = v.GetCP1(), c3 = v.GetCP2();
    xml.ExactAttribute("c2x", Tiny(c2.x)).ExactAttribute("c2y", Tiny(c2.y));
    xml.ExactAttribute("c3x", Tiny(c3.x)).ExactAttribute("c3y", Tiny(c3.y));
  }
  if ((v.flags & (VT_START | VT_END | VT_NEONHOUSING)) == (VT_START | VT_END | VT_NEONHOUSING)) {
    xml.Attribute("nff", v.GetHousingWord());
    xml.Attribute("nfid", static_cast<std::int32_t>(v.GetHousingValue()));
  }
  xml.Put(XmlEndTag());
}

VEC ReadVectorXML(const CXmlNodeWrapper& element) {
  return ReadVectorElement(element.IsValid() && !element.GetInterface().IsAttribute()
                               ? element.GetInterface().Node()
                               : pugi::xml_node());
}

namespace {

VEC ReadVectorElement(pugi::xml_node element) {
  // The attributes in the order the writer writes them, read in one walk.
  enum { kT, kX, kY, kClr, kCx, kCy, kD, kC2x, kC2y, kC3x, kC3y, kNff, kNfid, kCount };
  static constexpr std::array<const char*, kCount> kNames = {
      "t", "x", "y", "clr", "cx", "cy", "d", "c2x", "c2y", "c3x", "c3y", "nff", "nfid"};
  const std::array<const char*, kCount> text =
      CXmlNodeWrapper::GetAttributeTexts(element, kNames);
  const auto inches = [&text](int i) { return CXmlNodeWrapper::InchesOfText(text[i], 0); };
  const auto number = [&text](int i) { return CXmlNodeWrapper::LongOfText(text[i], 0); };
  VEC v(static_cast<DWORD>(number(kT)), inches(kX), inches(kY));
  // The colour, the sweep, the first control point and the housing record
  // share storage, as do the centre and the second control point: the
  // values go in the order that keeps what the writer wrote.
  if (v.flags & VT_ARC) {
    v.SetCentre(FPOINT(inches(kCx), inches(kCy)));
    v.SetSweep(CXmlNodeWrapper::DoubleOfText(text[kD], 0));
  }
  if (v.flags & VT_BEZIER) {
    v.SetCP1(FPOINT(inches(kC2x), inches(kC2y)));
    v.SetCP2(FPOINT(inches(kC3x), inches(kC3y)));
  }
  if (v.flags == 0 || (v.flags & VT_NEWCOLOR)) v.SetColor(static_cast<DWORD>(number(kClr)));
  if ((v.flags & (VT_START | VT_END | VT_NEONHOUSING)) == (VT_START | VT_END | VT_NEONHOUSING)) {
    v.SetHousingWord(static_cast<WORD>(number(kNff)));
    v.SetHousingKind(v.GetHousingKind(), static_cast<DWORD>(number(kNfid)));
  }
  return v;
}

}  // namespace

// The blend record keeps its colour nodes (colour, position, flags) in the
// first set of control points and the transparency's points in the second;
// the image fill's scale and offset are the tiling, its path the file name
// and folder.
void WriteFillEffectsXML(CXmlStream& xml, const CBlender& blend, int companionIndex) {
  xml.Put(XmlStartTag("fill-effects"));
  xml.Attribute("gradient-type", static_cast<std::uint32_t>(blend.Kind));
  xml.Attribute("trans-type", static_cast<std::uint32_t>(blend.Type));
  if (blend.Kind != 0) {
    const int count = std::clamp(blend.m_nGradNodeCount, 2, CBlender::kControlPoints);
    xml.Put(XmlStartTag("gradient")).Attribute("count", count);
    xml.Put(XmlStartTag("nodes"));
    for (int i = 0; i < count; ++i) {
      xml.Put(XmlStartTag("node"));
      WriteColorAttributes(xml, blend.Colors[i]);
      xml.Attribute("x", blend.ControlPoints[0][i].x).Attribute("y", blend.ControlPoints[0][i].y);
      xml.Attribute("flags", static_cast<int>(blend.FileSettings.GradientNodeFlags[i]));
      xml.Put(XmlEndTag());
    }
    xml.Put(XmlEndTag("gradient"));
  }
  if (blend.Type != 0) {
    const int count = blend.GetTransparencyPointCount();
    xml.Put(XmlStartTag("trans")).Attribute("count", count);
    xml.Attribute("transparency", static_cast<int>(blend.TransparencyByte));
    xml.Attribute("min", blend.Transparency).Attribute("max", blend.TransparencyStrength);
    xml.Attribute("swap", static_cast<long>(blend.TransparencyReverse));
    xml.Put(XmlStartTag("nodes"));
    for (int i = 0; i < count; ++i) {
      xml.Put(XmlStartTag("node"));
      xml.Attribute("x", blend.ControlPoints[1][i].x).Attribute("y", blend.ControlPoints[1][i].y);
      xml.Put(XmlEndTag());
    }
    xml.Put(XmlEndTag("trans"));
  }
  xml.Put(XmlStartTag("feather")).Attribute("amount", blend.Feather);
  xml.Attribute("offset", blend.PhotomaskPadding).Put(XmlEndTag());
  const std::filesystem::path image(FieldText(blend.BitmapPath, sizeof blend.BitmapPath));
  xml.Put(XmlStartTag("tiling")).Attribute("scale", blend.ImageScale).Attribute("adjust", 0.0);
  xml.Attribute("shift-x", blend.ImageOffset.x).Attribute("shift-y", blend.ImageOffset.y);
  xml.Attribute("filename", image.filename().string().substr(0, 259));
  xml.Attribute("folder", image.parent_path().string().substr(0, 259));
  xml.Put(XmlEndTag());
  if (blend.Bitmap && blend.Bitmap->IsAllocated()) {
    if (companionIndex >= 0)
      WriteCompanionBitmapXML(xml, *blend.Bitmap, companionIndex);
    else
      WriteBitmapXML(xml, *blend.Bitmap);
  }
  xml.Put(XmlEndTag("fill-effects"));
}

void ReadFillEffectsXML(const CXmlNodeWrapper& element, CBlender& blend,
                        CBitmapCompanionFile* companion, const std::string& layoutFileName) {
  blend.Kind = element.GetAttributeLong("gradient-type", 0);
  blend.Type = element.GetAttributeLong("trans-type", 0);
  if (blend.Kind != 0) {
    const std::vector<CXmlNodeWrapper> nodes =
        Child(Child(element, "gradient"), "nodes").GetChildElements();
    const std::size_t count = std::min<std::size_t>(nodes.size(), CBlender::kControlPoints);
    for (std::size_t i = 0; i < count; ++i) {
      blend.Colors[i] = ReadColorAttributes(nodes[i]);
      blend.ControlPoints[0][i] =
          FPOINT(nodes[i].GetAttributeInches("x", 0), nodes[i].GetAttributeInches("y", 0));
      blend.FileSettings.GradientNodeFlags[i] =
          static_cast<WORD>(nodes[i].GetAttributeLong("flags", 0));
    }
    if (count >= 2) blend.m_nGradNodeCount = static_cast<int>(count);
  }
  if (blend.Type != 0) {
    const CXmlNodeWrapper trans = Child(element, "trans");
    blend.TransparencyByte = static_cast<BYTE>(trans.GetAttributeLong("transparency", 0));
    blend.Transparency = trans.GetAttributeInches("min", blend.Transparency);
    blend.TransparencyStrength = trans.GetAttributeInches("max", blend.TransparencyStrength);
    blend.TransparencyReverse = trans.GetAttributeLong("swap", 0);
    // Points beyond the blend's places are not read.
    const std::vector<CXmlNodeWrapper> nodes = Child(trans, "nodes").GetChildElements();
    for (std::size_t i = 0; i < nodes.size() && i < CBlender::kControlPoints; ++i)
      blend.ControlPoints[1][i] =
          FPOINT(nodes[i].GetAttributeInches("x", 0), nodes[i].GetAttributeInches("y", 0));
  }
  const CXmlNodeWrapper feather = Child(element, "feather");
  blend.Feather = feather.GetAttributeInches("amount", 0);
  blend.PhotomaskPadding = feather.GetAttributeInches("offset", 0);
  const CXmlNodeWrapper tiling = Child(element, "tiling");
  blend.ImageScale = tiling.GetAttributeInches("scale", blend.ImageScale);
  blend.ImageOffset =
      FPOINT(tiling.GetAttributeInches("shift-x", 0), tiling.GetAttributeInches("shift-y", 0));
  const std::string name = tiling.GetAttribute("filename");
  const std::string folder = tiling.GetAttribute("folder");
  const std::string path =
      name.empty() ? std::string() : (std::filesystem::path(folder) / name).string();
  CopyField(blend.BitmapPath, sizeof blend.BitmapPath, path);
  const CXmlNodeWrapper bitmap = Child(element, "bitmap");
  if (bitmap.GetAttributeLong("totalbytes", 0) > 0) {
    const long index = bitmap.GetAttributeLong("swbindex", -1);
    std::unique_ptr<CLeadBitmap> read;
    if (index >= 0) {
      if (companion) read.reset(companion->ReadBitmap(layoutFileName, static_cast<int>(index)));
      if (read) blend.m_nBitmapIndex = static_cast<int>(index);
    } else {
      read.reset(ReadBitmapXML(bitmap));
    }
    if (read) {
      // The record holds pool bitmaps, so that copies of the graphic get
      // their own.
      CLeadBitmap* pooled = CBitmapPool::Get().NewBitmap();
      pooled->CopyFrom(*read);
      blend.FreeBitmap();
      blend.Bitmap = pooled;
    }
  }
}

void WriteGraphicXML(CXmlStream& xml, CGraphic& g, CBitmapCompanionFile* companion) {
  DWORD flags4 = g.Flags4, flags5 = g.Flags5;
  if (g.ParaText) {
    flags4 |= PF4_HAS_FLAGS5;
    flags5 |= PF5_PARATEXT;
  }
  xml.Put(XmlStartTag("graphic"));
  xml.Attribute("name", FieldText(g.Name, sizeof g.Name));
  xml.Attribute("template-text", FieldText(g.TemplateText, sizeof g.TemplateText));
  xml.Attribute("type", g.Type).Attribute("type2", g.Type2).Attribute("ownerid", g.dwOwnerID);
  xml.Attribute("w", g.Size.cx).Attribute("h", g.Size.cy);
  xml.Attribute("ibl", g.Actual.left).Attribute("ibb", g.Actual.bottom);
  xml.Attribute("ibr", g.Actual.right).Attribute("ibt", g.Actual.top);
  xml.Attribute("x", g.Org.x).Attribute("y", g.Org.y);
  xml.Attribute("scale", g.scale).Attribute("xscale", g.xScale).Attribute("rotation", g.Rotation);
  xml.Attribute("hslant", g.Italic).Attribute("vslant", g.Shear);
  xml.Attribute("align", static_cast<std::int16_t>(g.Align));
  xml.Attribute("flags", static_cast<std::int16_t>(g.Flags));
  xml.Attribute("flags2", g.Flags2).Attribute("flags3", g.Flags3).Attribute("flags4", flags4);
  xml.Attribute("flags5", flags5).Attribute("flags6", g.Flags6).Attribute("flags7", g.Flags7);

  xml.Put(XmlStartTag("text"));
  xml.Attribute("font", FieldText(g.FontFileName, sizeof g.FontFileName));
  xml.Attribute("copy", FieldText(g.Name, sizeof g.Name));
  xml.Attribute("line-spacing", g.LineSpacing).Attribute("word-spacing", g.WordSpacing);
  xml.Attribute("char-spacing", g.CharSpacing);
  xml.Put(XmlEndTag());

  ColorElement(xml, "fill-color", g.FillColor);
  xml.Put(XmlStartTag("stroke"));
  xml.Attribute("style", g.Stroke.Style).Attribute("width", g.Stroke.Width);
  xml.Attribute("end-cap-type", g.Stroke.EndCap).Attribute("join-type", g.Stroke.Join);
  ColorElement(xml, "color", g.Stroke.Color);
  xml.Put(XmlEndTag("stroke"));

  xml.Put(XmlStartTag("layer")).Attribute("id", g.LayerID).Put(XmlEndTag());
  AppendToLog("layers.log", FormatTemp511("Saving graphic '%s' with layer '%s' (id %d)", g.Name, "",
                                          static_cast<int>(g.LayerID)));
  WriteId(xml, "link-id", g.LinkID);
  WriteId(xml, "source-id", g.SourceID);
  if (g.Flags4 & PF4_ARROW) WriteArrow(xml, g.Arrow);
  if (g.IsDimension()) WriteDimension(xml, g.Dimension);
  if (g.Flags & PF_NEON) WriteNeon(xml, g.NeonParams);
  if (g.ModuleDrawingLinks && g.ModuleDrawingLinks->Count > 0)
    WriteModuleDrawingLinks(xml, *g.ModuleDrawingLinks);
  WriteLEDSection(xml, g);
  // The effect list as its layout-file record, so that a warped or bent
  // text stays editable and is rebuilt with its effects.
  if ((g.Flags3 & PF3_EFFECTED) && g.EffectList) {
    const std::string record = g.EffectList->ToRecordBytes();
    xml.Put(XmlStartTag("effect-list"));
    xml.Attribute("record", Base64Encode(std::vector<std::uint8_t>(record.begin(), record.end())));
    xml.Put(XmlEndTag());
  }
  if (g.TextNote) WriteTextNote(xml, g);
  if (g.TTDrawObj) g.TTDrawObj->WriteXML(xml);
  // A blend counts with a gradient, a transparency, a feather or a bitmap.
  if (g.Blender && (g.Blender->IsActive() || g.Blender->Kind != 0 || g.Blender->Bitmap)) {
    // In companion mode the pixels go to the companion file; one it cannot
    // take (the index is full) stays inline, so no element names an
    // index its bitmap does not have.
    int companionIndex = -1;
    CBlender& blend = *g.Blender;
    if (companion && GetBitmapCompanionMode() && blend.Bitmap && blend.Bitmap->IsAllocated()) {
      int index = -1;
      if (companion->AddBitmap(*blend.Bitmap, index)) {
        blend.m_nBitmapIndex = index;
        companionIndex = index;
      }
    }
    WriteFillEffectsXML(xml, blend, companionIndex);
  }

  xml.Put(XmlStartTag("vectors"));
  if (g.Vecs)
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) WriteVectorXML(xml, *v);
  xml.Put(XmlEndTag("vectors"));
  xml.Put(XmlEndTag("graphic"));
}

void ReadGraphicAttributesXML(const CXmlNodeWrapper& element, CGraphic& g, double scaleIfAbsent) {
  // The attributes in the order the writer writes them, read in one walk.
  enum {
    kName, kTemplate, kType, kType2, kOwner, kW, kH, kIbl, kIbb, kIbr, kIbt, kX, kY, kScale,
    kXScale, kRotation, kHSlant, kVSlant, kAlign, kFlags, kFlags2, kFlags3, kFlags4, kFlags5,
    kFlags6, kFlags7, kCount
  };
  static constexpr std::array<std::string_view, kCount> kNames = {
      "name",   "template-text", "type",     "type2",  "ownerid", "w",      "h",
      "ibl",    "ibb",           "ibr",      "ibt",    "x",       "y",      "scale",
      "xscale", "rotation",      "hslant",   "vslant", "align",   "flags",  "flags2",
      "flags3", "flags4",        "flags5",   "flags6", "flags7"};
  const std::array<const char*, kCount> text = element.GetAttributeTexts(kNames);
  const auto inches = [&text](int i, double absent = 0) {
    return CXmlNodeWrapper::InchesOfText(text[i], absent);
  };
  const auto number = [&text](int i) { return CXmlNodeWrapper::LongOfText(text[i], 0); };
  CopyField(g.Name, sizeof g.Name, text[kName]);
  CopyField(g.TemplateText, sizeof g.TemplateText, text[kTemplate]);
  g.Type = static_cast<DWORD>(number(kType));
  g.Type2 = static_cast<DWORD>(number(kType2));
  g.dwOwnerID = static_cast<DWORD>(number(kOwner));
  g.Size.cx = inches(kW);
  g.Size.cy = inches(kH);
  g.Actual.left = inches(kIbl);
  g.Actual.bottom = inches(kIbb);
  g.Actual.right = inches(kIbr);
  g.Actual.top = inches(kIbt);
  g.Org.x = inches(kX);
  g.Org.y = inches(kY);
  g.scale = inches(kScale, scaleIfAbsent);
  g.xScale = inches(kXScale, scaleIfAbsent);
  g.Rotation = inches(kRotation);
  g.Italic = inches(kHSlant);
  g.Shear = inches(kVSlant);
  g.Align = static_cast<SHORT>(number(kAlign));
  g.Flags = static_cast<WORD>(number(kFlags));
  g.Flags2 = static_cast<DWORD>(number(kFlags2));
  g.Flags3 = static_cast<DWORD>(number(kFlags3));
  g.Flags4 = static_cast<DWORD>(number(kFlags4));
  g.Flags5 = static_cast<DWORD>(number(kFlags5));
  g.Flags6 = static_cast<DWORD>(number(kFlags6));
  g.Flags7 = static_cast<DWORD>(number(kFlags7));
  g.Restore3DRecords();
}

namespace {

// How many graphic elements ahead of the one being read their parsed
// records are fetched.
constexpr std::size_t kGraphicsAhead = 2;
// The most bytes of one graphic's records fetched ahead: a larger graphic
// (many path elements, a bitmap) is left to the reads themselves.
constexpr std::ptrdiff_t kMostPrefetched = 32 * 1024;

}  // namespace

struct CLayoutFile7XML::GraphicsReading {
  // Where the editor makes no graphic in its list to be read in place,
  // the record every graphic is read into: created afresh for each one
  // (creation gives up what the last one left and sets every member
  // again), then taken over by the layout's list. Made at first use.
  std::optional<CGraphic> record;
  ModuleRowsByName moduleRows;
};

void CLayoutFile7XML::ParseGraphics() {
  CGraphic::CreationSettingsScope creation;
  const std::vector<CXmlNodeWrapper> elements = Child(root_, "graphics").GetChildElements();
  LoadLog(FormatTemp511("ParseGraphics(): loading %d graphics", static_cast<int>(elements.size())));
  CBottomProgress meter("Loading", static_cast<int>(elements.size()));
  GraphicsReading reading;
  // The parsed records of a graphic element (its node, its attributes and
  // every descendant's) lie in document order up to the next element's
  // node. The reader walks them as linked lists, each record's address in
  // the one before, so each child's first read would wait for memory in
  // turn: the processor is asked to fetch them a few graphics ahead. A
  // fetch never faults; records not in one run (a new block of the
  // parser's memory) are only left to the reads themselves.
  const auto record = [&elements](std::size_t i) {
    return reinterpret_cast<const char*>(elements[i].GetInterface().Node().internal_object());
  };
  for (std::size_t at = 0; at < elements.size(); ++at) {
    if (at + kGraphicsAhead + 1 < elements.size()) {
      const char* from = record(at + kGraphicsAhead);
      const char* to = record(at + kGraphicsAhead + 1);
      if (from && to > from && to - from <= kMostPrefetched)
        for (const char* p = from; p < to; p += 64) __builtin_prefetch(p);
    }
    ParseGraphic(elements[at], reading);
    meter.SetPos(static_cast<int>(at));
  }
}

void CLayoutFile7XML::ParseGraphic(const CXmlNodeWrapper& element, GraphicsReading& reading) {
  CLayoutFileEditor& editor = *LayoutEditor;
  CEditorLink& parts = editor.GetEditorLink();
  CGraphicHost* host = dynamic_cast<CGraphicHost*>(&parts);

  // The children in the order the writer writes them, found in one walk.
  enum {
    kText,
    kFillColor,
    kStroke,
    kLayer,
    kLinkId,
    kSourceId,
    kArrow,
    kDimension,
    kNeon,
    kModuleDrawingLinks,
    kPowerSupply,
    kLEDInfo,
    kLEDTube,
    kLEDData,
    kEffectList,
    kTextNote,
    kTTDrawObj,
    kFillEffects,
    kVectors,
    kCount
  };
  static constexpr std::array<const char*, kCount> kChildNames = {
      "text",         "fill-color", "stroke",       "layer",    "link-id",
      "source-id",    "arrow",      "dimension",    "neon",     "module-drawing-links",
      "power-supply", "led-info",   "led-tube",     "led-data", "effect-list",
      "text-note",    "ttdrawobj",  "fill-effects", "vectors"};
  const std::array<CXmlNodeWrapper, kCount> child = Children(element, kChildNames);

  // A valid graphic with its owned objects, for the editor that will hold
  // it, before the stored fields fill it in. It is read where it stays, in
  // a new item of the layout's list made straight as the creation (the
  // 8 KB record is then written once, not filled and copied); a graphic
  // that fails midway is taken out of the list again.
  CGraphic* placed = nullptr;
  {
    // A "led-data" element with children gives the graphic the module it
    // names (or none), so the creation's default module is left out.
    CReplacedLEDModuleScope replaced(HasChildElement(child[kLEDData]));
    placed = parts.PlaceNewGraphic(host);
    if (!placed) {
      if (!reading.record) reading.record.emplace();
      reading.record->Create(nullptr, host, false);
    }
  }
  struct Discard {
    CEditorLink& parts;
    CGraphic* graphic;
    ~Discard() {
      if (graphic) parts.DiscardPlacedPart(graphic);
    }
  } discard{parts, placed};
  CGraphic& g = placed ? *placed : *reading.record;
  ReadGraphicAttributesXML(element, g, 0);
  LoadLog({"\nParseGraphic(): '", g.Name, "'"});

  {
    static constexpr std::array<std::string_view, 4> kNames = {"font", "line-spacing",
                                                               "word-spacing", "char-spacing"};
    const std::array<const char*, 4> text = child[kText].GetAttributeTexts(kNames);
    CopyField(g.FontFileName, sizeof g.FontFileName, text[0]);
    g.LineSpacing = CXmlNodeWrapper::InchesOfText(text[1], 0);
    g.WordSpacing = CXmlNodeWrapper::InchesOfText(text[2], 0);
    g.CharSpacing = CXmlNodeWrapper::InchesOfText(text[3], 0);
  }

  g.FillColor = ReadColorAttributes(child[kFillColor]);
  {
    const CXmlNodeWrapper& stroke = child[kStroke];
    g.Stroke.Color = ReadColorAttributes(Child(stroke, "color"));
    static constexpr std::array<std::string_view, 4> kNames = {"style", "width",
                                                               "end-cap-type", "join-type"};
    const std::array<const char*, 4> text = stroke.GetAttributeTexts(kNames);
    g.Stroke.Style = CXmlNodeWrapper::LongOfText(text[0], 0);
    g.Stroke.Width = CXmlNodeWrapper::InchesOfText(text[1], 0);
    g.Stroke.EndCap = CXmlNodeWrapper::LongOfText(text[2], 0);
    g.Stroke.Join = CXmlNodeWrapper::LongOfText(text[3], 0);
  }

  if ((ImportFlags2 & kSingleLayer) && TargetLayer) {
    g.LayerID = TargetLayer->GetId();
    LayersLog(FormatTemp511("Loading graphic '%s' from .lm in single layer mode to layer id %d",
                            g.Name, static_cast<int>(g.LayerID)));
  } else {
    g.LayerID = child[kLayer].GetAttributeLong("id", 0);
    const CLayer* layer = editor.GetLayerList().GetLayerById(g.LayerID);
    LayersLog({"Loading graphic '", g.Name, "' from .lm to layer id ",
               std::to_string(static_cast<int>(g.LayerID)), " (name: ", CLayer::GetName(layer),
               ")"});
  }
  g.LinkID = ReadId(child[kLinkId], LinkIdOffset);
  g.SourceID = ReadId(child[kSourceId], LinkIdOffset);
  ReadModuleDrawingLinks(child[kModuleDrawingLinks], g);
  if (g.Flags4 & PF4_ARROW) ReadArrow(child[kArrow], g.Arrow);
  if (g.IsDimension()) ReadDimension(child[kDimension], g.Dimension);
  if (const CXmlNodeWrapper& neon = child[kNeon]; neon.IsValid())
    ReadNeon(neon, g.NeonParams);
  const LEDElements led{child[kPowerSupply], child[kLEDInfo], child[kLEDTube], child[kLEDData]};
  if (const int runs = ReadLEDSection(element, led, g, &reading.moduleRows))
    LoadLog({"ParseGraphic(): loading ", std::to_string(runs), " LED runs"});
  if (const CXmlNodeWrapper& note = child[kTextNote]; note.IsValid())
    ReadTextNote(note, g);
  if (child[kTTDrawObj].IsValid()) {
    delete g.TTDrawObj;
    g.TTDrawObj = new CTTDrawObj;
    g.TTDrawObj->ReadXML(element);
  }

  // The path elements are read straight from the parsed document (it
  // lives for the whole load), without a wrapper each.
  if (!g.Vecs) g.Vecs = new VECLIST("VEC");  // Create made it
  int vectors = 0;
  if (const CXmlNodeWrapper& list = child[kVectors]; list.IsValid())
    for (pugi::xml_node v = list.GetInterface().Node().first_child(); v; v = v.next_sibling())
      if (v.type() == pugi::node_element) {
        g.Vecs->AddVec(ReadVectorElement(v));
        ++vectors;
      }
  // Nothing is logged while they are read, so the count follows them.
  LoadLog({"ParseGraphic(): loading ", std::to_string(vectors), " vectors"});
  if (vectors > 0) g.RecalcBoundsDefault();

  if (const CXmlNodeWrapper& list = child[kEffectList]; list.IsValid()) {
    const std::vector<std::uint8_t> record = Base64Decode(list.GetAttribute("record"));
    delete g.EffectList;
    g.EffectList = new CEffectList;
    g.EffectList->FromRecordBytes(std::string(record.begin(), record.end()));
  }

  if (const CXmlNodeWrapper& effects = child[kFillEffects]; effects.IsValid()) {
    if (!g.Blender) g.Blender = new CBlender;
    if (!companion_) companion_ = std::make_unique<CBitmapCompanionFile>();
    ReadFillEffectsXML(effects, *g.Blender, companion_.get(), fileName_);
  }

  if (g.dwOwnerID) {
    LoadLog({"ParseGraphic(): ownerID ", std::to_string(static_cast<unsigned>(g.dwOwnerID)),
             "  shifted OwnerID ",
             std::to_string(static_cast<unsigned>(g.dwOwnerID + GroupIdShift))});
    g.dwOwnerID += GroupIdShift;
  } else {
    LoadLog("ParseGraphic(): dwOwnerID == 0");
  }
  if (MergeGroup && !(ImportFlags2 & kSingleLayer)) {
    auto named = LayerMap.find(g.LayerID);
    if (named != LayerMap.end())
      if (const CLayer* layer = editor.GetLayerList().FindLayer(named->second.c_str(), false)) {
        g.LayerID = layer->GetId();
        LoadLog(FormatTemp511("ParseGraphic(): layer: %s, id %d", layer->GetName(),
                              static_cast<int>(g.LayerID)));
      }
  }
  if (placed) {
    // The graphic as the move from a reader's record makes it.
    placed->BecomeMovedCopy();
    discard.graphic = nullptr;
    LoadedGraphics.push_back(parts.FinishPlacedPart(placed, 0));
    return;
  }
  // The reader's record is created afresh for the next graphic, so the
  // list takes its records over instead of copying them.
  if (CGraphic* added = parts.AddMovedPart(std::move(g), false, false, 0)) {
    // The generic copy leaves the template-text object behind; it moves.
    // NOLINTNEXTLINE(bugprone-use-after-move): the move leaves these two in g.
    if (g.TTDrawObj && !added->TTDrawObj) {
      added->TTDrawObj = g.TTDrawObj;
      g.TTDrawObj = nullptr;
    }
    // So do the module-drawing links, which the generic copy drops.
    if (g.ModuleDrawingLinks && !added->ModuleDrawingLinks) {
      added->ModuleDrawingLinks = g.ModuleDrawingLinks;
      g.ModuleDrawingLinks = nullptr;
    }
    LoadedGraphics.push_back(added);
  }
}
