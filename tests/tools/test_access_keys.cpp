// No two controls of one search dialog answer the same Alt+letter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/access_keys.h"
#include "tools/frm_find.h"
#include "tools/frm_goto_line.h"
#include "tools/frm_replace.h"

namespace {

// Each case creates its dialog with no parent and holds it in a unique_ptr, so the dialog is
// destroyed at the end of its own loop pass.
TEST(ToolsAccessKeys, EveryDialogsKeysAreItsOwn) {
  struct TCase {
    const char* lpName;
    std::function<std::unique_ptr<QWidget>()> Make;
    // Whether the dialog should define any access keys at all; the go-to-line dialog is expected
    // to have none.
    bool bHasKeys;
  };
  const std::vector<TCase> Cases = {
      {"Find", [] { return std::make_unique<TfrmFind>(nullptr); }, true},
      {"Replace", [] { return std::make_unique<TfrmReplace>(nullptr); }, true},
      {"GotoLine", [] { return std::make_unique<TfrmGotoLine>(nullptr); }, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    std::unique_ptr<QWidget> lpDialog = Case.Make();
    // An empty string means no clash; the SCOPED_TRACE above puts the dialog's name into any
    // failure.
    EXPECT_EQ(tavix_test::saAccessKeyClashes(lpDialog.get()), "");
    EXPECT_EQ(!tavix_test::AccessKeysOf(lpDialog.get()).empty(), Case.bHasKeys);
  }
}

}  // namespace
