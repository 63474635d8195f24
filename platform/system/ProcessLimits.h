// Limits of the running process.
#pragma once

// Raises the number of files the process may hold open at once to wanted,
// or to the system's hard limit when that is lower; never lowers it.
// Answers the limit in force afterwards (0 when the system cannot tell).
long RaiseOpenFileLimit(long wanted);
