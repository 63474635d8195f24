// Cabinet::CExtract, the unpacking of the data cabinets that an install
// ships (module and price data): load the cabinet library, test a cabinet
// and extract all of its files into a folder, each step false on failure.
// Entries that would land outside the folder are refused and written to
// the start-up log; the rest are unpacked (platform/files/CabinetFile.h).
#pragma once

#include <string>
#include <vector>

namespace Cabinet {

class CExtract {
 public:
  // The cabinet library is linked in: always true.
  bool LoadLibrary() { return true; }
  // True when the file is a readable cabinet.
  bool IsCabinet(const std::string& path) const;
  // Extracts every acceptable entry into the folder; true only when every
  // entry was written (none refused or failed).
  bool ExtractAll(const std::string& path, const std::string& folder);

  const std::vector<std::string>& Refused() const { return refused_; }
  const std::vector<std::string>& Extracted() const { return extracted_; }

 private:
  std::vector<std::string> refused_;
  std::vector<std::string> extracted_;
};

}  // namespace Cabinet
