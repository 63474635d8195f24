// The help context of the file dialogs: the operation that opens a dialog
// sets it (70 open, 72 save as, 73 import, 75 export) and the dialogs' help
// reports it. User-interface thread.
#pragma once

#include <cstdint>

constexpr std::uint16_t kCDHelpOpen = 70;
constexpr std::uint16_t kCDHelpSaveAs = 72;
constexpr std::uint16_t kCDHelpImport = 73;
constexpr std::uint16_t kCDHelpExport = 75;

void SetCDHelpContext(std::uint16_t context);
