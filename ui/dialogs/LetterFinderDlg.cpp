/*
 * Turns the shapes of a word into named letters. Find runs the recognition, which gathers the
 * shapes, joins stacked ones, orders them from left to right, derives a font from the first shape
 * and the typed letter, and then matches the other shapes against that font. The dialog procedure
 * reaches the object through DWLP_USER. The done flag is set only when a run gets past the font
 * search; it blocks a second Find and lets edits of the found text through to foundText, which
 * closing writes back to the shapes by position.
 */
#include "ui/dialogs/LetterFinderDlg.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/loops/LetterCounters.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBitmap.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontManager.h"
#include "ui/BusyCursor.h"
#include "core/dialogs/DialogHelpers.h"

namespace {

constexpr const char* kSourceFile = "LetterFinderDlg";
constexpr unsigned kUndoNameId = 40142;    // "Letter Finder"
constexpr unsigned kNoGraphicsId = 16032;  // "No graphics present."
constexpr const char* kCategoryKey = "sLFFontCat";
constexpr const char* kTrueTypesKey = "DetectLetterUseTrueTypes";

const char* ResText(unsigned id, const char* fallback) {
  // A missing string and an empty one both give the fallback, so the undo group and the messages
  // have a text without the resource.
  const char* text = GetResString(id);
  return text && *text ? text : fallback;
}

}  // namespace

CLetterFinderDlg::CLetterFinderDlg(HWND parent, CPartEditor* editor, CBaseGraphic* graphic)
    : parent_(parent), editor_(editor), graphic_(graphic) {}

INT_PTR CLetterFinderDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLetterFinderTemplate)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CLetterFinderDlg::OnInit(HWND dialog) {
  CurrentDialogWindow = dialog;
  if (CurrentSettingsStore) trueTypes = CurrentSettingsStore->GetIntDefault(kTrueTypesKey, 1) != 0;
  CheckDlgButton(dialog, kLetterFinderTrueTypes, trueTypes ? BST_CHECKED : BST_UNCHECKED);
  std::vector<std::string> categories;
  LoadFontCategories(categories);
  // The entry for all fonts is added by hand and skipped in the loop below, so a category file
  // that lists it too does not show it twice.
  SendDlgItemMessage(dialog, kLetterFinderCategory, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(kAllFontsCategory));
  for (const std::string& name : categories)
    if (name != kAllFontsCategory)
      SendDlgItemMessage(dialog, kLetterFinderCategory, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(name.c_str()));
  const std::string chosen = CurrentSettingsStore
                                 ? CurrentSettingsStore->GetString(kCategoryKey, kAllFontsCategory)
                                 : std::string(kAllFontsCategory);
  // The search starts at the top (-1) and wants the whole text. A remembered category that is no
  // longer listed gives a negative result, and row 0 is chosen instead.
  LRESULT at =
      SendDlgItemMessage(dialog, kLetterFinderCategory, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(chosen.c_str()));
  SendDlgItemMessage(dialog, kLetterFinderCategory, CB_SETCURSEL, at < 0 ? 0 : at, 0);
  cancel_ = false;
  // One letter is enough for the run. Find stays disabled until the edit reports a text through
  // EN_CHANGE.
  SendDlgItemMessage(dialog, kLetterFinderLetter, EM_LIMITTEXT, 1, 0);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
}

void CLetterFinderDlg::OnClose(HWND dialog) {
  cancel_ = true;
  if (!foundText.empty()) {
    // Character i names shape i, up to the shorter of the two: with "Cat" and four shapes, the
    // first three are renamed and the fourth keeps the name it had. An empty text renames nothing.
    const std::size_t n = std::min(foundText.size(), shapes.size());
    for (std::size_t i = 0; i < n; ++i) {
      // The list holds plain pointers, so each is checked before it is used.
      if (!CGraphic::IsValidGraphic(shapes[i])) continue;
      const char name[2] = {foundText[i], 0};
      shapes[i]->SetName(name);
    }
  }
  CurrentDialogWindow = nullptr;
  EndDialog(dialog, IDCANCEL);
}

