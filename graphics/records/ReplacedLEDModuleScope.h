// A reader that is about to replace a new graphic's LED module with the one
// it reads says so around the graphic's creation: a creation inside the
// scope, on this thread, leaves the default LED module out (the module
// stays null), which the reader would only free again. The creation
// template still gets the default module, so that the graphics made later
// by quick creations have it. Scopes nest; the outer one's answer comes
// back when the inner one ends.
#pragma once

class CReplacedLEDModuleScope {
 public:
  explicit CReplacedLEDModuleScope(bool replaced) : outer_(t_replaced) { t_replaced = replaced; }
  ~CReplacedLEDModuleScope() { t_replaced = outer_; }
  CReplacedLEDModuleScope(const CReplacedLEDModuleScope&) = delete;
  CReplacedLEDModuleScope& operator=(const CReplacedLEDModuleScope&) = delete;

  // Whether a creation now leaves the default LED module out.
  static bool Active() { return t_replaced; }

 private:
  static inline thread_local bool t_replaced = false;
  bool outer_;
};
