// Live spelling of a paragraph text: the words of the text, or the word at
// the typing position, are looked up in the program's checker and the
// letters of misspelled words carry NL_MISSPELLED; and the check after
// loading that rebuilds a paragraph whose letters no longer match its text.
#include <algorithm>
#include <cctype>
#include <string>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/SpellingLink.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"

namespace {

constexpr const char* kInconsistentText =
    "A paragraph text object is internally inconsistent\nand must be recreated with default "
    "per-letter settings";

}  // namespace

// Marks count letters from first, or unmarks them when clear is true. The end is cut to the last
// letter: with 5 letters, first 3 and count 4, last is min(6, 4) = 4, so letters 3 and 4 change. A
// negative first or a count below 1 changes nothing.
void CParaText::MarkMisspelled(int first, int count, bool clear) {
  if (first < 0 || count <= 0) return;
  const int last = std::min(first + count - 1, GetLetterCount() - 1);
  for (int i = first; i <= last; ++i) {
    CNewLetter& l = Letters[static_cast<std::size_t>(i)];
    // Only the NL_MISSPELLED bit is touched; the letter's other flags survive a check.
    l.Flags = clear ? l.Flags & ~NL_MISSPELLED : l.Flags | NL_MISSPELLED;
  }
}

void CParaText::ClearMisspelled() {
  for (CNewLetter& l : Letters) l.Flags &= ~NL_MISSPELLED;
}

// A position of 0 or more checks just the word there; a negative one checks the whole text.
// Without a checker, marks from an earlier check stay as they are.
void CParaText::LiveSpellCheck(CGraphic& graphic, int position) {
  if (!Globals.LiveSpellCheck) return;
  CWordChecker* checker = GetWordChecker();
  if (!checker) return;
  if (position >= 0) {
    SpellCheckWordAt(graphic, position);
    return;
  }
  const int n = static_cast<int>(Text.size());
  if (n == 0) return;
  // The walk below only sets marks, so words corrected since the last check lose theirs here.
  ClearMisspelled();
  // The callback captures nothing and gets its state through the void* context, hence this pair of
  // pointers.
  struct Pass {
    CParaText* text;
    CWordChecker* checker;
  } pass{this, checker};
  ForEachSpellWord(Text.c_str(), n, [](void* context, int start, int length) {
    Pass& p = *static_cast<Pass*>(context);
    const std::string word = p.text->Text.substr(static_cast<std::size_t>(start),
                                                 static_cast<std::size_t>(length));
    if (p.checker->CheckWord(word.c_str())) {
      TraceMsg("Misspelled: '%s'", word.c_str());
      p.text->MarkMisspelled(start, length, false);
    }
  }, &pass);
}

void CParaText::SpellCheckWordAt(CGraphic& graphic, int position) {
  (void)graphic;
  if (!Globals.LiveSpellCheck) return;
  CWordChecker* checker = GetWordChecker();
  if (!checker) return;
  const int n = static_cast<int>(Text.size());
  // position is a typing position, so the letter before it decides the word. In "ab teh", position
  // 6 gives at = 5, s goes back to 3 and e ends at 6, which selects "teh". Position 3 has the
  // space before it: s stays 3, e stays 2, and nothing is checked.
  const int at = std::min(position, n) - 1;
  if (at < 0) return;
  auto word = [&](int i) { return IsSpellWordCode(static_cast<unsigned char>(Text[static_cast<std::size_t>(i)])); };
  int s = at + 1;
  while (s > 0 && word(s - 1)) --s;
  int e = at;
  while (e < n && word(e)) ++e;
  if (s >= e) return;
  const std::string text = Text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s));
  if (checker->CheckWord(text.c_str())) {
    TraceMsg("Misspelled: '%s'", text.c_str());
    MarkMisspelled(s, e - s, false);
  } else {
    // A word that is now correct loses its mark here, since no general clearing precedes a
    // single-word check.
    MarkMisspelled(s, e - s, true);
  }
}

// True means that the text was rebuilt after the warning, so letter indices taken before the call
// no longer hold; false means that the counts agreed.
bool CParaText::CheckConsistency(CGraphic& graphic) {
  if (GetLetterCount() == static_cast<int>(Text.size())) return false;
  AppMessageBox(kInconsistentText, nullptr, MB_OK | MB_ICONWARNING);
  CTextEngine2::Instance().RecreateText(&graphic, 1, 0);
  return true;
}
