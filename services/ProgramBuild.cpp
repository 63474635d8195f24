#include "services/ProgramBuild.h"

#include "services/resources/ResourceStrings.h"

std::string GetFullVersionString() {
  return std::string(GetResString(2007)) + ".2.3." + kProgramBuildNumber;
}

std::string GetVersionString() {
  return std::string(GetResString(2007)) + "." + kProgramBuildNumber;
}

std::string GetBuildNumber() { return kProgramBuildNumber; }
