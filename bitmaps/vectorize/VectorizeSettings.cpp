// The vectorize options in the settings store.
#include "bitmaps/vectorize/VectorizeSettings.h"

#include "services/settings/SettingsStore2.h"

// Moves the vectorize options between memory and the current settings store. Without a store, Load
// and Save do nothing and the values in memory stand. Load leaves g_bCPE alone although Save
// writes it, and the merge distance is only read, through ReadCVMerge.
int g_nCVMerge = 5;
float g_fVectorizeTrans = 60;
int g_bSharedEdges = 1;
int g_bCPE = 0;
int g_bGroupResult = 1;

void CVectorizeSettings::Load() {
  CSettingsStore2* s = CurrentSettingsStore;
  if (!s) return;
  s->GetInt(&m_bSmooth, "VectorizeSmooth", "0");
  s->GetInt(&m_bIncludeBorder, "IncludeVectorizeBorder", "0");
  s->GetInt(&m_bLineArt, "VectorizeLineArt", "0");
  s->GetInt(&m_bLinesOnly, "VectorizeLinesOnly", "0");
  s->GetInt(&m_bCorners, "VectorizeCorners", "0");
  s->GetInt(&m_bBezier, "VectorizeBezier", "1");
  s->GetFloat(&m_fBezierTolerance, "VectorizeBezierTolerance", ".002");
  // The negated comparison also catches NaN, which would pass a plain test for 0 or less.
  if (!(m_fBezierTolerance > 0)) m_fBezierTolerance = 0.002f;
  s->GetFloat(&g_fVectorizeTrans, "VectorizeTrans", "60");
}

void CVectorizeSettings::Save() const {
  CSettingsStore2* s = CurrentSettingsStore;
  if (!s) return;
  s->SetInt("IncludeVectorizeBorder", m_bIncludeBorder);
  s->SetInt("VectorizeSmooth", m_bSmooth);
  // A value of 62.9 is stored as 62, while g_fVectorizeTrans itself keeps its fraction.
  s->SetInt("VectorizeTrans", static_cast<int>(g_fVectorizeTrans));
  s->SetInt("VectorizeLineArt", m_bLineArt);
  s->SetInt("VectorizeLinesOnly", m_bLinesOnly);
  s->SetInt("VectorizeCorners", m_bCorners);
  s->SetInt("VectorizeBezier", m_bBezier);
  s->SetFloat("VectorizeBezierTolerance", m_fBezierTolerance);
  s->SetInt("Globals.CPE", g_bCPE);
}

// Without a store this answers the value already held, 5 at program start.
int ReadCVMerge() {
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&g_nCVMerge, "nCVMerge", "5");
  return g_nCVMerge;
}
