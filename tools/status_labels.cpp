#include "tools/status_labels.h"

#include <QLabel>

#include <utility>

#include "platform/qt_text.h"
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

const TStatusReadouts &TEditorHost::Readouts() const {
  static const TStatusReadouts kNone;
  return kNone;
}

namespace {

void pvt_SetReadout(QLabel *p_lpLabel, const QString &p_sText) {
  if (!p_lpLabel || p_lpLabel->text() == p_sText) return;
  // A read-out is a value, never markup: plain text spares the guess at
  // every change, and a key named "<b>" shows as typed.
  if (p_lpLabel->textFormat() != Qt::PlainText) p_lpLabel->setTextFormat(Qt::PlainText);
  p_lpLabel->setText(p_sText);
  // A read-out is as wide as its value, however it started out; one out of
  // sight is measured when it is shown, so a search does no layout work for it.
  if (p_lpLabel->isVisible()) p_lpLabel->adjustSize();
}

}  // namespace

void SetReadOutShown(QLabel &p_Label, bool p_bShown) {
  const QString sName = p_bShown ? QString() : p_Label.objectName();
  if (p_Label.accessibleName() != sName) p_Label.setAccessibleName(sName);
  p_Label.setVisible(p_bShown);
}

void SetReadout(QLabel *p_lpLabel, const std::string &p_saText) {
  if (p_lpLabel) pvt_SetReadout(p_lpLabel, sFromUtf8Bytes(p_saText));
}

void ShowSelectionLabels(const TEditorHost &p_Host) {
  const TSourceEditor *lpSE = p_Host.VisibleEditor();
  if (!lpSE) return;
  const TStatusReadouts &Readouts = p_Host.Readouts();
  // Every Find Next comes here: the numbers go straight to QString.
  if (Readouts.lpSelStart) pvt_SetReadout(Readouts.lpSelStart, QString::number(lpSE->i8SelStart()));
  if (Readouts.lpSelEnd) pvt_SetReadout(Readouts.lpSelEnd, QString::number(lpSE->i8SelEnd()));
}

void ShowShiftStateLabel(const TEditorHost &p_Host, TShiftState p_Shift) {
  SetReadout(p_Host.Readouts().lpShiftState, saShiftState(p_Shift));
}

void ShowMouseLabel(const TEditorHost &p_Host, int p_i4X, int p_i4Y) {
  SetReadout(p_Host.Readouts().lpMouse, std::to_string(p_i4X) + "," + std::to_string(p_i4Y));
}
