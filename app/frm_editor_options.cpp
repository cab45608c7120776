// ApplyOptions: brings the visible editor in line with the document's
// language and the live settings; and the options dialog that edits them.
#include "app/frm_editor.h"

#include <QAction>
#include <QMenu>

#include "app/doc_names.h"
#include "options/frm_options.h"
#include "foundation/u01g_ascii.h"
#include "foundation/u01g_misc.h"
#include "platform/highlighter.h"
#include "platform/source_editor.h"
#include "settings/laz_languages.h"
#include "settings/laz_settings.h"
#include "platform/editor_buffer.h"

namespace {

// The settings of a language code; a code and its alias ("BASIC" and "BAS")
// stand in for each other, so configuration files written with either keep working.
TWDLangOptions* pvt_lpFindLangOptions(TWDEditorOptions& p_Options, const std::string& p_saCode) {
  if (p_Options.LangXDL.FoundItem_saName(p_saCode))
    return static_cast<TWDLangOptions*>(p_Options.LangXDL.Item_lpPtr());
  std::string saPartner;
  for (const TLanguageRow& Row : kLanguages) {
    if (!*Row.saAlias) continue;
    if (bEqualNoCaseAscii(p_saCode, Row.saCode)) saPartner = Row.saAlias;
    else if (bEqualNoCaseAscii(p_saCode, Row.saAlias)) saPartner = Row.saCode;
    if (!saPartner.empty()) break;
  }
  if (!saPartner.empty() && p_Options.LangXDL.FoundItem_saName(saPartner))
    return static_cast<TWDLangOptions*>(p_Options.LangXDL.Item_lpPtr());
  return nullptr;
}

}  // namespace

TfrmEditor::TLanguageChoice TfrmEditor::pvt_ChooseLanguage(const std::string& p_saFileName) const {
  TLanguageChoice Choice;
  Choice.saDefaultLang = EditorOptions->saDefaultLang;
  if (saTrim(Choice.saDefaultLang).empty() && ARXEDIT->bDebug) {
    Choice.saDefaultLang = "TEXT";
    Choice.bForcedDefault = true;
  }
  Choice.saLang = Choice.saDefaultLang;
  if (!p_saFileName.empty()) {
    Choice.saExt = saLookupExtension(p_saFileName);
    Choice.bExtFound = EditorOptions->ExtXDL.FoundItem_saValue(Choice.saExt);
    if (Choice.bExtFound) Choice.saLang = EditorOptions->ExtXDL.Item_saName();
  }
  return Choice;
}

TSourceEditor* TfrmEditor::pvt_lpSlotFor(const std::string& p_saFileName) {
  if (!EditorOptions || !ARXEDIT || !SE) return SE;
  return SlotForCode(pvt_ChooseLanguage(p_saFileName).saLang);
}

void TfrmEditor::pvt_SwitchSlot(TSourceEditor* p_lpTarget, bool p_bMoveText) {
  // The keys follow the document, unless the window's focus is on another of
  // its own widgets (a dialog it owns, such as the file dialog just closed,
  // gives it back to the editor).
  QWidget* lpFocus = focusWidget();
  const bool bTakeFocus = lpFocus == nullptr || lpFocus == SE || lpFocus->window() != this;
  // Straight from one editor's buffer into the other's.
  if (p_bMoveText) p_lpTarget->SetText(svEditorText(*SE), SE->bLargeFile());
  // The zoom belongs to the document, not to the language's editor.
  p_lpTarget->SetZoom(SE->i4Zoom());
  SE->hide();
  SE->ClearText();
  SE = p_lpTarget;
  SE->show();
  if (bTakeFocus) SE->setFocus();
}

