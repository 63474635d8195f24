// Live spelling of a built text: the words of the text are checked one by
// one, the characters of misspelled words marked 'M' in the graphic's spell
// marks, and a marked letter found under a layout point.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "services/settings/GlobalSettings.h"
#include "text/SpellingLink.h"
#include "text/TextEngine.h"

namespace {

// The mark of a character of a misspelled word.
constexpr BYTE kMisspelledMark = 'M';

int TextLength(const CGraphic* graphic) {
  return static_cast<int>(strnlen(graphic->Name, sizeof graphic->Name));
}

}  // namespace

bool IsSpellWordCode(int code) { return code == '\'' || IsTextAlphanumeric(code); }

bool IsTextWhiteSpace(int code) { return code == ' ' || code == '\t' || code == '\n' || code == '\r'; }

void ForEachSpellWord(const char* text, int n, void (*word)(void* context, int start, int length),
                      void* context) {
  int previous = 0;
  int start = -1;
  for (int i = 0; i < n; ++i) {
    const int c = static_cast<unsigned char>(text[i]);
    const bool last = i == n - 1;
    if (!IsSpellWordCode(previous) || (!last && IsSpellWordCode(c))) {
      // A word opens at its first word character that is not a digit.
      if (start < 0 && IsSpellWordCode(c) && !(c < 0x80 && std::isdigit(c))) start = i;
    } else if (start >= 0) {
      const int length = i - start + (IsSpellWordCode(c) ? 1 : 0);
      if (length > 0) word(context, start, length);
      start = -1;
    }
    previous = c;
  }
}

void CTextEngine::SpellCheck(CGraphic* graphic) {
  TraceMsg("CTextEngine::SpellCheck");
  if (!Globals.LiveSpellCheck || !graphic) return;
  CWordChecker* checker = GetWordChecker();
  if (!checker) return;
  const int n = TextLength(graphic);
  if (n == 0) return;
  ClearSpellMarks(graphic);
  struct Pass {
    CTextEngine* engine;
    CGraphic* graphic;
    CWordChecker* checker;
  } pass{this, graphic, checker};
  ForEachSpellWord(graphic->Name, n, [](void* context, int start, int length) {
    Pass& p = *static_cast<Pass*>(context);
    const std::string word(p.graphic->Name + start, static_cast<std::size_t>(length));
    if (p.checker->CheckWord(word.c_str())) {
      TraceMsg("Misspelled: '%s'", word.c_str());
      p.engine->MarkMisspelled(p.graphic, start, length);
    }
  }, &pass);
}

void CTextEngine::MarkMisspelled(CGraphic* graphic, int first, int count) {
  if (!graphic || first < 0 || count <= 0) return;
  const int length = TextLength(graphic);
  const int last = std::min(first + count - 1, length - 1);
  for (int i = first; i <= last && i < kSpellMarkCount; ++i)
    graphic->SpellMarks[i] = kMisspelledMark;
}

void CTextEngine::ClearSpellMarks(CGraphic* graphic) {
  if (graphic) std::memset(graphic->SpellMarks, 0, sizeof graphic->SpellMarks);
}

bool CTextEngine::IsMisspelled(const CGraphic* graphic, int index) {
  return graphic && index >= 0 && index < kSpellMarkCount &&
         graphic->SpellMarks[index] == kMisspelledMark;
}

int CTextEngine::HitTestLetter(CGraphic* graphic, const FPOINT& point, int all, int* index) {
  if (!graphic || !graphic->Vecs) return 0;
  const int n = TextLength(graphic);
  for (int i = 0; i < n; ++i) {
    if (!all && !IsMisspelled(graphic, i)) continue;
    const VEC* marker = GetLetter(graphic, i + 1, nullptr);
    if (!marker) break;
    const float left = marker->end.x + graphic->Actual.left;
    const float bottom = marker->end.y;
    const float right = left + static_cast<float>(marker->GetWidth());
    const float top = bottom + marker->GetTop();
    FPOINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (FPOINT& c : corners) graphic->MapLocalToLayout(c);
    // The box grows by a sixth or so of its height on the layout, so that
    // a click just beside a thin letter still finds it.
    const float e = 0.15f * std::fabs(corners[0].y - corners[3].y);
    const float grow[4][2] = {{-e, e}, {e, e}, {e, -e}, {-e, -e}};
    CNodeArray box;
    for (int k = 0; k < 4; ++k)
      box.AddNode(NODE(corners[k].x + grow[k][0], corners[k].y + grow[k][1],
                       k == 0 ? VT_START : (k == 3 ? VT_LINE | VT_END : VT_LINE)));
    if (box.ContainsPoint(point.x, point.y)) {
      if (index) *index = i;
      return 1;
    }
  }
  return 0;
}
