/*
 * Passes cabinet work on to CabinetFile and keeps the outcome of the last extraction for the
 * Refused and Extracted getters.
 */
#include "led/CabinetExtract.h"

#include "core/DataFiles.h"
#include "core/FormatText.h"
#include "platform/files/CabinetFile.h"

namespace Cabinet {

bool CExtract::IsCabinet(const std::string& path) const { return CabinetFile::IsCabinet(path); }

bool CExtract::ExtractAll(const std::string& path, const std::string& folder) {
  CabinetExtractResult result = CabinetFile::ExtractAll(path, folder);
  // Both lists are replaced, not added to, by a further call. Failed entries are only logged, so a
  // false result can come with an empty refused list.
  refused_ = result.refused;
  extracted_ = result.extracted;
  for (const std::string& name : result.refused)
    WriteStartupLog(FormatTemp("Cabinet entry refused (outside the data folder): %s", name.c_str()),
                    0);
  for (const std::string& name : result.failed)
    WriteStartupLog(FormatTemp("Cabinet entry not unpacked: %s", name.c_str()), 0);
  return result.Complete();
}

}  // namespace Cabinet
