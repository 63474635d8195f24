/*
 * Runs the life, focus and apply logic that property bars share: a toolbar window whose edit boxes
 * serve an attached tool or, without one, the editor's current object. CreatePropBar makes the
 * window and either builds the items at once or leaves them to a later step. Messages enter at
 * WindowProc, which offers them to OnWndMsg before its own handling. Enter, the Apply command, a
 * spinner step and a lost focus meet in ApplyControl, which checks a box's text before the virtual
 * Apply runs; the last two do so only while m_bAutoApply is set. One file-wide pointer names the
 * current bar.
 */
#include "ui/propbars/PropBar.h"

#include <algorithm>

#include "services/settings/AppProfile.h"
#include "services/settings/ProfileHelpers.h"
#include "core/startup/LibInit.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "geometry/frect.h"
#include "geometry/list.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/Notifier.h"
#include "ui/toolbars/ValueDragCtrl.h"
#include "ui/propbars/PropBarInternals.h"

namespace prop_bar_internals {

// The named namespace gives it external linkage, unlike the pointer below. Here it is only read,
// through GetReferenceHeight.
int g_referenceHeight = 0;

}  // namespace prop_bar_internals

using prop_bar_internals::g_referenceHeight;

namespace {
// Not owned. MakeCurrent sets it on focus or activation, and the destructor resets it so that it
// never outlives the bar it names.
CPropBar* g_currentPropBar = nullptr;
constexpr UINT kWindowPosChanged = WM_WINDOWPOSCHANGED;
}  // namespace

// Windows gives the same number for the same string throughout a session, but the number is known
// only at run time. OnWndMsg therefore compares it with an if, as it could not be a case label.
UINT CPropBar::GetIsPropBarMessage() {
  static const UINT message = RegisterWindowMessage("WM_IS_PROPBAR");
  return message;
}

UINT CPropBar::GetUpdateColorMessage() {
  static const UINT message = RegisterWindowMessage("KV6_WM_UPDATECOLOR");
  return message;
}

CPropBar* CPropBar::GetCurrentPropBar() { return g_currentPropBar; }
void CPropBar::SetCurrentPropBar(CPropBar* bar) { g_currentPropBar = bar; }
int CPropBar::GetReferenceHeight() { return g_referenceHeight; }

// The two message getters are called for their side effect: their static ids are registered before
// the bar receives its first message.
CPropBar::CPropBar() : CToolBar2(0, "") {
  m_pEditor = GetCurrentEditor();
  GetIsPropBarMessage();
  GetUpdateColorMessage();
}

CPropBar::~CPropBar() {
  TraceMsg("CPropBar::~CPropBar %s", GetBarName().c_str());
  // The bar leaves the frame's list first, while its window still has a parent to ask for the
  // frame.
  if (m_hWnd)
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(GetParent())))
      frame->RemoveControlBar(this);
  // A box that loses the focus while the bar goes applies nothing.
  m_bAutoApply = 0;
  for (CWnd* box : m_aEditBoxes) delete box;
  m_aEditBoxes.clear();
  // Last: a box that had the focus gives it to the bar as it goes, which
  // makes the bar current again.
  if (g_currentPropBar == this) g_currentPropBar = nullptr;
  if (GetFocusedBar() == this) SetFocusedBar(nullptr);
}

// The fallback is looked up at each call, so a bar constructed before there was an editor works
// with the current one later.
CLayoutEditor* CPropBar::Editor() const { return m_pEditor ? m_pEditor : GetCurrentEditor(); }

// ---- Creation and life.

