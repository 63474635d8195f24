// The face material of a lit channel letter: the translucent sheet on its
// front, with its maker, name, colour, thickness (inches) and light
// transmission. Every LED graphic keeps its own record (its LED data,
// "face-make" … "face-transmittance" in XML layouts).
#pragma once

#include <cstring>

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

 private:
  static void Copy(char (&field)[100], const char* text) {
    std::memset(field, 0, sizeof field);
    if (text) std::strncpy(field, text, sizeof field - 2);
  }
};
