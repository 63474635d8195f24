// Loading the module database: the brand table, the brand files, module
// documents (from the files and from downloads) and the data cabinets.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/LogFile.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "led/database/CabinetExtract.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDModules.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kLoadLog = "led-db-load.log";
constexpr const char* kGE = "GE Lighting Solutions";

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// The module elements of a module document in document order, as the
// query "//modules/*" selects them: every element whose parent is an
// element named "modules", at any depth. The walk keeps no stack of its
// own, so no depth of nesting overflows one.
std::vector<pugi::xml_node> ModuleElements(const XmlNodeRef& root) {
  std::vector<pugi::xml_node> found;
  if (root.IsNull()) return found;
  const pugi::xml_node top = root.Node().root();
  const auto isModules = [](pugi::xml_node parent) {
    return parent.type() == pugi::node_element && std::strcmp(parent.name(), "modules") == 0;
  };
  pugi::xml_node node = top.first_child();
  bool inModules = false;  // whether node's parent is a "modules" element
  while (node) {
    if (inModules && node.type() == pugi::node_element) found.push_back(node);
    if (pugi::xml_node child = node.first_child()) {
      inModules = isModules(node);
      node = child;
      continue;
    }
    bool up = false;
    for (; node != top && !node.next_sibling(); up = true) node = node.parent();
    if (node == top) break;
    node = node.next_sibling();
    if (up) inModules = isModules(node.parent());
  }
  return found;
}

// The table's file name of the brand code (without ".xml"), or null for a
// code the table does not have.
const char* BrandFileName(const std::string& code) {
  for (const LEDBrandRow& row : LEDBrandTable())
    if (code == row.code) return row.name;
  return nullptr;
}

// The brand file of the code in the folder (ending in a separator), as the
// table names it; empty for a code the table does not have.
std::string BrandFilePath(const std::string& folder, const std::string& code) {
  const char* name = BrandFileName(code);
  return name ? folder + name + ".xml" : std::string();
}

}  // namespace

const std::vector<LEDBrandRow>& LEDBrandTable() {
  // Rows without a name of their own are named by their code, as the
  // default data set's files are.
  static const std::vector<LEDBrandRow> table = {
      {"AALED", "AALED"},
      {"ABITECH", "ABITECH"},
      {"AGILIGHT", "AGILIGHT"},
      {"ALLANSON", "ALLANSON"},
      {"AMC", "AMC"},
      {"AVL", "AVL"},
      {"AXIOM", "AXIOM"},
      {"BALTLED", "BALTLED"},
      {"BDGROUP", "B & D Group"},
      {"BITRO", "BITRO"},
      {"BLUEVIEW", "BLUEVIEW"},
      {"BERGMEN", "BERGMEN"},
      {"BRELLE", "Brelle LED"},
      {"CAOGROUP", "CAOGROUP"},
      {"DIRECTLED", "DIRECTLED"},
      {"DURALED", "DURALED"},
      {"EGL", "EGL"},
      {"EPILED", "EPILED"},
      {"ELEMENTAL", "ELEMENTAL"},
      {"ELECTRALED", "ELECTRALED"},
      {"EVERYLITE", "EVERYLITE"},
      {"ENSEIGNES", "ENSEIGNES"},
      {"FRANCE", "FRANCE"},
      {"G2GLIGHTING", "G2GLIGHTING"},
      {"GELIGHTING", "GE Lighting Solutions"},
      {"GLOBALLUX", "GLOBALLUX"},
      {"GOQSAMSUNG", "GOQSAMSUNG"},
      {"HANLEY", "HANLEY"},
      {"HCILED", "HCILED"},
      {"HELVETICAEUROPE", "HELVETICAEUROPE"},
      {"HITECHLED", "hitechled"},
      {"HYUNDAI", "HYUNDAI"},
      {"INTLLIGHTTECH", "Intl Light Tech"},
      {"IPLED", "IPLED"},
      {"IPAN", "IPAN"},
      {"JSLED", "JSLED"},
      {"JTLED", "JTLED"},
      {"LEDDEX", "LEDDEX"},
      {"LEDFORSIGN", "LEDFORSIGN"},
      {"LEDGO", "LEDGO"},
      {"LEDGLOW", "LEDGLOW"},
      {"LEDIT", "LED IT - YAKI"},
      {"LEDPAC", "LEDPAC"},
      {"LEDTRONICS", "LEDTRONICS"},
      {"LEDSIGNSUPPLIES", "LEDSIGNSUPPLIES"},
      {"LEOTEK", "LEOTEK"},
      {"LUMIFICIENT", "LUMIFICIENT"},
      {"LUMIRON", "LUMIRON"},
      {"LSS", "Light Source Solutions, LLC"},
      {"LUMINATION", "LUMINATION"},
      {"M2LIGHTING", "M2LIGHTING"},
      {"MAXBRITE", "MAXBRITE"},
      {"ZUMAL", "Zumal"},
      {"NCLED", "NCLED"},
      {"OKINDUSTRY", "OKINDUSTRY"},
      {"OSRAM", "OSRAM"},
      {"OSRAMUS", "OSRAMUS"},
      {"OSHINO", "OSHINO"},
      {"OOOLT", "OOO Lumentech"},
      {"PERMLIGHT", "PERMLIGHT"},
      {"PERFORMX", "PERFORMX"},
      {"PHILIPS", "PHILIPS"},
      {"POLYBRITE", "POLYBRITE"},
      {"PRINCIPAL", "PRINCIPAL"},
      {"HORNE", "Robert Horne"},
      {"REDDILIGHT", "REDDILIGHT"},
      {"RESOPAL", "RESOPAL"},
      {"RSLED", "RSLED"},
      {"RISHANG", "RISHANG"},
      {"SABIC", "SABIC"},
      {"SIGNLED", "SIGNLED"},
      {"SIGNLIGHTINGWORLD", "SLW LED"},
      {"KRADO", "KradoLED"},
      {"SOLVANE", "SolvaneLED"},
      {"SYLVANIA", "SYLVANIA"},
      {"SSLIGHT", "SSLIGHT"},
      {"TRIDONIC", "TRIDONIC"},
      {"TRANSCO", "TRANSCO"},
      {"UNIVERSAL", "UNIVERSAL"},
      {"USLED", "USLED"},
      {"VENTEX", "VENTEX"},
      {"WERSUPPLY", "WERSUPPLY"},
      {"XYZ", "XYZ"},
      {"ZLIGHT", "ZLIGHT"},
  };
  return table;
}

