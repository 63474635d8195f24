#include "exchange/CMLFile.h"

CLayoutFile* CCMLFile::Open(const std::string& path, int mode, CLayoutFileEditor* editor) {
  // The version-5 file's open: the package is one in all but its name.
  return CLayoutFile5::Open(path, mode, editor);
}
