#include "tools/status_labels.h"

#include <QLabel>

#include <utility>

#include "platform/source_editor.h"
#include "tools/editor_host.h"

std::string saShiftState(TShiftState p_Shift) {
  static const std::pair<TShiftState, const char *> kWords[] = {
      {ssShift, "SHIFT "},   {ssAlt, "ALT "},       {ssCtrl, "CTRL "},     {ssLeft, "LEFT "},
      {ssMiddle, "MIDDLE "}, {ssDouble, "DOUBLE "}, {ssMeta, "META "},     {ssSuper, "SUPER "},
      {ssHyper, "HYPER "},   {ssAltGr, "ALTgr "},   {ssCaps, "CAPS "},     {ssNum, "NUM "},
      {ssScroll, "SCROLL "}, {ssTriple, "TRIPLE "}, {ssQuad, "QUAD "},     {ssExtra1, "EXTRA1 "},
      {ssExtra2, "EXTRA2 "},
  };
  std::string sa;
  for (const auto &[Flag, lpWord] : kWords)
    if (p_Shift & Flag) sa += lpWord;
  return sa;
}

std::string saSelectionModeName(TSelectionMode p_Mode) {
  switch (p_Mode) {
    case TSelectionMode::Normal: return "normal";
    case TSelectionMode::Line: return "line";
    case TSelectionMode::Column: return "column";
    case TSelectionMode::Current: return "current";
  }
  return "normal";
}

void SetStatusLabel(const TEditorHost &p_Host, const std::string &p_saLabel, const std::string &p_saText) {
  QLabel *lpLabel = p_Host.Label(p_saLabel);
  if (!lpLabel) return;
  const QString sText = QString::fromUtf8(p_saText.data(), static_cast<qsizetype>(p_saText.size()));
  if (lpLabel->text() == sText) return;
  lpLabel->setText(sText);
  // A read-out is as wide as its value, however it started out; one out of
  // sight is measured when it is shown, so a search does no layout work for it.
  if (lpLabel->isVisible()) lpLabel->adjustSize();
}

void ShowSelectionLabels(const TEditorHost &p_Host) {
  const TSourceEditor *lpSE = p_Host.VisibleEditor();
  if (!lpSE) return;
  SetStatusLabel(p_Host, "lblSelStartValue", std::to_string(lpSE->i8SelStart()));
  SetStatusLabel(p_Host, "lblSelEndValue", std::to_string(lpSE->i8SelEnd()));
}

void ShowShiftStateLabel(const TEditorHost &p_Host, TShiftState p_Shift) {
  SetStatusLabel(p_Host, "lblShiftStateValue", saShiftState(p_Shift));
}

void ShowMouseLabel(const TEditorHost &p_Host, int p_i4X, int p_i4Y) {
  SetStatusLabel(p_Host, "lblMouseValue", std::to_string(p_i4X) + "," + std::to_string(p_i4Y));
}
