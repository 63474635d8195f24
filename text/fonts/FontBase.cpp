#include "text/fonts/FontBase.h"

#include "geometry/vec.h"
#include "text/NewLetter.h"

int CFontBase::GetCharPoints(CNewLetter& letter, int code) {
  return BuildPlaceholderBox(letter, code);
}

int CFontBase::BuildPlaceholderBox(CNewLetter& letter, int code) {
  letter.Name[0] = static_cast<char>(code & 0xFF);
  letter.Name[1] = 0;
  letter.Name[2] = 0;
  letter.ResetScale();
  letter.OrgX = letter.OrgY = 0;
  letter.SizeW = 12;
  letter.SizeH = 12;
  letter.Actual.InitLBRT(0, 0, 12, 12);
  letter.ClearPoints();
  // Two closed squares: the outer one up the left side, the inner one
  // along the bottom first, so that they turn opposite ways.
  static constexpr float kLoops[2][5][2] = {
      {{1, 0}, {1, 10}, {11, 10}, {11, 0}, {1, 0}},
      {{2, 1}, {10, 1}, {10, 9}, {2, 9}, {2, 1}},
  };
  for (const auto& loop : kLoops) {
    for (int i = 0; i < 5; ++i) {
      const DWORD flags = i == 0 ? VT_START : i == 4 ? (VT_LINE | VT_END) : VT_LINE;
      letter.Points.Add(VEC(flags, loop[i][0], loop[i][1]));
    }
  }
  letter.ElementCount = letter.Points.GetCount();
  letter.Flags |= NL_PLACEHOLDER;
  return letter.Points.GetCount();
}
