#include "led/powersupplies/PowerSupplyLabels.h"

#include <cstring>

#include "led/powersupplies/LEDPowerSupply.h"

int GetPowerSupplyLabels(const std::vector<CLEDPowerSupply>& list,
                         std::vector<std::string>& labels) {
  for (const CLEDPowerSupply& record : list) labels.push_back(record.LabelText());
  return static_cast<int>(labels.size());
}

void AddOrReplacePowerSupply(std::vector<CLEDPowerSupply>& list, const CLEDPowerSupply& record) {
  CLEDPowerSupply* target = nullptr;
  for (CLEDPowerSupply& stored : list)
    if (std::strncmp(stored.Name, record.Name, sizeof stored.Name) == 0) {
      target = &stored;
      break;
    }
  if (!target) target = &list.emplace_back();
  target->CopyPowerSupplyRecord(record);
}
