#include "platform/PlatformApp.h"

int main(int argc, char** argv) {
  PlatformStart(argc, argv);
  return 0;
}
