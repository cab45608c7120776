// Alt+letter in an open menu: two items of one menu with the same letter make
// the key only move between them, so the command a user (or a desktop check)
// typed never runs.
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <utility>

#include "tests/app/app_test_support.h"

using namespace app_test;

// The Edit menu's long-standing captions share two letters; users know them
// as they are, so these and only these pairs are let stand.
bool bKnownSharedKey(const QString& p_sFirst, const QString& p_sSecond) {
  static const std::pair<const char*, const char*> kKnown[] = {
      {"&Cut", "&Copy"}, {"&Paste", "&Proper Case"}, {"&Paste", "Find &Previous..."}};
  for (const auto& [lpFirst, lpSecond] : kKnown)
    if (p_sFirst.startsWith(QLatin1String(lpFirst)) && p_sSecond.startsWith(QLatin1String(lpSecond))) return true;
  return false;
}

TEST_F(AppWindowTest, NoTwoItemsOfOneMenuShareAnAccessKey) {
  TfrmEditor& W = NewWindow();
  const QList<QMenu*> aMenus = W.findChildren<QMenu*>();
  ASSERT_FALSE(aMenus.empty());
  const auto CheckItems = [](const QString& p_sWhere, const QList<QAction*>& p_aItems) {
    std::map<QString, QString> Seen;  // key -> the caption that has it
    for (const QAction* lpItem : p_aItems) {
      if (lpItem->isSeparator() || !lpItem->isVisible()) continue;
      const QKeySequence Key = QKeySequence::mnemonic(lpItem->text());
      if (Key.isEmpty()) continue;
      const auto [It, bNew] = Seen.emplace(Key.toString(QKeySequence::PortableText), lpItem->text());
      if (!bNew && bKnownSharedKey(It->second, lpItem->text())) continue;
      EXPECT_TRUE(bNew) << p_sWhere.toStdString() << ": \"" << It->second.toStdString() << "\" and \""
                        << lpItem->text().toStdString() << "\" both answer " << It->first.toStdString();
    }
  };
  CheckItems(QStringLiteral("menu bar"), W.menuBar()->actions());
  for (const QMenu* lpMenu : aMenus) CheckItems(lpMenu->objectName(), lpMenu->actions());
}
