/*
 * Passes the fixed agent name to the base session's constructor.
 */
#include "document/web/MyNetSession.h"

CMyNetSession::CMyNetSession() : CInternetSession("Virev") {}
