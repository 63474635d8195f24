#include "led/edition/SolvaneConfig.h"

#include "core/files/PathHelpers.h"

std::string CSolvaneConfig::GetName() const { return "SolvaneLED"; }
std::string CSolvaneConfig::GetLogoFile() const {
  return JoinPath(GetName().c_str(), "kvlogo_solvane.png");
}
std::string CSolvaneConfig::GetDataPackage() const { return "c1.dat"; }
std::string CSolvaneConfig::GetTitleBlock() const { return "Solvane-Title-Block.lm"; }
std::string CSolvaneConfig::GetCaption() const { return "Lumaform 7.5 SolvaneLED Edition"; }
std::string CSolvaneConfig::GetHelpFile() const { return "Lumaform7-Solvane.chm"; }
std::string CSolvaneConfig::GetModuleFile() const { return "LED\\Modules\\SolvaneLED.xml"; }
std::string CSolvaneConfig::GetMetricTemplate() const { return "LEDTemplateMetricQS.xls"; }
std::string CSolvaneConfig::GetEnglishTemplate() const { return "LEDTemplateEnglishQS.xls"; }
