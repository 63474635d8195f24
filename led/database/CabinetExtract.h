// Cabinet::CExtract, the unpacking of the data cabinets that an install
// ships (module and price data): load the cabinet library, test a cabinet
// and extract all of its files into a folder, each step false on failure.
// Entries that would land outside the folder are refused and written to
// the start-up log; the rest are unpacked (platform/files/CabinetFile.h).
//
// Cabinet::CExtract2 adds the per-file hooks of the module database's
// one-time unpacking: files already present are skipped when its skip flag
// is set, and every written path goes to the cabinet log (CabLogOpen).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/CabinetFile.h"

namespace Cabinet {

class CExtract {
 public:
  virtual ~CExtract() = default;
  // The cabinet library is linked in: always true.
  bool LoadLibrary() { return true; }
  bool LoadCabinetDll() {
    lastError_ = 0;
    return true;
  }
  // True when the file is a readable cabinet.
  bool IsCabinet(const std::string& path) const;
  // Extracts every acceptable entry into the folder; true only when every
  // entry was written (none refused or failed).
  bool ExtractAll(const std::string& path, const std::string& folder);
  // Extracts every entry the before-copy hook accepts into the folder
  // (made when missing), keeping the user value for the hooks. False for
  // an empty path, a file that is no cabinet, or an entry that could not
  // be written (last error 8); entries refused for leaving the folder are
  // logged and skipped.
  bool ExtractFile(const std::string& path, const std::string& folder, std::intptr_t userValue);

  const std::vector<std::string>& Refused() const { return refused_; }
  const std::vector<std::string>& Extracted() const { return extracted_; }
  int GetLastError() const { return lastError_; }
  std::intptr_t GetUserValue() const { return userValue_; }
  // The folder of the running extraction, with a trailing "/".
  const std::string& GetDestination() const { return destination_; }

 protected:
  // Before an entry is written: false skips it.
  virtual bool OnBeforeCopyFile(const CabinetEntryInfo& /*info*/) { return true; }
  // After an entry was written.
  virtual void OnAfterCopyFile(const std::string& /*name*/) {}

 private:
  std::vector<std::string> refused_;
  std::vector<std::string> extracted_;
  int lastError_ = 0;
  std::intptr_t userValue_ = 0;
  std::string destination_;
};

class CExtract2 : public CExtract {
 public:
  explicit CExtract2(bool skipExisting = false) : skipExisting_(skipExisting) {}
  void SetSkipExisting(bool skip) { skipExisting_ = skip; }

 protected:
  // Skips a file that exists when the skip flag is set (before any log
  // line); otherwise logs the destination folder when it differs from the
  // one logged last, and "Extracting from CAB to <path>".
  bool OnBeforeCopyFile(const CabinetEntryInfo& info) override;

 private:
  bool skipExisting_;
  std::string lastFolder_;
};

// The cabinet log shared by every extractor: one text file appended to,
// each line on disk at once. Writes while it is closed do nothing.
void CabLogOpen(const std::string& path);
void CabLogWrite(const std::string& text);
// "<dir>" and the folder.
void CabLogWriteDir(const std::string& folder);
void CabLogClose();

}  // namespace Cabinet
