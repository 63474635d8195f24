// The Brelle LED edition: the base edition's texts, each its own.
#pragma once

#include "led/edition/SolvaneConfig.h"

class CBrelleLEDConfig : public CSolvaneConfig {
 public:
  std::string GetName() const override;
  std::string GetLogoFile() const override;
  std::string GetDataPackage() const override;
  std::string GetTitleBlock() const override;
  std::string GetCaption() const override;
  std::string GetHelpFile() const override;
  std::string GetModuleFile() const override;
  std::string GetMetricTemplate() const override;
  std::string GetEnglishTemplate() const override;
};
