// Functions of the layers code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "layers/Layer.h"
#include "layers/LayerInternals.h"
#include "layers/SetupTitleBlockPageSizeDlg.h"
#include "layers/SetupTitleBlockPageSizeDlgInternals.h"
#include "layers/StatsTemplates.h"
#include "layers/StylePropsDlg.h"
#include "platform/dialogs/Dialog.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "layers/LayerList.h"

std::size_t CLayer::LiveCount() { return layer_internals::LiveLayers().size(); }

void LoadStatsTemplatesIntoGlobals() {
  Globals.LetterStatsTemplate = GetLetterStatsTemplate();
  Globals.TotalsStatsTemplate = GetTotalsStatsTemplate();
}

HWND CStylePropsDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kStylePropsTemplateId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CSetupTitleBlockPageSizeDlg::Create(HWND owner) {
  return CreateDialogParam(nullptr, setup_title_block_page_size_dlg_internals::kTemplate, owner,
                           DialogProc, reinterpret_cast<LPARAM>(this));
}

CLayer* FindGlobalLayer(const char* name, bool create) {
  return GetGlobalLayerList(false)->FindLayer(name, create);
}

int CLayerList::IndexOfName(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (strcasecmp(Layers[i]->GetName(), name) == 0) return i;
  return -1;
}
