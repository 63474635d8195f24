/*
 * Prepares a cell outline for AGG's row-by-row sweep. The row range, offset and gamma table are
 * set first; rewind_scanlines then fixes the cells, shift and row bounds that sweep_scanline works
 * from, so a change to the outline or to the rows needs a new rewind.
 */
#include "raster/renderers/OutlineRasterizer.h"

#include <algorithm>
#include <cstring>

// clang-format off
const std::uint8_t DefaultCoverageGamma[256] = {
    0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7, 7, 8, 8,
    9, 10, 10, 11, 11, 12, 13, 13, 14, 14, 15, 16, 16, 17, 18, 18,
    19, 19, 20, 21, 21, 22, 22, 23, 24, 24, 25, 25, 26, 27, 27, 28,
    29, 29, 30, 30, 31, 32, 32, 33, 34, 34, 35, 36, 36, 37, 37, 38,
    39, 39, 40, 41, 41, 42, 43, 43, 44, 45, 45, 46, 47, 47, 48, 49,
    49, 50, 51, 51, 52, 53, 53, 54, 55, 55, 56, 57, 57, 58, 59, 60,
    60, 61, 62, 62, 63, 64, 65, 65, 66, 67, 68, 68, 69, 70, 71, 71,
    72, 73, 74, 74, 75, 76, 77, 78, 78, 79, 80, 81, 82, 83, 83, 84,
    85, 86, 87, 88, 89, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99,
    100, 101, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115,
    116, 117, 118, 119, 120, 121, 122, 123, 124, 126, 127, 128, 129, 130, 131, 132,
    134, 135, 136, 137, 139, 140, 141, 142, 144, 145, 146, 147, 149, 150, 151, 153,
    154, 155, 157, 158, 159, 161, 162, 164, 165, 166, 168, 169, 171, 172, 174, 175,
    177, 178, 180, 181, 183, 184, 186, 188, 189, 191, 192, 194, 195, 197, 199, 200,
    202, 204, 205, 207, 209, 210, 212, 214, 215, 217, 219, 220, 222, 224, 225, 227,
    229, 230, 232, 234, 236, 237, 239, 241, 242, 244, 246, 248, 249, 251, 253, 255,
};
// clang-format on

OutlineRasterizer::OutlineRasterizer(CellOutline* outline, bool guarded)
    : m_Outline(outline), m_Guarded(guarded) {
  std::memcpy(m_Gamma, DefaultCoverageGamma, sizeof m_Gamma);
}

void OutlineRasterizer::SetGamma(const std::uint8_t table[256]) {
  std::memcpy(m_Gamma, table, sizeof m_Gamma);
}

bool OutlineRasterizer::rewind_scanlines() {
  m_Store = &m_Outline->Cells();
  m_ShiftX = m_Outline->ShiftX();
  m_ShiftY = m_Outline->ShiftY();
  if (m_Store->total_cells() == 0) return false;
  m_MinX = m_Store->min_x();
  m_MaxX = m_Store->max_x();
  // Columns 0 to 31997 give exactly 32000 here and are still swept; one column more gives 32001
  // and the whole outline is refused.
  if (m_Guarded && (m_MaxX + 1) - m_MinX + 2 > kColumnGuard) return false;
  // The clip's rows in the cells' rows; each row's cells are swept on
  // their own, so the rows left out change none of the others.
  const long long shift = static_cast<long long>(m_Dy) + m_ShiftY;
  // The row range defaults to INT_MIN and INT_MAX, so the subtraction is done in long long to keep
  // it from overflowing. With top 10, bottom 20 and a shift of 4, cell rows 6 to 15 remain, fewer
  // where the outline itself is shorter.
  m_Y = static_cast<int>(std::max<long long>(m_Store->min_y(), m_RowTop - shift));
  m_LastY = static_cast<int>(std::min<long long>(m_Store->max_y(),
                                                 static_cast<long long>(m_RowBottom) - 1 - shift));
  return m_Y <= m_LastY;
}
