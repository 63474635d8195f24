#include "geometry/savec/SavecList.h"

#include <vector>

#include "geometry/curves/lineseg.h"
