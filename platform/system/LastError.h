// The calling thread's last system error code (errno).
#pragma once

int GetLastError();
// Only the tests call it; defined in tests/support/probes.
void SetLastError(int code);
