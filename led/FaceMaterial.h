// The face material of a lit channel letter: the translucent sheet on its
// front, with its maker, name, colour, thickness (inches) and light
// transmission. Every LED graphic keeps its own record (its LED data,
// "face-make" … "face-transmittance" in XML layouts); the program-wide
// lists of plexiglass and vinyl faces are led/faces/FaceMaterialList.h.
#pragma once

#include <cstring>
#include <string>

struct FaceMaterial {
  char make[100] = {};
  char name[100] = {};
  char color[100] = {};
  float thickness = 0;
  // A fraction 0..1 for plexiglass faces, a percentage for vinyl faces.
  float trans = 0;

  // The plexiglass form: the transmission kept within 0 to 1. The vinyl
  // form stores it unchanged. Texts keep at most 98 characters.
  void SetPlex(const char* makeText, const char* nameText, const char* colorText,
               float thicknessValue, float transmission) {
    SetVinyl(makeText, nameText, colorText, thicknessValue, transmission);
    trans = transmission < 0 ? 0 : (transmission > 1 ? 1 : transmission);
  }
  void SetVinyl(const char* makeText, const char* nameText, const char* colorText,
                float thicknessValue, float transmission) {
    Copy(make, makeText);
    Copy(name, nameText);
    Copy(color, colorText);
    thickness = thicknessValue;
    trans = transmission;
  }
  bool IsNamed() const { return make[0] || name[0]; }

  // "name make thickness" with the thickness as a length with its unit in
  // the display units; with emptyWhenUnnamed an unnamed face (no make, no
  // name) gives the empty text (else its thickness with two leading
  // blanks).
  std::string GetPlexText(bool emptyWhenUnnamed) const;

  // Texts equal (case-sensitive), thickness and trans exactly equal.
  bool operator==(const FaceMaterial& other) const {
    return std::strcmp(make, other.make) == 0 && std::strcmp(name, other.name) == 0 &&
           std::strcmp(color, other.color) == 0 && thickness == other.thickness &&
           trans == other.trans;
  }

 private:
  // At most 98 bytes, never the first bytes of a character cut short.
  static void Copy(char (&field)[100], const char* text) {
    std::memset(field, 0, sizeof field);
    if (!text) return;
    std::strncpy(field, text, sizeof field - 2);
    std::size_t length = std::strlen(field);
    if (length < sizeof field - 2 || (static_cast<unsigned char>(text[length]) & 0xC0) != 0x80)
      return;
    while (length > 0 && (static_cast<unsigned char>(field[length - 1]) & 0xC0) == 0x80) --length;
    if (length > 0) --length;  // the lead byte of the cut character
    std::memset(field + length, 0, sizeof field - length);
  }
};
