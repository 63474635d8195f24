// Text lines as graphics: their construction, the letter-start marks of
// their outlines and the bracketing of lower-case runs.
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

bool IsLowerCaseCode(int code) { return code != 0 && UpperCaseCode(code) != code; }

}  // namespace

CGraphic::CGraphic(const char* text, const char* fontName, float height, const CColor6& fill)
    : CGraphic() {
  Create(nullptr, nullptr, false);
  CTextEngine* engine = GetTextEngine(this);
  engine->InitDefaults(this);
  Type |= EO_TEXTLINE;
  engine->SetText(this, text, 0);
  engine->SetFontName(this, fontName, 0, 1);
  SetFillColor(fill, 0);
  engine->SetTextHeight(this, height);
  engine->Regenerate(this);
}

void CGraphic::MarkLetterStarts() {
  if (!Vecs) return;
  bool pending = true;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (v->IsNewPart()) {
      pending = true;
      continue;
    }
    v->flags &= ~VT_NEWLETTER;
    if (pending && (v->flags & VT_START)) {
      v->flags |= VT_NEWLETTER;
      pending = false;
    }
  }
}

void CGraphic::BracketLowercaseRuns() {
  CTextEngine* engine = GetTextEngine(this);
  CFontBase* font = engine->GetFontManager().GetFont(FontFileName, true);
  if (!font) return;
  // Letter indexes and byte positions agree: the code page has no
  // double-byte characters.
  for (int i = 0; Name[i]; ++i) {
    const int c = static_cast<unsigned char>(Name[i]);
    if (!IsLowerCaseCode(c)) continue;
    const int previous = i > 0 ? static_cast<unsigned char>(Name[i - 1]) : 0;
    const int next = static_cast<unsigned char>(Name[i + 1]);
    if (!IsLowerCaseCode(previous) && previous != '<' && previous != '>') {
      // The letter comes round again after its "<" and may close its run.
      engine->InsertChar(this, font, i, '<');
    } else if (!IsLowerCaseCode(next) && next != '<' && next != '>') {
      engine->InsertChar(this, font, i + 1, '>');
      ++i;
    }
  }
  FlagRegen(0, 0, 0, 0);
  Flags3 |= 0x8000;
}

void CGraphic::ToggleVerticalText() {
  if (IsParaText(0)) return;
  constexpr float kQuarterTurn = 1.570796327f;
  auto* action = new COVDeepAction("Vertical Text", this, false, 0, __LINE__, __FILE__);
  const FRECT before = GetRotatedBounds();
  const float cx = (before.left + before.right) / 2, cy = (before.top + before.bottom) / 2;
  Update(0, 0);
  if (Flags2 & PF2_VERTICALTEXT) {
    SetAlign(0, true, false);
    Rotation += kQuarterTurn;
    Flags2 &= ~PF2_VERTICALTEXT;
  } else {
    SetAlign(1, true, false);
    Rotation -= kQuarterTurn;
    Flags2 |= PF2_VERTICALTEXT;
  }
  if (CTextEngine* engine = GetTextEngine(this)) engine->Regenerate(this);
  Update(0, 0);
  // The letters centred again about the centre the text had.
  const FRECT after = GetRotatedBounds();
  Org.x += cx - (after.left + after.right) / 2;
  Org.y += cy - (after.top + after.bottom) / 2;
  action->Commit();
}
