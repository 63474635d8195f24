// Font Layout: a specimen of a font on the layout. The characters to show
// become text lines of the font, one line per line of the sample, gathered
// into a text group set to the right of what the layout holds. One undo
// step "Font Layout". User-interface thread only.
#pragma once

#include <string>

class CEditorLink;
class CGroup;

// The setting of the characters to show (line breaks as "\r" and "\n").
constexpr const char* kFontLayoutCharsKey = "szCharsToUse";
// Its default: six lines, each ended by a line break.
constexpr const char* kFontLayoutDefaultChars =
    "ABCDEFGHIJKLM\r\nNOPQRSTUVWXYZ\r\nabcdefghijklm\r\nnopqrstuvwxyz\r\n0123456789\r\n"
    "(!@#$%&,.?/)\r\n";
// The most characters of the sample taken.
constexpr std::size_t kFontLayoutCharLimit = 222;

// The lines of the sample as the font sets them: a line per run of
// characters between line breaks (two breaks make no empty line, the last
// line needs no break), characters the font cannot set left out.
class CFontBase;
std::string FontLayoutLine(CFontBase& font, const std::string& run);

// Lays the characters out in the font (a file name the font list manager
// opens): lines of the text height (0: 50) a line step apart (0: 70), the
// first a step below y = 3 at x = 3, black, in the group it answers. Null
// when the font cannot be opened: the user is told and nothing is
// recorded. The width and height are the layout size the caller chose;
// the group keeps the scale 1 whatever they hold.
CGroup* LayOutFont(CEditorLink& editor, const char* fontFile, float width, float height,
                   const std::string& characters, float textHeight, float lineStep);
