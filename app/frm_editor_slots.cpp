// The sixteen language slots of the language table, the output pane, and the
// binding of every slot's events and recorder to the editing tools.
#include "app/frm_editor.h"

#include <QFile>

#include <QTimer>

#include <iterator>
#include <stdexcept>

#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "platform/macro_recorder.h"
#include "platform/editor_buffer.h"
#include "platform/edit_recorder.h"
#include "app/status_line.h"
#include "platform/source_editor.h"
#include "settings/laz_languages.h"
#include "tools/editing_tools.h"
#include "tools/editor_events.h"
#include "tools/macros.h"

namespace {

// Each slot of the language table, in its order: the editor's widget name
// and its macro recorder's. The window's members SEANY... follow this order.
struct TSlotWidgets {
  const char* saSlot;
  const char* saRecorder;
};

const TSlotWidgets kSlots[] = {
    {"SEANY", "srany"}, {"SEPAS", "srpas"},   {"SEFPC", "srfpc"},   {"SECPP", "srcpp"},
    {"SEJAVA", "srjava"}, {"SEPERL", "srperl"}, {"SEHTML", "srhtml"}, {"SEXML", "srxml"},
    {"SELFM", "srlfm"}, {"SESH", "srsh"},     {"SECSS", "srcss"},   {"SEPHP", "srphp"},
    {"SETEX", "srtex"}, {"SESQL", "srsql"},   {"SEPY", "srpy"},     {"SEBAS", "srbas"},
};
static_assert(std::size(kSlots) == TfrmEditor::i4SlotCount);

}  // namespace

void TfrmEditor::pvt_BuildSlots() {
  // Only the plain-text slot and the output pane come with the window; each
  // language's editor is made when its first document comes (pvt_MakeSlot).
  TSourceEditor* lpAny = pvt_MakeSlot(0);
  // The design-time text of a slot is its own name; Editor_Init clears it.
  lpAny->SetText(kSlots[0].saSlot);
  pvt_bSlotsWordWrap = lpAny->bWordWrap();
  SECO = new TSourceEditor(TEditorKind::OutputPane, pvt_lpClient);
  SECO->setObjectName(QStringLiteral("SECO"));
  SECO->hide();
  // Reached by a click, never by Tab from the editor: Tab there indents.
  SECO->setFocusPolicy(Qt::ClickFocus);
  // The output pane follows the plain-text slot in the tab order.
  setTabOrder(lpAny, SECO);
}

TSourceEditor* TfrmEditor::SlotEditor(int p_i4Slot) {
  if (p_i4Slot < 0 || p_i4Slot >= i4SlotCount) throw std::out_of_range("no language slot " + std::to_string(p_i4Slot));
  TSourceEditor* lpEditor = pvt_Slots[static_cast<std::size_t>(p_i4Slot)];
  return lpEditor ? lpEditor : pvt_MakeSlot(p_i4Slot);
}

TSourceEditor* TfrmEditor::pvt_MakeSlot(int p_i4Slot) {
  const auto uSlot = static_cast<std::size_t>(p_i4Slot);
  const TSlotWidgets& Slot = kSlots[uSlot];
  auto* lpEditor = new TSourceEditor(p_i4Slot == 0 ? TEditorKind::PlainText : TEditorKind::Language, pvt_lpClient);
  lpEditor->setObjectName(QString::fromLatin1(Slot.saSlot));
  lpEditor->hide();
  pvt_Slots[uSlot] = lpEditor;
  pvt_Highlighters[uSlot] = NewHighlighter(kLanguages[uSlot].saCode);
  lpEditor->SetHighlighter(pvt_Highlighters[uSlot]->lpLexer());
  if (TMacroRecorder* lpRecorder = lpEditor->MacroRecorder())
    lpRecorder->setObjectName(QString::fromLatin1(Slot.saRecorder));
  // Its place in the tab order: after the nearest slot before it that is
  // made, the output pane standing between the plain-text slot and the rest.
  if (p_i4Slot > 0) {
    QWidget* lpPrevious = SECO;
    for (int i = p_i4Slot - 1; i > 0 && lpPrevious == SECO; --i)
      if (pvt_Slots[static_cast<std::size_t>(i)]) lpPrevious = pvt_Slots[static_cast<std::size_t>(i)];
    if (lpPrevious) setTabOrder(lpPrevious, lpEditor);
  }
  // What the slots made with the window have been given since.
  if (p_i4Slot > 0) lpEditor->SetWordWrap(pvt_bSlotsWordWrap);
  if (!pvt_sSlotsName.isNull()) lpEditor->setAccessibleName(pvt_sSlotsName);
  if (pvt_lpStatusLine) pvt_lpStatusLine->Watch(*lpEditor);
  if (pvt_bSlotsBound) pvt_BindSlot(*lpEditor);
  if (pvt_Recovery) pvt_Recovery->Watch(*lpEditor);
  return lpEditor;
}

void TfrmEditor::pvt_SetSlotsWordWrap(bool p_bOn) {
  pvt_bSlotsWordWrap = p_bOn;
  for (TSourceEditor* lpEditor : pvt_Slots)
    if (lpEditor) lpEditor->SetWordWrap(p_bOn);
}

void TfrmEditor::pvt_BindSlots() {
  for (TSourceEditor* lpEditor : pvt_Slots)
    if (lpEditor) pvt_BindSlot(*lpEditor);
  pvt_bSlotsBound = true;
  // Of the output pane's events only a double-click does something: it goes
  // to the place the message names.
  connect(SECO, &TSourceEditor::DblClick, this, [this](TSourceEditor*) {
    // After the click is done with: opening may ask a question first.
    const std::int32_t i4Line = i4EditorLineOf(*SECO, SECO->i8SelStart() - 1);
    QTimer::singleShot(0, this, [this, i4Line] { bJumpToOutputLine(i4Line); });
  });
}

void TfrmEditor::pvt_BindSlot(TSourceEditor& p_Editor) {
  // The slot's events and recorder go to the editing tools, bound by the
  // tools themselves.
  pvt_Tools->Events().Bind(p_Editor);
  pvt_Tools->Macros().Bind(p_Editor);
  // A dropped file opens as File > Open opens it (the editor takes file
  // drops only while the option is on). After the drop is done with, so the
  // file manager is not kept waiting by the unsaved-changes question.
  connect(&p_Editor, &TSourceEditor::DropFiles, this, [this](TSourceEditor*, int, int, const QStringList& p_asFiles) {
    QTimer::singleShot(0, this, [this, p_asFiles] { pvt_OpenDroppedFiles(p_asFiles); });
  });
}

THighlighter* TfrmEditor::HighlighterOf(const TSourceEditor* p_lpEditor) const {
  // A slot not made yet has no highlighter either.
  if (!p_lpEditor) return nullptr;
  for (int i = 0; i < i4SlotCount; ++i)
    if (pvt_Slots[i] == p_lpEditor) return pvt_Highlighters[i].get();
  return nullptr;
}

TSourceEditor* TfrmEditor::SlotForCode(const std::string& p_saCode) {
  // The plain-text slot answers for every code not in the table.
  return SlotEditor(i4LanguageIndex(LanguageForSlotCode(p_saCode)));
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
