// The list work of the power-supply setup: one label a record for the list
// box, and an entered supply stored over the record of its name.
#pragma once

#include <string>
#include <vector>

struct CLEDPowerSupply;

// Appends the label of every record (CLEDPowerSupply::LabelText) in order;
// the array is not emptied first. Answers the array's size afterwards.
int GetPowerSupplyLabels(const std::vector<CLEDPowerSupply>& list,
                         std::vector<std::string>& labels);
// The first record whose Name equals the record's (letter case counts) is
// overwritten, else the record is appended; either way the stored record
// is a copy as CopyPowerSupplyRecord makes it: cached bounds empty and not
// selected.
void AddOrReplacePowerSupply(std::vector<CLEDPowerSupply>& list, const CLEDPowerSupply& record);
