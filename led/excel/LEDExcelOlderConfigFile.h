// CLEDExcelOlderConfigFile: the binary configuration file of an older
// version (18 or 17), read only. Its records are the version-19 record
// without the columns that version lacks (kLEDExcelConfigForms); they are
// read into a whole configuration, the missing columns left at the
// version-19 defaults, and converted field by field by GetFirstRecord.
#pragma once

#include <cstdint>
#include <vector>

#include "led/excel/LEDExcelConfig.h"

// A record of an older version: the configuration it read, tagged with the
// version so that its file knows the stored form.
template <std::uint16_t Version>
struct CLEDExcelStoredConfig : CLEDExcelConfig {};

template <std::uint16_t Version>
struct FixedRecordTraits<CLEDExcelStoredConfig<Version>> {
  static constexpr LEDExcelConfigForm kForm = LEDExcelConfigFormOf(Version);
  static constexpr std::size_t kSize = kForm.size;
  static void Write(const CLEDExcelStoredConfig<Version>& config, std::vector<std::uint8_t>& out) {
    LEDExcelRecord::WriteForm(config, kForm, out);
  }
  static void Read(CLEDExcelStoredConfig<Version>& config, const std::uint8_t* data) {
    LEDExcelRecord::ReadForm(config, kForm, data);
  }
  static bool IsSet(const CLEDExcelStoredConfig<Version>& config) {
    return FixedRecordTraits<CLEDExcelConfig>::IsSet(config);
  }
};

template <std::uint16_t Version>
class CLEDExcelOlderConfigFile
    : public FixedPersistentArray<CLEDExcelStoredConfig<Version>, Version> {
 public:
  CLEDExcelOlderConfigFile() = default;
  // Copies the first record field by field into the target; the columns
  // the version lacks keep the target's values, and with no record the
  // target keeps all of them. False when there is no record.
  bool GetFirstRecord(CLEDExcelConfig& target) const {
    if (this->Count() == 0) return false;
    LEDExcelRecord::CopyForm(target, (*this)[0], LEDExcelConfigFormOf(Version));
    return true;
  }
};

using CLEDExcelConfigFile18 = CLEDExcelOlderConfigFile<18>;
using CLEDExcelConfigFile17 = CLEDExcelOlderConfigFile<17>;
