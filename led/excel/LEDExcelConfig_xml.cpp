// The XML configuration file of the LED report workbook: one element
// "led-excel-config" with the names, an empty "columns" element with the
// column letters and an empty "settings" element with the numbers and
// flags, one attribute per line.
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>

#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/FormatText.h"
#include "document/xml/ComError.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "led/excel/LEDExcelConfig.h"
#include "led/excel/LEDExcelFiles.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

// Attribute names and nesting here are one contract with the queries in ReadXMLText: a name
// changed on one side alone no longer matches and reads back as empty text or 0. The order of the
// attributes is free, because the reader looks each one up by name.
void CLEDExcelConfig::WriteXML() const {
  std::ostringstream out;
  {
    CXmlStream xml(out);
    xml.SetAttributesOnSeparateLines(true);
    xml.Put(XmlProlog()).Put(XmlStartTag("led-excel-config"));
    // These attributes belong to the root element, so they have to be put before the "columns" tag
    // is started.
    xml.Attribute("workbook-filename", GetText(WorkbookFileName))
        .Attribute("sheet-name", GetText(SheetName))
        .Attribute("bitmap-sheet-name", GetText(BitmapSheetName));
    xml.Put(XmlStartTag("columns"));
    xml.Attribute("run-number", GetText(RunNumberCol))
        .Attribute("letters", GetText(LettersCol))
        .Attribute("brand", GetText(BrandCol))
        .Attribute("part-number", GetText(PartNumberCol))
        .Attribute("name", GetText(NameCol))
        .Attribute("module-count", GetText(ModuleCountCol))
        .Attribute("total-module-count", GetText(TotalModuleCountCol))
        .Attribute("watts", GetText(WattsCol))
        .Attribute("total-wattage", GetText(TotalWattageCol))
        .Attribute("lumens", GetText(LumensCol))
        .Attribute("module-cost", GetText(ModuleCostCol))
        .Attribute("ps", GetText(PSCol))
        .Attribute("ps-cost", GetText(PSCostCol))
        .Attribute("watts-per-letter", GetText(WattsPerLetterCol))
        .Attribute("area", GetText(AreaCol))
        .Attribute("density", GetText(DensityCol))
        .Attribute("tube-length", GetText(TubeLengthCol))
        .Attribute("edge-length", GetText(EdgeLengthCol))
        .Attribute("cdm2", GetText(CDM2Col));
    // Closing "columns" before "settings" starts makes the two elements siblings. The reader's
    // paths expect "settings" directly under the root and would miss it one level deeper.
    xml.Put(XmlEndTag("columns"));
    xml.Put(XmlStartTag("settings"));
    // The start row and the two bitmap positions are character fields and go out as text. The
    // one-byte flags are cast to int because an ostream prints a std::uint8_t as a character: a
    // set flag becomes the digit 1, not the control character with code 1.
    xml.Attribute("start-row", GetText(StartRow))
        .Attribute("bitmap-row", GetText(BitmapRow))
        .Attribute("bitmap-col", GetText(BitmapCol))
        .Attribute("total-rows", TotalRows)
        .Attribute("auto-update", static_cast<int>(AutoUpdate))
        .Attribute("cursor-override", static_cast<int>(CursorOverride))
        .Attribute("selected-only", static_cast<int>(SelectedOnly))
        .Attribute("add-totals-row", static_cast<int>(AddTotalsRow))
        .Attribute("bitmap-height", BitmapHeight)
        .Attribute("units", Units)
        .Attribute("include-bitmap", static_cast<int>(IncludeBitmap))
        .Attribute("precision", Precision);
    xml.Put(XmlEndTag("settings"));
    xml.Put(XmlEndTag("led-excel-config"));
  }
  // The inner block has ended the life of the XML writer by now, so the text is taken only after
  // the writer is done with the stream.
  const std::string text = out.str();
  // The file name follows the user-interface language, so each of the three languages has its own
  // configuration file, and after a language change another file is read and written.
  PlatformWriteFileAtomically(GetDataFilePath(GetLEDExcelConfigXmlName()), text.data(),
                              text.size());
}

// False when the file cannot be read, with the fields as they were, so a caller can turn to
// another source.
bool CLEDExcelConfig::ReadXML() {
  std::string text;
  if (!ReadFileIntoString(text, GetDataFilePath(GetLEDExcelConfigXmlName()))) return false;
  return ReadXMLText(text);
}

