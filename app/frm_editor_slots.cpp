// The sixteen language slots of the language table, the output pane, and the
// binding of every slot's events and recorder to the editing tools.
#include "app/frm_editor.h"

#include <QFile>

#include <QTimer>

#include <iterator>

#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "platform/macro_recorder.h"
#include "platform/editor_buffer.h"
#include "platform/source_editor.h"
#include "settings/laz_languages.h"
#include "tools/editing_tools.h"
#include "tools/editor_events.h"
#include "tools/macros.h"

namespace {

// Each slot of the language table, in its order: the editor's widget name,
// its macro recorder's, and the window's member that holds it.
struct TSlotWidgets {
  const char* saSlot;
  const char* saRecorder;
  TSourceEditor* TfrmEditor::*lpMember;
};

const TSlotWidgets kSlots[] = {
    {"SEANY", "srany", &TfrmEditor::SEANY},    {"SEPAS", "srpas", &TfrmEditor::SEPAS},
    {"SEFPC", "srfpc", &TfrmEditor::SEFPC},    {"SECPP", "srcpp", &TfrmEditor::SECPP},
    {"SEJAVA", "srjava", &TfrmEditor::SEJAVA}, {"SEPERL", "srperl", &TfrmEditor::SEPERL},
    {"SEHTML", "srhtml", &TfrmEditor::SEHTML}, {"SEXML", "srxml", &TfrmEditor::SEXML},
    {"SELFM", "srlfm", &TfrmEditor::SELFM},    {"SESH", "srsh", &TfrmEditor::SESH},
    {"SECSS", "srcss", &TfrmEditor::SECSS},    {"SEPHP", "srphp", &TfrmEditor::SEPHP},
    {"SETEX", "srtex", &TfrmEditor::SETEX},    {"SESQL", "srsql", &TfrmEditor::SESQL},
    {"SEPY", "srpy", &TfrmEditor::SEPY},       {"SEBAS", "srbas", &TfrmEditor::SEBAS},
};
static_assert(std::size(kSlots) == TfrmEditor::i4SlotCount);

}  // namespace

void TfrmEditor::pvt_BuildSlots() {
  auto MakeEditor = [this](const char* p_saName, TEditorKind p_Kind) {
    auto* lpEditor = new TSourceEditor(p_Kind, pvt_lpClient);
    lpEditor->setObjectName(QString::fromLatin1(p_saName));
    lpEditor->hide();
    return lpEditor;
  };
  for (int i = 0; i < i4SlotCount; ++i) {
    const TSlotWidgets& Slot = kSlots[i];
    TSourceEditor* lpEditor = MakeEditor(Slot.saSlot, i == 0 ? TEditorKind::PlainText : TEditorKind::Language);
    this->*Slot.lpMember = lpEditor;
    pvt_Slots[i] = lpEditor;
    pvt_Highlighters[i] = NewHighlighter(kLanguages[static_cast<std::size_t>(i)].saCode);
    lpEditor->SetHighlighter(pvt_Highlighters[i]->lpLexer());
    if (TMacroRecorder* lpRecorder = lpEditor->MacroRecorder())
      lpRecorder->setObjectName(QString::fromLatin1(Slot.saRecorder));
    // The design-time text of a slot is its own name; Editor_Init clears it.
    lpEditor->SetText(Slot.saSlot);
    // The output pane follows the plain-text slot in the tab order.
    if (i == 0) {
      SECO = MakeEditor("SECO", TEditorKind::OutputPane);
      // Reached by a click, never by Tab from the editor: Tab there indents.
      SECO->setFocusPolicy(Qt::ClickFocus);
    }
  }
  QWidget* lpPrevious = SEANY;
  for (QWidget* lpNext : std::initializer_list<QWidget*>{SECO, SEPAS, SEFPC, SECPP, SEJAVA, SEPERL, SEHTML, SEXML,
                                                        SELFM, SESH, SECSS, SEPHP, SETEX, SESQL, SEPY, SEBAS}) {
    setTabOrder(lpPrevious, lpNext);
    lpPrevious = lpNext;
  }
}

void TfrmEditor::pvt_BindSlots() {
  // The slots' events and recorders go to the editing tools, bound by the
  // tools themselves. Of the output pane's events only a double-click does
  // something: it goes to the place the message names.
  for (TSourceEditor* lpEditor : pvt_Slots) pvt_Tools->Events().Bind(*lpEditor);
  pvt_Tools->Macros().Bind();
  // A dropped file opens as File > Open opens it (the editor takes file
  // drops only while the option is on). After the drop is done with, so the
  // file manager is not kept waiting by the unsaved-changes question.
  for (TSourceEditor* lpEditor : pvt_Slots)
    connect(lpEditor, &TSourceEditor::DropFiles, this, [this](TSourceEditor*, int, int, const QStringList& p_asFiles) {
      QTimer::singleShot(0, this, [this, p_asFiles] { pvt_OpenDroppedFiles(p_asFiles); });
    });
  connect(SECO, &TSourceEditor::DblClick, this, [this](TSourceEditor*) {
    // After the click is done with: opening may ask a question first.
    const std::int32_t i4Line = i4EditorLineOf(*SECO, SECO->i8SelStart() - 1);
    QTimer::singleShot(0, this, [this, i4Line] { bJumpToOutputLine(i4Line); });
  });
}

THighlighter* TfrmEditor::HighlighterOf(const TSourceEditor* p_lpEditor) const {
  for (int i = 0; i < i4SlotCount; ++i)
    if (pvt_Slots[i] == p_lpEditor) return pvt_Highlighters[i].get();
  return nullptr;
}

TSourceEditor* TfrmEditor::SlotForCode(const std::string& p_saCode) const {
  // The plain-text slot answers for every code not in the table.
  return pvt_Slots[static_cast<std::size_t>(i4LanguageIndex(LanguageForSlotCode(p_saCode)))];
}

void TfrmEditor::pvt_OpenDroppedFiles(const QStringList& p_asFiles) {
  pvt_Guarded([&] {
    if (p_asFiles.isEmpty()) return;
    // The first here, the others each in a window of its own, as on the command line.
    if (!bEditor_OpenFile(QFile::encodeName(p_asFiles.first()).toStdString())) return;
    std::vector<TCommandLineFile> Others;
    for (qsizetype i = 1; i < p_asFiles.size(); ++i) {
      TCommandLineFile File;
      File.saPath = QFile::encodeName(p_asFiles[i]).toStdString();
      File.asWords = {p_asFiles[i]};
      Others.push_back(std::move(File));
    }
    pvt_OpenInOwnWindows(Others);
  });
}
