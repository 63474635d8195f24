#include "led/moduleeditor/ModuleUpload.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/LogFile.h"
#include "document/web/WebRequests.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kTextCannotConnect = 16026;
constexpr unsigned kTextLoginFailed = 50037;

std::string WithoutReturn(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string Field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const std::size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// The whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReportProgress(void* context, std::size_t offset, std::size_t) {
  if (auto* progress = static_cast<CUploadProgress*>(context)) progress->Step(offset);
  return true;
}

}  // namespace

int BuildDensityUploadText(const CLEDDensityDB& db, const std::string& brand, std::string& text) {
  int count = 0;
  text = "<density>\n";
  for (const DensityRecord& r : db) {
    if (Field(r.Brand, sizeof r.Brand) != brand) continue;
    text += "<record ";
    text += FormatTemp("MM=\"%s\" ", Field(r.MM, sizeof r.MM).c_str());
    text += FormatTemp("Brand=\"%s\" ", Field(r.Brand, sizeof r.Brand).c_str());
    text += FormatTemp("Module_Name=\"%s\" ", Field(r.Module_Name, sizeof r.Module_Name).c_str());
    text += FormatTemp("Part_Number=\"%s\" ", Field(r.Part_Number, sizeof r.Part_Number).c_str());
    text += FormatTemp("Can_Depth_Range=\"%.4f - %.4f\" ", r.CanDepthLow, r.CanDepthHigh);
    text += FormatTemp("Stroke_Width_Range=\"%.4f - %.4f\" ", r.StrokeLow, r.StrokeHigh);
    text += FormatTemp("Clearance=\"%f\" ", r.Clearance);
    text += FormatTemp("Linear_Spacing=\"%f\" ", r.Linear_Spacing);
    text += FormatTemp("Runs=\"%d\" ", r.Runs);
    text += "/>\n";
    ++count;
  }
  text += "</density>";
  return count;
}

std::string ModuleUploadPath(const std::string& brand) {
  if (!IsPlainDownloadFileName(brand)) return std::string();
  return GetDataFilePath(("LED\\Modules\\" + brand + ".xml").c_str());
}

std::string PowerSupplyUploadPath(const std::string& brand) {
  if (!IsPlainDownloadFileName(brand) || !IsKnownBrandName(brand)) return std::string();
  return CLEDPowerSupplyBrand::BrandFilePath(brand);
}

