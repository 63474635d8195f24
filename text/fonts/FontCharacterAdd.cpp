/*
 * Turns a drawn shape into a font character and writes it to a native font file.
 * AddCharacterToFont works on its own copy of the shape, brings it to the design grid, opens or
 * starts the font, and then either appends the letter or, at exactly 100 characters, hands over to
 * ConvertFontTo224. The conversion reads the old characters into memory, starts the file anew and
 * appends them with the new letter last. It leaves the font open on success, and the caller's
 * Close completes the work.
 */
#include "text/fonts/FontCharacterAdd.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/Units.h"
#include "core/files/FileFormatError.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/KestrovaFont.h"

namespace {

constexpr unsigned kIdReplaceFont = 7901;
constexpr unsigned kIdCannotOpenFont = 20002;
constexpr unsigned kIdNoDiskSpace = 7150;
// Characters written with 100-byte tables at most.
constexpr int kSmallTableCharacters = 100;

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING); }

// The map entry of a code read back from a font of 100 characters: entries
// from 100 on are numbered anew behind the count; a backslash is a comma.
void Renumber(CKestrovaFont& font, CGraphic& letter, int& counter) {
  int code = static_cast<unsigned char>(letter.Name[0]);
  // The counter is shared by all calls of one conversion, so the numbers run on from letter to
  // letter; the cap keeps them within a BYTE.
  if (font.GetCharMapEntry(code) >= kSmallTableCharacters)
    font.SetCharMapEntry(code, static_cast<BYTE>(std::min(++counter, 255)));
  // Comes after the renumbering, so the comma takes the entry the backslash ends up with.
  if (code == '\\') {
    letter.Name[0] = ',';
    font.SetCharMapEntry(',', font.GetCharMapEntry(code));
  }
}

std::string FontPathOf(const std::string& name) {
  std::string file = name;
  // "Script" becomes "Script.fnt" in the fonts folder; a name with a folder is used as it stands.
  if (file.find('.') == std::string::npos) file += ".fnt";
  if (std::filesystem::path(file).has_parent_path()) return file;
  return JoinPath(std::string(Globals.FontsPath).c_str(), file.c_str());
}

}  // namespace

int ConvertFontTo224(const std::string& path, CKestrovaFont& font, CGraphic& letter) {
  TraceMsg("ConvertFontTo224");
  CBusyScope busy;
  int counter = static_cast<int>(font.PartCount);
  std::vector<std::unique_ptr<CGraphic>> letters;
  try {
    const LONG parts = font.PartCount;
    if (parts > 0) font.SeekPart(font.FirstPart);
    for (LONG index = 0; index < parts; ++index) {
      if (index > 0) {
        const LONG before = font.CurPart;
        // A position that did not move means there is no further part, whatever the count says;
        // without this check the same character would be read again.
        if (font.NextPart() == before) break;
      }
      auto read = std::make_unique<CGraphic>();
      SetFontCharacterHook(*read, true);
      // A part that gives no outline is left out, so fewer letters than parts may be written.
      if (font.LoadGraphicOutline(*read, true) <= 0) continue;
      Renumber(font, *read, counter);
      letters.push_back(std::move(read));
    }
  } catch (const CFileFormatError& error) {
    // The characters read before the damage are kept.
    TraceMsg("[@Fonts] %s", error.what());
  }
  // Numbered after the letters read, as it is also appended after them.
  Renumber(font, letter, counter);

  // Holds the map, title and version flag while the font object is closed and started anew.
  CKestrovaFont copy;
  copy.AssignFrom(font);
  font.CloseNoWrite();
  if (!font.Open(path, 1)) return 0;
  font.InitNew();
  for (int code = 0; code < CKestrovaFont::kTableEntries; ++code) {
    // Part positions of the old file mean nothing in the new one; the map entries are carried
    // over.
    font.SetCharPart(code, 0);
    font.SetCharMapEntry(code, copy.GetCharMapEntry(code));
  }
  // The title may fill its array without a terminating zero, so its length is bounded.
  font.SetTitle(std::string(copy.Title, strnlen(copy.Title, sizeof copy.Title)));
  if (copy.HasExtendedVersion()) font.SetExtendedVersion();
  // The new letter counts too: 100 letters read give 101.
  const int total = static_cast<int>(letters.size()) + 1;
  font.SetExpectedCharCount(total);
  int written = 0;
  auto append = [&](CGraphic& part) {
    if (font.Append(&part) == 1) {
      ++written;
      return true;
    }
    Warn(FormatTemp511(GetResString(kIdNoDiskSpace), GetFileFolder(path.c_str()), ""));
    return false;
  };
  bool ok = true;
  for (auto& part : letters)
    if (!(ok = append(*part))) break;
  if (ok) ok = append(letter);
  // Runs after a failed append as well, so the letters are released on both ways out.
  for (auto& part : letters) part->Delete();
  TraceMsg("%ld Chars now in font", static_cast<long>(written));
  // A conversion cut short leaves the old font: the new file is dropped.
  if (!ok) {
    font.CloseNoWrite();
    return 0;
  }
  return written;
}

