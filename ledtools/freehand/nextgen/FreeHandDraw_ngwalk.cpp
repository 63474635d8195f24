// The radar walks of whole letters: each letter stepped by its own tool,
// several letters at once on oneTBB, their undo actions and log lines
// handed over in letter order afterwards.
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "core/logs/ActivityLog.h"
#include "core/undo/ActionLogBatch.h"
#include "graphics/Graphic.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/runs/LEDRun.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "render/partdraw.h"

namespace {

// Walks of a group run together; Escape is looked for between groups.
constexpr int kWalksPerThread = 16;
// FormatTemp's limit: a line is cut to 4999 characters.
constexpr std::size_t kLogLineSize = 5000;

constexpr const char* kLogName = "NGPlace.log";

// The steps of one letter's walk, until it ends, is cancelled or has made
// its steps.
void StepWalk(CRudevUvedTool::NGLetterWalk& walk) {
  CRudevUvedTool& tool = *walk.tool;
  tool.m_pNGWalk = &walk;
  bool more = tool.NGPlaceNextModule(tool.m_pCurModule, walk.restart);
  for (int step = 0; more && (walk.maxSteps < 0 || step < walk.maxSteps); ++step) {
    if (walk.stepLine) tool.NGLog("%s", walk.stepLine);
    more = tool.NGPlaceNextModule(tool.m_pCurModule, false);
  }
  tool.m_pNGWalk = nullptr;
}

// Whether the tool's walk draws nowhere, so that it may run off the
// interface thread.
bool DrawsNowhere(const CRudevUvedTool& tool) {
  return !tool.GetEditor() && (!tool.m_pLetter || !GetDrawingWindow(*tool.m_pLetter));
}

}  // namespace

void CRudevUvedTool::NGLog(const char* format, ...) {
  char line[kLogLineSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (m_pNGWalk)
    m_pNGWalk->logLines.emplace_back(line);
  else
    WriteLog(kLogName, line);
}

bool CRudevUvedTool::NGWalkCancelled() {
  if (!m_pNGWalk || !m_pNGWalk->cancel) return EscapeWaiting();
  if (m_pNGWalk->pollEscape && EscapeWaiting()) m_pNGWalk->cancel->store(true);
  if (!m_pNGWalk->cancel->load(std::memory_order_relaxed)) return false;
  m_pNGWalk->cancelled = true;
  return true;
}

bool CRudevUvedTool::NGWalkLetters(std::vector<NGLetterWalk>& walks) {
  std::atomic<bool> cancel{false};
  std::vector<NGLetterWalk*> ready;
  bool parallel = walks.size() > 1;
  for (NGLetterWalk& walk : walks) {
    walk.cancel = &cancel;
    walk.cancelled = false;
    if (!walk.tool) continue;
    walk.startModule = walk.tool->m_pCurModule;
    walk.startRun = walk.tool->m_pCurRun;
    ready.push_back(&walk);
    // A walk without a module asks for one with a message.
    if (!walk.tool->m_pCurModule || !DrawsNowhere(*walk.tool)) parallel = false;
  }
  if (!parallel) {
    for (NGLetterWalk* walk : ready) {
      walk->pollEscape = true;
      StepWalk(*walk);
      walk->pollEscape = false;
      if (walk->cancelled) break;
    }
  } else {
    // The walks draw nothing on the way; each tool redraws once at the end.
    std::vector<BYTE> noRedraw;
    for (NGLetterWalk* walk : ready) {
      noRedraw.push_back(walk->tool->m_NoRedraw);
      walk->tool->m_NoRedraw = 1;
    }
    const std::size_t group =
        static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency())) *
        kWalksPerThread;
    for (std::size_t first = 0; first < ready.size() && !cancel.load(); first += group) {
      const std::size_t last = std::min(ready.size(), first + group);
      tbb::parallel_for(tbb::blocked_range<std::size_t>(first, last, 1),
                        [&](const tbb::blocked_range<std::size_t>& range) {
                          for (std::size_t i = range.begin(); i != range.end(); ++i) {
                            // A walk not begun before the stop counts as stopped at
                            // its start, so that the letters after it are taken back.
                            if (cancel.load(std::memory_order_relaxed))
                              ready[i]->cancelled = true;
                            else
                              StepWalk(*ready[i]);
                          }
                        });
      if (last < ready.size() && ready.front()->tool->EscapeWaiting()) cancel.store(true);
    }
    for (std::size_t i = 0; i < ready.size(); ++i) {
      ready[i]->tool->m_NoRedraw = noRedraw[i];
      ready[i]->tool->Redraw();
    }
  }

  // Letter by letter: the walk's modules into the undo record and its lines
  // into the log; after the first letter Escape stopped, the later letters'
  // modules are taken back, newest first.
  bool stopped = false;
  CActionLogBatch actionLog;
  for (NGLetterWalk* walk : ready) {
    if (stopped) {
      for (auto it = walk->additions.rbegin(); it != walk->additions.rend(); ++it) {
        CAddModuleToRunAction takeBack(it->graphic, it->run, it->module);
        takeBack.Undo();
      }
      walk->tool->m_pCurModule = walk->startModule;
      walk->tool->m_pCurRun = walk->startRun;
    } else {
      for (const std::string& line : walk->logLines) WriteLog(kLogName, line.c_str());
      CActivityLog& activity = CActivityLog::Global();
      for (const NGActivityEntry& entry : walk->activity) {
        if (activity.IsEnabled()) activity.AddEntry(1, entry.name, entry.line, "");
        activity.LogCommand(entry.command.c_str());
      }
      for (const NGAddition& added : walk->additions)
        (new CAddModuleToRunAction(added.graphic, added.run, added.module))->Commit();
      stopped = walk->cancelled;
    }
    walk->additions.clear();
    walk->logLines.clear();
    walk->activity.clear();
  }
  for (NGLetterWalk& walk : walks) walk.cancel = nullptr;
  return stopped || cancel.load();
}
