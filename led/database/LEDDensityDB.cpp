#include "led/database/LEDDensityDB.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "core/FormatText.h"
#include "core/SystemError.h"
#include "core/Units.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/LogTab.h"
#include "core/DeveloperMode.h"
#include "document/web/WebRequests.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "led/database/LEDDatabaseService.h"
#include "led/modules/LEDModule.h"
#include "platform/files/PlatformFiles.h"

namespace {

constexpr const char* kDensityLog = "density.log";
// The high end of a stroke range given as "low +".
constexpr float kOpenStrokeHigh = 5000.0f;
constexpr float kHighEndTolerance = 0.0001f;

// Trimmed of white space at both ends and cut to the buffer.
void CopyTrimmed(char* buffer, std::size_t size, const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  std::string trimmed;
  if (first != std::string::npos)
    trimmed = text.substr(first, text.find_last_not_of(blanks) - first + 1);
  std::memset(buffer, 0, size);
  std::strncpy(buffer, trimmed.c_str(), size - 1);
}

float ReadLength(const std::string& piece) {
  return static_cast<float>(ParseLength(piece.c_str(), nullptr, false));
}

// "low - high": split at every "-", exactly two pieces. The stroke form
// "low +" gives high 5000. Anything else leaves both 0.
void ReadRange(const std::string& text, bool allowOpen, float& low, float& high) {
  low = high = 0;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dash = text.find('-', start);
    pieces.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  if (pieces.size() == 2) {
    low = ReadLength(pieces[0]);
    high = ReadLength(pieces[1]);
    return;
  }
  if (!allowOpen) return;
  char word[201] = {};
  char plus = 0;
  if (std::sscanf(text.c_str(), "%200[^ ] %c", word, &plus) == 2 && plus == '+') {
    low = ReadLength(word);
    high = kOpenStrokeHigh;
  }
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool SameText(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

void LogDensity(const std::string& text) {
  WriteDeveloperLog(kDensityLog, text.c_str(), "at", false);
}

std::string FoundText(const CLEDModule& module, const DensityRecord& r, float depth,
                      float stroke) {
  return FormatTemp(
      "\r\nDensity record found for:\r\n  %s, %s (%s)\r\n  Can Depth: %.3f\r\n  Stroke Width: "
      "%.3f\r\n  => Can Depth Range: %.1f - %.1f\r\n  => Stroke Width Range: %.1f - %.1f\r\n  "
      "=> Clearance: %.3f\r\n  => Runs: %d\r\n",
      module.Module_Name, module.Part_Number, module.Brand, static_cast<double>(depth),
      static_cast<double>(stroke), static_cast<double>(r.CanDepthLow),
      static_cast<double>(r.CanDepthHigh), static_cast<double>(r.StrokeLow),
      static_cast<double>(r.StrokeHigh), static_cast<double>(r.Clearance), r.Runs);
}

}  // namespace

bool DensityRecord::IsForModule(const CLEDModule& module) const {
  return SameText(Brand, module.Brand) && SameText(Module_Name, module.Module_Name) &&
         SameText(Part_Number, module.Part_Number);
}

void CLEDDensityDB::ReadDensityXML(const std::string& text, bool clearFirst, bool replaceBrand,
                                   bool custom) {
  if (clearFirst) clear();
  try {
    CXmlDocumentWrapper document;
    if (!document.Load(text)) return;
    CXmlNodeWrapper root(document.GetRootNode());
    CXmlNodeListWrapper nodes(root.FindNodes("//density/*"));
    reserve(size() + static_cast<std::size_t>(std::max(0, nodes.Count())));
    bool brandReplaced = false;
    for (int i = 0; i < nodes.Count(); ++i) {
      CXmlNodeWrapper node(nodes.GetNode(i));
      DensityRecord r;
      CopyTrimmed(r.MM, sizeof r.MM, node.GetAttribute("MM"));
      CopyTrimmed(r.Brand, sizeof r.Brand, node.GetAttribute("Brand"));
      CopyTrimmed(r.Module_Name, sizeof r.Module_Name, node.GetAttribute("Module_Name"));
      CopyTrimmed(r.Part_Number, sizeof r.Part_Number, node.GetAttribute("Part_Number"));
      ReadRange(node.GetAttribute("Can_Depth_Range"), false, r.CanDepthLow, r.CanDepthHigh);
      ReadRange(node.GetAttribute("Stroke_Width_Range"), true, r.StrokeLow, r.StrokeHigh);
      r.Clearance = node.GetNodeInches("@Clearance", 0.0f);
      r.Linear_Spacing = node.GetNodeInches("@Linear_Spacing", 0.0f);
      std::string runsText;
      r.Runs = static_cast<int>(node.GetNodeInches("@Runs", 0.0f, &runsText));
      const std::string runsUpper = Upper(runsText);
      if (runsUpper == "NA" || runsUpper == "N/A") {
        r.NotApplicable = 1;
        r.Runs = 0;
      }
      if (replaceBrand && !brandReplaced && r.Brand[0]) {
        RemoveBrand(r.Brand);
        brandReplaced = true;
      }
      if (r.MM[0]) {
        r.CanDepthLow = static_cast<float>(r.CanDepthLow / 25.4f);
        r.CanDepthHigh = static_cast<float>(r.CanDepthHigh / 25.4f);
        r.StrokeLow = static_cast<float>(r.StrokeLow / 25.4f);
        r.StrokeHigh = static_cast<float>(r.StrokeHigh / 25.4f);
        r.Clearance = static_cast<float>(r.Clearance / 25.4f);
      }
      r.Custom = custom ? 1 : 0;
      push_back(r);
    }
  } catch (const std::exception&) {
    // The records read before the error stay.
  }
}

int CLEDDensityDB::LoadDensityGuide() {
  clear();
  ReadDensityXML(ReadFileToString(GetDataFilePath(kDensityGuideFile)), true, false, false);
  const std::string custom = GetDataFilePath(kCustomDensityGuideFile);
  if (FileExists(custom.c_str())) ReadDensityXML(ReadFileToString(custom.c_str()), false, false, true);
  modified_ = false;
  return static_cast<int>(size());
}

int CLEDDensityDB::LoadDensityGuideOrDownload(bool localOnly) {
  const int loaded = LoadDensityGuide();
  if (loaded > 0 || localOnly) return loaded;
  const int count = LoadFromWeb("", nullptr, nullptr);
  if (count > 0) SaveDensityGuideFile(nullptr);
  return count;
}

bool CLEDDensityDB::DownloadBrand(const std::string& brand, const char* user,
                                  const char* accessWord, std::vector<DensityRecord>& out,
                                  std::string& answerBrand) {
  const bool personal = user && *user;
  const std::string query = brand == "-" ? std::string() : EncodeBrandForQuery(brand);
  const std::string url = GetLEDDatabaseServerURL() +
                          (personal ? "/dump_density_dev_xml.php?Brand="
                                    : "/dump_density_xml.php?Brand=") +
                          query;
  const std::string dumpUser = GetLEDDatabaseUser();
  const std::string stored = GetLEDDatabaseAccessWord();
  std::string body;
  int status = 0;
  try {
    GetWebResponse(body, url, status, false, personal ? user : dumpUser.c_str(),
                   accessWord && *accessWord ? accessWord : stored.c_str(), nullptr, true);
  } catch (const std::exception&) {
    status = 0;
  }
  AppendToLog(kLEDUpdateLog,
              FormatTemp("CLEDDensityDB::LoadFromWebM(%s): return code %d", brand.c_str(), status),
              "at");
  // Only a successful answer is read, and it is read whole before anything
  // of the table changes.
  if (status != 200) return false;
  CLEDDensityDB answer;
  answer.ReadDensityXML(body, true, false, false);
  if (answer.empty()) return false;
  for (const DensityRecord& r : answer)
    if (r.Brand[0]) {
      answerBrand = r.Brand;
      break;
    }
  out.insert(out.end(), answer.begin(), answer.end());
  return true;
}

int CLEDDensityDB::LoadFromWeb(const std::string& brand, const char* user,
                               const char* accessWord) {
  return LoadFromWebM(std::vector<std::string>{brand}, user, accessWord);
}

int CLEDDensityDB::LoadFromWebM(const std::vector<std::string>& brands, const char* user,
                                const char* accessWord) {
  const bool personal = user && *user;
  std::vector<DensityRecord> downloaded;
  bool any = false;
  for (const std::string& brand : brands) {
    std::string answerBrand;
    std::vector<DensityRecord> one;
    if (!DownloadBrand(brand, user, accessWord, one, answerBrand)) continue;
    any = true;
    // Without a user name a brand's answer replaces what an earlier answer
    // gave of that brand.
    if (!personal && !answerBrand.empty())
      downloaded.erase(std::remove_if(downloaded.begin(), downloaded.end(),
                                      [&](const DensityRecord& r) {
                                        return SameText(r.Brand, answerBrand.c_str());
                                      }),
                       downloaded.end());
    downloaded.insert(downloaded.end(), one.begin(), one.end());
  }
  if (any) {
    // The downloaded records take the place of the table's non-custom
    // records; the custom ones are the user's and stay.
    erase(std::remove_if(begin(), end(), [](const DensityRecord& r) { return !r.Custom; }), end());
    insert(end(), downloaded.begin(), downloaded.end());
    modified_ = true;
  }
  return static_cast<int>(size());
}

std::string CLEDDensityDB::WriteDensityXML(bool custom) const {
  std::string text = "<density>\n";
  for (const DensityRecord& r : *this) {
    if ((r.Custom != 0) != custom) continue;
    text += "<record MM=\"\" Brand=\"" + CXmlStream::EscapeText(r.Brand) + "\" Module_Name=\"" +
            CXmlStream::EscapeText(r.Module_Name) + "\" Part_Number=\"" +
            CXmlStream::EscapeText(r.Part_Number) + "\" ";
    text += FormatTemp("Can_Depth_Range=\"%.4f - %.4f\" ", static_cast<double>(r.CanDepthLow),
                       static_cast<double>(r.CanDepthHigh));
    text += FormatTemp("Stroke_Width_Range=\"%.4f - %.4f\" ", static_cast<double>(r.StrokeLow),
                       static_cast<double>(r.StrokeHigh));
    text += FormatTemp("Clearance=\"%f\" ", static_cast<double>(r.Clearance));
    text += FormatTemp("Linear_Spacing=\"%f\" ", static_cast<double>(r.Linear_Spacing));
    text += r.NotApplicable ? std::string("Runs=\"NA\" ") : FormatTemp("Runs=\"%d\" ", r.Runs);
    text += "/>\n";
  }
  return text + "</density>\n";
}

bool CLEDDensityDB::SaveFile(const char* name, bool custom, std::string* error) {
  const std::string path = GetDataFilePath(name);
  const std::string text = WriteDensityXML(custom);
  errno = 0;
  if (!PlatformWriteFileAtomically(path, text.data(), text.size())) {
    if (error)
      *error = FormatTemp("Error saving '%s': %s", path.c_str(),
                          GetSystemErrorText(errno ? errno : EIO));
    return false;
  }
  modified_ = false;
  return true;
}

bool CLEDDensityDB::SaveDensityGuideFile(std::string* error) {
  return SaveFile(kDensityGuideFile, false, error);
}

bool CLEDDensityDB::SaveCustomDensityGuideFile(std::string* error) {
  return SaveFile(kCustomDensityGuideFile, true, error);
}

bool CLEDDensityDB::SaveDensityGuide(std::string* errors) {
  std::string first, second;
  const bool a = SaveDensityGuideFile(&first);
  const bool b = SaveCustomDensityGuideFile(&second);
  if (errors && (!first.empty() || !second.empty())) *errors = first + "\n" + second;
  return a && b;
}

void CLEDDensityDB::RemoveBrand(const std::string& brand) {
  erase(std::remove_if(begin(), end(),
                       [&](const DensityRecord& r) { return SameText(r.Brand, brand.c_str()); }),
        end());
}

bool CLEDDensityDB::GetClearanceAndRuns_For_CanDepthAndStrokeWidth(
    const CLEDModule& module, float depth, float stroke, float* clearance, int* runs,
    float* spacing, bool* notApplicable) {
  LogDensity(FormatTemp(
      "\nGetClearanceAndRuns_For_CanDepthAndStrokeWidth: Mod: [%s,%s,%s]  CanDepth %f  Stroke "
      "Width %f",
      module.Brand, module.Module_Name, module.Part_Number, static_cast<double>(depth),
      static_cast<double>(stroke)));
  const DensityRecord* best = nullptr;
  auto give = [&](const DensityRecord& r) {
    if (clearance) *clearance = r.Clearance;
    if (runs) *runs = r.Runs;
    if (spacing) *spacing = r.Linear_Spacing;
  };
  for (const DensityRecord& r : *this) {
    if (!r.IsForModule(module)) continue;
    LogDensity(FormatTemp("Depth-L %f  Depth-D-H %f  Stroke-L %f  Stroke-H %f",
                          static_cast<double>(r.CanDepthLow), static_cast<double>(r.CanDepthHigh),
                          static_cast<double>(r.StrokeLow), static_cast<double>(r.StrokeHigh)));
    if (r.NotApplicable && notApplicable) {
      *notApplicable = true;
      return false;
    }
    if (r.CanDepthLow <= depth && depth < r.CanDepthHigh && r.StrokeLow <= stroke &&
        stroke < r.StrokeHigh) {
      give(r);
      const std::string found = FoundText(module, r, depth, stroke);
      LogDensity(found);
      if (IsDeveloperMode()) LogTabPrintf("%s", found.c_str());
      return true;
    }
    if (r.CanDepthLow <= depth && depth <= r.CanDepthHigh + kHighEndTolerance &&
        r.StrokeLow <= stroke && stroke <= r.StrokeHigh + kHighEndTolerance) {
      best = &r;
      LogDensity(FormatTemp("Using largest: %f - %f, %f - %f", static_cast<double>(r.CanDepthLow),
                            static_cast<double>(r.CanDepthHigh), static_cast<double>(r.StrokeLow),
                            static_cast<double>(r.StrokeHigh)));
    }
  }
  if (best && best->Brand[0] && best->Module_Name[0]) {
    give(*best);
    if (IsDeveloperMode())
      LogTabPrintf("%s", ("\r\n(last largest) " + FoundText(module, *best, depth, stroke)).c_str());
    return true;
  }
  return false;
}

bool CLEDDensityDB::GetCanDepthSpan(const CLEDModule& module, float& low, float& high) const {
  bool found = false;
  for (const DensityRecord& r : *this) {
    if (!r.IsForModule(module)) continue;
    low = found ? std::min(low, r.CanDepthLow) : r.CanDepthLow;
    high = found ? std::max(high, r.CanDepthHigh) : r.CanDepthHigh;
    found = true;
  }
  return found;
}

CLEDDensityDB& GetLEDDensityDB() {
  static CLEDDensityDB table;
  return table;
}
