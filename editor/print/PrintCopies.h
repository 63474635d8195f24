// The copies and black separations of a print job: which passes print in
// which order under which title, the separation colours of the layout, and
// the rendering of each distinct pass (one per separation colour, or one)
// before the worker prints them. User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/print/PrintPass.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CLayoutEditor;
class CPrintOptions;

// One printed pass: its title and the rendering it prints.
struct CPassPlan {
  std::string title;
  int rendering = 0;
};

// With black separations and colours: each colour j, each copy i, titled
// "<title> - Black Separation Color <j+1>, Copy <i>"; otherwise each copy,
// "<title> - Color 1, Copy <i>" with black separations, else
// "<title> - Copy <i>". At least one copy.
std::vector<CPassPlan> PlanPrintPasses(const std::string& title, int copies,
                                       bool blackSeparations, int colours);
// The fill colours of the graphics that have one, unique, in the order of
// the graphics, into the options' separation colours; answers the count.
int CollectSeparationColors(CLayoutEditor& editor, CPrintOptions& options);
// Renders the passes the copies need into passes and plans them: status
// gets each step's text and answers false to cancel (the rendering then
// throws "Cancelled."). dc is the printer's.
void RenderPrintPasses(CLayoutEditor& editor, HDC dc, const std::string& title, int copies,
                       std::vector<CPrintedPass>& passes, std::vector<CPassPlan>& plan,
                       const std::function<bool(const std::string&)>& status);
// Lets the progress dialog take its waiting messages (its Cancel button).
void PumpPrintProgress(HWND dialog);
// For tests: called by the worker before each strip it sends (the strip
// index), on the worker's thread.
void SetPrintStripObserverForTest(std::function<void(int)> observer);
