// Small questions other code asks of a group: the common font, the texts of
// its text children, the size of its registration mark, its nesting and
// whether everything in it is hidden.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"

namespace {

constexpr DWORD kRegMarkBits = 0x1e0000;
constexpr std::size_t kFontNameSize = 128;

}  // namespace
