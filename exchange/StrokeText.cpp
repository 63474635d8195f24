#include "exchange/StrokeText.h"

#include <cstdlib>
#include <vector>

#include "core/FormatText.h"
#include "core/StringHelpers.h"

std::string StrokeToText(const STROKE& stroke) {
  std::string text =
      FormatTemp511("(%d)(%f)", static_cast<int>(stroke.Style), static_cast<double>(stroke.Width));
  text += "(" + stroke.Color.ToText() + ")";
  text += FormatTemp511("(%d)(%d)", static_cast<int>(stroke.EndCap), static_cast<int>(stroke.Join));
  return text;
}

void StrokeFromText(STROKE& stroke, const char* text) {
  if (!text) return;
  std::vector<std::string> parts;
  ParseStringInParens(parts, text);
  if (parts.size() != 5) return;
  stroke.Style = std::atoi(parts[0].c_str());
  stroke.Width = static_cast<float>(std::atof(parts[1].c_str()));
  stroke.Color.FromText(parts[2].c_str());
  stroke.EndCap = std::atoi(parts[3].c_str());
  stroke.Join = std::atoi(parts[4].c_str());
}
