// The vector enumerators: hand out a graphic's path elements one after the
// other, from its vector list (CVLVecEnumer) or from the laid-out letter
// vectors of its paragraph text (CPTVecEnumer). Short-lived objects on the
// caller's stack, made for one walk over one graphic.
#pragma once

struct VEC;
class CGraphic;

class CVecEnumer {
 public:
  explicit CVecEnumer(CGraphic* graphic) : m_Graphic(graphic) {}
  virtual ~CVecEnumer() = default;
  CVecEnumer(const CVecEnumer&) = delete;
  CVecEnumer& operator=(const CVecEnumer&) = delete;

  // The element after previous (the first when previous is null); null
  // after the last.
  virtual VEC* Next(VEC* previous) = 0;

  CGraphic* GetGraphic() const { return m_Graphic; }

 protected:
  CGraphic* m_Graphic;
};
