// Reports of floating-point faults and failing math functions through the
// trace channel.
#pragma once

// The record of a failing math-library call.
struct MathErrorRecord {
  int type;          // 1 domain, 2 singularity, 3 overflow, 4 underflow,
                     // 5 total and 6 partial loss of significance
  const char* name;  // the failing function
  double arg1;
  double arg2;
  double retval;  // what the function returns
};

// The handler of the floating-point exception signal: traces
// "Math Error: invalid code <sub-code>". A handler that returns after a real
// arithmetic trap would run the faulting instruction again for ever, so the
// signal's default action is restored first: the process then ends as it
// would without the handler.
void OnFloatingPointSignal(int signal, int subCode);
