// The global settings the program library reads, in one place. They are
// read through the current settings store with their default texts; when
// the global settings record takes them over, only this file changes.
// User-interface thread only.
#pragma once

#include <cstdint>

// Reads every setting below but the neon chord angle (InitLib calls it
// once; the getters read them on first use too).
void LoadLibSettings();

// "Globals.aSnapAngle" (default "5") and "Globals.aTangency" (default "2"),
// in degrees.
float GetSnapAngle();
float GetTangencyAngle();

// The round-or-pointy corner threshold of outlines, "Globals.RoundPointyThreshold"
// (default "110", degrees). Setting it stores it in the settings store too.
float GetRoundPointyThreshold();
void SetRoundPointyThreshold(float value);

// "Globals.NeonArcChordAngle" (default "0"), read again on every call; 0
// stands for 0.06981317 radians (4 degrees).
float GetNeonArcChordAngle();

// The pick proximity "Globals.VecProx" (default "7", window pixels); the
// pointer stays valid for the whole run.
const std::int32_t* GetVecProxSetting();

// "Globals.ShowRulers" (default "1") is not 0.
bool AreRulersShown();
