/*
 * Turns small character grids into 32-bit bitmaps, one per id, on demand. GetLayerBitmap looks
 * among its finished bitmaps first; otherwise FindPicture supplies the grid, GetLayerBitmapWidth
 * its width and InkOf the pixel for each character. The id ties a picture to its switch: the
 * numbers that CLayer::GetFlagBitmapId answers are looked up here. Finished handles are shared by
 * the callers, who must not delete them.
 */
#include "layers/LayerBitmaps.h"

#include <cstring>
#include <map>
#include <vector>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// '#' dark ink, 'o' mid grey, 'w' white, 'r' red, anything else no ink.
struct Picture {
  // Must be unique, since FindPicture stops at the first match. A number that GetFlagBitmapId can
  // answer, such as 31019 or 172 for LF_EDIT, needs an entry, or its switch gets a null bitmap.
  int id;
  // All 14 rows must be given and be as long as the first, from which the width is taken. A row
  // left out would be a null pointer that the pixel loop reads through, and one two characters
  // short would be read past its closing zero. Characters beyond the first row's width are not
  // drawn.
  const char* rows[14];
};

// clang-format off
const Picture kPictures[] = {
  {169, {"              ", "              ", "              ", "     ####     ", "   ##wwww##   ", "  #ww####ww#  ", " #ww##ww##ww# ",
         " #ww##ww##ww# ", "  #ww####ww#  ", "   ##wwww##   ", "     ####     ", "              ", "              ", "              "}},
  {31113, {"oooooooooooooo", "o            o", "o            o", "o    ####    o", "o  ##wwww##  o", "o #ww####ww# o", "o#ww##ww##ww#o",
           "o#ww##ww##ww#o", "o #ww####ww# o", "o  ##wwww##  o", "o    ####    o", "o            o", "o            o", "oooooooooooooo"}},
  {164, {"              ", "              ", "              ", "              ", "              ", "              ", " ############ ",
         "  oooooooooo  ", "              ", "              ", "              ", "              ", "              ", "              "}},
  {31114, {"oooooooooooooo", "o            o", "o            o", "o            o", "o            o", "o            o", "o############o",
           "o oooooooooo o", "o            o", "o            o", "o            o", "o            o", "o            o", "oooooooooooooo"}},
  // Editable: a pencil; locked: a padlock.
  {31019, {"              ", "          ##  ", "         #ww# ", "        #ww#  ", "       #ww#   ", "      #ww#    ", "     #ww#     ",
           "    #ww#      ", "   #ww#       ", "  #ww#        ", "  ###         ", "  #           ", "              ", "              "}},
  {172, {"              ", "              ", "     ####     ", "    #    #    ", "    #    #    ", "    #    #    ", "   ########   ",
         "   #oooooo#   ", "   #oo##oo#   ", "   #oo##oo#   ", "   #oooooo#   ", "   ########   ", "              ", "              "}},
  {168, {"              ", "    ######    ", "    #wwww#    ", "    #wwww#    ", "  ##########  ", "  #oooooooo#  ", "  #oooooooo#  ",
         "  #oooooooo#  ", "  ##########  ", "    #wwww#    ", "    ######    ", "              ", "              ", "              "}},
  {165, {"              ", "    oooooo    ", "    o    o    ", "    o    o    ", "  oooooooooo  ", "  o        o  ", "  o        o  ",
         "  o        o  ", "  oooooooooo  ", "    o    o    ", "    oooooo    ", "              ", "              ", "              "}},
  {167, {"              ", "  #       #   ", "   #     #    ", "    #   #     ", "     # #      ", "      #       ", "     # #      ",
         "   ##   ##    ", "  #  #  # #   ", "  #  #  # #   ", "   ##    #    ", "              ", "              ", "              "}},
  {170, {"              ", "  o       o   ", "   o     o    ", "    o   o     ", "     o o      ", "      o       ", "     o o      ",
         "   oo   oo    ", "  o  o  o o   ", "  o  o  o o   ", "   oo    o    ", "              ", "              ", "              "}},
  // Fold: closed points right, open points down, empty is a dot.
  {31020, {"              ", "              ", "    #         ", "    ##        ", "    ###       ", "    ####      ", "    #####     ",
           "    ####      ", "    ###       ", "    ##        ", "    #         ", "              ", "              ", "              "}},
  {31018, {"              ", "              ", "              ", "              ", "  #########   ", "   #######    ", "    #####     ",
           "     ###      ", "      #       ", "              ", "              ", "              ", "              ", "              "}},
  {31091, {"              ", "              ", "              ", "              ", "              ", "      oo      ", "     oooo     ",
           "     oooo     ", "      oo      ", "              ", "              ", "              ", "              ", "              "}},
  {31021, {"              ", "              ", "     rrrr     ", "   rrrrrrrr   ", "   rrrrrrrr   ", "  rrrrrrrrrr  ", "  rrrrrrrrrr  ",
           "  rrrrrrrrrr  ", "  rrrrrrrrrr  ", "   rrrrrrrr   ", "   rrrrrrrr   ", "     rrrr     ", "              ", "              "}},
  {177, {"              ", "              ", "     oooo     ", "   oo    oo   ", "   o      o   ", "  o        o  ", "  o        o  ",
         "  o        o  ", "  o        o  ", "   o      o   ", "   oo    oo   ", "     oooo     ", "              ", "              "}},
  // Group marks (13 wide): a bar in the selected top group, a thin line else.
  {31092, {"  ###        ", "  ###        ", "  ###        ", "  ###        ", "  ###        ", "  ###        ", "  ###        ",
           "  ###        ", "  ###        ", "  ###        ", "  ###        ", "  ###        ", "  ###        ", "  ###        "}},
  {392, {"   o         ", "   o         ", "   o         ", "   o         ", "   o         ", "   o         ", "   o         ",
         "   o         ", "   o         ", "   o         ", "   o         ", "   o         ", "   o         ", "   o         "}},
  // Graphic fold arrows (13 wide): unfolded points down, folded left.
  {31116, {"             ", "             ", "             ", "             ", " #########   ", "  #######    ", "   #####     ",
           "    ###      ", "     #       ", "             ", "             ", "             ", "             ", "             "}},
  {31115, {"             ", "             ", "        #    ", "       ##    ", "      ###    ", "     ####    ", "    #####    ",
           "     ####    ", "      ###    ", "       ##    ", "        #    ", "             ", "             ", "             "}},
  {31117, {"oowwoowwoowww", "oowwoowwoowww", "wwoowwoowwooo", "wwoowwoowwooo", "oowwoowwoowww", "oowwoowwoowww", "wwoowwoowwooo",
           "wwoowwoowwooo", "oowwoowwoowww", "oowwoowwoowww", "wwoowwoowwooo", "wwoowwoowwooo", "oowwoowwoowww", "oowwoowwoowww"}},
};
// clang-format on

