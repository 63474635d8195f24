// The tile picker of image fills: an owner-drawn drop-down list of the
// pictures of the image-fill library's current category, each item its
// thumbnail on black beside its name. User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/ComboBox.h"

class CTiledImage;

class CTiledImageComboBox : public CComboBox {
 public:
  // Only the tests call it; defined in tests/support/probes.
  CTiledImageComboBox();
  ~CTiledImageComboBox() override;

  // Empties the list, adds the names of the filtered pictures in order and
  // makes the dropped list 250 pixels wide.
  void FillImages();
  // Item height: the thumbnail's height + 10 (110 without a thumbnail).
  void MeasureItem(MEASUREITEMSTRUCT* item) override;
  // The thumbnail, the name beside it, and the item's outline: solid
  // around the thumbnail, dotted round the item with the focus.
  void DrawItem(DRAWITEMSTRUCT* item) override;

  // The name as an item shows it: ".jpg", ".JPG", ".tif" and ".TIF"
  // removed, "&" doubled (the text drawing takes "&&" for one "&").
  static std::string ItemText(const std::string& name);

 protected:

 private:
  void DrawItemText(HDC dc, const CTiledImage& entry, const RECT& item, const RECT& thumb,
                    bool focus) const;

  HFONT font_ = nullptr;  // bold 14-pixel Arial
};
