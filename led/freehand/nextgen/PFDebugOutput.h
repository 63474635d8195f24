// The debug output of a population experiment: something that can forget
// what it gathered and draw it over the editor's view.
#pragma once

class CRealWnd;

class CPFDebugOutput {
 public:
  virtual ~CPFDebugOutput() = default;
  virtual void Clear() = 0;
  virtual void Draw(CRealWnd* view) = 0;
};
