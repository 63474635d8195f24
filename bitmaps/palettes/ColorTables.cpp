/*
 * Converts a palette's colours to and from the three table forms, one field or record at a time.
 * The counted readers test the count before they allocate, fill a local vector and move it into
 * the palette as the last step, so a read that throws part-way leaves the old colours in place.
 * The writers carry on after a failed write and answer with the combined result. The palette's
 * name and its `printColors` are not touched here, so print colours held apart are not part of a
 * table.
 */
#include "bitmaps/palettes/ColorTables.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "bitmaps/palettes/ColorPalette.h"
#include "core/files/BinFile.h"

void CColorTableEntry::MakeAutoName() {
  if (name[0]) return;
  // The top byte is masked off so that it can neither hide black or white nor reach the text;
  // 0x0080FF gives "255,128,0".
  const unsigned rgb = color & 0xFFFFFF;
  if (rgb == 0)
    std::snprintf(name, 27, "Black");
  else if (rgb == 0xFFFFFF)
    std::snprintf(name, 27, "White");
  else
    std::snprintf(name, 27, "%u,%u,%u", rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF);
}

bool WriteColorTable57(const CColorPalette& palette, CBinFile& file) {
  bool ok = file.WriteI32(palette.GetCount());
  for (const CColor6& color : palette.GetColors()) {
    CColor6 stored;
    color.MakeStoredCopy(stored);
    // `&=` still makes the call when `ok` is already false, so one failed record does not stop the
    // later ones.
    ok &= stored.WriteFile(file);
  }
  return ok;
}

bool ReadColorTable57(CColorPalette& palette, CBinFile& file) {
  const LONG count = file.ReadI32();
  // The count is signed in this form: a negative one ends here as an empty palette instead of
  // becoming a huge size below.
  if (count < 1) {
    palette.Clear();
    return true;
  }
  // Dividing the bytes left cannot overflow, as multiplying the count could. With 150 bytes left
  // and 57-byte records a count of 2 passes and 3 fails, before any memory is asked for.
  if (count > file.Remaining() / static_cast<std::int64_t>(COLOR6_RECORD_SIZE))
    file.Fail("the count of colour-table entries does not fit the file");
  std::vector<CColor6> table(static_cast<std::size_t>(count));
  for (CColor6& color : table) color.ReadFile(file);
  palette.GetColors() = std::move(table);
  return true;
}

bool WriteColorTable(const CColorPalette& palette, CBinFile& file) {
  bool ok = file.WriteU32(static_cast<DWORD>(palette.GetCount()));
  for (const CColor6& color : palette.GetColors()) {
    CColorTableEntry entry;
    // Copies 28 and 20 bytes whatever the length of the texts, so the record's fields must be at
    // least that large. The zeros set below cut a text that fills its field to 27 and 19
    // characters.
    std::memcpy(entry.name, color.name, sizeof entry.name);
    std::memcpy(entry.palette, color.palette, sizeof entry.palette);
    entry.name[sizeof entry.name - 1] = 0;
    entry.palette[sizeof entry.palette - 1] = 0;
    // A colour without a model is stored white.
    entry.color = color.ToCOLORREF() & 0xFFFFFF;
    // Must follow the colour, from which the name is made. Only the stored entry gets it; the
    // palette's colour stays without a name.
    entry.MakeAutoName();
    ok &= file.WriteTextField(entry.name, sizeof entry.name, sizeof entry.name);
    ok &= file.WriteTextField(entry.palette, sizeof entry.palette, sizeof entry.palette);
    ok &= file.WriteU32(entry.color);
  }
  return ok;
}

bool ReadColorTable(CColorPalette& palette, CBinFile& file) {
  const DWORD count = file.ReadU32();
  if (count > static_cast<std::uint64_t>(file.Remaining()) / kColorTableEntrySize)
    file.Fail("the count of colour-table entries does not fit the file");
  std::vector<CColor6> table(count);
  for (CColor6& color : table) {
    CColorTableEntry entry;
    file.ReadTextField(entry.name, sizeof entry.name);
    file.ReadTextField(entry.palette, sizeof entry.palette);
    entry.color = file.ReadU32();
    color.SetFromCOLORREF(entry.color & 0xFFFFFF, false);
    color.SetName(entry.name);
    color.SetPalette(entry.palette);
  }
  palette.GetColors() = std::move(table);
  return true;
}

bool WriteColorTable20(const CColorPalette& palette, CBinFile& file) {
  // Starts as zeros, so the entries past the palette's end and the fourth byte of each entry stay
  // 0: 3 colours fill bytes 0 to 11 at most.
  BYTE bytes[4 * kFixedColorTableEntries] = {};
  for (int i = 0; i < kFixedColorTableEntries && i < palette.GetCount(); ++i) {
    const COLORREF rgb = palette.GetColors()[static_cast<std::size_t>(i)].ToCOLORREF();
    bytes[4 * i] = static_cast<BYTE>(rgb & 0xFF);
    bytes[4 * i + 1] = static_cast<BYTE>(rgb >> 8 & 0xFF);
    bytes[4 * i + 2] = static_cast<BYTE>(rgb >> 16 & 0xFF);
  }
  return file.Write(bytes, sizeof bytes) == sizeof bytes;
}

bool ReadColorTable20(CColorPalette& palette, CBinFile& file) {
  BYTE bytes[4 * kFixedColorTableEntries];
  // A table that is too short is answered with false before anything is read, so the palette and
  // the file position stay as they were.
  if (file.Remaining() < static_cast<std::int64_t>(sizeof bytes)) return false;
  file.ReadExact(bytes, sizeof bytes);
  // The result has 20 colours even when fewer were written; the fourth byte of each entry is
  // ignored.
  std::vector<CColor6> table(kFixedColorTableEntries);
  for (int i = 0; i < kFixedColorTableEntries; ++i)
    table[static_cast<std::size_t>(i)].SetRGB(static_cast<COLORREF>(bytes[4 * i]) |
                                              static_cast<COLORREF>(bytes[4 * i + 1]) << 8 |
                                              static_cast<COLORREF>(bytes[4 * i + 2]) << 16);
  palette.GetColors() = std::move(table);
  return true;
}
