// The live LED settings: one program-wide record of the light simulation's
// parameters (light source, face, white point, cell size and display
// switches), kept under unprefixed keys ("LEDCanDepth", "LEDWhitePoint" ...)
// in the current settings store. Floats are 32-bit, switches 0 or 1.
// User-interface thread only; the simulation's worker tasks only read it.
#pragma once

#include <string>

struct LiveLEDSettings {
  float LEDSaturationPoint = 20.0f;
  float LEDGridBrightness = 1.1f;
  float LEDCanDepth = 5.0f;  // distance from the LEDs to the face, layout units
  float LEDContrast = 0.5f;
  float LEDSideLighting = 0.3f;   // share added to lit cells with side reflections
  float LEDWhitePoint = 1500.0f;  // intensity shown as full white (lumens)
  float LEDFallOff = 50.0f;
  float LEDSourceLumens = 15.0f;  // lumens of one LED
  float LEDFaceTransmittance = 0.8f;
  float LEDSourceWatts = 0.6f;
  float LEDVariation = 0.0f;       // (largest - smallest level) / 255, written by SetColors
  float LEDAmbientLumens = 50.0f;  // base intensity of every cell
  float LEDSpotCoverage = 0.0f;
  float LEDSpotLumens = 0.0f;
  float LEDThreshold = 0.97f;
  float LEDCellSize = 0.0025f;  // cell size as a fraction of the letter height
  int LEDReveal = 0;
  int LEDQuadratic = 0;
  int LEDShowSideRefBoxes = 1;
  int LEDSideReflections = 1;
  int LEDAutoWhitePoint = 1;
  int LEDLiveDebug = 0;
  int LEDCircles = 0;
  int LEDShowCellMap = 0;
  int LEDAutoCenter = 0;
  int LEDShowStrokes = 0;
  int LEDSideReflections2 = 0;  // written by Save, never read by Load

  // Reads every setting but LEDSideReflections2 from the current settings
  // store (floats with their load default texts, switches with "0"), then
  // corrects: a can depth of 0 becomes 5, a side lighting above 0.5 becomes
  // 0.5, a cell size not above 0 becomes 0.001. Without a store the record
  // is only corrected.
  void Load();
  // Writes every setting, floats as doubles and switches as integers;
  // nothing without a store.
  void Save() const;
  // Load, then the brand of the grid bar ("LEDBrand", default "X") into
  // LiveLEDBrand.
  static void LoadLiveLEDSettingsAndBrand();
};

// The program-wide record and the brand text last chosen in the grid bar.
LiveLEDSettings& GetLiveLEDSettings();
extern std::string LiveLEDBrand;
// The database module last chosen in the grid bar: the live LED tool makes
// its new lights with it. Not stored; null until chosen.
class CLEDModule;
extern const CLEDModule* LiveLEDModule;

inline void LoadLiveLEDSettingsAndBrand() { LiveLEDSettings::LoadLiveLEDSettingsAndBrand(); }
