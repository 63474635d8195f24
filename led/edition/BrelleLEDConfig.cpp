/*
 * Supplies the Brelle LED edition's names and file names as fixed texts.
 */
#include "led/edition/BrelleLEDConfig.h"

#include "core/files/PathHelpers.h"

// This text is also the edition's folder name, and GetEditionFileTable compares it to choose the
// Brelle file names, so a change here must be made there too.
std::string CBrelleLEDConfig::GetName() const { return "Brelle LED"; }
std::string CBrelleLEDConfig::GetLogoFile() const {
  return JoinPath(GetName().c_str(), "kvlogo_brelle.png");
}
std::string CBrelleLEDConfig::GetDataPackage() const { return "c2.dat"; }
// The same name stands in kBrelleNames, under which the file is decrypted.
std::string CBrelleLEDConfig::GetTitleBlock() const { return "Brelle-LED-Title-Block.lm"; }
std::string CBrelleLEDConfig::GetCaption() const { return "Lumaform 7.5 Brelle LED Edition"; }
std::string CBrelleLEDConfig::GetHelpFile() const { return "Lumaform7-Brelle.chm"; }
std::string CBrelleLEDConfig::GetModuleFile() const { return "LED\\Modules\\Brelle LED.xml"; }
std::string CBrelleLEDConfig::GetMetricTemplate() const { return "LEDTemplateMetricBrelle.xls"; }
std::string CBrelleLEDConfig::GetEnglishTemplate() const { return "LEDTemplateEnglishBrelle.xls"; }
