#include "led/database/CabinetExtract.h"

#include <cstdio>
#include <filesystem>

#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "platform/files/CabinetFile.h"

namespace Cabinet {

namespace {

// The path of the open cabinet log; empty while closed.
std::string& CabLogPath() {
  static std::string path;
  return path;
}

void CabLogAppend(const std::string& line) {
  if (CabLogPath().empty()) return;
  if (std::FILE* file = std::fopen(CabLogPath().c_str(), "a")) {
    std::fputs(line.c_str(), file);
    std::fclose(file);
  }
}

void LogRefused(const CabinetExtractResult& result) {
  for (const std::string& name : result.refused)
    WriteStartupLog(FormatTemp("Cabinet entry refused (outside the data folder): %s", name.c_str()),
                    0);
  for (const std::string& name : result.failed)
    WriteStartupLog(FormatTemp("Cabinet entry not unpacked: %s", name.c_str()), 0);
}

}  // namespace

bool CExtract::IsCabinet(const std::string& path) const { return CabinetFile::IsCabinet(path); }

bool CExtract::ExtractAll(const std::string& path, const std::string& folder) {
  CabinetExtractResult result = CabinetFile::ExtractAll(path, folder);
  refused_ = result.refused;
  extracted_ = result.extracted;
  LogRefused(result);
  return result.Complete();
}

bool CExtract::ExtractFile(const std::string& path, const std::string& folder,
                           std::intptr_t userValue) {
  lastError_ = 0;
  if (path.empty()) return false;
  userValue_ = userValue;
  destination_ = folder;
  if (destination_.empty() || destination_.back() != '/') destination_ += '/';
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  CabinetExtractResult result = CabinetFile::ExtractAll(
      path, folder, [this](const CabinetEntryInfo& info) { return OnBeforeCopyFile(info); },
      [this](const CabinetEntryInfo& info) { OnAfterCopyFile(info.name); });
  refused_ = result.refused;
  extracted_ = result.extracted;
  LogRefused(result);
  if (!result.opened) return false;
  if (!result.failed.empty()) {
    lastError_ = 8;
    return false;
  }
  return true;
}

bool CExtract2::OnBeforeCopyFile(const CabinetEntryInfo& info) {
  std::error_code ec;
  if (skipExisting_ && std::filesystem::exists(info.destination, ec)) return false;
  if (GetDestination() != lastFolder_) CabLogWriteDir(GetDestination());
  CabLogWrite("Extracting from CAB to " + info.destination);
  lastFolder_ = GetDestination();
  return true;
}

void CabLogOpen(const std::string& path) {
  CabLogPath() = path;
  // Opening creates the file.
  if (std::FILE* file = std::fopen(path.c_str(), "a")) std::fclose(file);
}

void CabLogWrite(const std::string& text) { CabLogAppend(text + "\n"); }

void CabLogWriteDir(const std::string& folder) { CabLogAppend("<dir>" + folder + "\n"); }

void CabLogClose() { CabLogPath().clear(); }

}  // namespace Cabinet