int CPropBar::CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                            bool deferItems) {
  TraceMsg("CPropBar::CreatePropBar %s", name ? name : "");
  SetBarName(name);
  const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_FLYBY | WS_BORDER;
  HWND parent = frame ? frame->GetSafeHwnd() : nullptr;
  if (!parent || !CreateBar(parent, style, barId, 0)) return -1;
  // Called without a tool so that OnToolSet runs once with m_pTool null, before the items are
  // made.
  SetTool(nullptr, false);
  SetBarName(name);
  SetBarStyles(0, 0);
  EnableDocking();
  // With deferItems the flag stays false, and OnInitialUpdate builds the items instead.
  if (!deferItems) {
    CreateItems();
    m_bItemsBuilt = true;
  }
  // Set after CreateItems, so for items built here the argument overrides an auto-apply value
  // loaded by a derived CreateItems. With deferred items CreateItems runs later, and a value it
  // loads stands.
  m_bAutoApply = autoApply ? 1 : 0;
  // Docked in the frame: the frame lays it out with its other bars.
  if (auto* frameWnd = dynamic_cast<CFrameWnd*>(frame)) frameWnd->AddControlBar(this);
  // A bar made before the frame has arranged its toolbars in this run
  // floats at its first showing; one made later takes the place the frame
  // gives it.
  const auto* main = dynamic_cast<const CMainFrame*>(frame);
  // A frame that is not a CMainFrame leaves main null and counts as not arranged, so the flag
  // becomes true.
  m_bFloatAtFirstShow = !(main && main->HasArrangedToolbars());
  // The window style includes WS_VISIBLE, so the bar has to be hidden until it is wanted.
  ShowWindow(SW_HIDE);
  return 1;
}

void CPropBar::SetTool(CEditTool* tool, bool linkBack) {
  TraceMsg("CPropBar::SetTool %s", GetBarName().c_str());
  m_pTool = tool;
  if (tool && linkBack) tool->m_pPropBar = this;
  OnToolSet();
}

// An attached tool decides alone: if its graphic is null the answer is null, and the editor is not
// asked.
CBaseGraphic* CPropBar::GetObject() const {
  if (m_pTool) return m_pTool->GetGraphic();
  CLayoutEditor* editor = Editor();
  return editor ? editor->GetCurrentObject() : nullptr;
}

void CPropBar::UpdateToolPropBar() {
  if (m_pTool) m_pTool->UpdatePropBar();
}

void CPropBar::RedrawTool() {
  if (m_pTool) m_pTool->DrawNew(0);
}

void CPropBar::OnEscape() {
  if (CLayoutEditor* editor = Editor()) editor->PostLayoutToolCommand();
}

void CPropBar::ToLayoutTool() {
  TraceMsg("CPropBar::ToLayoutTool");
  if (CLayoutEditor* editor = Editor()) editor->PostLayoutToolCommand();
}

bool CPropBar::IsShownOrCurrent() const {
  return (m_hWnd && IsWindowVisible()) || g_currentPropBar == this;
}

// IsChild accepts descendants at any depth but not the bar itself, so focus on the bar's own
// window does not count as focus on an item.
bool CPropBar::ContainsWindow(HWND hwnd) const { return hwnd && m_hWnd && IsChild(m_hWnd, hwnd); }

int CPropBar::LoadAutoApply(const char* key, int defaultValue) {
  m_bAutoApply = AppGetProfileInt(kSettingsSection, key, defaultValue);
  return m_bAutoApply;
}

void CPropBar::SaveAutoApply(const char* key) {
  AppWriteProfileInt(kSettingsSection, key, m_bAutoApply);
}

// The tool takes over the bar's window handle before the items are built and filled, so both steps
// run with the tool already tied to this window.
void CPropBar::OnInitialUpdate() {
  if (m_pTool) m_pTool->m_hWnd = m_hWnd;
  if (!m_bItemsBuilt) {
    CreateItems();
    m_bItemsBuilt = true;
  }
  UpdateBar();
}

// With keep 1 the base ResetItemTexts only counts the boxes and leaves their texts; new values
// come from ValuesToControls.
void CPropBar::UpdateBar() {
  ResetItemTexts(1);
  ValuesToControls();
}

void CPropBar::MakeCurrent() { g_currentPropBar = this; }

void CPropBar::OnActivate(int state, WPARAM, LPARAM) {
  if (state != 1) return;
  MakeCurrent();
  UpdateBar();
}

