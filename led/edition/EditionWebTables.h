// The edition's tables fetched from the LED database web service: the PT
// ratio table ("/PTRatios.csv") and the side-light table
// ("/Sidelight.csv"), each for a brand and a group, with the service's
// public account. The answer replaces the edition's file of that name (the
// PT table is read again). Each answers an empty text on success, else the
// error text, which also goes to the log file when one is given.
#pragma once

#include <string>

class CLogFile;

std::string GetSolvanePTRatio_Web(const std::string& brand, const std::string& group,
                                  CLogFile* log = nullptr);
std::string GetSolvaneSidelight_Web(const std::string& brand, const std::string& group,
                                    CLogFile* log = nullptr);
