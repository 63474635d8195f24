/*
 * Keeps one process-wide table of window classes, keyed by atom. Both registration forms end in
 * WindowClassRegister, which checks the caller's structure and copies its strings into a shared
 * record. Lookups turn a name or an atom into the same key, and the info queries then fill the
 * caller's structure from the record found.
 */
#include "platform/windows/WindowClass.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/system/AtomTable.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowInternals.h"

// Registered classes by atom.
std::map<ATOM, std::shared_ptr<WindowClassRecord>>& WindowClasses() {
  static std::map<ATOM, std::shared_ptr<WindowClassRecord>> classes;
  return classes;
}

ATOM WindowClassRegister(const WNDCLASSEX& wc) {
  // The extra-byte counts must be rejected here when negative: the class count is cast to size_t
  // below, where -1 would become a huge allocation.
  if (!wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || !wc.lpszClassName) return 0;
  if (IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) return 0;
  ATOM atom = AtomAdd(wc.lpszClassName);
  // Duplicates are detected by atom, not by comparing strings, so two spellings that share an atom
  // count as the same class.
  if (!atom || WindowClasses().count(atom)) return 0;
  auto rec = std::make_shared<WindowClassRecord>();
  rec->name = wc.lpszClassName;
  rec->atom = atom;
  rec->style = wc.style;
  rec->proc = wc.lpfnWndProc;
  rec->instance = wc.hInstance;
  rec->icon = wc.hIcon;
  rec->iconSmall = wc.hIconSm;
  rec->cursor = wc.hCursor;
  rec->background = wc.hbrBackground;
  if (wc.lpszMenuName) {
    rec->menuIsId = IS_INTRESOURCE(wc.lpszMenuName);
    // An integer id in the pointer must not be read as a string, so for an id only the flag is
    // kept and menuName stays empty.
    if (!rec->menuIsId) rec->menuName = wc.lpszMenuName;
  }
  rec->windowExtraBytes = wc.cbWndExtra;
  rec->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
  WindowClasses()[atom] = rec;
  return atom;
}

namespace {

ATOM AtomOfName(const char* className) {
  if (!className) return 0;
  // An atom passed in the pointer is itself the key and must not be dereferenced; whether a class
  // has it is left to the table search.
  if (IS_INTRESOURCE(className))
    return static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(className));
  return AtomFind(className);
}

void Fill(const WindowClassRecord& rec, WNDCLASSEX* out) {
  out->style = rec.style;
  out->lpfnWndProc = rec.proc;
  out->cbClsExtra = static_cast<int>(rec.extra.size());
  out->cbWndExtra = rec.windowExtraBytes;
  out->hInstance = rec.instance;
  out->hIcon = rec.icon;
  out->hCursor = rec.cursor;
  out->hbrBackground = rec.background;
  // Both strings point into the record, not into copies, so they last only as long as the record
  // and its strings do.
  out->lpszMenuName = rec.menuIsId ? nullptr : rec.menuName.c_str();
  out->lpszClassName = rec.name.c_str();
  out->hIconSm = rec.iconSmall;
}

}  // namespace

std::shared_ptr<WindowClassRecord> WindowClassFind(const char* className) {
  ATOM atom = AtomOfName(className);
  if (!atom) return nullptr;
  auto it = WindowClasses().find(atom);
  return it == WindowClasses().end() ? nullptr : it->second;
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  // Zero-initialising leaves hIconSm null, as WNDCLASS has no small icon to pass on.
  WNDCLASSEX ex{};
  ex.cbSize = sizeof(ex);
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return WindowClassRegister(ex);
}

// The instance plays no part in the search. On failure the output structure is left untouched.
BOOL GetClassInfoEx(HINSTANCE, const char* className, WNDCLASSEX* out) {
  auto rec = WindowClassFind(className);
  if (!rec || !out) return FALSE;
  out->cbSize = sizeof(WNDCLASSEX);
  Fill(*rec, out);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out) {
  WNDCLASSEX ex{};
  if (!out || !GetClassInfoEx(instance, className, &ex)) return FALSE;
  *out = WNDCLASS{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                  ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return TRUE;
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  // One byte is kept for the terminator: with size 5, "Button" gives min(6, 4) = 4, so "Butt" is
  // copied and 4 returned. Size 1 yields just the terminator and 0.
  size_t n = std::min(w->cls->name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, w->cls->name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
