/*
 * Turns a draw-flag word into text by testing it against one table of bits and names, front to
 * back.
 */
#include "render/DrawFlags.h"

namespace {

struct FlagName {
  DWORD bit;
  const char* name;
};

// Rows stand in ascending bit order, and the text follows that order, so a new flag belongs at its
// place by value.
constexpr FlagName kNames[] = {
    {DE_DEPS, "DE_DEPS"},
    {DE_RUBBER, "DE_RUBBER"},
    {DE_NOREGENDEPS, "DE_NOREGENDEPS"},
    {DE_REGENPALETTE, "DE_REGENPALETTE"},
    {DE_NOUPDATEBLENDER, "DE_NOUPDATEBLENDER"},
    {DE_FORCEREGEN, "DE_FORCEREGEN"},
    {DE_TRANS, "DE_TRANS"},
    {DE_NOREFRESH, "DE_NOREFRESH"},
    {DE_FULLREGEN, "DE_FULLREGEN"},
    {DE_NORMALIZE, "DE_NORMALIZE"},
    {DE_FASTDRAW, "DE_FASTDRAW"},
    {DE_IGNOREBACKCOLOR, "DE_IGNOREBACKCOLOR"},
    {DE_NOTOOLPAINT, "DE_NOTOOLPAINT"},
    {DE_DRAWSCROLLBARS, "DE_DRAWSCROLLBARS"},
    {DE_SHOWLOOPDIRS, "DE_SHOWLOOPDIRS"},
    {DE_SHOWVECHANDLES, "DE_SHOWVECHANDLES"},
    {DE_REGENDEV, "DE_REGENDEV"},
    {DE_PRESERVELINKID, "DE_PRESERVELINKID"},
    {DE_SHARE_BITMAPS, "DE_SHARE_BITMAPS"},
    {DE_SKIPSOFTSHADOW, "DE_SKIPSOFTSHADOW"},
    {DE_FORPRINT, "DE_FORPRINT"},
    {DE_META, "DE_META"},
    {DE_SELECTEDONLY, "DE_SELECTEDONLY"},
    {DE_UNREDO, "DE_UNREDO"},
    {DE_NOCONTOURPATHS, "DE_NOCONTOURPATHS"},
    {DE_GHOST_SUPPORT, "DE_GHOST_SUPPORT"},
};

}  // namespace

std::string DrawFlagsText(DWORD flags) {
  std::string text;
  for (const FlagName& entry : kNames) {
    if (!(flags & entry.bit)) continue;
    // The separator goes in only after an earlier name: 0x42 gives "DE_RUBBER | DE_TRANS", while
    // 0x102 gives just "DE_RUBBER", as 0x100 has no row.
    if (!text.empty()) text += " | ";
    text += entry.name;
  }
  return text;
}
