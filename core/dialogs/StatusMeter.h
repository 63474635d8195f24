// The meter window "kvstatus": a progress bar of the program's own, drawn
// as a bar of its colour proportional to position over range, with the
// rest white and the percentage centred on it unless its flags say
// otherwise. The process dialog and the splash put one in their windows.
//
// Its window record (32 extra bytes): range at 0, position at 4, font at 8,
// sub-range start at 16 and end at 20, bar colour at 24, flags at 28.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr const char* kStatusMeterClass = "kvstatus";
constexpr int kStatusMeterExtraBytes = 32;

// Messages.
constexpr UINT kMeterSetRange = 1025;  // lParam: the count that means 100 %; resets the position
constexpr UINT kMeterSetPos = 1026;    // lParam: the position
constexpr UINT kMeterSubRange = 1027;  // wParam 0 resets; lParam: start, end words
constexpr UINT kMeterStep = 1028;      // one step on
constexpr UINT kMeterSetFlags = 1029;  // wParam: kMeterNoText, kMeterNoRemainder
constexpr UINT kMeterSetColor = 1030;  // wParam: the bar colour

constexpr int kMeterNoText = 1;       // no percentage text
constexpr int kMeterNoRemainder = 2;  // no white remainder, no background erasing

// Offsets of the window record.
constexpr int kMeterRangeOffset = 0;
constexpr int kMeterPosOffset = 4;
constexpr int kMeterFontOffset = 8;
constexpr int kMeterSubStartOffset = 16;
constexpr int kMeterSubEndOffset = 20;
constexpr int kMeterColorOffset = 24;
constexpr int kMeterFlagsOffset = 28;

// The window procedure of the class.
LRESULT StatusMeterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Gives the program library's "kvstatus" row the meter's procedure and extra
// bytes, so that InitLib registers the class; the start-up calls it before
// InitLib.
void InstallStatusMeterClass();

// Registers the program library's window classes, the meter's among them,
// when they are not registered yet (InitLib normally does); true when the
// meter's class is registered afterwards.
bool EnsureStatusMeterClass();
