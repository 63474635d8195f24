// An EPS the program writes (the layout export through its EPS driver)
// read back by its own EPS reader: a filled letter and a bitmap come back
// as as many parts, with the letter's colour and the bitmap's size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "core/dialogs/ProcessDialog.h"
#include "editor/LayoutEditor.h"
#include "exchange/eps/ImportEPS.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

class EPSRoundTripTest : public ExportLayoutFixture {
 protected:
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    folder = FreshTestFolder("epsroundtrip");
  }

  fs::path folder;
};

TEST_F(EPSRoundTripTest, TheExportedLetterAndBitmapComeBack) {
  // The letter: a red square outline with a square hole.
  CGraphic* letter = Part("O");
  letter->AddRectLoop(0.5f, 1.5f, 1.5f, 0.5f);
  letter->AddRectLoop(0.75f, 1.25f, 1.25f, 0.75f);
  letter->FillColor = CColor6(nullptr, nullptr, 0x0000FF);
  letter->CalcBoundsFromVectors();
  letter->Org = FPOINT(0, 0);
  // The bitmap: 4 x 2 pixels, 1 x 0.5 inch, at (2, 0.5).
  CGraphic* picture = Part("picture");
  CLeadBitmap* bitmap = picture->ResetBitmap(4, 2);
  ASSERT_NE(bitmap, nullptr);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) bitmap->SetPixel(x, y, 0xFF00FF00u);
  picture->SetBitmapDimensions(1, 0.5f, false, false);
  picture->MoveBoundsLLTo(2, 0.5f);

  const std::string eps = (folder / "letters.eps").string();
  CPartEditor::ExportRequest request;
  ASSERT_EQ(editor.ExportWithDriver(eps.c_str(), request), 1);

  CMemoryLayoutEditor reader;
  ASSERT_EQ(ImportEPS(&reader.GetPartEditor(), nullptr, eps.c_str(), FLT_NOPLACE), kImportGroup);
  const std::vector<CGraphic*> parts = reader.Graphics();
  ASSERT_EQ(parts.size(), 2u);
  const CGraphic* vectors = parts[0]->GetLeadBitmap() ? parts[1] : parts[0];
  const CGraphic* image = parts[0]->GetLeadBitmap() ? parts[0] : parts[1];
  EXPECT_EQ(const_cast<CGraphic*>(vectors)->GetFillColor().ToCOLORREF() & 0xFFFFFF, 0x0000FFu);
  int starts = 0;
  for (VEC* v = vectors->Vecs->GetFirst(); v; v = vectors->Vecs->GetNext(v))
    if (v->IsStart()) ++starts;
  EXPECT_EQ(starts, 2);
  const FRECT letterBounds = vectors->GetRotatedBounds();
  EXPECT_NEAR(letterBounds.left, 0.5, 1e-3);
  EXPECT_NEAR(letterBounds.Width(), 1, 1e-3);
  const CLeadBitmap* back = image->GetLeadBitmap();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetWidth(), 4);
  EXPECT_EQ(back->GetHeight(), 2);
  EXPECT_EQ(back->GetPixel(0, 0) & 0xFFFFFF, 0x00FF00u);
  const FRECT imageBounds = image->GetRotatedBounds();
  EXPECT_NEAR(imageBounds.Width(), 1, 1e-3);
  EXPECT_NEAR(imageBounds.left, 2, 1e-3);
}

}  // namespace
