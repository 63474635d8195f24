#include "exchange/pdf/PDFFlateEncoder.h"

#include <zlib.h>

#include "core/logs/Trace.h"
#include "exchange/PSOut.h"

bool CPDFFlateEncoder::Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) {
  TraceMsg("Encoding with Flate");
  // zlib's bound is always enough, so the buffer never has to grow.
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  out.assign(size, 0);
  const int result = compress(out.data(), &size, in.data(), static_cast<uLong>(in.size()));
  if (result != Z_OK) {
    out.clear();
    throw CPSOutError("Flate encoding error #" + std::to_string(result));
  }
  out.resize(size);
  return true;
}
