// The edition configuration's switches and data folder. The Solvane
// configuration (setting "SolvaneConfiguration", off by default) makes the
// freehand LED tool take runs, clearance and spacing from the PT and
// side-light tables instead of the density guide. The configuration's
// files lie in the data folder's "Edition" folder.
#pragma once

#include <string>

constexpr const char* kSolvaneConfigurationSetting = "SolvaneConfiguration";

bool IsSolvaneConfiguration();
// The path of the file in the edition configuration's data folder
// ("Sidelight.csv", "PTRatios.csv"): GetEditionFilePath.
std::string GetEditionDataPath(const std::string& fileName);

// The share of a letter's light that leaves a can of the depth (inches):
// with the depth in millimetres, 1.0 below 50, 0.95 below 100, 0.90 below
// 200, else 0.85.
float GetUtilisationFactor(float canDepthInches);
