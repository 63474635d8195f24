// Clip-art packages: one graphic's vectors written as a package file
// (CCMLFile, exchange/CMLFile.h) and enciphered whole into the container
// the clip-art collection reads: RC4 with the MD5 digest of the package
// password as key (core/crypt/FileCrypt.h), in blocks of 1000 bytes, no
// header of its own. The password is the setting "CMPackagePassword"
// (kDefaultPackagePassword unless set); it is never logged or shown.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CLayoutEditor;
class CPartEditor;
class VECLIST;

constexpr const char* kPackagePasswordKey = "CMPackagePassword";
constexpr const char* kDefaultPackagePassword = "pqwr7x#%916m5tzhvn*&Ko";
// The export flag under which a package export writes nothing.
constexpr DWORD kPackageExportSkipFlag = 0x800000;

// The package password of the settings store (its default when unset).
std::string GetPackagePassword();

// Writes the container at the path: a package file of the main layout
// editor's layout holding one graphic named name, its vectors a copy of
// the list (the caller's list stays the caller's), its origin (0, 0) and
// its size and bounds those of the vectors. The package file is made in a
// private temporary folder and removed in every case. 1 written; 0 when
// the package file cannot be made or written, or the encryption failed
// (its message shown; nothing written at the path).
int WritePackageGraphic(const char* path, VECLIST* vectors, const char* name);

// The export entry of a package: 0 with kPackageExportSkipFlag, else
// WritePackageGraphic (the bounds are not used).
int WritePackage(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                 float bottom, const char* path, const char* name, DWORD flags, DWORD depthMask);

// The layout command that writes packages (busy cursor): the current part,
// when it has a source file, goes next to that file with the extension
// ".cms"; a current part without one goes to the ordinary Export (name id
// 7893, remembered). Without a current part every graphic with a source
// file is written so. Answers the packages written.
int ExportPartsAsCMS(CLayoutEditor& editor);
