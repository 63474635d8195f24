// Standard controls of dialogs: their class names, the messages program code
// sends them and the notifications they send to their dialog. Values are the
// customary ones, because the program's dialog code combines and compares
// them.
//
// A control is a child window of its dialog whose id is its control id. It
// sends its dialog WM_COMMAND with MAKEWPARAM(control id, notification) and
// its own handle in lParam: buttons, check boxes and radio buttons
// BN_CLICKED when the user clicks them, edit boxes EN_CHANGE whenever their
// text changes (SetWindowText included), combo boxes and list boxes
// CBN_SELCHANGE / LBN_SELCHANGE when the user picks another entry. Changes
// made through the messages below send no selection or click notification.
// Texts are UTF-8. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// Control class names.
constexpr const char* kButtonClass = "Button";
constexpr const char* kEditClass = "Edit";
constexpr const char* kComboBoxClass = "ComboBox";
constexpr const char* kListBoxClass = "ListBox";
constexpr const char* kStaticClass = "Static";

// Fonts of windows (wParam of WM_SETFONT and the answer of WM_GETFONT are
// font handles; controls answer null: they use the dialog's font).
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;

// Buttons, check boxes and radio buttons.
constexpr WORD BN_CLICKED = 0;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WPARAM BST_INDETERMINATE = 2;

// Edit boxes.
constexpr WORD EN_CHANGE = 0x0300;
constexpr UINT EM_GETSEL = 0x00B0;     // wParam, lParam: DWORD* first and end; -> MAKELONG
constexpr UINT EM_SETSEL = 0x00B1;     // wParam first, lParam end (-1: to the end)
constexpr UINT EM_LIMITTEXT = 0x00C5;  // wParam: most characters, 0 for no limit
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
// Multi-line boxes: the selection replaced by the text of lParam (wParam:
// with an undo record, which these boxes never keep), and the text limit.
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
// wParam: the character shown for each typed one (0: the text is shown);
// the edit then hides its text as password fields do.
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
// The character shown for each typed one; 0 when the text is shown.
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;

// Combo boxes. Indexes are 0-based; CB_ERR answers a failed request.
constexpr WORD CBN_SELCHANGE = 1;
// A pick the user confirmed (a click on an entry or Enter), right after its
// CBN_SELCHANGE.
constexpr WORD CBN_SELENDOK = 9;
// The user changed the text of an editable combo box (typing, pasting).
constexpr WORD CBN_EDITCHANGE = 5;
// The list drops down (sent before it shows) and closes (sent after it is
// hidden; a pick made by closing it is reported after this).
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;     // wParam TRUE shows the list, FALSE hides it
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;  // -> TRUE while the list is shown
constexpr UINT CB_ADDSTRING = 0x0143;        // lParam text -> index
constexpr UINT CB_DELETESTRING = 0x0144;     // wParam index -> count left
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;     // wParam index, lParam buffer -> length
constexpr UINT CB_GETLBTEXTLEN = 0x0149;  // wParam index -> length in bytes
constexpr UINT CB_INSERTSTRING = 0x014A;  // wParam index (-1: at the end), lParam text
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;    // wParam start after (-1: all), lParam prefix
constexpr UINT CB_SELECTSTRING = 0x014D;  // as CB_FINDSTRING, and selects what it found
constexpr UINT CB_SETCURSEL = 0x014E;     // wParam index (-1: none)
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// The selection of an editable combo's edit field: lParam MAKELPARAM(first,
// end), first -1 deselecting, end -1 to the end of the text; CB_ERR for a
// combo without an edit field. CB_GETEDITSEL answers MAKELONG(first, end)
// and fills the DWORDs that wParam and lParam point at when given.
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr LRESULT CB_ERR = -1;

// List boxes, with the same shapes as the combo-box messages.
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;  // a row was double-clicked
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
// The first row shown; setting it scrolls as far as the list allows.
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
// The rows' height of an owner-drawn list box (wParam 0, lParam the height);
// LB_GETITEMHEIGHT answers it.
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr LRESULT LB_ERR = -1;
// Lists of several selected rows (a template's QListWidget whose
// selectionMode is MultiSelection or ExtendedSelection): LB_SETSEL selects
// (wParam TRUE) or deselects the row lParam, every row for -1; LB_GETSEL
// answers whether row wParam is selected; LB_GETSELCOUNT the number of
// selected rows; LB_GETSELITEMS copies at most wParam selected rows, in
// order, to the int array lParam and answers how many. The last two answer
// LB_ERR for a list of one selected row.
// The tab stops of the rows' text (wParam the count, lParam an int array
// in dialog units): a plain list draws each part of a row after a tab from
// the first stop right of the text before it (platform/dialogs/ListBoxTabStops.h).
constexpr UINT LB_SETTABSTOPS = 0x0192;
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
// Check list boxes: a list box whose rows carry a check box. The layer's own
// messages (the class library kept the states itself): wParam the row,
// lParam 0 or 1; a row's box turned by the user notifies the parent with
// CLBN_CHKCHANGE. LB_ERR for a row that does not exist.
constexpr UINT LB_SETCHECKSTATE = 0x01E0;
constexpr UINT LB_GETCHECKSTATE = 0x01E1;
constexpr WORD CLBN_CHKCHANGE = 40;

