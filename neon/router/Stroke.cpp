#include "neon/router/Stroke.h"

void CStroke::InsertFirst(const tagSTKPOINT& p) { m_points.insert(m_points.begin(), p); }

void CStroke::InsertAt(int index, const tagSTKPOINT& p) {
  if (index < 0) index = 0;
  if (index >= Count()) {
    m_points.push_back(p);
    return;
  }
  m_points.insert(m_points.begin() + index, p);
}

void CStroke::SetAt(int index, const tagSTKPOINT& p) {
  if (index < 0 || index >= Count()) return;
  m_points[static_cast<std::size_t>(index)] = p;
}

bool CStroke::GetAt(int index, tagSTKPOINT& out) const {
  if (index < 0 || index >= Count()) return false;
  out = m_points[static_cast<std::size_t>(index)];
  return true;
}

void CStroke::RemoveFirst() {
  if (!m_points.empty()) m_points.erase(m_points.begin());
}

void CStroke::RemoveLast() {
  if (!m_points.empty()) m_points.pop_back();
}

void CStroke::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  m_points.erase(m_points.begin() + index);
}

void CStroke::KeepRange(int first, int last) {
  if (first < 0) first = 0;
  if (last >= Count()) last = Count() - 1;
  if (first > last) {
    m_points.clear();
    return;
  }
  m_points.erase(m_points.begin() + last + 1, m_points.end());
  m_points.erase(m_points.begin(), m_points.begin() + first);
}
