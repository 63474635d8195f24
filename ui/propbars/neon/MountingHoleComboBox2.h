// CMountingHoleComboBox2: a drop-down list of the mounting-hole presets,
// one line "<name> - <size with unit>" per preset of the program's list
// (reloaded from "MOUNTING.DAT" at every fill). It has no selection
// reaction of its own: its bar reads the selection. User-interface thread
// only.
#pragma once

#include "platform/framework/ComboBox.h"

struct MountingHole;

class CMountingHoleComboBox2 : public CComboBox {
 public:
  // The list height and dropped width the box is made with.
  static constexpr int kDropHeight = 200;
  static constexpr int kDroppedWidth = 130;

  // Reloads the preset list and shows one line per preset; the count.
  int Fill();
  // The preset of the selected line, or null.
  const MountingHole* GetSelectedHole() const;

 protected:
  DWORD PreCreateStyle(DWORD style) const override;
  void OnCreated() override;
};
