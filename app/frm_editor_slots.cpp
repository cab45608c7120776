// The sixteen language slots, the output pane and the binding of every
// slot's events to one set of generic handlers.
#include "app/frm_editor.h"

#include <QAction>

#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "platform/macro_recorder.h"
#include "platform/source_editor.h"

namespace {

struct TSlotRow {
  const char* saName;
  const char* saCode;  // the code that selects the slot, compared exactly
  TSourceEditor* TfrmEditor::*lpMember;
  TEditorKind Kind;
  const char* saRecorder;
};

// Fixed order: plain text first, then as the language table lists them.
const TSlotRow kSlots[TfrmEditor::i4SlotCount] = {
    {"SEANY", "TEXT", &TfrmEditor::SEANY, TEditorKind::PlainText, "srany"},
    {"SEPAS", "PAS", &TfrmEditor::SEPAS, TEditorKind::Language, "srpas"},
    {"SEFPC", "FPC", &TfrmEditor::SEFPC, TEditorKind::Language, "srfpc"},
    {"SECPP", "CPP", &TfrmEditor::SECPP, TEditorKind::Language, "srcpp"},
    {"SEJAVA", "JAVA", &TfrmEditor::SEJAVA, TEditorKind::Language, "srjava"},
    {"SEPERL", "PERL", &TfrmEditor::SEPERL, TEditorKind::Language, "srperl"},
    {"SEHTML", "HTML", &TfrmEditor::SEHTML, TEditorKind::Language, "srhtml"},
    {"SEXML", "XML", &TfrmEditor::SEXML, TEditorKind::Language, "srxml"},
    {"SELFM", "LFM", &TfrmEditor::SELFM, TEditorKind::Language, "srlfm"},
    {"SESH", "SH", &TfrmEditor::SESH, TEditorKind::Language, "srsh"},
    {"SECSS", "CSS", &TfrmEditor::SECSS, TEditorKind::Language, "srcss"},
    {"SEPHP", "PHP", &TfrmEditor::SEPHP, TEditorKind::Language, "srphp"},
    {"SETEX", "TEX", &TfrmEditor::SETEX, TEditorKind::Language, "srtex"},
    {"SESQL", "SQL", &TfrmEditor::SESQL, TEditorKind::Language, "srsql"},
    {"SEPY", "PYTHON", &TfrmEditor::SEPY, TEditorKind::Language, "srpy"},
    {"SEBAS", "BASIC", &TfrmEditor::SEBAS, TEditorKind::Language, "srbas"},
};

// The profile of the BASIC slot is called "BAS" in the language list; both
// codes select the slot.
constexpr char kBasicProfileCode[] = "BAS";

using TBinder = void (*)(TfrmEditor&, TSourceEditor*);

// One row per editor event: the event, bound to the generic handler of the same name.
const std::pair<const char*, TBinder> kEventBindings[] = {
    {"Change", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::Change, &f, &TfrmEditor::SEChange); }},
    {"Click", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::Click, &f, &TfrmEditor::SEClick); }},
    {"ClickLink", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::ClickLink, &f, &TfrmEditor::SEClickLink); }},
    {"CommandProcessed", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::CommandProcessed, &f, &TfrmEditor::SECommandProcessed); }},
    {"DblClick", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::DblClick, &f, &TfrmEditor::SEDblClick); }},
    {"DragDrop", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::DragDrop, &f, &TfrmEditor::SEDragDrop); }},
    {"DragOver", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::DragOver, &f, &TfrmEditor::SEDragOver); }},
    {"DropFiles", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::DropFiles, &f, &TfrmEditor::SEDropFiles); }},
    {"EndDock", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::EndDock, &f, &TfrmEditor::SEEndDock); }},
    {"EndDrag", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::EndDrag, &f, &TfrmEditor::SEEndDrag); }},
    {"Enter", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::Enter, &f, &TfrmEditor::SEEnter); }},
    {"Exit", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::Exit, &f, &TfrmEditor::SEExit); }},
    {"GutterClick", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::GutterClick, &f, &TfrmEditor::SEGutterClick); }},
    {"KeyDown", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::KeyDown, &f, &TfrmEditor::SEKeyDown); }},
    {"KeyPress", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::KeyPress, &f, &TfrmEditor::SEKeyPress); }},
    {"KeyUp", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::KeyUp, &f, &TfrmEditor::SEKeyUp); }},
    {"MouseDown", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::MouseDown, &f, &TfrmEditor::SEMouseDown); }},
    {"MouseEnter", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::MouseEnter, &f, &TfrmEditor::SEMouseEnter); }},
    {"MouseLeave", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::MouseLeave, &f, &TfrmEditor::SEMouseLeave); }},
    {"MouseMove", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::MouseMove, &f, &TfrmEditor::SEMouseMove); }},
    {"MouseUp", +[](TfrmEditor& f, TSourceEditor* e) { QObject::connect(e, &TSourceEditor::MouseUp, &f, &TfrmEditor::SEMouseUp); }},
};
static_assert(std::size(kEventBindings) == 21);

}  // namespace