// The graphic is not stored, because GetObject looks it up afresh. The comparison comes after the
// refresh and so sees the state UpdateBar left.
int CPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  TraceMsg("CPropBar::SetObject %s", GetBarName().c_str());
  if (refresh) UpdateBar();
  return graphic == GetObject() ? 0 : 1;
}

int CPropBar::OnObjectModified(int, CBaseGraphic*) { return 0; }

bool CPropBar::OnBarCommand(UINT id) {
  if (id != static_cast<UINT>(kPropBarApplyCommand)) return false;
  OnApply();
  return true;
}

void CPropBar::OnUpdateOwnCmdUI(CCmdUI* cmdUI) {
  // An update runs at every idle moment: a box the user has not typed in
  // (empty while nothing is shown) must not tell the user to enter a
  // number.
  CEditBox::QuietRules quiet;
  OnUpdateCommand(cmdUI);
}

bool CPropBar::OnUpdateColor(TOOLCOLORRECORD, DWORD) { return false; }

// ---- Applying.

void CPropBar::Apply(CWnd*, int) {
  if (m_pTool) m_pTool->Process(1);
}

// Only controls listed in m_aEditBoxes are validated. Null, a check box or a button goes straight
// to Apply. The list is searched before the cast, so the pointer is used only once it is known to
// be one of the bar's boxes.
void CPropBar::ApplyControl(CWnd* control, int reason) {
  auto it = std::find(m_aEditBoxes.begin(), m_aEditBoxes.end(), control);
  if (it != m_aEditBoxes.end()) {
    auto* box = dynamic_cast<CEditBox*>(control);
    if (box && !box->ValidateText()) return;
  }
  Apply(control, reason);
}

// FocusedItem may be null, for instance when the focus is in the layout; Apply then gets a null
// control, which overrides must accept.
void CPropBar::OnApply() { ApplyControl(FocusedItem(), 1); }

void CPropBar::ApplyFocused() { ApplyControl(FocusedItem(), 0); }

void CPropBar::OnPreview() {
  TraceMsg("CPropBar::OnPreview");
  if (m_pTool) m_pTool->Process(2);
}

LRESULT CPropBar::OnEditKillFocus(WPARAM, CWnd* control) {
  if (m_bAutoApply) ApplyControl(control, 0);
  return 0;
}

void CPropBar::SetFocusedControl(CWnd* control) {
  m_pFocused = control;
  m_sFocusedText = control && control->m_hWnd ? control->GetWindowText() : std::string();
}

// The text is compared, not the keystrokes: a box entered at "12" and left at "12" applies
// nothing, even if it read "13" in between, while leaving it at "13" goes on to OnEditKillFocus. A
// control other than the remembered one counts as edited.
void CPropBar::OnControlKillFocus(CWnd* control) {
  const bool untouched = control && control == m_pFocused && control->m_hWnd &&
                         control->GetWindowText() == m_sFocusedText;
  if (!untouched) OnEditKillFocus(0, control);
}

CWnd* CPropBar::FocusedItem() const {
  HWND focus = GetFocus();
  if (!focus || !ContainsWindow(focus)) return nullptr;
  return CWnd::FromHandlePermanent(focus);
}

// ---- Items.

void CPropBar::FocusFirstItem() {
  CWnd* item = m_pFirstFocus ? m_pFirstFocus : (m_aEditBoxes.empty() ? nullptr : m_aEditBoxes[0]);
  if (!item || !item->m_hWnd) return;
  SetFocus(item->m_hWnd);
  if (auto* edit = dynamic_cast<CEdit*>(item)) edit->SetSel(0, -1);
}

// Bars without lazy items keep their controls until the destructor. The three item pointers are
// cleared because they may point at controls just deleted, and resetting m_bItemsBuilt lets
// CreateItems run again for a later showing.
void CPropBar::DeleteItems() {
  if (!m_bLazyItems) return;
  for (CWnd* box : m_aEditBoxes) delete box;
  m_aEditBoxes.clear();
  m_aEditBoxIndexes.clear();
  m_aOwnedControls.clear();
  m_aItems.clear();
  GetButtonList().clear();
  DeleteAllButtons();
  m_pLastItem = nullptr;
  m_pFirstFocus = nullptr;
  m_pFocused = nullptr;
  m_bItemsBuilt = false;
}