const Picture* FindPicture(int id) {
  for (const Picture& picture : kPictures)
    if (picture.id == id) return &picture;
  return nullptr;
}

// 32-bit pixels, bytes blue, green, red and a zero fourth byte.
DWORD Pixel(COLORREF rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

// The answer is already in the bitmap's byte order, with red and blue exchanged: 'r' is RGB(200,
// 30, 30), which is 0x1E1EC8 as a COLORREF and 0xC81E1E as a pixel.
DWORD InkOf(char c) {
  switch (c) {
    case '#':
      return Pixel(RGB(40, 40, 40));
    case 'o':
      return Pixel(RGB(150, 150, 150));
    case 'w':
      return Pixel(RGB(255, 255, 255));
    case 'r':
      return Pixel(RGB(200, 30, 30));
    default:
      // A space ends here, and so does a mistyped character, which shows as a hole in the picture.
      // No ink above may take the key's colour, or its pixels would vanish when the picture is
      // drawn with the key left out.
      return Pixel(kLayerBitmapKey);
  }
}

}  // namespace

int GetLayerBitmapWidth(int resourceId) {
  const Picture* picture = FindPicture(resourceId);
  // Measured on the first row alone: 14 for id 169, 13 for id 31092. Asking for the width makes no
  // bitmap.
  return picture ? static_cast<int>(std::strlen(picture->rows[0])) : 0;
}

HBITMAP GetLayerBitmap(int resourceId) {
  // Holds the handles by id for all callers. Nothing takes an entry out, so a handle deleted
  // elsewhere would go on being answered.
  static std::map<int, HBITMAP> made;
  if (auto it = made.find(resourceId); it != made.end()) return it->second;
  const Picture* picture = FindPicture(resourceId);
  // Leaves before the map is touched, so unknown ids add no entries.
  if (!picture) return nullptr;
  const int width = GetLayerBitmapWidth(resourceId);
  std::vector<DWORD> bits;
  bits.reserve(static_cast<std::size_t>(width) * 14);
  // Top row first and left to right, the order CreateBitmap expects: column x of row y lands at y
  // * width + x, so column 2 of row 1 in a 13 wide picture is entry 15. With four bytes to a
  // pixel, an odd width needs no padding at the row's end.
  for (const char* row : picture->rows)
    for (int x = 0; x < width; ++x) bits.push_back(InkOf(row[x]));
  // CreateBitmap copies the pixels, so the vector may go when the function returns.
  HBITMAP bitmap = CreateBitmap(width, 14, 1, 32, bits.data());
  made[resourceId] = bitmap;
  return bitmap;
}
