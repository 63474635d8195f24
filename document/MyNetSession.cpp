/*
 * Constructs the internet session with a fixed agent name.
 */
#include "document/MyNetSession.h"

CMyNetSession::CMyNetSession() : CInternetSession("Virev") {}
