// Typing into a 50 MB C source: characters through the editor's key path in
// the C/C++ slot set-up, against the same characters added to a raw
// QScintilla that holds the same text with no lexer and no modification
// reports, the cheapest editor there is. Also the editor shown and painted
// after every key, as in the running program.
#include <QApplication>
#include <QKeyEvent>
#include <Qsci/qsciscintilla.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/bench_ratio.h"
#include "platform/highlighter_factory.h"
#include "bench/bench_keys.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"

namespace {

using B = QsciScintillaBase;

// A round types four lines of 49 letters, each ended with Enter: lines of
// the usual length, since Scintilla lays out the caret's line on every key.
constexpr int kChars = 200;
constexpr int kShownChars = 50;

using tavix_bench::TypeKey;

// What was typed after the loaded text, without the indentation Enter adds.
std::string TypedPart(const TSourceEditor &p_Editor, std::size_t p_uLoaded) {
  std::string sa;
  for (const char ch : p_Editor.saText().substr(p_uLoaded))
    if (ch != ' ' && ch != '\t') sa += ch;
  return sa;
}

// The slot as the program sets it up: the C/C++ highlighter and the
// built-in editor and language settings.
struct TSlot {
  TSourceEditor Editor{TEditorKind::Language};
  std::unique_ptr<THighlighter> Highlighter = NewHighlighter("CPP");
  explicit TSlot(const std::string &p_saText) {
    Editor.SetHighlighter(Highlighter->lpLexer());
    TWDEditorOptions options;
    Editor.ApplyEditorOptions(options);
    TWDLangOptions lang("CPP", "C++");
    Highlighter->ApplyLangOptions(lang);
    Editor.SetText(p_saText);
    Editor.SetSelStart(Editor.i8TextLength() + 1);  // typing at the end: positions are largest there
  }
};

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const std::string saSource = tavix_bench::saMakeCSource(50u * 1024u * 1024u, false);
  const std::string saTyped = tavix_bench::saMakeTyped(kChars);
  std::printf("document %zu bytes, %d characters a round\n", saSource.size(), kChars);

  TSlot slot(saSource);
  QsciScintilla raw;
  raw.SendScintilla(B::SCI_SETCODEPAGE, static_cast<unsigned long>(B::SC_CP_UTF8));
  raw.SendScintilla(B::SCI_APPENDTEXT, static_cast<uintptr_t>(saSource.size()), saSource.data());
  raw.SendScintilla(B::SCI_SETMODEVENTMASK, 0UL, 0L);
  raw.SendScintilla(B::SCI_DOCUMENTEND);

  std::vector<double> oursSeconds;
  auto Ours = [&] {
    const double d = tavix_bench::TimeOnce([&] {
      for (const char ch : saTyped) TypeKey(slot.Editor, ch);
    });
    oursSeconds.push_back(d);
  };
  auto Baseline = [&] {
    for (const char &ch : saTyped) raw.SendScintilla(B::SCI_ADDTEXT, 1UL, &ch);
    benchmark::DoNotOptimize(raw.SendScintilla(B::SCI_GETLENGTH));
  };

  tavix_bench::PrintRatio("typing_50mb", Ours, Baseline);
  std::string saWant;
  for (std::size_t r = 0; r < oursSeconds.size(); ++r) saWant += saTyped;
  if (TypedPart(slot.Editor, saSource.size()) != saWant) {
    std::fprintf(stderr, "the editor did not get the typed text\n");
    return 1;
  }
  oursSeconds.erase(oursSeconds.begin());  // the warm-up round
  std::printf("typing_50mb_ms_per_char %.3f\n", tavix_bench::MedianSeconds(oursSeconds) * 1000.0 / kChars);
  std::fflush(stdout);

  // Shown and painted after every key: the highlighter restyles, the
  // gutter and the accessibility interface follow the caret.
  {
    TSlot shown(saSource);
    shown.Editor.resize(900, 700);
    shown.Editor.show();
    QApplication::processEvents();  // the first paint styles up to the end once
    std::vector<double> rounds;
    for (int r = 0; r < 6; ++r) {
      rounds.push_back(tavix_bench::TimeOnce([&] {
        for (const char ch : saTyped.substr(0, kShownChars)) {
          TypeKey(shown.Editor, ch);
          QApplication::processEvents();
        }
      }));
    }
    rounds.erase(rounds.begin());
    std::printf("typing_50mb_shown_ms_per_char %.3f\n", tavix_bench::MedianSeconds(rounds) * 1000.0 / kShownChars);
    std::fflush(stdout);
    std::string saWant;
    for (int r = 0; r < 6; ++r) saWant += saTyped.substr(0, kShownChars);
    if (TypedPart(shown.Editor, saSource.size()) != saWant) {
      std::fprintf(stderr, "the shown editor did not get the typed text\n");
      return 1;
    }
  }

  tavix_bench::RegisterPair("typing_50mb", Ours, Baseline);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
