/*
 * Raises the soft limit on open files as far as the hard limit lets it: 4096 wanted under a hard
 * limit of 2048 sets 2048.
 */
#include "platform/system/ProcessLimits.h"

#include <sys/resource.h>

long RaiseOpenFileLimit(long wanted) {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  rlim_t target = static_cast<rlim_t>(wanted);
  if (limit.rlim_max != RLIM_INFINITY && target > limit.rlim_max) target = limit.rlim_max;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= target)
    return static_cast<long>(limit.rlim_cur);
  limit.rlim_cur = target;
  // After a refusal limit still holds the target, so the figure really in force is read back.
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
  return static_cast<long>(limit.rlim_cur);
}
