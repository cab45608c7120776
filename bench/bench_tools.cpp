// Replace All in the editor (10 MB, 200,000 matches) against a single-pass
// std::string replace of the same text, and Find Next stepping through every
// match of a 50 MB document against memmem finding the same matches (and
// Find Previous from the end against a reverse scan), and
// the same with a regular expression against QRegularExpression matching it
// over the whole text (converted once, as a baseline that may hold it all).
//
// Replace All ends in one editor edit over nearly the whole document, which
// the editor component itself cannot make much faster than a few passes over
// the bytes; a second line compares ours with that one edit made on a bare
// QScintilla widget, to show what is left on our side.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "bench/bench_data.h"
#include "bench/bench_ratio.h"
#include "platform/source_editor.h"
#include "tools/editing_tools.h"
#include "tools/editor_host.h"
#include "tools/find_replace.h"
#include "tools/frm_find.h"
#include "tools/frm_replace.h"
#include "tools/status_labels.h"

namespace {

// The main window as far as the tools need it: one visible editor and the
// two selection labels that every search refreshes.
class TBenchHost : public QWidget, public TEditorHost {
public:
  TBenchHost() {
    pvt_lpSE = new TSourceEditor(TEditorKind::PlainText, this);
    pvt_Slots.fill(nullptr);
    pvt_Slots[0] = pvt_lpSE;
    pvt_Readouts.lpSelStart = new QLabel(this);
    pvt_Readouts.lpSelEnd = new QLabel(this);
    pvt_Readouts.lpSelStart->setObjectName(QStringLiteral("lblSelStartValue"));
    pvt_Readouts.lpSelEnd->setObjectName(QStringLiteral("lblSelEndValue"));
    // Out of sight, as the window's are unless its debug switch shows them.
    SetReadOutShown(*pvt_Readouts.lpSelStart, false);
    SetReadOutShown(*pvt_Readouts.lpSelEnd, false);
  }
  TSourceEditor *VisibleEditor() const override { return pvt_lpSE; }
  const std::array<TSourceEditor *, i4SlotCount> &Slots() const override { return pvt_Slots; }
  QWidget *HostWindow() override { return this; }
  const TStatusReadouts &Readouts() const override { return pvt_Readouts; }
  QAction *Action(const std::string &) const override { return nullptr; }
  bool bFileChanged() const override { return pvt_bChanged; }
  void SetFileChanged(bool p_bValue) override { pvt_bChanged = p_bValue; }

private:
  TSourceEditor *pvt_lpSE;
  std::array<TSourceEditor *, i4SlotCount> pvt_Slots{};
  TStatusReadouts pvt_Readouts;
  bool pvt_bChanged = false;
};

// Selects the first match and presses Replace All.
void ReplaceAllInEditor(TSourceEditor &p_SE, TFindReplace &p_FR, const std::string &p_saFind,
                        const std::string &p_saReplace) {
  p_FR.RD()->SetFindText(p_saFind);
  p_FR.RD()->SetReplaceText(p_saReplace);
  p_FR.RD()->SetMatchCase(true);
  p_SE.SetSelStart(1);
  if (p_FR.iFind() == 0) std::abort();
  p_FR.RD()->btnReplaceAll->click();
}

// Find Next from the top until the selection stops moving; the matches seen.
int i4FindNextThroughAll(TSourceEditor &p_SE, TFindReplace &p_FR) {
  p_SE.SetSelStart(1);
  int i4Hits = 0;
  for (std::int64_t i8Last = -1;;) {
    p_FR.mnuEdit_FindNextClick();
    const std::int64_t i8At = p_SE.i8SelStart();
    if (i8At == i8Last || !p_SE.bSelAvail()) break;
    i8Last = i8At;
    ++i4Hits;
  }
  return i4Hits;
}

int i4MemmemThroughAll(const std::string &p_saText, const std::string &p_saFind) {
  int i4Hits = 0;
  const char *lpText = p_saText.data();
  // As Find Next: each search starts one byte after the last match's start.
  for (std::size_t uFrom = 1; uFrom < p_saText.size();) {
    const void *lpHit = memmem(lpText + uFrom, p_saText.size() - uFrom, p_saFind.data(), p_saFind.size());
    if (!lpHit) break;
    ++i4Hits;
    uFrom = static_cast<std::size_t>(static_cast<const char *>(lpHit) - lpText) + 1;
  }
  return i4Hits;
}

// Find Previous from the end until the selection stops moving; the matches seen.
int i4FindPreviousThroughAll(TSourceEditor &p_SE, TFindReplace &p_FR) {
  p_SE.SetSelStart(p_SE.i8TextLength() + 1);
  int i4Hits = 0;
  for (std::int64_t i8Last = -1;;) {
    p_FR.mnuEdit_FindPreviousClick();
    const std::int64_t i8At = p_SE.i8SelStart();
    if (i8At == i8Last || !p_SE.bSelAvail()) break;
    i8Last = i8At;
    ++i4Hits;
  }
  return i4Hits;
}

// A reverse memmem: memrchr for the needle's first byte, then a compare; as
// Find Previous, each search sees only the bytes before the last match.
int i4ReverseScanThroughAll(const std::string &p_saText, const std::string &p_saFind) {
  int i4Hits = 0;
  const char *lpText = p_saText.data();
  const std::size_t uFind = p_saFind.size();
  for (std::size_t uEnd = p_saText.size(); uEnd >= uFind;) {
    std::size_t uLimit = uEnd - uFind + 1;  // a match may start before this
    const void *lpHit = nullptr;
    while (uLimit > 0) {
      const void *lpFirst = memrchr(lpText, p_saFind[0], uLimit);
      if (!lpFirst) break;
      const auto uAt = static_cast<std::size_t>(static_cast<const char *>(lpFirst) - lpText);
      if (std::memcmp(lpText + uAt, p_saFind.data(), uFind) == 0) {
        lpHit = lpFirst;
        break;
      }
      uLimit = uAt;
    }
    if (!lpHit) break;
    ++i4Hits;
    uEnd = static_cast<std::size_t>(static_cast<const char *>(lpHit) - lpText);
  }
  return i4Hits;
}

// Every match of p_Regex in the text converted to UTF-16 once.
int i4QtRegexThroughAll(const std::string &p_saText, const QRegularExpression &p_Regex) {
  const QString sText = QString::fromUtf8(p_saText.data(), static_cast<qsizetype>(p_saText.size()));
  int i4Hits = 0;
  // The converted text is valid UTF-16: no need to have it checked.
  for (QRegularExpressionMatchIterator it = p_Regex.globalMatch(
           sText, 0, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
       it.hasNext(); it.next())
    ++i4Hits;
  return i4Hits;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  TBenchHost Host;
  TEditingTools Tools(Host);
  TSourceEditor &SE = *Host.VisibleEditor();
  TFindReplace &FR = Tools.FindReplace();

  // ------------------------------------------------------------ replace all
  const std::string saA = "[@NAME@]", saB = "{#ITEM#}";
  const std::string saReplaceText = tavix_bench::saMakeWordsText(10u * 1000u * 1000u, 200000, saA, 7);
  SE.SetText(saReplaceText);
  ReplaceAllInEditor(SE, FR, saA, saB);
  if (SE.saText() != tavix_bench::saSinglePassReplace(saReplaceText, saA, saB)) {
    std::fprintf(stderr, "bench_tools: Replace All gave another text\n");
    return 1;
  }
  // Each round turns the text back and forth, so every round has its 200,000 matches.
  bool bToB = false;
  const auto OursReplace = [&] {
    ReplaceAllInEditor(SE, FR, bToB ? saA : saB, bToB ? saB : saA);
    bToB = !bToB;
  };
  const auto BaselineReplace = [&] { benchmark::DoNotOptimize(tavix_bench::saSinglePassReplace(saReplaceText, saA, saB)); };
  tavix_bench::PrintRatio("replace_all", OursReplace, BaselineReplace, 9);

  // The same edit on a bare QScintilla widget: the stretch from the first to
  // the last match replaced in one undoable step, back and forth.
  const std::string saReplaced = tavix_bench::saSinglePassReplace(saReplaceText, saA, saB);
  const std::size_t uFirst = saReplaceText.find(saA), uEnd = saReplaceText.rfind(saA) + saA.size();
  const std::string saStretchA = saReplaceText.substr(uFirst, uEnd - uFirst);
  const std::string saStretchB = saReplaced.substr(uFirst, uEnd - uFirst);
  QsciScintilla Bare;
  Bare.setUtf8(true);
  Bare.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(saReplaceText.size()),
                     saReplaceText.data());
  bool bBareToB = true;
  const auto BareReplace = [&] {
    const std::string &saNew = bBareToB ? saStretchB : saStretchA;
    Bare.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    Bare.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(uFirst));
    Bare.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(uEnd));
    Bare.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(saNew.size()), saNew.data());
    Bare.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    bBareToB = !bBareToB;
  };
  tavix_bench::PrintRatio("replace_all_vs_bare_editor", OursReplace, BareReplace, 9);

  // -------------------------------------------------------------- find next
  const std::string saNeedle = "Tavix_Needle";
  constexpr int kFindMatches = 2000;
  const std::string saFindText = tavix_bench::saMakeWordsText(50u * 1000u * 1000u, kFindMatches, saNeedle, 7);
  SE.SetText(saFindText);
  FR.FD()->SetFindText(saNeedle);
  FR.FD()->SetMatchCase(true);
  const int i4Ours = i4FindNextThroughAll(SE, FR);
  const int i4Baseline = i4MemmemThroughAll(saFindText, saNeedle);
  if (i4Ours != kFindMatches || i4Baseline != kFindMatches) {
    std::fprintf(stderr, "bench_tools: Find Next saw %d matches, memmem %d, expected %d\n", i4Ours, i4Baseline,
                 kFindMatches);
    return 1;
  }
  const auto OursFind = [&] { benchmark::DoNotOptimize(i4FindNextThroughAll(SE, FR)); };
  const auto BaselineFind = [&] { benchmark::DoNotOptimize(i4MemmemThroughAll(saFindText, saNeedle)); };
  tavix_bench::PrintRatio("find_next", OursFind, BaselineFind, 9);

  const int i4OursUp = i4FindPreviousThroughAll(SE, FR);
  const int i4BaselineUp = i4ReverseScanThroughAll(saFindText, saNeedle);
  if (i4OursUp != kFindMatches || i4BaselineUp != kFindMatches) {
    std::fprintf(stderr, "bench_tools: Find Previous saw %d matches, the reverse scan %d, expected %d\n", i4OursUp,
                 i4BaselineUp, kFindMatches);
    return 1;
  }
  const auto OursFindUp = [&] { benchmark::DoNotOptimize(i4FindPreviousThroughAll(SE, FR)); };
  const auto BaselineFindUp = [&] { benchmark::DoNotOptimize(i4ReverseScanThroughAll(saFindText, saNeedle)); };
  tavix_bench::PrintRatio("find_prev", OursFindUp, BaselineFindUp, 9);

  // ------------------------------------------------------------ find regex
  const std::string saRegex = "Tavix_N(e+)dle";
  FR.FD()->SetFindText(saRegex);
  FR.FD()->SetRegex(true);
  const int i4OursRegex = i4FindNextThroughAll(SE, FR);
  // Compiled once, as ours is while the find text stays.
  const QRegularExpression QtRegex(QString::fromStdString(saRegex), QRegularExpression::MultilineOption |
                                                                       QRegularExpression::UseUnicodePropertiesOption);
  QtRegex.optimize();
  const int i4QtRegex = i4QtRegexThroughAll(saFindText, QtRegex);
  if (i4OursRegex != kFindMatches || i4QtRegex != kFindMatches) {
    std::fprintf(stderr, "bench_tools: regex Find Next saw %d matches, QRegularExpression %d, expected %d\n",
                 i4OursRegex, i4QtRegex, kFindMatches);
    return 1;
  }
  const auto OursRegex = [&] {
    if (i4FindNextThroughAll(SE, FR) != kFindMatches) std::abort();
  };
  const auto BaselineRegex = [&] {
    if (i4QtRegexThroughAll(saFindText, QtRegex) != kFindMatches) std::abort();
  };
  tavix_bench::PrintRatio("find_regex", OursRegex, BaselineRegex, 9);
  FR.FD()->SetRegex(false);

  benchmark::Initialize(&argc, argv);
  benchmark::Shutdown();
  return 0;
}
