// What a screen reader is told: toolbar buttons by their hints, the editor
// by its document's name, and the hidden read-outs not at all.
#include <QAccessible>
#include <QLabel>
#include <QToolBar>

#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// Returns a sentinel text when the object has no accessible interface, so the comparison fails
// with a readable value instead of dereferencing null.
QString sAccessibleName(QObject* p_lpObject) {
  QAccessibleInterface* lpInterface = QAccessible::queryAccessibleInterface(p_lpObject);
  return lpInterface ? lpInterface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

}  // namespace

TEST_F(AppWindowTest, ToolbarButtonsAreNamedByTheirHints) {
  TfrmEditor& W = NewWindow();
  const std::vector<std::pair<const char*, const char*>> Expected = {
      {"tbNew", "New"},     {"tbOpen", "Open"},   {"tbSave", "Save"},   {"tbSaveAs", "Save As"},
      {"tbCut", "Cut"},     {"tbCopy", "Copy"},   {"tbPaste", "Paste"}, {"tbFind", "Find"},
      {"tbUndo", "Undo"},   {"tbRedo", "Redo"},   {"tbCompile", "Compile"}, {"tbRun", "Run"},
      {"tbStopRecord", "Click this button to stop macro recording."},
      {"tbCompilerWindowToggle", "Toggle Compiler Output Pane"}, {"tbUser1", "User 1 Command"},
  };
  for (const auto& [lpName, lpAccessible] : Expected) {
    SCOPED_TRACE(lpName);
    // widgetForAction gives the button the toolbar made for the action; null means the action has
    // no button there.
    QWidget* lpButton = W.ToolBar1->widgetForAction(W.Action(lpName));
    ASSERT_NE(lpButton, nullptr);
    EXPECT_EQ(sAccessibleName(lpButton).toStdString(), lpAccessible);
  }
  // Every button, not only the ones above: a name, and never an internal one.
  for (QAction* lpAction : W.ToolBar1->actions()) {
    QWidget* lpButton = W.ToolBar1->widgetForAction(lpAction);
    if (!lpButton) continue;
    SCOPED_TRACE(lpAction->objectName().toStdString());
    const QString sName = sAccessibleName(lpButton);
    EXPECT_FALSE(sName.isEmpty());
    EXPECT_FALSE(sName.startsWith(QStringLiteral("tb")));
    // The accessible name must be the leading part of the action's status tip.
    EXPECT_TRUE(lpAction->statusTip().startsWith(sName)) << sName.toStdString();
  }
}

TEST_F(AppWindowTest, TheEditorIsNamedByItsDocument) {
  TfrmEditor& W = NewWindow();
  // An unnamed document reads as "No Name".
  EXPECT_EQ(sAccessibleName(W.SE).toStdString(), "No Name");
  W.OpenCommandLineDocument({QString::fromStdString(MakeFile("hello.c", "int x;\n"))});
  ASSERT_EQ(W.SE->objectName().toStdString(), "SECPP");
  EXPECT_EQ(sAccessibleName(W.SE).toStdString(), "hello.c");
  // Save As names it anew.
  AnswerFileDialog(Path("renamed.py"));
  W.bEditor_FileSaveAs();
  EXPECT_EQ(sAccessibleName(W.SE).toStdString(), "renamed.py");
  W.bEditor_FileNew();
  EXPECT_EQ(sAccessibleName(W.SE).toStdString(), "No Name");
  // SECO is only required to have some name.
  EXPECT_FALSE(sAccessibleName(W.SECO).isEmpty());
}

TEST_F(AppWindowTest, HiddenReadOutsAreNotExposedAsVisible) {
  TfrmEditor& W = NewWindow();
  ASSERT_FALSE(W.ARXEDIT->bDebug);
  int i4Labels = 0;
  for (QLabel* lpLabel : W.Client()->findChildren<QLabel*>()) {
    // Only labels that the window hands back under their own object name are checked; other labels
    // are skipped.
    if (W.Label(lpLabel->objectName().toStdString()) != lpLabel) continue;
    ++i4Labels;
    SCOPED_TRACE(lpLabel->objectName().toStdString());
    QAccessibleInterface* lpInterface = QAccessible::queryAccessibleInterface(lpLabel);
    ASSERT_NE(lpInterface, nullptr);
    EXPECT_TRUE(lpInterface->state().invisible);
  }
  // Guards against passing with no label checked at all.
  EXPECT_GT(i4Labels, 0);
}
