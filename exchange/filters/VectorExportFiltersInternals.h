#pragma once
// The PDF page flavours of VectorExportFilters.cpp, shared with the functions
// of it that only the tests call (tests/support/probes), which link without it.

#include "exchange/filters/VectorExportFilters.h"

namespace vector_export_filters_internals {

// The page of each flavour: its size in inches and its export option word.
inline constexpr PDFPageFlavour kFlavours[kPDFFlavourCount] = {
    {8.5f, 11.0f, 0x18},    {11.0f, 8.5f, 0x4118},   {8.27f, 11.69f, 0x48}, {11.69f, 8.27f, 0x148},
    {11.69f, 16.54f, 0x28}, {16.54f, 11.69f, 0x128}, {11.0f, 17.0f, 0x88},  {17.0f, 11.0f, 0x188},
};

}  // namespace vector_export_filters_internals
