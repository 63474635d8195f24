#include "led/stats/LEDRunLabels.h"

CLEDRunLabels& GetLEDRunLabels() {
  static CLEDRunLabels labels;
  return labels;
}
