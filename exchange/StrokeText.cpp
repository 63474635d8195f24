/*
 * Writes a stroke as five parenthesised fields and reads them back by position, so the field order
 * must stay the same in both functions.
 */
#include "exchange/StrokeText.h"

#include <cstdlib>
#include <vector>

#include "core/StringHelpers.h"
#include "services/NumberText.h"

std::string StrokeToText(const STROKE& stroke) {
  std::string text = "(";
  AppendIntText(text, static_cast<int>(stroke.Style));
  text += ")(";
  AppendFixedText(text, static_cast<double>(stroke.Width), 6);
  text += ")(";
  text += stroke.Color.ToText();
  text += ")(";
  AppendIntText(text, static_cast<int>(stroke.EndCap));
  text += ")(";
  AppendIntText(text, static_cast<int>(stroke.Join));
  text += ')';
  return text;
}

void StrokeFromText(STROKE& stroke, const char* text) {
  if (!text) return;
  std::vector<std::string> parts;
  ParseStringInParens(parts, text);
  // Counting the parts before the first assignment keeps a malformed text from changing only some
  // fields. A part that is no number is still accepted and reads as 0.
  if (parts.size() != 5) return;
  stroke.Style = std::atoi(parts[0].c_str());
  stroke.Width = static_cast<float>(std::atof(parts[1].c_str()));
  stroke.Color.FromText(parts[2].c_str());
  stroke.EndCap = std::atoi(parts[3].c_str());
  stroke.Join = std::atoi(parts[4].c_str());
}
