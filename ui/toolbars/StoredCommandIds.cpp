#include "ui/toolbars/StoredCommandIds.h"

namespace {

constexpr struct {
  UINT older;
  UINT current;
} kOlderIds[] = {
    {23429, 103},    // Save
    {23428, 104},    // Save As
    {105, 31147},    // Exit
    {200, 117},      // the layout tool ("IDM_LAYOUTMODE")
    {23702, 117},    // the layout tool ("IDM_EDITSUB")
    {23060, 306},    // the weld in place ("IDM_WELDAUTO")
    {24440, 24441},  // Calculate Area
};

}  // namespace

UINT CurrentCommandId(UINT stored) {
  for (const auto& [older, current] : kOlderIds)
    if (stored == older) return current;
  return stored;
}
