// Loading and saving the link's configuration: the XML file first, else the
// binary file of version 19, 18 or 17 converted field by field.
#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/LogFile.h"
#include "led/excel/LEDExcelOlderConfigFile.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/LEDExcelLink.h"

namespace {

// The caller's format must take the metric flag as %d, then the file name and the workbook text as
// two %s, in that order.
void LogLoad(const char* format, const CLEDExcelConfig& config) {
  AppendToLog("ledxl.log",
              FormatTemp(format, static_cast<int>(Globals.Metric), GetLEDExcelConfigDatName(),
                         config.WorkbookFileName),
              "at", false);
}

}  // namespace

void CLEDExcelLink::LoadConfig() {
  // A readable XML file wins outright: the binary file is not opened, and a template name put in
  // here stays in memory until SaveConfig runs.
  if (config_.ReadXML()) {
    if (!LEDWorkbookExists(config_.WorkbookFileName))
      CLEDExcelConfig::SetText(config_.WorkbookFileName, GetLEDTemplateFileName());
    return;
  }
  const char* path = GetDataFilePath(GetLEDExcelConfigDatName());
  CLEDExcelConfigFile17 file17;
  CLEDExcelConfigFile18 file18;
  // All three readers get the same path and are tried in turn, newest version first.
  file17.SetFileName(path);
  file18.SetFileName(path);
  file_.SetFileName(path);
  // Emptied, not changed: the read must not be skipped as unsaved.
  file_.ClearUnchanged();
  file_.Load();
  if (file_.Count() > 0) {
    config_ = file_[0];
    LogLoad("Load(Metric %d): %s, TemplateFileName: %s\n", config_);
    if (config_.ResetWorkbookIfMissing()) SaveConfig();
  } else if (file18.Load()) {
    // Only the columns version 18 has are copied; the others keep what config_ already held.
    file18.GetFirstRecord(config_);
    LogLoad("file17.Load(Metric %d): %s, TemplateFileName: %s\n", config_);
  } else if (file17.Load()) {
    file17.GetFirstRecord(config_);
    LogLoad("file17.Load(Metric %d): %s, TemplateFileName: %s\n", config_);
  } else {
    CLEDExcelConfig::SetText(config_.WorkbookFileName, GetLEDTemplateFileName());
    LogLoad("Cannot Load(Metric %d): %s, TemplateFileName: %s\n", config_);
  }
  // A workbook path read from an older file, or cut to its field size, may name nothing on this
  // machine, so every binary branch ends with this check.
  if (!LEDWorkbookExists(config_.WorkbookFileName))
    CLEDExcelConfig::SetText(config_.WorkbookFileName, GetLEDTemplateFileName());
}

void CLEDExcelLink::SaveConfig() {
  // Clearing first leaves exactly one record in the file, the one LoadConfig takes as file_[0].
  file_.Clear();
  file_.Add(config_);
  file_.SetFileName(GetDataFilePath(GetLEDExcelConfigDatName()));
  file_.Save();
  config_.WriteXML();
}
