// The edition configuration: what an edition of the program calls its
// folder, logo, data package, title block, caption, help file, module
// library and Excel report templates. CSolvaneConfig is the base edition;
// another edition overrides its texts. The program holds at most one
// current configuration (EditionFiles.h).
#pragma once

#include <string>

class CSolvaneConfig {
 public:
  virtual ~CSolvaneConfig() = default;
  // The edition's name, also its folder in the data folder.
  virtual std::string GetName() const;
  virtual std::string GetLogoFile() const;
  virtual std::string GetDataPackage() const;
  virtual std::string GetTitleBlock() const;
  virtual std::string GetCaption() const;
  virtual std::string GetHelpFile() const;
  virtual std::string GetModuleFile() const;
  virtual std::string GetMetricTemplate() const;
  virtual std::string GetEnglishTemplate() const;
};
