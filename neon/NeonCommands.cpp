/*
 * Forwards housing updates and saves to the library and runs the registered combo refill, if any.
 */
#include "neon/NeonCommands.h"

#include "neon/Housings.h"

namespace {

// Built at the first call, so registering during static initialisation works.
std::function<void()>& Refresher() {
  static std::function<void()> refill;
  return refill;
}

}  // namespace

void UpdateHousingsFromGraphics(CHousingList& library, const std::vector<CGraphic*>& graphics) {
  library.SetFromGraphics(graphics);
}

int SaveHousingsFile() { return CHousingList::Get().Save(); }

void SetHousingsComboRefresher(std::function<void()> refill) { Refresher() = std::move(refill); }

void RefreshHousingsCombo() {
  if (Refresher()) Refresher()();
}