INT_PTR CLetterFinderDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // This is null until WM_INITDIALOG has stored the pointer, which is why WM_COMMAND tests it
  // first.
  auto* self = reinterpret_cast<CLetterFinderDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLetterFinderDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInit(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kLetterFinderLetter:
          if (HIWORD(wParam) == EN_CHANGE)
            EnableWindow(GetDlgItem(dialog, IDOK),
                         !self->done && !GetDlgItemString(dialog, kLetterFinderLetter).empty());
          return TRUE;
        case kLetterFinderTrueTypes:
          if (HIWORD(wParam) == BN_CLICKED) {
            self->trueTypes = IsDlgButtonChecked(dialog, kLetterFinderTrueTypes) == BST_CHECKED;
            if (CurrentSettingsStore)
              CurrentSettingsStore->SetInt(kTrueTypesKey, self->trueTypes ? 1 : 0);
          }
          return TRUE;
        case kLetterFinderFound:
          // The run itself fills this edit and so raises EN_CHANGE as well. Since done is still
          // false then, only the user's corrections are read back.
          if (HIWORD(wParam) == EN_CHANGE && self->done)
            self->foundText = GetDlgItemString(dialog, kLetterFinderFound);
          return TRUE;
        case IDOK:
          if (self->done || GetDlgItemString(dialog, kLetterFinderLetter).empty()) return TRUE;
          self->LetterFinder(dialog);
          EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
          SetDlgItemText(dialog, IDCANCEL, "Close");
          return TRUE;
        case IDCANCEL:
          self->OnClose(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

int CLetterFinderDlg::MergeStackedShapes() {
  int merges = 0;
  // The upper shape goes into the lower one when it lies wholly above it
  // and within its width, 5 % of that width to spare on each side.
  auto above = [](const FRECT& upper, const FRECT& lower) {
    // The y axis points up here, so "above" means that the upper bottom exceeds the lower top;
    // edges that just touch do not count. For a lower shape from 100 to 200 the spare is 5, and
    // the upper one must lie between 95 and 205.
    const float spare = 0.05f * lower.Width();
    return upper.bottom > lower.top && upper.left >= lower.left - spare &&
           upper.right <= lower.right + spare;
  };
  // A merge shortens the list and can change the bounds of the lower shape, so both inner loops
  // stop and the search starts over. It ends because each merge removes one shape: n shapes allow
  // at most n - 1 merges.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t a = 0; a < shapes.size() && !again; ++a) {
      for (std::size_t b = 0; b < shapes.size() && !again; ++b) {
        if (a == b) continue;
        const FRECT ra = shapes[a]->GetRotatedBounds(), rb = shapes[b]->GetRotatedBounds();
        std::size_t lower = 0, upper = 0;
        if (above(rb, ra)) {
          lower = a;
          upper = b;
        } else if (above(ra, rb)) {
          lower = b;
          upper = a;
        } else {
          continue;
        }
        // The order matters: Combine still needs the upper shape, DeletePart then removes it, and
        // the erase drops its pointer before the next pass reads any bounds.
        shapes[lower]->Combine(shapes[upper], 0, 0, 0, nullptr, 0);
        if (editor_) editor_->DeletePart(shapes[upper], true, false, false, false);
        shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(upper));
        ++merges;
        again = true;
      }
    }
  }
  return merges;
}

char CLetterFinderDlg::FindBestLetter(const char* fontName, const CFontBitmap& shape,
                                      HWND progress) {
  CBusyCursorScope busy;
  char best = 0;
  double bestScore = 0;
  const std::size_t count = std::strlen(kLetterFinderAlphabet);
  for (std::size_t i = 0; i < count; ++i) {
    if (progress) SendMessage(progress, PBM_STEPIT, 0, 0);
    const char c = kLetterFinderAlphabet[i];
    CFontBitmap glyph;
    // The character is drawn at the height of the shape, so that both bitmaps are compared at one
    // scale. A character that cannot be drawn is passed over, but the bar has already stepped for
    // it.
    if (!glyph.RenderChar(fontName, c, shape.Height())) continue;
    const FONTMATCH match = CFontBitmap::Compare(shape, glyph);
    // Only a strictly higher score replaces the best one, so on a tie the earlier character of the
    // alphabet stays: with equal scores "C" (index 2) wins over "c" (index 28). If no score is
    // above 0, the result remains 0.
    if (match.score > 0 && match.score > bestScore) {
      bestScore = match.score;
      best = c;
      TraceMsg("[%d] '%s' Best is '%c' at %f  w1 %f  w2 %f  w/h %f  r %c", static_cast<int>(i),
               fontName, c, match.score, match.width1, match.width2, match.ratio, match.reason);
    }
  }
  return best;
}

