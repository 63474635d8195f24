/*
 * Keeps the two version texts as function-local statics, built on first use, and hands out
 * references, so a text set later shows through a reference taken earlier.
 */
#include "core/ProgramVersion.h"
#include "core/ProgramVersionInternals.h"

namespace program_version_internals {

std::string& VersionText() {
  static std::string text;
  return text;
}
std::string& FullVersionText() {
  static std::string text;
  return text;
}

}  // namespace program_version_internals

using program_version_internals::VersionText;
using program_version_internals::FullVersionText;

namespace {
}  // namespace

const std::string& GetVersionText() { return VersionText(); }
const std::string& GetFullVersionText() { return FullVersionText(); }
