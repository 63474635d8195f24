/*
 * Passes calls made on the CAppLink interface on to the application object, the command line and
 * the document. The application and the document are looked up anew in each call that needs them,
 * so the link holds no pointer that could outlive them. When one is null, a command does nothing
 * and a query answers null, false or an empty text.
 */
#include "app/ProgramAppLink.h"

#include <string>

#include "app/KV_MFC_App.h"
#include "app/document/KVDoc.h"
#include "app/startup/CommandLine.h"
#include "ui/frame/AppLink.h"

namespace {

class CProgramAppLink : public CAppLink {
 public:
  CAccelArray* GetCustomAccelerators() const override {
    CKV_MFC_App* app = TheApp();
    return app ? app->GetCustomAccelerators() : nullptr;
  }
  CAccelArray* GetCustomAlphaAccelerators() const override {
    CKV_MFC_App* app = TheApp();
    return app ? app->GetCustomAlphaAccelerators() : nullptr;
  }
  void RegisterLayoutEditor(CGraphicsEditor* editor) override {
    if (CKV_MFC_App* app = TheApp()) app->LayoutEditor = editor;
  }
  void UnregisterLayoutEditor(CGraphicsEditor* editor) override {
    // If a second editor has registered meanwhile, the late sign-off of the first leaves the
    // second in place.
    if (CKV_MFC_App* app = TheApp(); app && app->LayoutEditor == editor)
      app->LayoutEditor = nullptr;
  }
  void RunSecondStartup() override {
    if (CKV_MFC_App* app = TheApp()) app->Init2();
  }
  UINT ActivateMessage() const override { return CKV_MFC_App::ActivateMessage(); }
  void ShowAboutBox(HWND owner) override { CKV_MFC_App::ShowAboutBox(owner); }
  // Without the leading :: the name would find this method and call itself without end.
  void RecalcViewLayout() override { ::RecalcViewLayout(); }
  const char* GetCurrentPrinterName() const override { return ::GetCurrentPrinterName(); }

  std::string GetCommandLineFile() const override {
    const CKVCommandLineInfo* info = GetCommandLineInfo();
    return info ? info->m_strFileName : std::string();
  }
  void ProcessCommandLine() override { ::ProcessCommandLine(); }
  bool SetLayoutThumbnailer(bool on) override { return ::SetLayoutThumbnailer(on); }

  bool IsDocumentCommandEnabled(UINT id) const override {
    const CKVDoc* doc = GetKVDoc();
    return doc && doc->IsCommandEnabled(id);
  }
  void SendEPS() override {
    if (CKVDoc* doc = GetKVDoc()) doc->SendEPS();
  }
  void SendPDF(const float* pageSize) override {
    if (CKVDoc* doc = GetKVDoc()) doc->SendPDF(pageSize);
  }
  void SendAI() override {
    if (CKVDoc* doc = GetKVDoc()) doc->SendAI();
  }
  void SendHistoryLog() override {
    if (CKVDoc* doc = GetKVDoc()) doc->SendHistoryLog();
  }
  void SendCrashDump() override {
    if (CKVDoc* doc = GetKVDoc()) doc->SendCrashDump();
  }
};

}  // namespace

void InstallProgramAppLink() {
  // Being static, the link stays valid after the return, and later calls hand over the same
  // object.
  static CProgramAppLink link;
  CAppLink::Set(&link);
}