CWnd* CPropBar::AddTextControl(CWnd* window, DWORD style, int id, const char* text) {
  if (!window) return nullptr;
  // Check boxes get a button of their own; other text controls a label.
  if (dynamic_cast<CCheckBox*>(window)) return AddCheckBoxControl(window, style, id, text);
  return CToolBar2::AddTextControl(window, style, id, text);
}

// Once recorded, the control belongs to the bar and is deleted with it, whatever AddCreatedControl
// answers. The latest box added also becomes the end of the Tab ring.
CWnd* CPropBar::AddEditFrame(CWnd* edit, DWORD style, int id, int width) {
  if (!edit) return nullptr;
  m_aEditBoxes.push_back(edit);
  m_pLastItem = edit;
  CWnd* frame = AddCreatedControl(edit, style, id, width);
  if (auto* box = dynamic_cast<CEditBox*>(edit)) box->SetOwnerBar(this);
  return frame;
}

int CPropBar::ResetItemTexts(int keep) {
  if (keep == 0) {
    for (CWnd* box : m_aEditBoxes)
      if (box && box->m_hWnd) box->SetWindowText("");
  }
  return static_cast<int>(m_aEditBoxes.size());
}

// A null enable array enables every listed control; ids without a control are passed over.
void CPropBar::EnableItems(int count, const int* enable, const int* ids) {
  if (!ids || !m_hWnd) return;
  for (int i = 0; i < count; ++i) {
    if (CWnd* control = FindItemControl(ids[i]))
      control->EnableWindow(enable ? enable[i] != 0 : true);
  }
}

void CPropBar::CollectGraphics(CLayoutEditor* editor, std::vector<float>& xs,
                               std::vector<float>& ys) {
  xs.clear();
  ys.clear();
  LIST* list = editor ? editor->GetGraphicList() : nullptr;
  if (!list) return;
  // Each graphic adds two entries to each list, unsorted and with duplicates kept: bounds of left
  // 10, right 30, top 5 and bottom 9 add 10 and 30 to xs, 5 and 9 to ys.
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* graphic = static_cast<CBaseGraphic*>(list->GetAt(i));
    if (!graphic || graphic->IsDimension()) continue;
    const FRECT r = graphic->GetRotatedBounds();
    xs.push_back(r.left);
    xs.push_back(r.right);
    ys.push_back(r.top);
    ys.push_back(r.bottom);
  }
}

int CPropBar::DumpItems(CLogFile* log) {
  (void)log;
  return GetButtonCount();
}

// ---- Messages.

void CPropBar::MoveFocus(bool backwards) {
  // The ring is the stretch of m_aEditBoxes from the first-focus item to the last item. If either
  // is not in the list, or they stand in reverse order, the focus stays where it is.
  auto first =
      std::find(m_aEditBoxes.begin(), m_aEditBoxes.end(),
                m_pFirstFocus ? m_pFirstFocus : (m_aEditBoxes.empty() ? nullptr : m_aEditBoxes[0]));
  auto last = std::find(m_aEditBoxes.begin(), m_aEditBoxes.end(), m_pLastItem);
  if (first == m_aEditBoxes.end() || last == m_aEditBoxes.end() || last < first) return;
  std::vector<CWnd*> ring(first, last + 1);
  ring.erase(std::remove_if(ring.begin(), ring.end(),
                            [](CWnd* w) { return !w || !w->m_hWnd || !w->IsWindowEnabled(); }),
             ring.end());
  if (ring.empty()) return;
  CWnd* focused = FocusedItem();
  auto at = std::find(ring.begin(), ring.end(), focused);
  // When the focus is on no ring member, Tab starts at the first box and Shift+Tab at the last.
  std::size_t next = 0;
  if (at != ring.end()) {
    const std::size_t index = static_cast<std::size_t>(at - ring.begin());
    // The size is added before 1 is taken off because the index is unsigned. With three boxes,
    // going back from 0 gives (0 + 3 - 1) % 3 = 2, and going forward from 2 gives 3 % 3 = 0.
    next = backwards ? (index + ring.size() - 1) % ring.size() : (index + 1) % ring.size();
  } else if (backwards) {
    next = ring.size() - 1;
  }
  SetFocus(ring[next]->m_hWnd);
  if (auto* edit = dynamic_cast<CEdit*>(ring[next])) edit->SetSel(0, -1);
}