int CLetterFinderDlg::LetterFinder(HWND dialog) {
  const std::string typed = GetDlgItemString(dialog, kLetterFinderLetter);
  const char first = typed.empty() ? 0 : typed[0];
  const std::string category = GetDlgItemString(dialog, kLetterFinderCategory);
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kCategoryKey, category.c_str());
  // The scope lasts until the function returns, by whichever path, so breaking, merging, naming
  // and deleting fall into one undo group.
  CActionGroupScope scope(ResText(kUndoNameId, "Letter Finder"), __LINE__, kSourceFile);
  shapes.clear();
  if (!graphic_ || !editor_) return 0;

  // The shapes: a plain part broken into one part per letter, or a group's
  // members.
  CGraphic* part = graphic_->IsGroup() ? nullptr : CBaseGraphic::GetAsPartSafe(graphic_);
  // Only a graphic with EO_PART is broken up. One that is neither such a part nor a group ends in
  // the error message below.
  const bool broken = part && (part->Type & EO_PART);
  if (broken) {
    int count = 0;
    CGraphic* firstPart =
        CGraphic::BreakIntoLetters(part, false, &count, nullptr, nullptr, nullptr, 0);
    if (!firstPart) {
      AppMessageBox(ResText(kNoGraphicsId, "No graphics present."), nullptr,
                    MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
    for (CGraphic* g = firstPart; g; g = editor_->GetNextGraphic(g)) shapes.push_back(g);
  } else if (graphic_->IsGroup()) {
    for (CBaseGraphic* member : static_cast<CGroup*>(graphic_)->GetMembers())
      if (CGraphic* memberPart = CBaseGraphic::GetAsPartSafe(member)) shapes.push_back(memberPart);
    // A traced word's members are its regions: a counter joins its letter.
    FoldCountersIntoLetters(shapes, ResText(kUndoNameId, "Letter Finder"));
  } else {
    AppMessageBox("LetterFinder: internal error 1", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }

  // Merging comes before sorting, so that a dot or an accent is no longer a shape of its own when
  // the letters are put in order. The left edge decides because the typed letter belongs to the
  // left-most shape; equal edges keep their order.
  MergeStackedShapes();
  std::stable_sort(shapes.begin(), shapes.end(), [](CGraphic* a, CGraphic* b) {
    return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
  });
  // The font is derived from the outline of the first shape, so without one there is nothing to
  // search with.
  if (shapes.empty() || !shapes.front()->Vecs) return 0;

  // The font, from the first shape.
  CFontBitmap sample;
  sample.FromOutline(*shapes.front()->Vecs, kLetterFinderHeight);
  HWND fontBar = GetDlgItem(dialog, kLetterFinderFontProgress);
  const std::string font = FindFontOfSample(
      sample, first, category.c_str(), trueTypes,
      [fontBar](int done, int count) {
        if (!fontBar) return;
        // PBM_SETRANGE packs both limits into 16-bit halves, hence the cap at 65535.
        SendMessage(fontBar, PBM_SETRANGE, 0, MAKELPARAM(0, std::min(count, 0xFFFF)));
        SendMessage(fontBar, PBM_SETPOS, static_cast<WPARAM>(done), 0);
      },
      &cancel_);
  if (font.empty()) {
    AppMessageBox("Letter finder: no font!", nullptr, MB_OK | MB_ICONEXCLAMATION);
    editor_->RecalcLayout(false, false);
    return 1;
  }
  SetDlgItemText(dialog, kLetterFinderFontName, font.c_str());

  HWND letterBar = GetDlgItem(dialog, kLetterFinderLetterProgress);
  // One step per character and shape, without the first shape, whose letter is known: four shapes
  // give 62 * 3 = 186 steps.
  const int range =
      static_cast<int>(std::strlen(kLetterFinderAlphabet)) * static_cast<int>(shapes.size() - 1);
  if (letterBar) {
    SendMessage(letterBar, PBM_SETSTEP, 1, 0);
    SendMessage(letterBar, PBM_SETRANGE, 0, MAKELPARAM(0, std::min(range, 0xFFFF)));
  }
  foundText.clear();
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    CGraphic* shape = shapes[i];
    // The first shape takes the typed letter unmatched. Any other shape without an outline or a
    // match gets 0, which means an empty name and no character in the found text, though it is
    // still flagged.
    char letter = first;
    if (i > 0) {
      CFontBitmap mask;
      letter = shape->Vecs && mask.FromOutline(*shape->Vecs, kLetterFinderHeight)
                   ? FindBestLetter(font.c_str(), mask, letterBar)
                   : 0;
    }
    const char name[2] = {letter, 0};
    shape->SetName(name);
    shape->Flags4 |= PF4_LETTERFOUND;
    if (letter) {
      foundText += letter;
      SetDlgItemText(dialog, kLetterFinderFound, foundText.c_str());
    }
  }

  // The selection is dropped before the source part is deleted, so that it does not hold a part
  // about to go. That part is deleted only here, once its letters are named.
  editor_->SelectGraphic(nullptr);
  done = true;
  if (broken) editor_->DeletePart(part, true, false, false, false);
  // The graphic may just have been deleted, so the pointer is cleared; a further run would return
  // at its null check.
  graphic_ = nullptr;
  editor_->RecalcLayout(false, false);
  return 1;
}

INT_PTR RunLetterFinder(CPartEditor* editor, CBaseGraphic* graphic) {
  if (!editor || !graphic) return IDCANCEL;
  CLetterFinderDlg dialog(editor->GetWorkWindow(), editor, graphic);
  return dialog.DoModal();
}