bool IsKnownBrandName(const std::string& text) {
  for (const LEDBrandRow& row : LEDBrandTable())
    if (text == row.name) return true;
  return false;
}

std::string BrandKeyFromName(const std::string& name) {
  for (const LEDBrandRow& row : LEDBrandTable())
    if (EqualsNoCase(name, row.name)) return row.code;
  return std::string();
}

std::string BrandNameFromKey(const std::string& key) {
  for (const LEDBrandRow& row : LEDBrandTable())
    if (EqualsNoCase(key, row.code)) return row.name;
  return std::string();
}

std::string NormalizeBrandName(const std::string& brand) {
  return brand == "Int'l Light Tech" ? std::string("Intl Light Tech") : brand;
}

int LoadXMLWithPrompt(CXmlDocumentWrapper& document, const std::string& xml,
                      const std::string& label, bool* parsed) {
  const bool ok = document.Load(xml);
  if (parsed) *parsed = ok;
  if (ok) return 1;
  int line = 0, column = 0;
  const std::string reason = document.GetParseError(line, column);
  const std::string where = FormatTemp(" (line %d, column %d)", line, column);
  const std::string text = FormatTemp(TranslateText("%s\n\nError parsing XML:\n\n%s\n\nContinue?"),
                                      label.c_str(), (reason + where).c_str());
  return AppMessageBox(text.c_str(), nullptr, MB_ICONWARNING | MB_YESNO) == IDYES ? 1 : 0;
}

int CLEDModules::GetBrandList(std::vector<std::string>& codes) const {
  return GetBrandList(codes, true, false);
}

int CLEDModules::GetBrandList(std::vector<std::string>& codes, bool onlyLoaded,
                              bool customBrands) const {
  codes.clear();
  for (const LEDBrandRow& row : LEDBrandTable())
    if (!onlyLoaded || IsBrandSelected(row.code)) codes.emplace_back(row.code);
  if (customBrands) {
    std::set<std::string> custom;
    for (const CLEDModule& m : *this)
      if (m.HasFlags(LED_MOD_CUSTOM)) custom.insert(std::string(m.Brand, strnlen(m.Brand, 51)));
    codes.insert(codes.end(), custom.begin(), custom.end());
  }
  return static_cast<int>(codes.size());
}