bool CPropBar::PreTranslateMessage(MSG* msg) {
  if (!msg || !m_hWnd || msg->message != WM_KEYDOWN) return false;
  if (msg->hwnd != m_hWnd && !ContainsWindow(msg->hwnd)) return false;
  // The bar's keys go as a dialog's do: Enter as OK, Escape as Cancel,
  // Tab to the next item.
  switch (static_cast<int>(msg->wParam)) {
    case VK_RETURN:
      // Sent as a command rather than applied directly, so an attached tool's OnCommand sees it
      // first. Id 1 with code 0 is what OnCmdMsg tests for, and the 2 sent for Escape is tested in
      // OnWndMsg.
      SendMessage(WM_COMMAND, MAKEWPARAM(1, 0), 0);
      return true;
    case VK_ESCAPE:
      SendMessage(WM_COMMAND, MAKEWPARAM(2, 0), 0);
      return true;
    case VK_TAB:
      MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0);
      return true;
    default:
      return false;
  }
}

bool CPropBar::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (id == 1 && code == 0) {
    CWnd* focus = FocusedItem();
    if (focus) {
      ApplyControl(focus, 8);
      if (m_bEnterFocusesLayout) {
        // SetFocus delivers the focus loss before it returns. Auto-apply is off meanwhile, or the
        // base OnEditKillFocus could apply the box a second time right after Enter did.
        const int saved = m_bAutoApply;
        m_bAutoApply = 0;
        if (HWND layout = GetEditorHwnd()) SetFocus(layout);
        m_bAutoApply = saved;
      }
      return true;
    }
  }
  return CToolBar2::OnCmdMsg(id, code, extra, handlerInfo);
}

bool CPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Stores the answer if the caller asked for one and reports the message as handled, which keeps
  // WindowProc from passing it on.
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  // The selection and post-edit notices of the notifiers every bar hears.
  if (msg == kPropbarNotifyMessage) return answer(OnSelChange(wParam, lParam));
  if (msg == kPostEditNotifyMessage)
    return answer(OnObjectModified(static_cast<int>(wParam), reinterpret_cast<CBaseGraphic*>(lParam)));
  if (m_pTool && !m_pTool->m_Destroyed) {
    if (msg == WM_COMMAND) {
      // An answer of 0 from the tool means it took the command. Otherwise Escape and Help act here
      // and still reach the toolbar through the final false, while other commands get the
      // toolbar's answer at once.
      if (m_pTool->OnCommand(wParam, lParam) == 0) return answer(0);
      const int command = LOWORD(wParam);
      if (command == 2 || command == kPropBarEscapeCommand) {
        OnEscape();
      } else if (command == kPropBarHelpCommand) {
        GetHelpID();
      } else {
        return answer(CToolBar2::WindowProc(msg, wParam, lParam));
      }
    } else if (msg == kToolMsgCreated) {
      m_pTool->OnToolCreated();
      return answer(0);
    }
  } else if (msg == WM_COMMAND) {
    const int command = LOWORD(wParam);
    if (command == 2 || command == kPropBarEscapeCommand) {
      OnEscape();
      return answer(0);
    }
    if (command == kPropBarApplyCommand) OnApply();
    if (command == kPropBarHelpCommand) {
      GetHelpID();
      return answer(0);
    }
  }
  if (msg == GetIsPropBarMessage()) return answer(kIsPropBarAnswer);
  if (msg == CValueDragCtrl::GetChangeMessage()) return answer(0);
  // Lazy items are built at the first position change that finds the window visible. The message
  // is still reported as unhandled, so the toolbar processes it too.
  if (msg == kWindowPosChanged && m_bLazyItems && !m_bItemsBuilt && IsWindowVisible()) {
    CreateItems();
    m_bItemsBuilt = true;
  }
  return false;
}

