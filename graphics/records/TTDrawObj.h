// The template-text draw object of a graphic: a variable text drawn in a
// box, with its name, template and colours. The graphic archive record
// embeds its archive form.
#pragma once

#include <set>
#include <string>

#include "bitmaps/Color6.h"
#include "geometry/frect.h"
#include "graphics/base/LINKID.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CXmlStream;
class CXmlNodeWrapper;
class CGraphic;
class CRealWnd;

class CTTDrawObj {
 public:
  // Empty texts, zero rectangles and numbers, present 1, transparent, a
  // white background, black text and border, no linked graphic.
  CTTDrawObj();

  DWORD Kind = 0;        // the low byte is the record version
  DWORD FirstWord = 1;   // the "present" word, 1 from construction on
  std::string Text;      // the text shown; lines end with CR LF
  std::string Name;      // stored from version 3
  std::string Template;  // stored from version 3; text with "$" variables
  FRECT Rect;            // the box in layout units, from the carrying graphic
  float Value2 = 0;      // the font size in layout units; stored from version 2
  FRECT Bounds;          // the measured text rectangle of the last draw
  float Value = 0;       // the log height: world height x 2000 at the last draw
  // Dev height (window height x 2000), dev margin and dev stroke (window
  // pixels; 0 for no margin or no border).
  DWORD Values[3] = {0, 0, 0};
  CColor6 Colors[3];  // back, text and stroke colour
  BYTE Present = 1;   // the transparency byte: no background fill when set
  // Held in memory and in the XML element only.
  float PctMargin = 0;   // margin as a fraction of the box height when dev margin is 0
  LINKID LinkedGraphic;  // the graphic whose figures the text reports

  float FontSize() const { return Value2; }
  CTTDrawObj& SetFontSize(float size) {
    Value2 = size;
    return *this;
  }
  // The margin in window pixels (0: the per-cent margin applies).
  CTTDrawObj& SetDevMargin(int margin) {
    Values[1] = static_cast<DWORD>(margin);
    return *this;
  }
  bool IsTransparent() const { return Present != 0; }
  const CColor6& BackColor() const { return Colors[0]; }
  const CColor6& TextColor() const { return Colors[1]; }
  const CColor6& StrokeColor() const { return Colors[2]; }
  // The measured text rectangle.
  const FRECT& GetBounds() const { return Bounds; }
  const std::string& GetTemplate() const { return Template; }
  bool HasTemplate() const { return !Template.empty(); }
  // The template equals one of the names.
  bool TemplateIn(const std::set<std::string>& names) const { return names.count(Template) != 0; }

  // Draws the object into the editor's device context, or with measureOnly
  // only measures it: the font size is multiplied by scale, the text is laid
  // out from the top-left corner of the box (Rect), and the measured
  // rectangle, 5 % wider than the widest line, becomes Bounds. The border is
  // drawn only with withBorder. Every draw appends a line to
  // "update-variable-text.log".
  void Draw(CRealWnd& editor, CGraphic* graphic, float scale, bool measureOnly, bool withBorder);
  // Measures the text at the graphic's scale and makes the graphic's outline
  // one closed rectangle equal to the measured bounds; the graphic's scale
  // and x-scale become 1 and the font size takes the old scale.
  void FitGraphic(CGraphic& graphic);
  // Lays the text out into the graphic's rotated bounds (which become the
  // box) at the scale, off screen, and keeps the measured rectangle in
  // Bounds; the graphic is not changed.
  void Measure(CGraphic& graphic, float scale);

  // Set the text or the template; with a graphic, FitGraphic follows.
  void SetText(const std::string& text, CGraphic* graphic = nullptr);
  void SetTemplate(const std::string& text, CGraphic* graphic = nullptr);

  // The "ttdrawobj" element, and reading it from the element that holds
  // one (its attributes are read as "ttdrawobj/@..." below node).
  void WriteXML(CXmlStream& xml) const;
  void ReadXML(const CXmlNodeWrapper& node);
};

// Writes or reads the object in the archive's direction: version byte,
// first word, text, [name, template], rectangle, [value 2], bounds, value,
// three words, three colours, present byte. Rectangles are four floats
// (left, top, right, bottom). Writing takes the optional fields from the
// kind word (name and template when it is 3 or more; value 2 when its low
// byte or the word is 2 or more); reading takes them from the version byte
// read, which is not stored back into the object.
void SerializeTTDrawObj(CArchive& archive, CTTDrawObj& object);
