// TOptionPanels: the twelve editing panels of the options dialog, built
// hidden on the dialog's client area, and the steps that fill a panel from a
// setting and store it back. The node tables of the Editor and Syntax pages
// (editor_nodes, syntax_nodes) call these; they work on any settings object
// without the dialog being shown.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "options/options_tables.h"
#include "settings/laz_settings.h"

class QCheckBox;
class QComboBox;
class QFontDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TColorBox;

// Stores a control's text; text equal to what sFromSettingBytes showed keeps the
// stored bytes as they were.
void AssignSettingText(std::string& p_saTarget, const QString& p_sText);

class TOptionPanels {
public:
  // The panels become children of p_lpClient (the dialog), hidden.
  explicit TOptionPanels(QWidget* p_lpClient);
  TOptionPanels(const TOptionPanels&) = delete;
  TOptionPanels& operator=(const TOptionPanels&) = delete;

  static constexpr int i4PanelLeft = 272;
  static constexpr int i4PanelTop = 22;
  static constexpr int i4PanelWidth = 327;
  static constexpr int i4PanelHeight = 368;

  // All twelve, in the order the dialog lists them.
  std::array<QWidget*, 12> Panels() const;
  void HidePanels();
  void PositionPanel(QWidget* p_lpPanel);
  // The panel shown, or null.
  QWidget* VisiblePanel() const;

  // --- general-purpose panels: place, set the heading, fill ---
  void OpenCheckBox(const std::string& p_saHeading, bool p_bChecked);
  bool bCheckBoxValue() const;
  void OpenTextBox(const std::string& p_saHeading, const std::string& p_saText, const std::string& p_saHint);
  void StoreTextBox(std::string& p_saTarget) const;
  std::string saTextBoxValue() const;
  // Fills the list with the table's captions and chooses the entry of the
  // value; a value without an entry chooses nothing.
  void OpenListBox(const std::string& p_saHeading, TListTable p_Table, std::int32_t p_i4Value);
  // The chosen entry's value; nothing when no entry is chosen.
  std::optional<std::int32_t> ListBoxValue(TListTable p_Table) const;
  // Items are given with their check marks; the list shows them sorted.
  void OpenCheckList(const std::string& p_saHeading, const std::vector<std::pair<std::string, bool>>& p_Items);
  // The check mark of the item with that caption; false when there is none.
  bool bCheckListItem(const std::string& p_saCaption) const;
  // The check mark of the item at a display position.
  bool bCheckListAt(int p_i4Index) const;
  void OpenColor(const std::string& p_saHeading, std::int32_t p_i4Color);
  std::int32_t i4ColorValue() const;
  void OpenMemo(const std::string& p_saHeading, const std::string& p_saText);
  void StoreMemoWords(VOX_XDL& p_List) const;
  void OpenNameValue(const std::string& p_saHeading, const std::string& p_saName, const std::string& p_saValue);
  void StoreNameValue(std::string& p_saName, std::string& p_saValue) const;

  // --- attribute panel ---
  void ColorPanelEnter(const std::string& p_saHeading, const TWDAttri& p_Attri);
  void ColorPanelLeave(TWDAttri& p_Attri) const;

  // --- font panel ---
  void FontToFontPanel(const TWDFont& p_Font);
  void FontPanelToFont(TWDFont& p_Font) const;
  // The "Font Dialog..." button.
  void panelfont_btnClick();
  // The font the picker opens on.
  TWDFont FontDialog1Font;

  // --- the panels and their controls ---
  QWidget* panelCheckBox;
  QLabel* panelCheckBox_lbl;
  QCheckBox* panelCheckBox_chk;

  QWidget* panelTextBox;
  QLabel* panelTextbox_lbl;
  QLineEdit* paneltextbox_edit;

  QWidget* panellistbox;
  QLabel* panellistbox_lbl;
  QListWidget* panellistbox_listbox;

  QWidget* panelBookMarkOptions;
  QCheckBox* panelbookmark_drawfirst;
  QCheckBox* panelbookmark_enablekeys;
  QCheckBox* panelbookmark_glyphsvisible;
  QLineEdit* panelbookmark_leftmargin;
  QLineEdit* panelbookmark_xoffset;

  QWidget* panelBorderSpacing;
  QLineEdit* panelborder_around;
  QLineEdit* panelborder_bottom;
  QLineEdit* panelborder_innerborder;
  QLineEdit* panelborder_left;
  QLineEdit* panelborder_right;
  QLineEdit* panelborder_top;
  QComboBox* panelborder_cellalignh;
  QComboBox* panelborder_cellalignv;

  QWidget* panelAttri;
  QLabel* panelattri_lbl;
  TColorBox* panelattri_background;
  TColorBox* panelattri_foreground;
  TColorBox* panelattri_frame;
  std::array<QCheckBox*, 4> panelattri_style;      // Bold, Italic, Strike Out, Underline
  std::array<QCheckBox*, 4> panelattri_stylemask;  // the same four

  QWidget* panelcolor;
  QLabel* panelcolor_lbl;
  TColorBox* panelcolor_box;

  QWidget* panelFont;
  QLabel* panelfont_lbl;
  QPushButton* panelfont_btn;
  QComboBox* panelfont_charset;
  TColorBox* panelfont_color;
  QComboBox* panelfont_name;
  QLineEdit* panelfont_orientation;
  QComboBox* panelfont_pitch;
  QComboBox* panelfont_quality;
  QLineEdit* panelfont_size;
  QCheckBox* panelfont_bold;
  QCheckBox* panelfont_italic;
  QCheckBox* panelfont_strikeout;
  QCheckBox* panelfont_underline;

  QWidget* panelgutter;
  QCheckBox* panelgutter_autosize;
  TColorBox* panelgutter_color;
  QComboBox* panelgutter_cursor;
  QLineEdit* panelgutter_leftoffset;
  QLineEdit* panelgutter_rightoffset;
  QLineEdit* panelgutter_width;
  QCheckBox* panelgutter_visible;

  QWidget* panelCheckList;
  QLabel* panelchecklist_lbl;
  QListWidget* panelchecklist_checklist;

  QWidget* panelMemo;
  QLabel* panelmemo_lbl;
  QPlainTextEdit* panelmemo_memo;

  QWidget* panelnamevaluepair;
  QLabel* panelnamevaluepair_lbl;
  QLabel* panelnamevaluepair_lbl1;
  QLineEdit* panelnamevaluepair_edit1;
  QLabel* panelnamevaluepair_lbl2;
  QLineEdit* panelnamevaluepair_edit2;

  // Fills the fixed pick lists of the font and gutter panels, cleared first.
  void FillPickLists();

private:
  // One builder a panel, each making its panel and the controls on it.
  void pvt_BuildCheckBoxPanel();
  void pvt_BuildTextBoxPanel();
  void pvt_BuildListBoxPanel();
  void pvt_BuildBookmarkOptionsPanel();
  void pvt_BuildBorderSpacingPanel();
  void pvt_BuildAttributePanel();
  void pvt_BuildColourPanel();
  void pvt_BuildFontPanel();
  void pvt_BuildGutterPanel();
  void pvt_BuildCheckListPanel();
  void pvt_BuildMemoPanel();
  void pvt_BuildNameValuePanel();

  QWidget* pvt_lpClient;
};
