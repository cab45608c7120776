// Shared by the options tests: settings snapshots for comparing two
// settings objects, a host widget for the panels, and a dialog fixture with
// its own configuration folder.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <algorithm>

#include "options/option_panels.h"
#include "settings/laz_settings.h"
#include "tests/support/modal_answer.h"

namespace options_test {

// Reads the whole file as bytes. A file that cannot be opened reads as the empty string.
inline std::string saReadFile(const std::string& p_saPath) {
  std::ifstream In(p_saPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Every setting as the configuration file writes it: two objects with the
// same snapshot hold the same settings.
inline std::string saSnapshot(TWDEditorOptions& p_Options) {
  // mkstemp fills in the XXXXXX in place and creates the file. Only the name is used, so the
  // descriptor is closed and the save writes by path.
  char saTemplate[] = "/tmp/tavix_opt_snap_XXXXXX";
  const int iFd = ::mkstemp(saTemplate);
  // Without a temporary file this marker text stands in place of the settings.
  if (iFd < 0) return "<no temporary file>";
  ::close(iFd);
  const bool bOk = p_Options.bSaveEditorOptionsToFile(nullptr, saTemplate);
  std::string saText = bOk ? saReadFile(saTemplate) : std::string("<not written>");
  // The temporary file is removed whether or not the save wrote it.
  std::remove(saTemplate);
  return saText;
}

// The lines in which two snapshots differ, for a readable failure.
inline std::string saSnapshotDiff(const std::string& p_saA, const std::string& p_saB) {
  // Splits on '\n'. A final newline adds no empty last line: "a\nb\n" gives "a", "b".
  auto Lines = [](const std::string& p_sa) {
    std::vector<std::string> asLines;
    std::size_t uStart = 0;
    while (uStart < p_sa.size()) {
      std::size_t uEnd = p_sa.find('\n', uStart);
      if (uEnd == std::string::npos) uEnd = p_sa.size();
      asLines.push_back(p_sa.substr(uStart, uEnd - uStart));
      uStart = uEnd + 1;
    }
    return asLines;
  };
  const auto asA = Lines(p_saA), asB = Lines(p_saB);
  std::string saOut;
  int iShown = 0;
  for (std::size_t u = 0; u < std::max(asA.size(), asB.size()) && iShown < 10; ++u) {
    const std::string saA = u < asA.size() ? asA[u] : "<none>";
    const std::string saB = u < asB.size() ? asB[u] : "<none>";
    if (saA == saB) continue;
    saOut += "line " + std::to_string(u + 1) + ": " + saA + "  <>  " + saB + "\n";
    ++iShown;
  }
  return saOut;
}

// Each argument is evaluated once into a local; do/while(0) lets the macro stand as one statement,
// for instance after an if.
#define EXPECT_SAME_SETTINGS(a, b)                                          \
  do {                                                                      \
    const std::string saSnapA = (a), saSnapB = (b);                         \
    EXPECT_TRUE(saSnapA == saSnapB) << options_test::saSnapshotDiff(saSnapA, saSnapB); \
  } while (0)

// A settings object with the built-in languages.
inline std::unique_ptr<TWDEditorOptions> DefaultOptions() {
  auto lpOptions = std::make_unique<TWDEditorOptions>();
  lpOptions->LoadDefaults();
  return lpOptions;
}

// The panels on a window that is never shown.
struct TPanelHost {
  // Host is declared first, so it is built before the panels that take it as their parent.
  QWidget Host;
  TOptionPanels Panels{&Host};
};

inline QListWidgetItem* lpListItem(QListWidget* p_lpList, const std::string& p_saText) {
  // Exact text only; with several equal items the first is returned, with none nullptr.
  const auto aFound = p_lpList->findItems(QString::fromStdString(p_saText), Qt::MatchExactly);
  return aFound.isEmpty() ? nullptr : aFound.first();
}

inline std::string saChosenListItem(QListWidget* p_lpList) {
  const auto aSelected = p_lpList->selectedItems();
  return aSelected.isEmpty() ? std::string("<none>") : aSelected.first()->text().toStdString();
}

inline void ChooseListItem(QListWidget* p_lpList, const std::string& p_saText) {
  QListWidgetItem* lpItem = lpListItem(p_lpList, p_saText);
  // A failed ASSERT returns only from this helper, so the calling test goes on.
  ASSERT_NE(lpItem, nullptr) << p_saText;
  p_lpList->setCurrentItem(lpItem);
}

inline void ChooseComboEntry(QComboBox* p_lpBox, const std::string& p_saText) {
  // findText gives -1 when no entry has exactly this text.
  const int iIndex = p_lpBox->findText(QString::fromStdString(p_saText), Qt::MatchExactly);
  ASSERT_GE(iIndex, 0) << p_saText;
  p_lpBox->setCurrentIndex(iIndex);
}

inline std::string saComboChoice(const QComboBox* p_lpBox) {
  return p_lpBox->currentIndex() < 0 ? std::string("<none>") : p_lpBox->currentText().toStdString();
}

inline QTreeWidgetItem* lpTreeNode(QTreeWidget* p_lpTree, const std::string& p_saCaption,
                                   const std::string& p_saParent = {}) {
  // MatchRecursive searches every level. An empty p_saParent takes the first match anywhere;
  // otherwise the match must sit directly under a node with that caption, so top-level nodes,
  // whose parent text is empty, never match.
  for (QTreeWidgetItem* lpItem :
       p_lpTree->findItems(QString::fromStdString(p_saCaption), Qt::MatchExactly | Qt::MatchRecursive)) {
    const std::string saParent = lpItem->parent() ? lpItem->parent()->text(0).toStdString() : std::string();
    if (p_saParent.empty() || saParent == p_saParent) return lpItem;
  }
  return nullptr;
}

// A test with its own configuration folder as the application-data folder.
class ConfigFolderTest : public ::testing::Test {
protected:
  // The previous XDG_CONFIG_HOME is kept so TearDown can put it back.
  void SetUp() override {
    if (const char* lpOld = std::getenv("XDG_CONFIG_HOME")) pvt_saOldConfigHome = lpOld;
    std::string saTemplate = (std::filesystem::temp_directory_path() / "tavix_opt_cfg_XXXXXX").string();
    // mkdtemp creates the folder and fills in the name in place; a failure ends the test here.
    ASSERT_NE(::mkdtemp(saTemplate.data()), nullptr);
    saConfigDir = saTemplate;
    ::setenv("XDG_CONFIG_HOME", saConfigDir.c_str(), 1);
  }
  void TearDown() override {
    // Answers queued for dialogs that never appeared are dropped, so they cannot answer a later
    // test's dialogs.
    tavix_test::PendingAnswers().clear();
    // Restores the old value, or removes the variable when there was none before.
    if (pvt_saOldConfigHome) ::setenv("XDG_CONFIG_HOME", pvt_saOldConfigHome->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    std::error_code Ec;
    // The error_code form reports a failed removal there instead of throwing.
    std::filesystem::remove_all(saConfigDir, Ec);
  }
  // Where the dialog's Save writes inside the test's folder.
  std::string ConfigFile() const { return saConfigDir + "/tavixeditor.cfg"; }

  std::string saConfigDir;

private:
  // Empty optional means the variable was unset, as opposed to set to the empty string.
  std::optional<std::string> pvt_saOldConfigHome;
};

}  // namespace options_test
