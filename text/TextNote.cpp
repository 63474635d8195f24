#include "text/TextNote.h"

#include <cstring>
#include <memory>

#include "core/files/BinFile.h"
#include "core/files/DataFiles.h"
#include "core/files/FileFormatError.h"

namespace {

// The built-in defaults of a new note.
void SetBuiltInDefaults(CTextNote& note) {
  note.Text = "Notes go here.";
  note.Font = LOGFONT{};
  note.Font.lfHeight = 10;
  note.Font.lfWeight = 400;
  std::strcpy(note.Font.lfFaceName, "Arial");
  note.FontName.clear();
  note.SizeFactor = 1;
  note.Percent = 0;
  note.Extra = 0;
  note.BorderPixWidth = 5;
  note.Flags = 0x400;
  note.BackgroundColor.SetRGB(RGB(192, 192, 192));
  note.Color.SetRGB(RGB(0, 0, 0));
  note.FieldColor.SetRGB(RGB(0, 0, 0));
}

}  // namespace

CTextNote::CTextNote(const char* definitionsFile) {
  SetBuiltInDefaults(*this);
  DefinitionsFile = definitionsFile ? definitionsFile : "";
  if (!DefinitionsFile.empty()) LoadDefaults(GetDataFilePath(DefinitionsFile.c_str()));
}

void CTextNote::LoadDefaults(const std::string& path) {
  std::unique_ptr<CBinFile> in = CBinFile::Open(path, 0);
  if (!in) return;
  // The file's fields one by one, each set as soon as it is read: a file
  // that ends early keeps the defaults of the fields after its end.
  try {
    const LONG version = in->ReadI32();
    if (version <= 0) return;
    LOGFONT font{};
    ReadTextNoteFontAfterHeight(*in, font, in->ReadI32());
    Font = font;
    if (version >= 2) {
      char name[128];
      in->ReadTextField(name, sizeof name);
      FontName = name;
    }
    const float size = in->ReadF32();
    SizeFactor = size > 0 ? size : 1;
    if (version >= 4) Percent = in->ReadF32();
    BorderPixWidth = in->ReadF32();
    Flags = in->ReadU32();
    Extra = in->ReadF32();
    Color.ReadFile(*in);
    BackgroundColor.ReadFile(*in);
    if (version >= 2) FieldColor.ReadFile(*in);
  } catch (const CFileFormatError&) {
  }
}
