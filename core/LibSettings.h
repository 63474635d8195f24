// The global settings the program library reads, in one place. They are
// fields of the global settings record (services/settings/GlobalSettings.h): the getters
// read the record, which holds its table defaults until it is loaded.
// User-interface thread only.
#pragma once

#include <cstdint>

// Loads the global settings record (GetGlobals); InitLib calls it once.
void LoadLibSettings();

// "Globals.aSnapAngle" (default "5") and "Globals.aTangency" (default "2"),
// in degrees.
float GetSnapAngle();
float GetTangencyAngle();

// The round-or-pointy corner threshold of outlines, "Globals.RoundPointyThreshold"
// (default "110", degrees). Setting it stores it in the settings store too.
float GetRoundPointyThreshold();
void SetRoundPointyThreshold(float value);

// "Globals.NeonArcChordAngle" (default "0"), read from the record on every
// call; 0 stands for 0.06981317 radians (4 degrees).
float GetNeonArcChordAngle();

// The pick proximity "Globals.VecProx" (default "7", window pixels); the
// pointer, to the record's field, stays valid for the whole run.
const std::int32_t* GetVecProxSetting();

// "Globals.ShowRulers" (default "1") is not 0.
bool AreRulersShown();
