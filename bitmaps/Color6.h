// The colour record: a name, the name of the palette the colour comes from
// and a colour value. Every fill, stroke, background and palette colour of
// the program is one. The record is 57 bytes, has no virtual operations and
// is copied whole; its stored forms are written field by field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bitmaps/ColorDef.h"

class CArchive;
class CBinFile;

constexpr std::size_t COLOR6_RECORD_SIZE = 57;

#pragma pack(push, 1)
class CColor6 {
 public:
  char name[28];
  char palette[20];
  COLORDEF value;

  // No colour: empty texts, all components 0, model 0.
  CColor6();
  // An RGB colour from the three low bytes of a screen colour (-1 gives
  // white), with a name and a palette text (null for none).
  CColor6(const char* colorName, const char* paletteName, COLORREF colorref);

  // -1 gives no colour; any other value an RGB colour with an automatic name.
  void InitFromCOLORREF(COLORREF colorref);
  // At most 26 characters; null gives an empty name.
  void SetName(const char* text);
  // At most 18 characters; null gives an empty text.
  void SetPalette(const char* text);
  // The setters below change a text only when one is given.
  void SetRGB(COLORREF colorref, const char* colorName = nullptr,
              const char* paletteName = nullptr);
  // Percentages of cyan, magenta, yellow and black.
  void SetProcess(float c, float m, float y, float k, const char* colorName = nullptr,
                  const char* paletteName = nullptr);
  // Hue in degrees, saturation and value in percent; the fourth component
  // keeps what it held.
  void SetHSV(float h, float s, float v, const char* colorName = nullptr,
              const char* paletteName = nullptr);
  // A copy with the name cut to 26 and the palette text to 18 characters,
  // each padded with NULs to its field; taken before a record is written.
  void MakeStoredCopy(CColor6& out) const;

  bool IsSet() const { return value.model != CM_NONE; }
  bool IsUnset() const { return value.model == CM_NONE; }
  bool IsRGB() const { return value.model == CM_RGB; }
  bool IsProcess() const { return value.model == CM_PROCESS; }
  bool IsSpot() const { return value.model == CM_SPOT; }
  bool IsHSV() const { return value.model == CM_HSV; }
  bool IsProcessOrSpot() const { return IsProcessOrSpotModel(value); }
  // Sets the model to 0 and leaves everything else.
  void Clear() { value.model = CM_NONE; }

  float GetComponent(int i) const { return GetColorComponent(value, i); }
  float GetFirstComponent() const { return GetComponent(0); }

  // The screen colour (0x00BBGGRR); no colour gives -1.
  COLORREF ToCOLORREF() const { return ColorComponentsToCOLORREF(value); }
  // The screen colour with the top byte 255.
  COLORREF ToCOLORREFOpaque() const { return ToCOLORREF() | 0xFF000000u; }
  // The colour as 0xRRGGBB; no colour gives 0xFFFFFF.
  DWORD ToRGBValue() const;

  // RGB from the screen colour, unless the colour is Process or Spot and
  // `forceRGB` is clear: then it becomes Process.
  void SetFromCOLORREF(COLORREF colorref, bool forceRGB);
  void SetProcessFromCOLORREF(COLORREF colorref);
  void SetHSVFromCOLORREF(COLORREF colorref);
  void ConvertToRGB();
  void ConvertToProcess();
  void ConvertToSpot();
  // `hueToKeep` (degrees) is the hue given to colours that have none.
  void ConvertToHSV(std::optional<float> hueToKeep = std::nullopt);

  // Replaces an empty name, or one made only of digits and commas, by a name
  // made from the colour value.
  void MakeAutoName();
  // The short name of the colour model into text, which is returned:
  // "RGB", "Process", "HSV", "Spot", empty for no model or another code.
  std::string& GetModelName(std::string& text) const;
  // The description text, e.g. "Red, 0 100 100 0 (Process)".
  std::string Format(bool hex) const;
  // Names, palette texts and values are equal.
  bool Equals(const CColor6& other) const;

  // The 57-byte record: name (28), palette (20), four 16-bit components and
  // the model, little-endian. Write appends it; Read takes it from the start
  // of `data` and fails when fewer than 57 bytes are given.
  void Write(std::vector<BYTE>& out) const;
  bool Read(const BYTE* data, std::size_t size);
  // The same 57 bytes through an archive.
  void WriteArchive(CArchive& archive) const;
  void ReadArchive(CArchive& archive);
  // The same 57 bytes at the position of a binary file: WriteFile answers
  // whether all of them were written; ReadFile throws CFileFormatError
  // (colour unchanged) when fewer are left.
  bool WriteFile(CBinFile& file) const;
  void ReadFile(CBinFile& file);

  // The text form "(model)(name)(palette)(c0)(c1)(c2)(c3)", with "(" and ")"
  // inside the texts written as "\(" and "\)".
  std::string ToText() const;
  // Reads the text form; a text without exactly seven parts leaves the
  // colour with model 0 and nothing else changed.
  void FromText(const char* text);
};
#pragma pack(pop)
static_assert(sizeof(CColor6) == COLOR6_RECORD_SIZE, "CColor6 keeps its stored size");

// A colour record in one line for traces: "<name>, r<red> g<green>
// b<blue> (<model>)" with the screen colour's bytes and "RGB", "Process",
// "HSV" or "Spot" (empty for another model); "None" without a colour.
std::string DescribeColor(const CColor6& color);
