// The import of one font file's outlines into the layout editor: every
// character of the file's character map becomes a letter part on the
// design grid (the top of "X" at 10), the characters are arranged, given
// spacing tables and saved as a native font in the font folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/MessagePump.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/FontEditing.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "text/fonts/KestrovaFont.h"

namespace {

// Builds a native font from a font file in one pass over its character codes. For each usable code
// the outline steps become vectors of a temporary graphic, which is measured and added to the
// layout, while the shared font state records which codes have a part. The passes after the loop
// need all letters in place: scaling comes first, then arranging, the spacing table, the layout
// and the optional save. A cancel flag is polled between characters and handed on to the spacing
// pass, and messages are pumped so that the flag can change meanwhile.
constexpr unsigned kIdImportFontGroup = 40098;

void SetLabel(HWND label, const std::string& text) {
  if (label) SetWindowText(label, text.c_str());
}

FPOINT At(const FontFileFace::Step& step, int i) { return FPOINT(step.x[i], step.y[i]); }

}  // namespace

// Replays the steps as vectors, where a Move opens a contour and the other kinds continue from the
// end of the last vector. Each contour must finish with VT_END on its last vector, which is set
// when the next Move arrives or after the loop. An empty step list adds no vector.
void AppendFontOutline(CGraphic& graphic, const std::vector<FontFileFace::Step>& steps) {
  auto lastEnd = [&graphic]() {
    VEC* last = graphic.Vecs ? graphic.Vecs->GetLast() : nullptr;
    return last ? last->end : FPOINT(0, 0);
  };
  for (const FontFileFace::Step& step : steps) {
    switch (step.kind) {
      case FontFileFace::Step::Move: {
        // The flag has to be set before AddVector, because afterwards GetLast would return the new
        // start vector instead of the end of the previous contour.
        if (VEC* last = graphic.Vecs ? graphic.Vecs->GetLast() : nullptr) last->flags |= VT_END;
        graphic.AddVector(VEC(VT_START, step.x[0], step.y[0]), true, true, true);
        break;
      }
      case FontFileFace::Step::Line:
        graphic.AddVector(VEC(VT_LINE, step.x[0], step.y[0]), true, true, true);
        break;
      case FontFileFace::Step::Conic: {
        const FPOINT s = lastEnd();
        const FPOINT q = At(step, 0);
        const FPOINT p = At(step, 1);
        // A conic has one control point and SetBezier takes two, so each is placed two thirds of
        // the way from an end point to q. With s (0,0), q (3,6) and p (6,0) this gives c1 (2,4)
        // and c2 (4,4), which draw the same curve.
        const FPOINT c1(s.x + (q.x - s.x) * 2.0f / 3.0f, s.y + (q.y - s.y) * 2.0f / 3.0f);
        const FPOINT c2(p.x + (q.x - p.x) * 2.0f / 3.0f, p.y + (q.y - p.y) * 2.0f / 3.0f);
        VEC curve;
        curve.SetBezier(c1, c2, p);
        graphic.AddVector(curve, true, true, true);
        break;
      }
      case FontFileFace::Step::Cubic: {
        VEC curve;
        curve.SetBezier(At(step, 0), At(step, 1), At(step, 2));
        graphic.AddVector(curve, true, true, true);
        break;
      }
    }
  }
  // No Move follows the last contour, so its end is marked here.
  if (VEC* last = graphic.Vecs ? graphic.Vecs->GetLast() : nullptr) last->flags |= VT_END;
  graphic.Update(0x80, 0);
}

