// The raster engine's export-rendering switch: exporters turn it on before
// they write a file and off afterwards; while it is on the engine renders
// through its export scratch surfaces. User-interface thread only.
#pragma once

void SetExportRendering(int on);
int GetExportRendering();

// On for the life of the object.
class CExportRenderingScope {
 public:
  CExportRenderingScope() { SetExportRendering(1); }
  ~CExportRenderingScope() { SetExportRendering(0); }
  CExportRenderingScope(const CExportRenderingScope&) = delete;
  CExportRenderingScope& operator=(const CExportRenderingScope&) = delete;
};
