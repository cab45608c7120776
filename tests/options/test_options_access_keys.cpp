// No two controls of the options dialog answer the same Alt+letter, on any
// of its pages and with any of its editing panels open.
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>

#include "options/frm_options.h"
#include "tests/options/options_test_support.h"
#include "tests/support/access_keys.h"

using namespace options_test;

namespace {

class OptionsAccessKeysTest : public ConfigFolderTest {};

TEST_F(OptionsAccessKeysTest, EveryPageAndPanelKeepsTheKeysApart) {
  auto lpLive = DefaultOptions();
  TfrmOptions Dlg(*lpLive);
  Dlg.show();
  for (int iPage = 0; iPage < Dlg.Notebook1->count(); ++iPage) {
    SCOPED_TRACE(Dlg.Notebook1->tabText(iPage).toStdString());
    Dlg.Notebook1->setCurrentIndex(iPage);
    EXPECT_EQ(tavix_test::saAccessKeyClashes(&Dlg), "");
    // The three buttons below the pages at least.
    EXPECT_GE(tavix_test::AccessKeysOf(&Dlg).size(), 3u);
  }
  for (QWidget* lpPanel : Dlg.Panels->Panels()) {
    SCOPED_TRACE(lpPanel->objectName().toStdString());
    Dlg.Panels->HidePanels();
    Dlg.Panels->PositionPanel(lpPanel);
    ASSERT_TRUE(lpPanel->isVisibleTo(&Dlg));
    EXPECT_EQ(tavix_test::saAccessKeyClashes(&Dlg), "");
  }
  Dlg.Panels->HidePanels();
  Dlg.close();
}

}  // namespace