// Combo-box styles: a drop-down list with an edit field, or without one.
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
// Button styles that make a check box.
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
// Button styles that make a radio button.
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
// Static-control alignment.
constexpr DWORD SS_RIGHT = 0x0002;
// Edit-box styles: a multi-line box (a text area) and a read-only one.
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
// Combo-box messages: the height of the selection field (wParam -1) or of
// the list's items (wParam 0; the items of CBS_OWNERDRAWFIXED combos are
// all one height).
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
// The screen rectangle of the dropped list (lParam RECT*; the control's
// own rectangle with the list's length below it while the list is hidden).
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
// The first entry shown at the top of the list, and scrolling the list so
// that the entry is at its top (CB_ERR for an entry out of range).
constexpr UINT CB_GETTOPINDEX = 0x015B;
constexpr UINT CB_SETTOPINDEX = 0x015C;
// The least width of the dropped list in pixels (wParam); it is never
// narrower than the control.
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;

// Owner-drawn combo boxes. With CBS_OWNERDRAWFIXED the control's parent
// (the owner) draws every item: it is asked once for the items' height
// (WM_MEASUREITEM, wParam the control id, lParam MEASUREITEMSTRUCT*) and
// for each item shown (WM_DRAWITEM, lParam DRAWITEMSTRUCT*), the selection
// field included (ODS_COMBOBOXEDIT). An item is drawn whole
// (ODA_DRAWENTIRE) when it appears; when only its selection or focus state
// changes it gets ODA_SELECT or ODA_FOCUS over the pixels it drew last.
// The DC draws into the item's own picture: rcItem is the item's rectangle
// in it. Every combo box and list box sends its owner WM_DELETEITEM
// (lParam DELETEITEMSTRUCT*) for each entry with non-zero item data that
// CB_DELETESTRING / CB_RESETCONTENT (and the LB_ forms) remove.
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
// With CBS_OWNERDRAWVARIABLE each item has its own height: the owner is
// asked for it once per entry (WM_MEASUREITEM with the entry in itemID and
// its item data), again after the list's entries change.
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
// Owner-drawn list boxes work alike, with ODT_LISTBOX and LB_GETITEMDATA. A
// dialog template makes one of a QListWidget whose property "ownerDraw" is
// true.
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
// A list box of CreateControlWindow with this style selects ranges of rows
// (shift and control clicks, LB_SETSEL).
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
// The row that holds the caret (the list's current row); LB_ERR for none.
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;  // the entry; (UINT)-1 when there is none (an empty field)
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};

struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;  // comes in with the default height; the owner may change it
  ULONG_PTR itemData;
};

struct DELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
};

// The message hook of a combo box's dropped list: called with the combo's
// window for each mouse button press and release in the list
// (WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN,
// WM_MBUTTONUP; lParam the position in the list, wParam the MK_ keys);
// answering TRUE keeps the list from handling the press itself. A null hook
// removes it. FALSE for a window that is not a combo box.
using ComboListHook = BOOL (*)(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SetComboListHook(HWND combo, ComboListHook hook);

// The height of a combo box made by CreateControlWindow with its dropped
// list, as the system's combo boxes take it from their window's height: the
// list shows as many whole rows as fit below the selection field (at least
// one), also after the rows' height changes. FALSE for another window or a
// height of 0 or less.
BOOL SetComboListLength(HWND combo, int height);
// Hides (show FALSE) or shows again the dropped list of such a combo box
// without closing it: no CBN_CLOSEUP, and CB_GETDROPPEDSTATE stays TRUE.
// FALSE when the list is not dropped. IsComboListShown: whether the list is
// dropped and not hidden (only the tests call it; defined in
// tests/support/probes).
BOOL ShowComboList(HWND combo, BOOL show);
BOOL IsComboListShown(HWND combo);

// Makes a standard control of one of the classes above as a child of any
// window, with a widget of its own: an edit box (a text area with
// ES_MULTILINE), a combo box (editable
// with CBS_DROPDOWN), a label, a push button or, with BS_CHECKBOX or
// BS_AUTOCHECKBOX, a check box, with BS_RADIOBUTTON or BS_AUTORADIOBUTTON a
// radio button, or a slider of the trackbar class (TrackbarControl.h).
// The widget's keys, characters, wheel turns
// and focus changes reach the control window first, as WM_KEYDOWN, WM_KEYUP,
// WM_CHAR (edit and combo boxes), WM_MOUSEWHEEL, WM_SETFOCUS and
// WM_KILLFOCUS: only what the window's procedure passes on to the class's
// own handling takes effect, so that a procedure that takes over the window
// can refuse a character. The keys typed in the dropped list of an
// owner-drawn combo box reach its window the same way, less Enter and
// Escape, which close the list. Null when
// the class is not a control class or the window cannot be made.
HWND CreateControlWindow(const char* className, const char* text, DWORD style, int x, int y,
                         int width, int height, HWND parent, int id);
