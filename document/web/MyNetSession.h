// The internet session of the program's web requests: every request names
// the program's agent, "Virev". Each request makes its own session.
#pragma once

#include "platform/net/InternetSession.h"

class CMyNetSession : public CInternetSession {
 public:
  CMyNetSession();
};
