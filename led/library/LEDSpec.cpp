/*
 * Turns one work list entry into the file names that belong to it and tests whether those files
 * exist. The constructor parses the sheet's texts into numbers, the two name builders format them
 * back at fixed precision, and the presence tests look for the result on disk without creating
 * anything.
 */
#include "led/library/LEDSpec.h"

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/PlainFileName.h"
#include "core/logs/DeveloperLog.h"

namespace fs = std::filesystem;

CLEDSpec::CLEDSpec(const std::string& depthRange, const std::string& fontText,
                   const std::string& mpfText, float sizeValue, const std::string& seriesText)
    : font(fontText), size(sizeValue), series(seriesText) {
  mpf = static_cast<float>(std::atof(mpfText.c_str()));
  const std::size_t dash = depthRange.find('-');
  // "2-4" gives 2 to 4; "5" and "2-4-6" fail this test and leave both depths at 0.
  if (dash != std::string::npos && depthRange.find('-', dash + 1) == std::string::npos) {
    depthStart = static_cast<float>(std::atof(depthRange.substr(0, dash).c_str()));
    depthStop = static_cast<float>(std::atof(depthRange.substr(dash + 1).c_str()));
  }
}

std::string CLEDSpec::GetPopSourceName() const {
  // Font Arial, size 12, density 2.5, depths 3 to 5 and series S1 give
  // "Arial-12-2.5-3.0-5.0-S1.lm".
  return FormatTemp511("%s-%.0f-%.1f-%.1f-%.1f-%s.lm", font.c_str(), static_cast<double>(size),
                       static_cast<double>(mpf), static_cast<double>(depthStart),
                       static_cast<double>(depthStop), series.c_str());
}

bool CLEDSpec::IsPopSourcePresent(const std::string& folder) const {
  // The name is made of texts from the sheet: it must stay a file name.
  if (!IsPlainFileNamePart(font) || !IsPlainFileNamePart(series)) return false;
  // The overload with an error code does not throw; a failed lookup counts as not present.
  std::error_code error;
  return fs::exists(fs::path(folder) / GetPopSourceName(), error);
}

std::string CLEDSpec::GetLibraryFilePath(const std::string& brand) const {
  if (!IsPlainFileNamePart(brand) || !IsPlainFileNamePart(font) || !IsPlainFileNamePart(series))
    return std::string();
  // The parts must be plain names here, because an absolute operand of the path operator would
  // replace everything before it.
  const fs::path path =
      fs::path(GetDataFilePath("Library")) / brand / font /
      FormatTemp("%.0f", static_cast<double>(size)) /
      FormatTemp("%.1f - %.1f", static_cast<double>(depthStart), static_cast<double>(depthStop)) /
      (series + ".xml");
  return path.string();
}

bool CLEDSpec::IsLibraryFilePresent(const std::string& brand, std::string* pathOut,
                                    int index) const {
  const std::string path = GetLibraryFilePath(brand);
  // The path is handed out even when the file is missing, and is empty for a refused name.
  if (pathOut) *pathOut = path;
  std::error_code error;
  const bool present = !path.empty() && fs::exists(path, error);
  if (IsDeveloperMode())
    WriteDeveloperLog(
        "ledlibspec.log",
        FormatTemp511("IsLibraryFilePresent(%d): %s => %d", index, path.c_str(), present ? 1 : 0),
        "at", false);
  return present;
}

bool CLEDSpec::operator<(const CLEDSpec& other) const {
  // The series is not compared, so specs differing only in series rank as equal and need a stable
  // sort to keep their order.
  return std::tie(font, size, mpf, depthStart, depthStop) <
         std::tie(other.font, other.size, other.mpf, other.depthStart, other.depthStop);
}
