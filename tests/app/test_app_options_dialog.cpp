// The options dialog from the main window, and settings at their extremes
// reaching the editor through ApplyOptions.
#include <QElapsedTimer>
#include <QTest>

#include <climits>
#include <cstdint>

#include "app/frm_editor.h"
#include "platform/source_editor.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

constexpr std::int32_t kExtremes[] = {0, -1, -8, INT_MIN, INT_MAX, 1000000};

// The editor still edits: a tab, a block indent and typing stay small and quick.
void ExpectUsableEditor(TSourceEditor& p_Editor) {
  QElapsedTimer Clock;
  Clock.start();
  p_Editor.SetText("ab\ncd\n");
  p_Editor.SetSelStart(1);
  p_Editor.SetSelEnd(1);
  p_Editor.ExecuteCommand(ecTab);
  p_Editor.ExecuteCommand(ecChar, "x");
  EXPECT_LT(p_Editor.saText().size(), 600u) << "a tab inserted a mountain of blanks";
  EXPECT_NE(p_Editor.saText().find('x'), std::string::npos);
  p_Editor.SelectAll();
  p_Editor.ExecuteCommand(ecBlockIndent);
  p_Editor.ExecuteCommand(ecBlockUnindent);
  EXPECT_LT(p_Editor.saText().size(), 1200u) << "a block indent inserted a mountain of blanks";
  p_Editor.repaint();
  EXPECT_LT(Clock.elapsed(), 20000) << "editing took far too long";
  // Text stays readable: a font between tiny and one glyph per screen.
  EXPECT_GE(p_Editor.EditorFont().pointSizeF(), 4.0);
  EXPECT_LE(p_Editor.EditorFont().pointSizeF(), 100.0);
  const long i8LineHeight = p_Editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
  EXPECT_GT(i8LineHeight, 0);
  EXPECT_LE(i8LineHeight, 200) << "a line taller than a screenful";
}

}  // namespace

TEST_F(AppWindowTest, SettingsAtTheirExtremesLeaveAUsableEditor) {
  TfrmEditor& W = NewWindow();
  struct TField {
    const char* lpName;
    std::function<void(TWDEditorOptions&, std::int32_t)> Set;
  };
  const std::vector<TField> Fields = {
      {"Tab Width", [](TWDEditorOptions& o, std::int32_t i) { o.TabWidth = i; }},
      {"Block Indent", [](TWDEditorOptions& o, std::int32_t i) { o.BlockIndent = i; }},
      {"Font Size", [](TWDEditorOptions& o, std::int32_t i) { o.Font.Size = i; }},
      {"Font Height", [](TWDEditorOptions& o, std::int32_t i) { o.Font.Height = i; }},
      {"Right Edge", [](TWDEditorOptions& o, std::int32_t i) { o.RightEdge = i; }},
      {"Max Left Char", [](TWDEditorOptions& o, std::int32_t i) { o.MaxLeftChar = i; }},
      {"Extra Line Spacing", [](TWDEditorOptions& o, std::int32_t i) { o.ExtraLineSpacing = i; }},
      {"Extra Char Spacing", [](TWDEditorOptions& o, std::int32_t i) { o.ExtraCharSpacing = i; }},
  };
  for (const TField& Field : Fields) {
    for (std::int32_t i4Value : kExtremes) {
      SCOPED_TRACE(std::string(Field.lpName) + " = " + std::to_string(i4Value));
      TWDEditorOptions Defaults;
      Defaults.LoadDefaults();
      W.EditorOptions->bCopyEditorOptionsFrom(nullptr, Defaults);
      W.EditorOptions->Options.TabsToSpaces = true;
      W.EditorOptions->Options.SmartTabs = false;
      Field.Set(*W.EditorOptions, i4Value);
      W.ApplyOptions();
      ExpectUsableEditor(*W.SE);
      W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
    }
  }
}
