#include "core/undo/UndoLoops.h"

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "core/logs/Trace.h"

namespace {

// The results the loops know. Any other answer comes from a damaged
// history; the loop stops there (traced) rather than guess whether the step
// goes on, so a corrupt history cannot keep the window in the loop.
bool IsKnownResult(int result) {
  return result == ACTION_DONE || result == ACTION_CONTINUE || result == ACTION_BRACKET_START ||
         result == ACTION_BRACKET_END || result == ACTION_BRACKET_START_MARKED;
}

}  // namespace

int RunUndoLoop(CActionHistory& history, std::intptr_t untilInfo) {
  int runs = 0;
  int brackets = 0;
  while (history.CanUndo()) {
    int before = history.GetPosition();
    std::intptr_t info = 0;
    int result = history.Undo(&info);
    // Nothing moved: a refusal, or the walk ended at the chosen entry.
    if (history.GetPosition() == before) break;
    ++runs;
    if (untilInfo == 0 && !IsKnownResult(result)) {
      TraceMsg("Undo stopped at unknown result %d", result);
      break;
    }
    if (result == ACTION_BRACKET_END)
      ++brackets;
    else if (result == ACTION_BRACKET_START)
      --brackets;
    if (untilInfo != 0) {
      if (info == untilInfo) break;
      continue;
    }
    if (result == ACTION_CONTINUE) {
      TraceMsg("Continuing Undo");
      continue;
    }
    if (brackets > 0) continue;
    break;
  }
  return runs;
}

namespace {

int g_continuedRedo = 0;

// Puts the counter back to 0 however the loop ends.
struct ContinuedRedoReset {
  ~ContinuedRedoReset() { g_continuedRedo = 0; }
};

}  // namespace

int GetContinuedRedoCount() { return g_continuedRedo; }

int RunRedoLoop(CActionHistory& history) {
  int runs = 0;
  int& brackets = g_continuedRedo;
  brackets = 0;
  const ContinuedRedoReset reset;
  int markedLevel = -1;
  while (history.CanRedo()) {
    int before = history.GetPosition();
    int result = history.Redo();
    if (history.GetPosition() == before) break;
    ++runs;
    if (!IsKnownResult(result)) {
      TraceMsg("Redo stopped at unknown result %d", result);
      break;
    }
    if (result == ACTION_BRACKET_START) {
      ++brackets;
    } else if (result == ACTION_BRACKET_START_MARKED) {
      markedLevel = ++brackets;
    } else if (result == ACTION_BRACKET_END) {
      bool endsRedo = brackets == markedLevel;
      --brackets;
      if (endsRedo) break;
    }
    if (result == ACTION_CONTINUE) {
      TraceMsg("Continuing Redo");
      continue;
    }
    if (brackets > 0) continue;
    break;
  }
  return runs;
}
