// No two controls of one window answer the same Alt+letter.
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/access_keys.h"
#include "windows/frm_about.h"
#include "windows/frm_calc.h"
#include "windows/frm_editor_status.h"
#include "windows/frm_feed_back.h"
#include "windows/frm_updates.h"
#include "windows/frm_yes_no.h"

namespace {

using tavix_test::AccessKeysOf;
using tavix_test::saAccessKeyClashes;

// Three visible captions mark C: the doubled ampersand in "Fish && &Chips" is a literal character,
// so its key is still the C after the single ampersand. The report is expected to list them in the
// order they were added, while "&Done" marks D alone and stays out of it.
TEST(AccessKeys, TwoControlsWithOneKeyAreFound) {
  QDialog Window;
  auto* lpLayout = new QVBoxLayout(&Window);
  for (const char* lpCaption : {"&Check for Updates", "Fish && &Chips", "&Close", "&Done"})
    lpLayout->addWidget(new QPushButton(QString::fromLatin1(lpCaption), &Window));
  // A hidden control's key does nothing, so it clashes with nothing.
  auto* lpHidden = new QPushButton(QStringLiteral("&Done later"), &Window);
  // Without this hide, "&Done later" would also mark D and a second clash, on Alt+D, would join
  // the report.
  lpHidden->hide();
  EXPECT_EQ(saAccessKeyClashes(&Window), "Alt+C: &Check for Updates, Fish && &Chips, &Close");
}

// Each window is built fresh by its factory. bHasKeys also fails a window that gains or loses
// access keys, not only one with a clash.
TEST(AccessKeys, EveryWindowsKeysAreItsOwn) {
  struct TCase {
    const char* lpName;
    std::function<std::unique_ptr<QWidget>()> Make;
    bool bHasKeys;
  };
  const std::vector<TCase> Cases = {
      {"Updates", [] { return std::make_unique<TfrmUpdates>(nullptr, "https://www.example.com"); }, true},
      {"FeedBack", [] { return std::make_unique<TfrmFeedBack>(nullptr, "https://www.example.com"); }, true},
      {"About", [] { return std::make_unique<TfrmAbout>(); }, false},
      {"Status", [] { return std::make_unique<TfrmEditorStatus>(); }, false},
      {"Calculator", [] { return std::make_unique<TfrmCalc>(); }, false},
      {"Question", [] { return std::make_unique<TfrmYesNo>(); }, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    std::unique_ptr<QWidget> lpWindow = Case.Make();
    // An empty report means no key is shared by two visible controls.
    EXPECT_EQ(saAccessKeyClashes(lpWindow.get()), "");
    // A window with no marked keys at all passes the clash check trivially, so this line is what
    // tells such a window apart.
    EXPECT_EQ(!AccessKeysOf(lpWindow.get()).empty(), Case.bHasKeys);
  }
}

}  // namespace
