// A stand-in for the main window's window services: sixteen editors of
// which one is visible, the status labels and the stop button. The fixture
// binds the editing tools to it through the tools' own Bind functions, the
// ones the main window uses. The window's own shortcut table is not here:
// its keys are tested on the real window.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStackedLayout>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/editor_buffer.h"
#include "platform/macro_recorder.h"
#include "platform/source_editor.h"
#include "tools/column_mode.h"
#include "tools/editing_tools.h"
#include "tools/editor_events.h"
#include "tools/editor_host.h"
#include "tools/macros.h"
#include "tools/status_labels.h"

class TTestHost : public QWidget, public TEditorHost {
public:
  TTestHost() {
    setObjectName(QStringLiteral("frmEditor"));
    resize(900, 700);
    auto *lpLayout = new QVBoxLayout(this);
    pvt_lpStack = new QStackedLayout;
    lpLayout->addLayout(pvt_lpStack, 1);
    for (int i = 0; i < i4SlotCount; ++i) {
      pvt_Slots[i] = new TSourceEditor(i == 0 ? TEditorKind::PlainText : TEditorKind::Language, this);
      pvt_lpStack->addWidget(pvt_Slots[i]);
    }
    const std::pair<const char *, QLabel *TStatusReadouts::*> kReadouts[] = {
        {"lblKeyPressValue", &TStatusReadouts::lpKeyPress},
        {"lblKeyValue", &TStatusReadouts::lpKey},
        {"lblShiftStateValue", &TStatusReadouts::lpShiftState},
        {"lblSelStartValue", &TStatusReadouts::lpSelStart},
        {"lblSelEndValue", &TStatusReadouts::lpSelEnd},
        {"lblMouseValue", &TStatusReadouts::lpMouse},
        {"lblselectionmodevalue", &TStatusReadouts::lpSelectionMode},
        {"lblselavailvalue", &TStatusReadouts::lpSelAvail},
        {"lblcolumnmodevalue", &TStatusReadouts::lpColumnMode},
        {"lblcolmodestartxyvalue", &TStatusReadouts::lpColStartXY},
        {"lblcolmodeendxyvalue", &TStatusReadouts::lpColEndXY},
    };
    for (const auto &[lpName, Readout] : kReadouts) {
      auto *lpLabel = new QLabel(QStringLiteral("-"), this);
      lpLabel->setObjectName(QString::fromLatin1(lpName));
      lpLayout->addWidget(lpLabel);
      pvt_Labels[lpName] = lpLabel;
      pvt_Readouts.*Readout = lpLabel;
    }
    pvt_lpStopRecord = new QAction(QStringLiteral("tbStopRecord"), this);
    pvt_lpStopRecord->setEnabled(false);
    ShowSlot(0);
  }

  // ------------------------------------------------------------ the host
  TSourceEditor *VisibleEditor() const override { return pvt_lpSE; }
  const std::array<TSourceEditor *, i4SlotCount> &Slots() const override { return pvt_Slots; }
  QWidget *HostWindow() override { return this; }
  const TStatusReadouts &Readouts() const override { return pvt_Readouts; }
  QAction *Action(const std::string &p_saName) const override {
    return p_saName == "tbStopRecord" ? pvt_lpStopRecord : nullptr;
  }
  bool bFileChanged() const override { return bChanged; }
  void SetFileChanged(bool p_bValue) override {
    bChanged = p_bValue;
    ++i4ChangedWrites;
  }

  // ------------------------------------------------------- for the tests
  // Makes slot p_i4Slot the visible editor, as a language change does.
  void ShowSlot(int p_i4Slot) {
    pvt_lpSE = pvt_Slots[p_i4Slot];
    pvt_lpStack->setCurrentWidget(pvt_lpSE);
  }
  // A read-out by the name the window gives it, as the tests check it.
  QLabel *Label(const std::string &p_saName) const {
    const auto it = pvt_Labels.find(p_saName);
    return it == pvt_Labels.end() ? nullptr : it->second;
  }
  std::string saLabel(const std::string &p_saName) const { return Label(p_saName)->text().toStdString(); }
  QAction *StopRecord() const { return pvt_lpStopRecord; }

  bool bChanged = false;
  int i4ChangedWrites = 0;

private:
  std::array<TSourceEditor *, i4SlotCount> pvt_Slots{};
  TSourceEditor *pvt_lpSE = nullptr;
  QStackedLayout *pvt_lpStack = nullptr;
  std::map<std::string, QLabel *> pvt_Labels;
  TStatusReadouts pvt_Readouts;
  QAction *pvt_lpStopRecord = nullptr;
};

// A shown host with the tools installed, the editor events and recorders
// bound, and the visible editor focused.
class ToolsFixture : public ::testing::Test {
public:
  void SetUp() override {
    Host = std::make_unique<TTestHost>();
    Tools = std::make_unique<TEditingTools>(*Host);
    for (TSourceEditor *lpEditor : Host->Slots()) Tools->Events().Bind(*lpEditor);
    Tools->Macros().Bind();
    Tools->Install();
    Host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Host.get()));
    FocusEditor();
  }

  void TearDown() override {
    Tools.reset();
    Host.reset();
  }

  TSourceEditor &SE() { return *Host->VisibleEditor(); }

  void FocusEditor() {
    Host->activateWindow();
    SE().setFocus();
  }

  // A fresh document with the caret at 1 and the changed flag clear.
  void SetDocument(const std::string &p_saText) {
    SE().SetText(p_saText);
    Host->bChanged = false;
    Host->i4ChangedWrites = 0;
  }

  // Selection by 1-based positions, as SelStart/SelEnd give them.
  void Select(std::int64_t p_i8Start, std::int64_t p_i8End) {
    SE().SetSelStart(p_i8Start);
    if (p_i8End != p_i8Start) SE().SetSelEnd(p_i8End);
  }

  // A key typed as the user types it: through the window, so the key
  // preview sees it first, then the focused editor.
  void Press(Qt::Key p_Key, Qt::KeyboardModifiers p_Modifiers = Qt::NoModifier) {
    QTest::keyClick(Host->windowHandle(), p_Key, p_Modifiers);
  }

  // A column block from (column, line) to (column, line), 1-based.
  void SelectBlock(int p_i4X1, int p_i4Y1, int p_i4X2, int p_i4Y2) {
    SetEditorColumnSelection(SE(), i8EditorColumnOffset(SE(), p_i4Y1 - 1, p_i4X1 - 1),
                             i8EditorColumnOffset(SE(), p_i4Y2 - 1, p_i4X2 - 1));
  }

  std::unique_ptr<TTestHost> Host;
  std::unique_ptr<TEditingTools> Tools;
};
