#include "devices/MimakiUSBPort.h"

CMimakiUSBPort::~CMimakiUSBPort() = default;