bool CLEDExcelConfig::ReadXMLText(const std::string& text) {
  // Empty text is refused before any parsing: no message is shown and no field changes.
  if (text.empty()) return false;
  try {
    CXmlDocumentWrapper document;
    // Text that does not load also returns before the first assignment, so the configuration keeps
    // its values.
    if (!document.Load(text)) return false;
    // Declared after the document, the root node is also destroyed before it.
    CXmlNodeWrapper root(document.GetRootNode());
    // The second argument is the fallback for a node that is not found. An absent attribute
    // therefore overwrites the field with empty text, or with 0 in the helper below; it does not
    // keep the earlier value.
    auto textOf = [&root](const char* query) { return root.GetNodeText(query, ""); };
    auto intOf = [&root](const char* query) { return root.GetNodeInt(query, 0); };
    // Prefixes for the attribute queries: c + "watts" gives "//led-excel-config/columns/@watts".
    // The built string is a temporary that lives to the end of its statement, long enough for the
    // c_str() pointer passed on.
    const std::string c = "//led-excel-config/columns/@";
    const std::string s = "//led-excel-config/settings/@";
    SetText(WorkbookFileName, textOf("//led-excel-config/@workbook-filename"));
    SetText(SheetName, textOf("//led-excel-config/@sheet-name"));
    SetText(BitmapSheetName, textOf("//led-excel-config/@bitmap-sheet-name"));
    // The brand column is not read: it keeps its value.
    SetText(RunNumberCol, textOf((c + "run-number").c_str()));
    SetText(LettersCol, textOf((c + "letters").c_str()));
    SetText(PartNumberCol, textOf((c + "part-number").c_str()));
    SetText(NameCol, textOf((c + "name").c_str()));
    SetText(ModuleCountCol, textOf((c + "module-count").c_str()));
    SetText(TotalModuleCountCol, textOf((c + "total-module-count").c_str()));
    SetText(WattsCol, textOf((c + "watts").c_str()));
    SetText(TotalWattageCol, textOf((c + "total-wattage").c_str()));
    SetText(LumensCol, textOf((c + "lumens").c_str()));
    SetText(ModuleCostCol, textOf((c + "module-cost").c_str()));
    SetText(PSCol, textOf((c + "ps").c_str()));
    SetText(PSCostCol, textOf((c + "ps-cost").c_str()));
    SetText(WattsPerLetterCol, textOf((c + "watts-per-letter").c_str()));
    SetText(AreaCol, textOf((c + "area").c_str()));
    SetText(DensityCol, textOf((c + "density").c_str()));
    SetText(EdgeLengthCol, textOf((c + "edge-length").c_str()));
    SetText(TubeLengthCol, textOf((c + "tube-length").c_str()));
    SetText(CDM2Col, textOf((c + "cdm2").c_str()));
    // From here the prefix is s: the start row and both bitmap positions are attributes of
    // "settings", although they are text like the column letters.
    SetText(StartRow, textOf((s + "start-row").c_str()));
    SetText(BitmapCol, textOf((s + "bitmap-col").c_str()));
    SetText(BitmapRow, textOf((s + "bitmap-row").c_str()));
    TotalRows = intOf((s + "total-rows").c_str());
    // The cast keeps the low eight bits: 1 stays 1, while 256 would become 0 and read as a cleared
    // flag.
    CursorOverride = static_cast<std::uint8_t>(intOf((s + "cursor-override").c_str()));
    AutoUpdate = static_cast<std::uint8_t>(intOf((s + "auto-update").c_str()));
    SelectedOnly = static_cast<std::uint8_t>(intOf((s + "selected-only").c_str()));
    AddTotalsRow = static_cast<std::uint8_t>(intOf((s + "add-totals-row").c_str()));
    Units = intOf((s + "units").c_str());
    IncludeBitmap = static_cast<std::uint8_t>(intOf((s + "include-bitmap").c_str()));
    Precision = intOf((s + "precision").c_str());
    BitmapHeight = intOf((s + "bitmap-height").c_str());
    return true;
  } catch (const CComError& e) {
    // At most 199 characters of the error text go into the message.
    std::string why = e.ErrorMessage().substr(0, 199);
    AppMessageBox(FormatTemp(TranslateText(GetResString(16016)), why.c_str()), nullptr,
                  MB_OK | MB_ICONWARNING);
  } catch (...) {
    AppMessageBox(TranslateText("Uncaught exception loading XML"), nullptr, MB_OK | MB_ICONWARNING);
  }
  // Both handlers end here after their message, so a caller sees an exception as the same false as
  // unreadable text.
  return false;
}
