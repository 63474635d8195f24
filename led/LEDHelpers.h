// Small helpers the LED command code shares: the LED graphics of an
// editor, the Bezier clean-up switch of LED letters, the message of a fill
// that left letters without modules and the placement's trace sink.
#pragma once

#include <string>
#include <vector>

class CEditorLink;
class CGraphic;
class CLEDModule;

// Appends every graphic of the editor's list (in list order) that is an LED
// graphic (CBaseGraphic::IsLED); answers the list's size.
int CollectLEDGraphicsStrict(const CEditorLink& editor, std::vector<CGraphic*>& out);
// "Globals.UseNewBezierCleanupToolForLED" (default on): node editing of an
// LED letter uses the newer Bezier clean-up.
bool UseNewBezierCleanupForLED();

// What a letter is called in a message: its name in quotes, or "?" for a
// graphic without one.
std::string LEDLetterLabel(const CGraphic* letter);
// How the user fills the letters again once a smaller module is chosen:
// LED | LED Channel, or the freehand LED tool's population.
enum class NoModuleRetry { LEDChannel, Populate };
// Said when a fill left letters without a module because their strokes
// are too narrow for it: the letters named (labels, at most eight shown,
// then "and 3 more"), the module, and the way to fill them again.
std::string NoModuleFitsText(const std::vector<std::string>& labels, const CLEDModule* module,
                             NoModuleRetry retry);
