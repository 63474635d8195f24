// The state of one parse of a typed length: numbers, whole numbers in front
// of fractions, fractions, feet and inch marks, summed in the unit typed.
#pragma once

class CNumberParser {
 public:
  CNumberParser();

  // Walks the whole text and answers the total. Characters that are no part
  // of a length (unit letters among them) are skipped with a trace line.
  double Parse(const char* text);

 private:
  void Reset();
  void AddDigit(char c);
  // The current number's value (0 when it has no digits); clears it.
  double TakeNumber();
  // The current number, divided into the pending numerator when a fraction
  // is open.
  double TakeValue();
  // Adds the current value and the pending whole number, scaled by factor,
  // to the total and starts afresh.
  void Close(double factor);
  void OnBlank();

  double numerator_;  // of a pending fraction; 0 = none
  char digits_[50];   // the current number
  int digitCount_;
  double total_;  // in the unit typed
  double whole_;  // the whole number in front of a fraction
  bool haveWhole_;
  int position_;  // read position in the text
};
