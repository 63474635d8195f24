#include "devices/RolandUSBPort2.h"

CRolandUSBPort2::~CRolandUSBPort2() = default;
