// Functions of the app code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "app/spelling/Speller.h"

void CSpeller::ClearSuggestions() {
  suggestions_[0] = '\0';
  suggestions_[1] = '\0';
}