std::string CLEDModules::GetBrandXMLPath(const std::string& code, const std::string& prefix) const {
  const char* file = BrandFileName(code);
  if (!file) return std::string();
  const std::string name = prefix + "LED\\Modules\\" + file + ".xml";
  std::string path = GetDataFilePath(name.c_str());
  if (ProtectedModuleFiles) {
    std::error_code ec;
    const std::string protectedPath = GetDataFilePath((name + "e").c_str());
    if (std::filesystem::is_regular_file(protectedPath, ec)) path = protectedPath;
  }
  return path;
}

void CLEDModules::RemoveBrand(const std::string& brand) {
  erase(std::remove_if(begin(), end(),
                       [&](const CLEDModule& row) { return EqualStr51(row.Brand, brand.c_str()); }),
        end());
}

struct CLEDModules::DocumentLogs {
  CLogFile load;
  CLogFile sort;
};

int CLEDModules::LoadModulesFromXML(const std::string& xml, const std::string& brand, bool custom,
                                    const std::string& sourcePath) {
  DocumentLogs logs;
  return LoadModulesFromXML(xml, brand, custom, sourcePath, logs);
}

int CLEDModules::LoadModulesFromXML(const std::string& xml, const std::string& brand, bool custom,
                                    const std::string& sourcePath, DocumentLogs& logs) {
  CXmlDocumentWrapper document;
  bool parsed = false;
  const int go = LoadXMLWithPrompt(document, xml, sourcePath.empty() ? brand : sourcePath, &parsed);
  // Each document's part of the logs starts as a log opened for it would,
  // and is handed to the file when the document is done.
  CLogFile& log = logs.load;
  if (log.IsOpen())
    log.Banner();
  else
    log.Open("load-from-xml.log", "at", true);
  struct FlushAtEnd {
    DocumentLogs& logs;
    ~FlushAtEnd() {
      logs.load.Flush();
      logs.sort.Flush();
    }
  } flushAtEnd{logs};
  log.Write(("-----\nBrand: " + brand + "-----").c_str());
  if (!parsed || !go) return 0;

  CLogFile& sortLog = logs.sort;
  if (!sortLog.IsOpen()) sortLog.Open("module-sort.log", "at", false);
  // The rows of the brand go only now that the new document has parsed, so
  // a broken download replaces nothing.
  bool removed = false;
  if (!brand.empty() && brand != "brand") {
    RemoveBrand(brand);
    removed = true;
  }
  const XmlNodeRef root = document.GetRootNode();
  const std::vector<pugi::xml_node> elements = ModuleElements(root);
  const std::size_t count = elements.size();
  const auto node = [&root, &elements](std::size_t i) {
    return CXmlNodeWrapper(XmlNodeRef(root.Document(), elements[i]));
  };
  // "brand" names the brand by the document's first module.
  if (!removed && brand == "brand" && count > 0) {
    CLEDModule first;
    first.ReadXML(node(0), false);
    RemoveBrand(NormalizeBrandName(first.Brand));
  }
  // Stable, so modules with equal Sort keep their file order. Each module's
  // attributes are taken in one walk and the order found over their Sort
  // keys; each record is then read straight into its place in the
  // database, after its rows.
  std::vector<CLEDModule::XMLAttributes> texts(count);
  for (std::size_t i = 0; i < count; ++i) CLEDModule::GetXMLAttributes(node(i), texts[i]);
  struct SortKey {
    char text[sizeof CLEDModule::Sort];
  };
  std::vector<SortKey> keys(count);
  for (std::size_t i = 0; i < count; ++i) CLEDModule::SortFromText(texts[i].Sort(), keys[i].text);
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
    return std::strncmp(keys[a].text, keys[b].text, sizeof keys[a].text) < 0;
  });
  const std::size_t first = size();
  // Room for the document's records, growing geometrically over the
  // documents of one load.
  if (first + count > capacity()) reserve(std::max(first + count, 2 * capacity()));
  std::vector<std::size_t> placeOf(count);
  for (std::size_t at = 0; at < count; ++at) {
    CLEDModule& module = emplace_back();
    module.ReadXMLAttributes(texts[order[at]], false);
    CopyStr51(module.Brand, NormalizeBrandName(module.Brand).c_str());
    if (custom) module.flags |= LED_MOD_CUSTOM;
    placeOf[order[at]] = first + at;
  }
  // The log lines in file order, each put together in one reused text.
  std::string line;
  for (std::size_t i = 0; i < count; ++i) {
    const CLEDModule& module = (*this)[placeOf[i]];
    line.assign("Brand: '").append(module.Brand).append("'  Name: '");
    line.append(module.Module_Name).append("'   Partnum: '").append(module.Part_Number).append("'");
    log.Write(line.c_str());
  }
  for (std::size_t i = 0; i < count; ++i) {
    const CLEDModule& module = (*this)[placeOf[i]];
    if (EqualStr51(module.Brand, kGE))
      sortLog.Write(FormatTemp("Raw: %s, sort %s", module.Module_Name, module.Sort));
  }
  for (std::size_t at = first; at < size(); ++at)
    if (EqualStr51((*this)[at].Brand, kGE))
      sortLog.Write(FormatTemp("Sorted: %s, sort %s", (*this)[at].Module_Name, (*this)[at].Sort));
  return static_cast<int>(count);
}

