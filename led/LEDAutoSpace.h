// The small LED operations: the automatic spacing of a letter (an inset
// outline at half its stroke width), the refresh of the modules' wire caches when the wire
// display is switched, the download of the reference prices and the log
// folder opened for the user.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
class CEditorLink;

constexpr UINT IDM_LED_LOAD_REFERENCE_PRICES = 26418;
constexpr UINT IDM_LED_LAUNCH_LOG_UTILITY = 26215;
constexpr UINT IDM_LED_BREAK_RUNS = 25768;
constexpr UINT IDM_LED_BML = 26475;

// The brand key of the reference prices.
constexpr const char* kReferencePriceBrandKey = "zumal";

// Adds to the target an outline of its own vectors inset by half the
// source's stroke width, after normalising the source, removing its
// zero-length lines and turning its curves into chords; logged to
// "led-auto-space.log". "Globals.RoundPointyThreshold" is 30 while it runs
// and restored on every exit, a thrown exception too. With undo the source's
// change is one deep-copy step "LED Auto Space". Answers 1.
int CalcAutoSpace(CGraphic* source, CGraphic* target, bool withUndo);

// Every placed module of the editor's graphics forgets its wire cache, so
// that the wires are worked out again when next drawn.
void RefreshConnectingWires(CEditorLink& editor);

// The module prices and then the power-supply prices of the reference
// brand downloaded from the LED database service. "Pricing data updated."
// when both came; otherwise a message names the prices that could not be
// loaded, and the prices held before stay. Answers whether both came.
bool LoadReferencePrices();

// Opens the program's logs folder in the desktop's file manager.
void OpenLogsFolder();
