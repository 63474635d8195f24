#include "core/ProgramVersion.h"

namespace {
std::string& VersionText() {
  static std::string text;
  return text;
}
std::string& FullVersionText() {
  static std::string text;
  return text;
}
}  // namespace

void SetProgramVersionTexts(const std::string& versionWithBuild, const std::string& fullVersion) {
  VersionText() = versionWithBuild;
  FullVersionText() = fullVersion;
}

const std::string& GetVersionText() { return VersionText(); }
const std::string& GetFullVersionText() { return FullVersionText(); }