int CLEDModules::LoadDatabase() {
  clear();
  if (CurrentSettingsStore) {
    LastUsedIndex = CurrentSettingsStore->GetInt(nullptr, "LEDModLastUsedIndex", "0");
    LastUsedBrand = CurrentSettingsStore->GetString("LEDLastUsedBrand", "");
    LastUsedModule = CurrentSettingsStore->GetString("LEDLastUsedModule", "");
  }
  UnpackDataCabinets();
  std::vector<std::string> codes;
  GetBrandList(codes);
  // The logs stay open over the load; each line of the load log is on disk
  // at once, as a line appended by itself would be.
  CLogFile loadLog(kLoadLog, "at", false, true);
  DocumentLogs documentLogs;
  loadLog.Write("");
  // Most brands of the table ship no file: a missing file is no error, and
  // the log names them in one line.
  int notShipped = 0;
  // The brand files' folder is found once a load. A file is read by the
  // name the table gives it, the path looked up without regard to case only
  // when nothing has that spelling; sealed files keep the full look-up.
  const std::string folder = GetDataFilePath("LED\\Modules\\");
  for (const std::string& code : codes) {
    std::string path =
        ProtectedModuleFiles ? GetBrandXMLPath(code, "") : BrandFilePath(folder, code);
    std::string text;
    bool missing = false;
    bool read = PlatformReadFile(path, text, &missing);
    if (!read && missing && !ProtectedModuleFiles) {
      if (std::string resolved = ResolvePathCase(path); resolved != path) {
        path = std::move(resolved);
        read = PlatformReadFile(path, text, &missing);
      }
    }
    if (!read && missing) {
      ++notShipped;
      continue;
    }
    if (text.empty()) {
      loadLog.Write(FormatTemp("Error loading %s: no data loaded", path.c_str()));
      continue;
    }
    if (ProtectedModuleFiles && EndsWithNoCase(path, ".xmle"))
      text = DecryptDownloadedLEDData(text);
    if (text.empty()) continue;
    const int count = LoadModulesFromXML(text, "", false, path, documentLogs);
    loadLog.Write(FormatTemp("%02d modules loaded from: %s", count, path.c_str()));
  }
  if (notShipped > 0) loadLog.Write(FormatTemp("%d brands have no module file here", notShipped));
  if (const int custom = LoadCustomModules())
    loadLog.Write(FormatTemp("%02d custom modules loaded", custom));
  return static_cast<int>(size());
}

int CLEDModules::UnpackDataCabinets() {
  struct DataCabinet {
    const char* cabinet;
    const char* marker;
    const char* destination;
  };
  static const DataCabinet cabinets[] = {
      {"LEDDB.CAB", "ledcab.log", "LED"},
      {"xls.cab", "xlscab.log", "."},
      {"psetc.cab", "ps/psetc.log", "."},
  };
  int unpacked = 0;
  for (const DataCabinet& row : cabinets) {
    std::error_code ec;
    const std::string cabinet = GetDataFilePath(row.cabinet);
    const std::string marker = GetDataFilePath(row.marker);
    if (!std::filesystem::is_regular_file(cabinet, ec) || std::filesystem::exists(marker, ec))
      continue;
    Cabinet::CExtract2 extract(true);
    if (!extract.LoadCabinetDll() || !extract.IsCabinet(cabinet)) continue;
    std::filesystem::create_directories(std::filesystem::path(marker).parent_path(), ec);
    Cabinet::CabLogOpen(marker);
    const std::string destination = GetDataFilePath(row.destination);
    std::filesystem::create_directories(destination, ec);
    if (extract.ExtractFile(cabinet, destination, 0)) ++unpacked;
    Cabinet::CabLogClose();
  }
  return unpacked;
}