std::string BuildUploadBody(const std::string& area,
                            std::vector<std::pair<std::string, std::string>> namedContents,
                            const std::vector<std::string>& paths,
                            std::vector<UploadSource>* sources) {
  std::sort(namedContents.begin(), namedContents.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string body;
  auto block = [&](const std::string& source, const std::string& name, const std::string& content) {
    const std::string target = area + "/" + name;
    const std::string trimmed = Trimmed(content);
    body += "---- FILE BEGIN: " + target + "\r\n" + trimmed + "\r\n";
    if (sources) sources->push_back({source, target, trimmed.size()});
  };
  for (const auto& [name, content] : namedContents) block(name, name, content);
  for (const std::string& path : paths) block(path, BaseName(path), ReadBytes(path));
  return body;
}

UploadOutcome UploadToService(const std::string& user, const std::string& password,
                              const std::string& area, const std::string& page,
                              const std::vector<std::string>& paths,
                              const std::vector<std::pair<std::string, std::string>>& namedContents,
                              CUploadProgress* progress, const UploadLog& logTo) {
  UploadOutcome outcome;
  const bool anew = logTo.mode[0] == 'w';
  CLogFile log(logTo.name, logTo.mode, anew, true);
  std::vector<UploadSource> sources;
  const std::string body = BuildUploadBody(area, namedContents, paths, &sources);
  outcome.bytes = body.size();
  const std::string url = GetLEDDatabaseServerURL() + "/" + page;
  if (url.compare(0, 8, "https://") != 0) {
    log.Write("Cannot connect to server");
    return outcome;
  }
  for (const UploadSource& source : sources)
    log.Write(FormatTemp("Uploading '%s' to '%s'", source.source.c_str(), source.target.c_str()));
  if (progress) progress->Begin(body.size());
  WebPostResult result = PostWebText(url, "text/plain", body, user.c_str(), password.c_str(),
                                     &ReportProgress, progress);
  if (progress) progress->End();
  if (!result.opened) {
    log.Write("Cannot connect to server");
    return outcome;
  }
  outcome.connected = true;
  outcome.httpStatus = result.status;
  if (!result.error.empty()) {
    log.Write(FormatTemp("Upload failed : %s", result.error.substr(0, 199).c_str()));
  } else {
    log.Write(FormatTemp("Upload complete (%d bytes)", static_cast<int>(body.size())));
  }
  for (const std::string& line : result.lines) {
    log.Write(FormatTemp("Server Response: %s", line.c_str()));
    if (line.find("OK: ") != std::string::npos)
      ++outcome.accepted;
    else
      ++outcome.refused;
    outcome.status += line;
  }
  outcome.lines = std::move(result.lines);
  return outcome;
}

bool ReadSavedLEDLogin(std::string& user, std::string& password) {
  GetModuleEditorLogin(user, password);
  if (!user.empty() && !password.empty()) return true;
  AppMessageBox(TranslateText("Please login to the DAD Adiduzuz Oruruve before using this command."),
                nullptr, MB_OK | MB_ICONINFORMATION);
  return false;
}

bool LoginToLEDService(const std::string& user, const std::string& password, std::string* brand) {
  std::vector<std::string> lines;
  GetWebResponseLines(lines, GetLEDDatabaseServerURL() + "/login.php", user.c_str(),
                      password.c_str(), true, nullptr, true, false, false, nullptr);
  if (lines.size() != 2 || WithoutReturn(lines[0]) != "OK") {
    AppMessageBox(TranslateText(GetResString(kTextLoginFailed)), nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (brand) *brand = WithoutReturn(lines[1]);
  return true;
}

std::string LEDServiceHost() {
  std::string url = GetLEDDatabaseServerURL();
  const std::size_t scheme = url.find("://");
  if (scheme != std::string::npos) url.erase(0, scheme + 3);
  return url.substr(0, url.find_first_of("/?#"));
}

void ShowCannotConnectMessage() {
  std::string text = GetResString(kTextCannotConnect);
  if (!text.empty() && text.back() != ' ') text += ' ';
  AppMessageBox((TranslateText(text.c_str()) + LEDServiceHost()).c_str(), nullptr,
                MB_OK | MB_ICONWARNING);
}

UploadOutcome UploadFiles(const UploadFilesRequest& request, CUploadProgress* progress) {
  const UploadOutcome outcome =
      UploadToService(request.user, request.password, request.area, request.page, request.paths,
                      request.namedContents, progress, request.log);
  if (!outcome.connected) {
    ShowCannotConnectMessage();
    return outcome;
  }
  if (request.doneMessage.empty() || outcome.httpStatus == 401) return outcome;
  // A server that answered but did not take every file has not succeeded.
  if (outcome.httpStatus == 200 && outcome.refused == 0 && outcome.accepted > 0) {
    AppMessageBox(TranslateText(request.doneMessage.c_str()), nullptr,
                  MB_OK | MB_ICONINFORMATION);
    return outcome;
  }
  std::string why;
  if (outcome.httpStatus != 200) {
    why = FormatTemp(TranslateText("The server answered with status %d."), outcome.httpStatus);
  } else if (outcome.lines.empty()) {
    why = TranslateText("The server gave no answer.");
  } else {
    why = TranslateText("The server refused:");
    for (const std::string& line : outcome.lines)
      if (line.find("OK: ") == std::string::npos) why += "\n" + line;
  }
  AppMessageBox(FormatTemp("%s\n\n%s", TranslateText("The upload failed."), why.c_str()),
                nullptr, MB_OK | MB_ICONWARNING);
  return outcome;
}