// Passes the loss on to the bar's direct children, naming the window that takes the focus. When no
// such window is given, nothing is sent.
void CPropBar::OnKillFocus(HWND taking) {
  if (!taking || !m_hWnd) return;
  for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    ::SendMessage(child, WM_KILLFOCUS, reinterpret_cast<WPARAM>(taking), 0);
}

void CPropBar::OnLButtonDown(WPARAM, LPARAM) {}
void CPropBar::OnLButtonDblClk(WPARAM, LPARAM) {}

LRESULT CPropBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (OnWndMsg(msg, wParam, lParam, &result)) return result;
  // A case that breaks also gets the toolbar's default handling below; a case that returns ends
  // the message here.
  switch (msg) {
    case WM_SETFOCUS:
      MakeCurrent();
      break;
    case WM_KEYDOWN:
      // Enter and Escape that an item's control left alone come here.
      if (wParam == static_cast<WPARAM>(VK_RETURN)) {
        SendMessage(WM_COMMAND, MAKEWPARAM(1, 0), 0);
        return 0;
      }
      if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        SendMessage(WM_COMMAND, MAKEWPARAM(2, 0), 0);
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      break;
    case WM_CHAR:
      TraceMsg("CPropBar::OnChar(%d)", static_cast<int>(wParam));
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, lParam);
      break;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(wParam, lParam);
      break;
    case kPropBarEditKillFocus:
      // This private message goes straight to OnEditKillFocus, without the unchanged-text test of
      // OnControlKillFocus.
      return OnEditKillFocus(wParam, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
    case WM_NOTIFY: {
      // A spinner step steps its box; with auto-apply the bar applies it.
      auto* nm = reinterpret_cast<const NMUPDOWN*>(lParam);
      // NMUPDOWN begins with the common notification header, so the code can be read before the
      // message is known to come from a spinner.
      if (nm && nm->hdr.code == UDN_DELTAPOS && wParam <= 30000) {
        for (CWnd* window : m_aEditBoxes) {
          auto* box = dynamic_cast<CEditBox*>(window);
          if (!box || !box->GetSpinControl() || box->GetSpinControl()->m_hWnd != nm->hdr.hwndFrom)
            continue;
          box->Step(nm->iDelta);
          if (m_bAutoApply) ApplyControl(box, 2);
          // For this notification 0 lets the spinner go on with its own position change.
          return 0;
        }
      }
      break;
    }
    case WM_DESTROY: {
      TraceMsg("CPropBar::OnDestroy");
      // The toolbar handles the destruction while the item lists are still whole; only then are a
      // lazy bar's items deleted.
      LRESULT answer = CToolBar2::WindowProc(msg, wParam, lParam);
      DeleteItems();
      return answer;
    }
    default:
      break;
  }
  return CToolBar2::WindowProc(msg, wParam, lParam);
}

std::shared_ptr<void> HostPropBarUnseen(std::unique_ptr<CPropBar> bar) {
  // The bar goes before its host window.
  struct Hosted {
    // Members are destroyed in reverse order of declaration, so bar has to stay below host. Its
    // destructor still asks for the parent window.
    CWnd host;
    std::unique_ptr<CPropBar> bar;
  };
  auto hosted = std::make_shared<Hosted>();
  // A child of HWND_MESSAGE is a message-only window: it is never visible and gets no broadcasts.
  // The items are not deferred, so they exist as soon as this succeeds.
  if (!hosted->host.CreateEx(0, "", WS_POPUP, 0, 0, 400, 40, HWND_MESSAGE) ||
      bar->CreatePropBar(&hosted->host, 1, "", false, false) != 1)
    return nullptr;
  hosted->bar = std::move(bar);
  // The shared pointer to void keeps the deleter of Hosted, so dropping the last copy destroys
  // both the bar and its host.
  return hosted;
}
