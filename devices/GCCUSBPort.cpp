#include "devices/GCCUSBPort.h"

CGCCUSBPort::~CGCCUSBPort() = default;
