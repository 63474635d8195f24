#include "core/dialogs/UserPrompts.h"

namespace {

CUserPrompts* g_programPrompts = nullptr;

}  // namespace

CUserPrompts& ProgramPrompts() {
  static CUserPrompts cancelling;
  return g_programPrompts ? *g_programPrompts : cancelling;
}

CUserPrompts* SetProgramPrompts(CUserPrompts* prompts) {
  CUserPrompts* previous = g_programPrompts;
  g_programPrompts = prompts;
  return previous;
}
