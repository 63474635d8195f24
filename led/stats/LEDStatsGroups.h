// The result records of the LED statistics store's group queries. Texts
// are cut to their buffers (99 or 199 characters) and always terminated.
#pragma once

#include <cstdint>

struct LEDPartDepthGroup {
  char PartNumber[100] = {};
  float CanDepth = 0;
};

struct LEDPowerSupplyGroup {
  char PartNumber[100] = {};
  std::int32_t Count = 0;
};

struct LEDLuminanceGroup {
  char Names[200] = {};
  float CDM2 = 0;
};

struct LEDFaceMaterialGroup {
  char Names[200] = {};
  char FaceMaterialName[100] = {};
  float Thickness = 0;
};

struct LEDCanDepthGroup {
  char Names[200] = {};
  float CanDepth = 0;
};
