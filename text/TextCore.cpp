// Letter-wise operations on text graphics: breaking a text into one text
// line per character and storing the gap between two letters in the
// font's pair spacing table.
#include <cstdio>
#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "core/files/PathHelpers.h"
#include "core/undo/UndoGroups.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/KestrovaFont.h"

namespace {

// "Break Into Letters".
constexpr unsigned kStrBreakIntoLetters = 40196;
constexpr unsigned kStrGapTooLarge = 6013;
constexpr unsigned kStrGapTooSmall = 6014;
constexpr unsigned kStrNoFontFile = 7666;
constexpr const char* kSource = "TextCore.cpp";
constexpr DWORD kPF5LetterPart = 0x1000;

// A letter marker at the head of a one-letter text line: origin (0, 0),
// the letter's bottom, top and width.
VEC LetterMarker(float bottom, float top, float width) {
  VEC marker(VT_NEWPART, 0, 0);
  marker.aux = FPOINT(bottom, top);
  marker.SetWidth(width);
  return marker;
}

}  // namespace

CGraphic* CGraphic::BreakTextIntoLetters(CGraphic* text, bool deleteSource,
                                         std::vector<std::unique_ptr<CGraphic>>* collect) {
  if (!text || !text->Vecs || text->Vecs->GetCount() == 0) return nullptr;
  CEditorLink* editor = dynamic_cast<CEditorLink*>(text->Editor);
  if (!editor) editor = CEditorLink::GetCurrent();
  if (!collect && !editor) return nullptr;

  if (!collect) StartActionGroup(GetResString(kStrBreakIntoLetters), __LINE__, kSource);
  // The letters keep their places on the layout only from a left-aligned
  // text: its origin is the left end of the first letter.
  if (text->Type & (EO_RIGHT | EO_CENTERED)) {
    COVDeepAction* action =
        collect ? nullptr : new COVDeepAction("Align", text, false, 0, __LINE__, kSource);
    text->SetAlign(0, true, false);
    if (action) action->Commit();
  }
  const bool vertical = (text->Flags2 & PF2_VERTICALTEXT) != 0;
  std::string characters;
  text->GetTextOrName(characters);
  const CColor6 fill = text->FillColor;
  const STROKE stroke = text->GetActiveStrokeRecord();

  // A list built without markers is one letter spanning the whole text.
  if (!text->Vecs->GetFirst()->IsNewPart()) {
    VEC marker(VT_NEWPART, text->Actual.left, text->Actual.bottom);
    marker.aux = FPOINT(text->Actual.bottom, text->Actual.top);
    marker.SetWidth(text->Actual.Width());
    text->Vecs->InsertVecBefore(text->Vecs->GetFirst(), marker);
  }

  CTextEngine& engine = CTextEngine::Instance();
  CGraphicHost* host = dynamic_cast<CGraphicHost*>(editor);
  CGraphic* first = nullptr;
  std::unique_ptr<CGraphic> letter;
  VEC marker;
  std::size_t characterIndex = 0;

  const auto emit = [&] {
    if (!letter) return;
    const std::size_t index = characterIndex++;
    if (!letter->Vecs || letter->Vecs->GetCount() == 0) {
      letter.reset();
      return;
    }
    letter->Org = text->LocalToLayoutPoint(marker.end.x, marker.end.y);
    // The text's scale, slant and rotation about the letter's own origin
    // keep every point of the letter where it was.
    letter->scale = text->scale;
    letter->xScale = text->xScale;
    letter->Italic = text->Italic;
    letter->Shear = text->Shear;
    letter->Rotation = text->Rotation;
    letter->SetFillColor(fill, 0);
    letter->GetActiveStrokeRecord() = stroke;
    const char name[2] = {index < characters.size() ? characters[index] : '?', 0};
    std::snprintf(letter->FontFileName, sizeof letter->FontFileName, "%s", text->FontFileName);
    if (vertical) {
      letter->SetName(name);
      CGraphic::RecalcBoundsKeepPlace(letter.get());
    } else {
      // A one-letter text line: its own marker at its origin.
      letter->Vecs->InsertVecBefore(
          letter->Vecs->GetFirst(),
          LetterMarker(marker.GetBottom(), marker.GetTop(), static_cast<float>(marker.GetWidth())));
      letter->Type |= EO_TEXTLINE;
      letter->SetName(name);
      engine.RebuildLetterPositions(letter.get());
    }
    CGraphic* added = nullptr;
    if (collect) {
      letter->Flags5 |= kPF5LetterPart;
      added = letter.get();
      collect->push_back(std::move(letter));
    } else {
      added = editor->AddPartOnLayer(*letter, true, false, 0);
    }
    if (!first) first = added;
    letter.reset();
  };

  for (VEC* v = text->Vecs->GetFirst(); v; v = text->Vecs->GetNext(v)) {
    if (!v->IsNewPart()) {
      if (letter) {
        VEC element = *v;
        element.Offset(FPOINT(-marker.end.x, -marker.end.y), true);
        letter->Vecs->AddVec(element);
      }
      continue;
    }
    emit();
    // A space or a character without outline: a marker followed directly
    // by another one; its character is passed over.
    if (VEC::IsNewPart(text->Vecs->GetNext(v))) {
      ++characterIndex;
      continue;
    }
    marker = *v;
    letter = std::make_unique<CGraphic>();
    letter->Create(nullptr, host, false);
    letter->Flags5 |= text->Flags5 & kPF5LetterPart;
    letter->Actual.InitLBRT(0, marker.GetBottom(), static_cast<float>(marker.GetWidth()),
                            marker.GetTop());
  }
  emit();

  if (editor && deleteSource && first) editor->DeleteGraphic(text, true, !collect);
  if (!collect) StopActionGroup(__LINE__, kSource);
  return first;
}

