// Functions of the text code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <string>

#include "platform/windows/Window.h"
#include "text/TextNote.h"
#include "text/TextNoteFormatInternals.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FillFontListInternals.h"
#include "text/fonts/FontPreviewWindow.h"
#include "text/fonts/FontPreviewWindowInternals.h"
#include "text/paragraph/NoGraphicTest.h"

using font_preview_window_internals::kPictureOffset;
using text_note_format_internals::kFieldsMark;
using text_note_format_internals::kNoTitle;
using text_note_format_internals::kTitleMark;

std::string CTextNote::GetShownTitle() const {
  const std::string title = GetParts().title;
  return title.empty() ? kNoTitle : title;
}

std::string ComposeTextNote(const TextNoteParts& parts) {
  std::string text;
  if (!parts.title.empty()) text += parts.title + kTitleMark;
  if (!parts.names.empty()) text += parts.names + kFieldsMark;
  return text + parts.body;
}

void ResetFontListFills() { fill_font_list_internals::g_fills = 0; }

HBITMAP CFontPreviewWindow::GetPicture(HWND window) {
  if (!IsPreviewWindow(window)) return nullptr;
  return reinterpret_cast<HBITMAP>(GetWindowLongPtr(window, kPictureOffset));
}

bool NoGraphicTest(const CBaseGraphic* graphic) {
  (void)graphic;
  return false;
}