int AddCharacterToFont(const CGraphic& shape, const AddCharacterRequest& request) {
  CGraphic letter;
  MakeFontCharacter(letter, shape);
  if (!request.character.empty()) {
    const std::size_t n = std::min<std::size_t>(request.character.size(), 2);
    // Cleared first, so that a one-byte character leaves the second byte 0; a non-zero one makes a
    // new font extended further down.
    std::fill(std::begin(letter.Name), std::end(letter.Name), 0);
    std::copy_n(request.character.begin(), n, letter.Name);
  }
  const int code = static_cast<unsigned char>(letter.Name[0]);
  if (code == 0 || request.fontName.empty()) {
    MessageBeep(MB_OK);
    letter.Delete();
    return 0;
  }
  const std::string path = FontPathOf(request.fontName);
  std::error_code missing;
  if (!request.description.empty() && std::filesystem::exists(path, missing)) {
    MessageBeep(MB_OK);
    if (AppMessageBox(GetResString(kIdReplaceFont), nullptr, MB_OKCANCEL | MB_ICONWARNING) !=
        IDOK) {
      letter.Delete();
      return 0;
    }
    std::filesystem::remove(path, missing);
  }

  // Onto the design grid: the baseline to y = 0, the left edge to x = 0,
  // the capital line to y = 10.
  const float baseline = std::min(request.guideA, request.guideB);
  const float capital = std::max(request.guideA, request.guideB);
  // Guides at the same height would make the scaling below divide by zero.
  if (capital - baseline <= 0 || !letter.Vecs || letter.Vecs->GetCount() == 0) {
    MessageBeep(MB_OK);
    letter.Delete();
    return 0;
  }
  // The shape's own scale goes in first, so that the outline is in the same units as the guides
  // before it is moved.
  if (shape.scale != 1) letter.Vecs->Scale(shape.scale);
  // With guides at 2 and 7 and the origin at y = 3, dy is 1: an outline point at y = 4 moves to 5,
  // and the scaling by 10 / 5 takes it to 10, the capital line.
  const float dy = shape.Org.y - baseline;
  letter.Vecs->Offset(0, dy);
  const FRECT bounds = letter.Vecs->GetBounds();
  TraceMsg("Shift(b %s  y %s)", FormatLength(bounds.bottom, 0, -1), FormatLength(dy, 0, -1));
  letter.Vecs->Offset(-bounds.left, 0);
  TraceMsg("Shift(x %s)", FormatLength(-bounds.left, 0, -1));
  // Follows both offsets: scaling about the origin leaves the baseline and the left edge at 0.
  letter.Vecs->Scale(10 / (capital - baseline));
  // Position and scale are part of the outline by now; keeping them would apply them twice.
  letter.Org = FPOINT(0, 0);
  letter.scale = 1;
  letter.RecalcBoundsAndOrigin(0, 0, nullptr);
  // The bounds were taken before the scaling, so the width is scaled here: 3 units between guides
  // 5 apart become 6.
  letter.Size.cx = (bounds.right - bounds.left) * 10 / (capital - baseline);
  letter.Size.cy = 10;

  CFontManager& fonts = CFontManager::Instance();
  // The font manager lets go of its open font before the file is changed; ReopenFont below follows
  // the change.
  fonts.ReleaseFont(path.c_str());
  CKestrovaFont font;
  if (!font.Open(path, 2)) {
    Warn(FormatTemp511(GetResString(kIdCannotOpenFont), path.c_str()));
    letter.Delete();
    return 0;
  }
  bool existing = false;
  try {
    existing = font.ReadHeaderAndRecord() == 1 && font.PartCount > 0;
  } catch (const CFileFormatError& error) {
    TraceMsg("[@Fonts] %s", error.what());
  }
  // A file without characters, or whose header cannot be read, is started as a new font.
  if (!existing) {
    font.InitNew();
    font.SetTitle(request.description.substr(0, 40));
    if (letter.Name[1] != 0) font.SetExtendedVersion();
  }
  const int count = static_cast<int>(font.PartCount);
  // The tables hold 224 columns and the map entries stop at 255.
  if (count >= kMaxFontCharacters) {
    Warn(FormatTemp511(TranslateText("The font %s holds %d characters, the most a font can hold."),
                       path.c_str(), count));
    font.CloseNoWrite();
    letter.Delete();
    return 0;
  }
  int result = 0;
  // The 100th character (count 99) is still appended directly; the 101st needs the conversion, and
  // larger fonts have been through it.
  if (count == kSmallTableCharacters) {
    // Set before the conversion, which copies the whole map into the new file.
    font.SetCharMapEntry(code, static_cast<BYTE>(count + 1));
    result = ConvertFontTo224(path, font, letter) > 0 ? 1 : 0;
  } else {
    font.SetCharMapEntry(code, static_cast<BYTE>(count + 1));
    result = font.Append(&letter) == 1 ? 1 : 0;
  }
  if (result)
    result = font.Close() == 1 ? 1 : 0;
  else
    font.CloseNoWrite();
  fonts.ReopenFont(path.c_str());
  letter.Delete();
  return result;
}
