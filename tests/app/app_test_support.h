// Shared by the main-window tests: a fixture with its own configuration and
// work folders, a window factory, file helpers and file-dialog answers.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/frm_editor.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"
#include "tests/support/modal_answer.h"

namespace app_test {

// An Alt-drag across the editor's view as a hand makes it: many moves, of
// which the editor follows only some.
inline void AltDrag(QWidget* p_lpView, QPoint p_From, QPoint p_To) {
  QTest::mousePress(p_lpView, Qt::LeftButton, Qt::AltModifier, p_From);
  for (int i = 1; i <= 40; ++i)
    QTest::mouseEvent(QTest::MouseMove, p_lpView, Qt::NoButton, Qt::AltModifier,
                      p_From + (p_To - p_From) * std::min(i, 32) / 32);
  QTest::mouseRelease(p_lpView, Qt::LeftButton, Qt::AltModifier, p_To);
}

inline std::string saMakeTempDir(const char* p_saPattern) {
  std::string saTemplate = (std::filesystem::temp_directory_path() / p_saPattern).string();
  char* lpDir = ::mkdtemp(saTemplate.data());
  if (!lpDir) return {};
  // Reachable by the unprivileged user the unreadable-file cases read as.
  ::chmod(lpDir, 0755);
  return lpDir;
}

inline void WriteBytes(const std::string& p_saPath, const std::string& p_saBytes) {
  std::ofstream Out(p_saPath, std::ios::binary | std::ios::trunc);
  Out.write(p_saBytes.data(), static_cast<std::streamsize>(p_saBytes.size()));
}

inline std::string saReadBytes(const std::string& p_saPath) {
  std::ifstream In(p_saPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Reading as an unprivileged user while it lives, so permission bits apply
// even when the tests run as root (file-system ids only; undone at the end).
class TUnprivilegedFiles {
public:
  TUnprivilegedFiles() {
    if (::geteuid() == 0) {
      ::setfsgid(65534);
      ::setfsuid(65534);
      pvt_bDropped = true;
    }
  }
  ~TUnprivilegedFiles() {
    if (pvt_bDropped) {
      ::setfsuid(0);
      ::setfsgid(0);
    }
  }
  TUnprivilegedFiles(const TUnprivilegedFiles&) = delete;
  TUnprivilegedFiles& operator=(const TUnprivilegedFiles&) = delete;

private:
  bool pvt_bDropped = false;
};

// Answers the next file dialog with a path, or cancels it for an empty one.
inline std::shared_ptr<TModalSeen> AnswerFileDialog(const std::string& p_saPath,
                                                    std::shared_ptr<QString> p_lpDirSeen = nullptr) {
  return AnswerNextModal([p_saPath, p_lpDirSeen](QWidget* p_lpBox) {
    auto* lpDialog = qobject_cast<QFileDialog*>(p_lpBox);
    if (!lpDialog) {
      ADD_FAILURE() << "expected a file dialog, got " << p_lpBox->metaObject()->className();
      p_lpBox->close();
      return;
    }
    if (p_lpDirSeen) *p_lpDirSeen = lpDialog->directory().absolutePath();
    if (p_saPath.empty()) {
      lpDialog->reject();
      return;
    }
    // Typed into the name box, as a user would; selectFile leaves a focused box alone.
    auto* lpNameBox = lpDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!lpNameBox) {
      ADD_FAILURE() << "the file dialog has no name box";
      lpDialog->reject();
      return;
    }
    // A file the dialog preselected in its lists would win over the typed name.
    for (QAbstractItemView* lpView : lpDialog->findChildren<QAbstractItemView*>())
      if (lpView->selectionModel()) lpView->selectionModel()->clearSelection();
    lpNameBox->setText(QString::fromStdString(p_saPath));
    static_cast<QDialog*>(lpDialog)->accept();  // the file dialog's own checks run
  });
}

// Catches any box that shows up although none should.
inline std::shared_ptr<TModalSeen> CatchUnexpectedBox() { return AnswerNextModalByClosing(); }

// A settings error box that fails the test: a configuration a test writes must save.
class TFailingErrorBox : public TWDErrorBox {
public:
  void ShowErrorBox(const std::string& p_saTitle, const std::string& p_saMessage, const std::string&) override {
    ADD_FAILURE() << p_saTitle << ": " << p_saMessage;
  }
};

// Drops the answers this test queued and no box used.
inline void DropPendingAnswers() { tavix_test::PendingAnswers().clear(); }

class AppWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* lpOld = std::getenv("XDG_CONFIG_HOME");
    if (lpOld) pvt_saOldConfigHome = lpOld;
    if (const char* lpOldState = std::getenv("XDG_STATE_HOME")) pvt_saOldStateHome = lpOldState;
    saConfigDir = saMakeTempDir("tavix_app_cfg_XXXXXX");
    saDir = saMakeTempDir("tavix_app_doc_XXXXXX");
    // Recovery records of one test are never offered in another.
    saStateDir = saMakeTempDir("tavix_app_state_XXXXXX");
    ASSERT_FALSE(saConfigDir.empty());
    ASSERT_FALSE(saDir.empty());
    ASSERT_FALSE(saStateDir.empty());
    ::setenv("XDG_CONFIG_HOME", saConfigDir.c_str(), 1);
    ::setenv("XDG_STATE_HOME", saStateDir.c_str(), 1);
    // No display for a terminal: Run never opens a real one on the desktop
    // the tests were started from (a test that wants one names its own).
    for (auto& [lpName, Old] : pvt_aOldDisplays) {
      if (const char* lpValue = std::getenv(lpName)) Old = lpValue;
      ::unsetenv(lpName);
    }
  }