void TfrmEditor::ApplyOptions() {
  // Step A: the language.
  if (!EditorOptions || !ARXEDIT || !SE) return;
  TARXEdit& Doc = *ARXEDIT;
  auto Debug = [&](const std::string& p_saText) {
    if (Doc.bDebug) ShowInformation("Information", p_saText);
  };
  Doc.LangOptions = nullptr;
  Debug("ApplyOptions - Begin");
  const TLanguageChoice Choice = pvt_ChooseLanguage(Doc.saFileName);
  Doc.saCurrentLang = Choice.saDefaultLang;
  if (Choice.bForcedDefault)
    Debug("ApplyOptions - Needed to Force DefaultLang to FPC because EditorOptions.saDefaultLang was empty.");
  Debug("ApplyOptions - (Step1) CurrentLang: " + Doc.saCurrentLang);

  const std::string& saExt = Choice.saExt;
  if (!Doc.saFileName.empty()) {
    if (Choice.bExtFound) {
      Doc.saCurrentLang = Choice.saLang;
    } else if (Doc.bDebug) {
      Debug("ApplyOptions - (Step2) Ext: " + saExt + " Not found in ExtXDL.");
      // The extension table goes to the output pane, never over the document.
      SECO->SetText(EditorOptions->ExtXDL.saHTMLTable());
      SECO->show();
    }
  }
  Doc.LangOptions = pvt_lpFindLangOptions(*EditorOptions, Doc.saCurrentLang);
  Debug("ApplyOptions - (Step3) Filename:" + Doc.saFileName + " Ext: " + saExt +
        " CurrentLang: " + Doc.saCurrentLang);

  // Step B: the Run menu.
  QAction* lpRunMenu = Action("mnuRun");
  if (const TWDLangOptions* lpLang = Doc.LangOptions) {
    const std::pair<const std::string*, const std::string*> aUsers[] = {
        {&lpLang->User1Name, &lpLang->User1Command}, {&lpLang->User2Name, &lpLang->User2Command},
        {&lpLang->User3Name, &lpLang->User3Command}, {&lpLang->User4Name, &lpLang->User4Command},
        {&lpLang->User5Name, &lpLang->User5Command},
    };
    for (int i = 0; i < 5; ++i) {
      QAction* lpItem = Action("mnuRun_User" + std::to_string(i + 1));
      const std::string& saName = *aUsers[i].first;
      const std::string& saCommand = *aUsers[i].second;
      const std::string& saCaption = saName.empty() ? saCommand : saName;
      lpItem->setText(QString::fromUtf8(saCaption.data(), static_cast<qsizetype>(saCaption.size())));
      lpItem->setVisible(!saCommand.empty());
    }
    // A language with settings brings the menu back after one without.
    lpRunMenu->setVisible(true);
  } else {
    lpRunMenu->setVisible(false);
  }

  // Step C: the slot. Only the text moves; the changed flag stays as it was.
  const bool bChanged = Doc.pvt_Read_pvt_bFileChanged();
  TSourceEditor* lpTarget = SlotForCode(Doc.saCurrentLang);
  if (SE != lpTarget) {
    pvt_SwitchSlot(lpTarget, true);
    // Text the program sets is not known to be saved; it is when the document was.
    if (!bChanged) SE->MarkSaved();
  }
  Doc.pvt_Write_pvt_bFileChanged(bChanged);

  // Step D: the editor-wide settings.
  SE->ApplyEditorOptions(*EditorOptions);

  // Step E: the language's highlighter settings.
  if (Doc.LangOptions) {
    if (THighlighter* lpHighlighter = HighlighterOf(SE)) lpHighlighter->ApplyLangOptions(*Doc.LangOptions);
  }

  // Step F.
  FormResize();
}

void TfrmEditor::pvt_RelinkLangOptions() {
  if (ARXEDIT && EditorOptions) ARXEDIT->LangOptions = pvt_lpFindLangOptions(*EditorOptions, ARXEDIT->saCurrentLang);
}

void TfrmEditor::mnuTools_OptionsClick() {
  if (!EditorOptions || !ARXEDIT) return;
  std::int32_t iResult = 0;
  {
    TfrmOptions frmOptions(*EditorOptions, this);
    frmOptions.bDebug = ARXEDIT->bDebug;
    iResult = frmOptions.ShowModal();
  }
  // "&Save" replaces the live settings even when the dialog then returns 0:
  // the document record must not go on pointing at the language settings
  // they held before.
  pvt_RelinkLangOptions();
  if (iResult != 1) return;
  if (ARXEDIT->bDebug) ShowInformation("Information", "Back from options - going to applyoptions now.");
  ApplyOptions();
}
