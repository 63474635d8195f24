// The download of the LED database web service's data into the local files
// and the in-memory databases, for one brand or every brand, from the
// production data (no user) or from a supplier's development data (with the
// supplier's own account).
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// What to download.
constexpr int kOnlinePowerSupplies = 2;
constexpr int kOnlineModules = 4;
constexpr int kOnlineModuleDrawings = 8;
constexpr int kOnlineDensity = 16;

// Power supplies: the user's development list (CLEDPowerSupplyDB::
// LoadFromWebForUser), or every production brand file without a user.
// Modules: the brand's rows (every row of the user's brand with a user and
// no brand) replaced once the answer parses. Module drawings: the brand's
// drawings (every brand for none or "-") downloaded into "LED\Drawings"
// (GetOnlineModuleDrawings), then the drawing cache read again. Density:
// the brand's records (every brand for none) replaced once they parse, and
// the density files written. Logs to "update-led-database.log". Answers the
// parts that gave data.
int GetOnlineLEDDatabase(const std::string& brand, const char* user, const char* password,
                         int flags);

// The production data of every brand, no account: with modules asked, every
// brand's production module file downloaded into "LED\Modules" and the
// module database read again; power supplies (every brand then saved
// again), density and drawings as above for every brand. A process dialog
// "Downloading" over the owner shows the stages and steps once for each
// brand of the brand table. Answers the parts that gave data.
int GetAllProductionLEDDatabase(HWND owner, int flags);