  void TearDown() override {
    DropPendingAnswers();
    Window.reset();
    if (pvt_saOldConfigHome) ::setenv("XDG_CONFIG_HOME", pvt_saOldConfigHome->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    if (pvt_saOldStateHome) ::setenv("XDG_STATE_HOME", pvt_saOldStateHome->c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
    for (const auto& [lpName, Old] : pvt_aOldDisplays)
      if (Old) ::setenv(lpName, Old->c_str(), 1);
    std::error_code Ec;
    std::filesystem::remove_all(saStateDir, Ec);
    std::filesystem::remove_all(saConfigDir, Ec);
    std::filesystem::remove_all(saDir, Ec);
  }

  TfrmEditor& NewWindow() {
    Window = std::make_unique<TfrmEditor>();
    Window->show();
    return *Window;
  }

public:
  // A shown window with the visible editor focused (public: the case
  // tables' lambdas use these too).
  TfrmEditor& OpenWindow() {
    TfrmEditor& W = NewWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W));
    FocusEditor();
    return W;
  }

  void FocusEditor() {
    Window->activateWindow();
    Window->SE->setFocus();
  }

  // Through the window, as the keyboard delivers it: the key preview first.
  void Press(Qt::Key p_Key, Qt::KeyboardModifiers p_Modifiers = Qt::NoModifier) {
    QTest::keyClick(Window->windowHandle(), p_Key, p_Modifiers);
  }

protected:

  std::string Path(const std::string& p_saName) const { return saDir + "/" + p_saName; }

  std::string MakeFile(const std::string& p_saName, const std::string& p_saBytes) {
    WriteBytes(Path(p_saName), p_saBytes);
    return Path(p_saName);
  }

  std::string MakeUnreadableFile(const std::string& p_saName) {
    const std::string saPath = MakeFile(p_saName, "secret");
    ::chmod(saPath.c_str(), 0);
    return saPath;
  }

  // The configuration file the window reads at start-up, with the C/C++
  // profile's commands.
  void Configure(const std::string& p_saCompile, const std::string& p_saRun, bool p_bSaveOnCompile = true,
                 const std::string& p_saUser1 = "notepad %1") {
    TWDEditorOptions Options;
    Options.LoadDefaults();
    TWDLangOptions* lpCpp = Options.lpFindLangOptions("CPP");
    ASSERT_NE(lpCpp, nullptr);
    lpCpp->UserCompile = p_saCompile;
    lpCpp->UserRun = p_saRun;
    lpCpp->SaveOnCompile = p_bSaveOnCompile;
    lpCpp->User1Command = p_saUser1;
    TFailingErrorBox Errors;
    ASSERT_TRUE(Options.bSaveEditorOptionsToFile(&Errors, saConfigDir + "/tavixeditor.cfg"));
  }

  // A window with an unnamed document holding unsaved text.
  TfrmEditor& WindowWithUnsavedText(const std::string& p_saText) {
    TfrmEditor& W = NewWindow();
    W.SE->SetSelText(p_saText);
    EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
    return W;
  }

  bool bSaveEnabled() const {
    const bool bItem = Window->Action("mnuFile_Save")->isEnabled();
    EXPECT_EQ(bItem, Window->Action("tbSave")->isEnabled()) << "menu item and button disagree";
    return bItem;
  }

  std::string saConfigDir;
  std::string saDir;
  std::string saStateDir;
  std::unique_ptr<TfrmEditor> Window;

private:
  std::optional<std::string> pvt_saOldConfigHome;
  std::optional<std::string> pvt_saOldStateHome;
  std::pair<const char*, std::optional<std::string>> pvt_aOldDisplays[2] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}};
};

}  // namespace app_test
