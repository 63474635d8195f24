// The update command: asks the download area for its status text, decides
// from file digests whether the installed program is current, downloads
// the installer when it is not, verifies it by its SHA-1 digest and, when
// the user agrees, starts it. Runs on the user-interface thread with a
// process dialog during each request; every outcome is told in a message
// box.
//
// Addresses, credentials and the installer's name come from the settings
// (core/update/UpdateSettings.h); both requests go over TLS. The download
// is written to a temporary file beside the installer and takes the
// installer's name only once its digest matched, and only a matching
// installer is ever started.
#pragma once

void CheckForSoftwareUpdate();
