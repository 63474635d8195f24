#include "platform/windows/WindowClass.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <type_traits>

#include "platform/system/AtomTable.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Registered classes by atom.
std::map<ATOM, std::shared_ptr<WindowClassRecord>>& Classes() {
  static std::map<ATOM, std::shared_ptr<WindowClassRecord>> classes;
  return classes;
}

ATOM AtomOfName(const char* className) {
  if (!className) return 0;
  if (IS_INTRESOURCE(className))
    return static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(className));
  return AtomFind(className);
}

ATOM Register(const WNDCLASSEX& wc) {
  if (!wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || !wc.lpszClassName) return 0;
  if (IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) return 0;
  ATOM atom = AtomAdd(wc.lpszClassName);
  if (!atom || Classes().count(atom)) return 0;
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
    if (!rec->menuIsId) rec->menuName = wc.lpszMenuName;
  }
  rec->windowExtraBytes = wc.cbWndExtra;
  rec->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
  Classes()[atom] = rec;
  return atom;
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
  out->lpszMenuName = rec.menuIsId ? nullptr : rec.menuName.c_str();
  out->lpszClassName = rec.name.c_str();
  out->hIconSm = rec.iconSmall;
}

template <typename T>
bool ReadExtra(const std::vector<unsigned char>& bytes, int offset, T* value) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes.size()) return false;
  // Little-endian byte order, as the record is laid out on every build.
  std::uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t{bytes[offset + i]} << (8 * i);
  *value = static_cast<T>(v);
  return true;
}

template <typename T>
bool WriteExtra(std::vector<unsigned char>& bytes, int offset, T value) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes.size()) return false;
  auto v = static_cast<std::uint64_t>(value);
  for (size_t i = 0; i < sizeof(T); ++i)
    bytes[offset + i] = static_cast<unsigned char>(v >> (8 * i));
  return true;
}

// Reads or writes one field of a class record; value is in/out.
template <typename T>
bool ClassField(WindowClassRecord& rec, int index, bool write, T* value) {
  auto swap = [&](auto& field) {
    using F = std::remove_reference_t<decltype(field)>;
    T old;
    if constexpr (std::is_pointer_v<F>) {
      old = static_cast<T>(reinterpret_cast<std::uintptr_t>(field));
      if (write) field = reinterpret_cast<F>(static_cast<std::uintptr_t>(*value));
    } else {
      old = static_cast<T>(field);
      if (write) field = static_cast<F>(*value);
    }
    *value = old;
    return true;
  };
  if (index >= 0) {
    T old;
    if (!ReadExtra(rec.extra, index, &old)) return false;
    if (write) WriteExtra(rec.extra, index, *value);
    *value = old;
    return true;
  }
  switch (index) {
    case GCL_STYLE:
      return swap(rec.style);
    case GCLP_WNDPROC:
      return swap(rec.proc);
    case GCLP_HCURSOR:
      return swap(rec.cursor);
    case GCLP_HBRBACKGROUND:
      return swap(rec.background);
    case GCLP_HICON:
      return swap(rec.icon);
    case GCLP_HICONSM:
      return swap(rec.iconSmall);
    case GCLP_HMODULE:
      return swap(rec.instance);
    case GCL_CBWNDEXTRA:
      if (write) return false;  // fixed when the class is registered
      *value = static_cast<T>(rec.windowExtraBytes);
      return true;
    case GCL_CBCLSEXTRA:
      if (write) return false;
      *value = static_cast<T>(rec.extra.size());
      return true;
    case GCW_ATOM:
      if (write) return false;
      *value = static_cast<T>(rec.atom);
      return true;
    default:
      return false;
  }
}

template <typename T>
T ClassLong(HWND hwnd, int index, bool write, T value) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return 0;
  if (!ClassField(*w->cls, index, write, &value)) return 0;
  return value;
}

}  // namespace

std::shared_ptr<WindowClassRecord> WindowClassFind(const char* className) {
  ATOM atom = AtomOfName(className);
  if (!atom) return nullptr;
  auto it = Classes().find(atom);
  return it == Classes().end() ? nullptr : it->second;
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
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
  return Register(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) return 0;
  return Register(*wc);
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  auto rec = WindowClassFind(className);
  if (!rec || rec->windows > 0) return FALSE;
  rec->registered = false;
  Classes().erase(rec->atom);
  return TRUE;
}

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

DWORD GetClassLong(HWND hwnd, int index) { return ClassLong<DWORD>(hwnd, index, false, 0); }

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  return ClassLong<ULONG_PTR>(hwnd, index, false, 0);
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  return ClassLong<ULONG_PTR>(hwnd, index, true, static_cast<ULONG_PTR>(value));
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  size_t n = std::min(w->cls->name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, w->cls->name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
