// Functions of the geometry code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "geometry/list.h"

int LIST::GetBlockCount() const { return static_cast<int>(blocks_.size()); }
