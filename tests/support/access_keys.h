// The access keys ('&' in a caption: Alt+letter) of a window's controls, for
// the tests that check no two controls of one window answer the same key.
// Counted are the controls that carry one: buttons, check boxes, radio
// buttons, group boxes, tabs and labels with a buddy; only those not hidden,
// since a hidden control's key does nothing.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QString>
#include <QTabBar>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace tavix_test {

struct TAccessKey {
  QString sKey;      // e.g. "Alt+C"
  QString sCaption;  // the caption that gives it
};

inline void AddAccessKey(std::vector<TAccessKey>& p_aKeys, const QString& p_sCaption) {
  const QKeySequence Key = QKeySequence::mnemonic(p_sCaption);
  if (!Key.isEmpty()) p_aKeys.push_back({Key.toString(QKeySequence::PortableText), p_sCaption});
}

inline std::vector<TAccessKey> AccessKeysOf(QWidget* p_lpWindow) {
  std::vector<TAccessKey> aKeys;
  for (QWidget* lpWidget : p_lpWindow->findChildren<QWidget*>()) {
    if (lpWidget->window() != p_lpWindow || !lpWidget->isVisibleTo(p_lpWindow)) continue;
    if (auto* lpButton = qobject_cast<QAbstractButton*>(lpWidget)) {
      AddAccessKey(aKeys, lpButton->text());
    } else if (auto* lpGroup = qobject_cast<QGroupBox*>(lpWidget)) {
      AddAccessKey(aKeys, lpGroup->title());
    } else if (auto* lpLabel = qobject_cast<QLabel*>(lpWidget)) {
      if (lpLabel->buddy()) AddAccessKey(aKeys, lpLabel->text());
    } else if (auto* lpTabs = qobject_cast<QTabBar*>(lpWidget)) {
      for (int i = 0; i < lpTabs->count(); ++i) AddAccessKey(aKeys, lpTabs->tabText(i));
    }
  }
  return aKeys;
}

// "Alt+C: &Check, &Close" for each key that two or more controls answer;
// empty when every key is the window's own.
inline std::string saAccessKeyClashes(QWidget* p_lpWindow) {
  std::map<QString, QStringList> Captions;
  for (const TAccessKey& Key : AccessKeysOf(p_lpWindow)) Captions[Key.sKey] << Key.sCaption;
  std::string saOut;
  for (const auto& [sKey, asCaptions] : Captions) {
    if (asCaptions.size() < 2) continue;
    if (!saOut.empty()) saOut += "; ";
    saOut += (sKey + ": " + asCaptions.join(", ")).toStdString();
  }
  return saOut;
}

}  // namespace tavix_test
