#include "devices/RolandUSBPort.h"

CRolandUSBPort::~CRolandUSBPort() = default;
