// The export entries of the vector formats in the filter table: each
// builds the output driver of its format and hands it to the export
// routine (CPartEditor::ExportWithDriver). "Lumaform EPS" with its TIFF
// preview and options, "Adobe Illustrator 3.x" (also fitted to a Letter
// page), the eight "PDF - Fit to Page" flavours and "GAD". An entry answers
// 1 when the file was written, 0 when not (a cancelled or failed export
// leaves no file). With kExportShowOptions the EPS and PDF entries show
// their options dialog instead and answer 1.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/WinTypes.h"

class CPartEditor;
class VECLIST;
struct FRECT;

// The request's bit that asks for the format's options instead.
constexpr DWORD kExportShowOptions = 0x400000;

int EPSExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                    float bottom, const char* path, const char* name, DWORD flags, DWORD depth);
int AI3ExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                    float bottom, const char* path, const char* name, DWORD flags, DWORD depth);
int AI3FitExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                       float bottom, const char* path, const char* name, DWORD flags, DWORD depth);
int GADExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                    float bottom, const char* path, const char* name, DWORD flags, DWORD depth);

// The fit-to-page PDF flavours, by their index in this order: Letter
// portrait and landscape, A4 portrait and landscape, A3 portrait and
// landscape, Tabloid portrait and landscape.
struct PDFPageFlavour {
  float width, height;  // inches
  std::uint32_t pageWord;  // the high half of the driver's export options
};
constexpr int kPDFFlavourCount = 8;
// Only the tests call it; defined in tests/support/probes.
const PDFPageFlavour& GetPDFPageFlavour(int index);

template <int Index>
int PDFFitExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                       float bottom, const char* path, const char* name, DWORD flags, DWORD depth);
extern template int PDFFitExportFilter<0>(CPartEditor*, VECLIST*, float, float, float, float,
                                          const char*, const char*, DWORD, DWORD);
extern template int PDFFitExportFilter<1>(CPartEditor*, VECLIST*, float, float, float, float,
                                          const char*, const char*, DWORD, DWORD);
extern template int PDFFitExportFilter<2>(CPartEditor*, VECLIST*, float, float, float, float,
                                          const char*, const char*, DWORD, DWORD);
extern template int PDFFitExportFilter<3>(CPartEditor*, VECLIST*, float, float, float, float,
                                          const char*, const char*, DWORD, DWORD);
extern template int PDFFitExportFilter<4>(CPartEditor*, VECLIST*, float, float, float, float,
                                          const char*, const char*, DWORD, DWORD);
extern template int PDFFitExportFilter<5>(CPartEditor*, VECLIST*, float, float, float, float,
                                          const char*, const char*, DWORD, DWORD);
extern template int PDFFitExportFilter<6>(CPartEditor*, VECLIST*, float, float, float, float,
                                          const char*, const char*, DWORD, DWORD);
extern template int PDFFitExportFilter<7>(CPartEditor*, VECLIST*, float, float, float, float,
                                          const char*, const char*, DWORD, DWORD);

// The EPS preview: the area (layout units) of the current layout rendered
// width pixels wide (its height in the area's proportions, at least 1)
// into a baseline TIFF at the path, 8 bits per pixel with a colour map for
// a colour preview, else 1 bit black and white. False when nothing was
// rendered or the file was not written.
bool WriteEPSPreviewTiff(const FRECT& area, int width, bool colour, bool selectedOnly,
                         const std::string& path);
