/*
 * Tests the loops of an outline for crossings, traces a hit and shows a warning box on request;
 * the graphic version hands its vectors to the list version.
 */
#include "tools/cutting/SelfIntersections.h"

#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Arcs count as chords of one degree.
constexpr double kChordAngle = 0.017453292522222223;

}  // namespace

bool CheckSelfIntersections(const VECLIST* list, bool warn, const char* context) {
  // True here means not checked, which callers cannot tell from a list that passed.
  if (!list || !Globals.CheckSelfIntLoops) return true;
  if (!list->HasIntersections(true, kChordAngle)) return true;
  const char* where = context ? context : "";
  TraceMsg("Self-intersecting loops: %s", where);
  if (warn) {
    std::string text = TranslateText("Warning: Self-intersecting loops detected.\r\nContext: %s");
    // Filled in by search, so a translation that lacks the placeholder is shown unchanged.
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, where);
    AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
  }
  return false;
}

bool CheckGraphicSelfIntersections(CGraphic* graphic, bool warn, const char* context) {
  if (!graphic) return true;
  return CheckSelfIntersections(graphic->Vecs, warn, context);
}
