/*
 * Formats a face as one line of text, with the name ahead of the make.
 */
#include "led/FaceMaterial.h"

#include "core/FormatText.h"
#include "core/Units.h"

std::string FaceMaterial::GetPlexText(bool emptyWhenUnnamed) const {
  if (emptyWhenUnnamed && !make[0] && !name[0]) return std::string();
  return FormatTemp("%s %s %s", name, make, FormatLengthWithUnit(thickness, -1, true));
}