// Returns 0 when the character loop was cancelled and 1 on the other paths, including a path that
// is not a regular file. That path test comes before DeleteAllData, so a bad path leaves the
// layout untouched.
int CPartEditor::ImportFontFile(const FontImportRequest& request) {
  std::error_code error;
  if (request.path.empty() || !*GetFileNameFromPath(request.path.c_str()) ||
      !std::filesystem::is_regular_file(request.path, error))
    return 1;
  // Reads the flag anew at each call, so a change made while PumpOneMessage runs is seen at the
  // next loop test. A null pointer means that the import cannot be cancelled.
  auto cancelled = [&request] { return request.cancel && *request.cancel != 0; };

  SelectGraphic(nullptr);
  DeleteAllData();
  CActionGroupScope undo(GetResString(kIdImportFontGroup), __LINE__, __FILE__);
  FontFileFace face(request.path);
  const std::string fullName = face.FullName();
  SetLabel(request.nameLabel, fullName);
  std::string fileName = fullName;
  std::replace(fileName.begin(), fileName.end(), ' ', '-');

  std::vector<int> codes;
  std::string listed;
  for (unsigned long code : face.CharCodes()) {
    // The low byte keeps codes within 0 to 255, as they index the present and charMap tables
    // below. 0xF041 becomes 0x41, for example, and codes that share a low byte become duplicates.
    codes.push_back(static_cast<int>(code & 0xFF));
    listed += static_cast<char>(code & 0xFF);
  }
  TraceMsg("CP: %s", listed.c_str());
  TraceMsg("[@FontImport] %s", listed.c_str());
  if (codes.size() > static_cast<std::size_t>(kMaxImportedFontChars))
    codes.resize(kMaxImportedFontChars);

  FontEditState& state = GetFontState();
  state = FontEditState();
  SetLabel(request.statusLabel, TranslateText("Importing Outlines:"));
  if (request.progress)
    SendMessage(request.progress, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<int>(codes.size())));
  double capitalWidths = 0;
  int capitals = 0;
  for (std::size_t i = 0; i < codes.size() && !cancelled(); ++i) {
    const int code = codes[i];
    if (request.progress) SendMessage(request.progress, PBM_SETPOS, static_cast<WPARAM>(i), 0);
    PumpOneMessage(1);
    // Code 0 would give the part an empty name, and a code whose letter is already in the layout
    // is not added twice.
    if (code == 0 || FindChar(code)) continue;
    CGraphic letter;
    // A graphic of the editor with its default look, then the character.
    letter.Create(nullptr, dynamic_cast<CGraphicHost*>(this), false);
    SetFontCharacterHook(letter, true);
    letter.Name[0] = static_cast<char>(code);
    letter.Name[1] = 0;
    TraceMsg("[@FontImport] importing: %c", code);
    long height = 0;
    TraceMsg("GetOutlinesFor(): '%c'", code);
    AppendFontOutline(letter, face.LoadOutline(static_cast<unsigned long>(code), &height));
    TraceMsg("   Height: %ld", height);
    letter.RecalcBoundsAndOrigin(0, 0, nullptr);
    CGraphic::RecalcBoundsKeepPlace(&letter);
    letter.RecalcBoundsAndOrigin(1, 0, nullptr);
    const float width = letter.Actual.right - letter.Actual.left;
    const float tall = letter.Actual.top - letter.Actual.bottom;
    if (IsUpperCaseCode(code)) {
      capitalWidths += width;
      ++capitals;
    }
    // Characters without an extent in both directions, such as a space, get no part and stay
    // unmarked in the state.
    if (width > 0 && tall > 0) {
      ++state.charCount;
      CGraphic* added = AddPartOnLayer(letter, false, false, 0);
      TraceMsg("[%s] Font Char added = %p", letter.Name, static_cast<void*>(added));
      state.present[code] = true;
      // Stores the position in the code list counted from 1, with skipped codes counted too. The
      // first code gives 1, and from the 255th on the value stays at 255 to fit a BYTE.
      state.charMap[code] = static_cast<BYTE>(std::min<std::size_t>(i + 1, 255));
    }
    letter.Delete();
  }

  // Letters added so far are removed again, and font editing is released only if this editor holds
  // it.
  if (cancelled()) {
    AppMessageBox(TranslateText("Canceled."), nullptr, MB_OK);
    DeleteAllData();
    RecalcLayout(true, true);
    state.fontMode = false;
    if (GetFontEditingEditor() == this) SetFontEditingEditor(nullptr);
    if (auto* layout = dynamic_cast<CLayoutEditor*>(this)) layout->PostLayoutToolCommand();
    return 0;
  }

  // A font without capitals keeps the average of an empty native font.
  state.avgCapWidth = capitals ? static_cast<float>(capitalWidths / capitals) : 7.0f;
  state.fontName = fullName.substr(0, 39);
  // One factor for all letters keeps their proportions. It is applied before the arranging and the
  // spacing table, which work on the final sizes.
  ScaleAllGraphics(this, GetCharScaleTo10(this, 'X'));
  state.fontMode = true;
  SetFontEditingEditor(this);
  const std::string fontFile = fileName + ".fnt";
  if (auto* layout = dynamic_cast<CLayoutEditor*>(this)) layout->SetDocumentPath(fontFile);
  ArrangeCharacters();

  SetLabel(request.statusLabel, TranslateText("Generating Spacing Table:"));
  // A failure leaves the letters in the editor but skips the layout and the save.
  if (!GenerateSpacingTableDefault(request.progress, request.cancel)) {
    AppMessageBox(TranslateText("Spacing table generation failed."), nullptr, MB_OK);
    return 1;
  }
  LayoutCharacters(true);
  DBUpdate(kRedrawAll, nullptr);
  if (auto* layout = dynamic_cast<CLayoutEditor*>(this)) layout->PostLayoutToolCommand();
  if (request.save) {
    SetLabel(request.statusLabel, TranslateText("Saving Font File:"));
    SaveFont(JoinPath(std::string(Globals.FontsPath).c_str(), fontFile.c_str()), request.progress);
  }
  SetLabel(request.statusLabel, TranslateText("Complete."));
  if (request.progress) SendMessage(request.progress, PBM_SETPOS, 0, 0);
  return 1;
}