void TfrmEditor::pvt_BuildSlots() {
  auto MakeEditor = [this](const char* p_saName, TEditorKind p_Kind) {
    auto* lpEditor = new TSourceEditor(p_Kind, pvt_lpClient);
    lpEditor->setObjectName(QString::fromLatin1(p_saName));
    lpEditor->hide();
    return lpEditor;
  };
  for (int i = 0; i < i4SlotCount; ++i) {
    const TSlotRow& Row = kSlots[i];
    TSourceEditor* lpEditor = MakeEditor(Row.saName, Row.Kind);
    this->*Row.lpMember = lpEditor;
    pvt_Slots[i] = lpEditor;
    pvt_Highlighters[i] = NewHighlighter(Row.saCode);
    lpEditor->SetHighlighter(pvt_Highlighters[i]->lpLexer());
    if (TMacroRecorder* lpRecorder = lpEditor->MacroRecorder()) {
      lpRecorder->setObjectName(QString::fromLatin1(Row.saRecorder));
      connect(lpRecorder, &TMacroRecorder::StateChange, this, &TfrmEditor::sranyStateChange);
    }
    for (const auto& Binding : kEventBindings) Binding.second(*this, lpEditor);
    // The design-time text of a slot is its own name; Editor_Init clears it.
    lpEditor->SetText(Row.saName);
    // The output pane follows the plain-text slot in the tab order.
    if (i == 0) SECO = MakeEditor("SECO", TEditorKind::OutputPane);
  }
  // The output pane's change event has nothing to do, so it is left unbound.
  QWidget* lpPrevious = SEANY;
  for (QWidget* lpNext : std::initializer_list<QWidget*>{SECO, SEPAS, SEFPC, SECPP, SEJAVA, SEPERL, SEHTML, SEXML,
                                                        SELFM, SESH, SECSS, SEPHP, SETEX, SESQL, SEPY, SEBAS}) {
    setTabOrder(lpPrevious, lpNext);
    lpPrevious = lpNext;
  }
}

THighlighter* TfrmEditor::HighlighterOf(const TSourceEditor* p_lpEditor) const {
  for (int i = 0; i < i4SlotCount; ++i)
    if (pvt_Slots[i] == p_lpEditor) return pvt_Highlighters[i].get();
  return nullptr;
}

TSourceEditor* TfrmEditor::SlotForCode(const std::string& p_saCode) const {
  // The plain-text slot answers for every code not in the table.
  for (int i = 1; i < i4SlotCount; ++i)
    if (p_saCode == kSlots[i].saCode) return pvt_Slots[i];
  if (p_saCode == kBasicProfileCode) return SEBAS;
  return SEANY;
}

void TfrmEditor::SEChange(TSourceEditor* p_Sender) {
  (void)p_Sender;
  if (ARXEDIT) ARXEDIT->pvt_Write_pvt_bFileChanged(true);
}

// Events the editing tools have no use for.
void TfrmEditor::SECommandProcessed(TSourceEditor*, TEditorCommand, const std::string&, void*) {}
void TfrmEditor::SEMouseEnter(TSourceEditor*) {}
void TfrmEditor::SEMouseLeave(TSourceEditor*) {}
