// The calling thread's last system error code (errno).
#pragma once

int GetLastError();
void SetLastError(int code);
