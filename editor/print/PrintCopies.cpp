/*
 * Plans the passes of a print job and renders what they need. RenderPrintPasses collects the
 * separation colours, plans the passes and then renders once per colour, or once in all. Copies
 * share a rendering, which CPassPlan names by its index in passes.
 */
#include "editor/print/PrintCopies.h"

#include "core/FormatText.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "graphics/Graphic.h"
#include "platform/windows/MessageQueue.h"

std::vector<CPassPlan> PlanPrintPasses(const std::string& title, int copies,
                                       bool blackSeparations, int colours) {
  std::vector<CPassPlan> plan;
  copies = std::max(1, copies);
  if (blackSeparations && colours > 0) {
    // Colours form the outer loop: 2 colours and 2 copies give four passes with the renderings 0,
    // 0, 1, 1.
    for (int j = 0; j < colours; ++j)
      for (int i = 1; i <= copies; ++i)
        plan.push_back({FormatTemp("%s - Black Separation Color %d, Copy %d", title.c_str(), j + 1,
                                   i),
                        j});
    return plan;
  }
  for (int i = 1; i <= copies; ++i)
    plan.push_back({blackSeparations ? FormatTemp("%s - Color %d, Copy %d", title.c_str(), 1, i)
                                     : FormatTemp("%s - Copy %d", title.c_str(), i),
                    0});
  return plan;
}

int CollectSeparationColors(CLayoutEditor& editor, CPrintOptions& options) {
  // Cleared first, so that colours of an earlier job do not print again.
  options.SeparationColors.clear();
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) options.AddSeparationColor(g->GetFillRGB());
  return static_cast<int>(options.SeparationColors.size());
}

void PumpPrintProgress(HWND dialog) {
  if (!dialog) return;
  MSG msg;
  // At most 50 messages per call, so that a steady flow of them cannot hold up the printing.
  for (int i = 0; i < 50 && PeekMessage(&msg, dialog, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void RenderPrintPasses(CLayoutEditor& editor, HDC dc, const std::string& title, int copies,
                       std::vector<CPrintedPass>& passes, std::vector<CPassPlan>& plan,
                       const std::function<bool(const std::string&)>& status) {
  CPrintOptions& options = PrintOptions();
  const int colours = options.BlackSeparations ? CollectSeparationColors(editor, options) : 0;
  plan = PlanPrintPasses(title, copies, options.BlackSeparations != 0, colours);
  passes.clear();
  CPrintPass pass(editor);
  pass.SetStripStep([&](int strip, int strips) {
    return !status || status(FormatTemp("Rendering strip %d of %d", strip + 1, strips));
  });
  // Three colours and five copies make 15 planned passes but only 3 renderings.
  const int renderings = std::max(1, colours);
  for (int j = 0; j < renderings; ++j) {
    // Must be set before PrintWorkSpace runs, as the colour reaches the pass through the shared
    // options.
    options.CurrentSeparationColor = colours ? options.SeparationColors[static_cast<std::size_t>(j)]
                                             : 0;
    if (status && !status("Regenerating...")) throw std::string("Cancelled.");
    passes.push_back(pass.PrintWorkSpace(dc, true, 1.0));
  }
  options.CurrentSeparationColor = 0;
}
