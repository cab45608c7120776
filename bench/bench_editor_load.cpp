// Loading a 50 MB source file into the editor, against raw QScintilla
// appending the same bytes into a fresh widget in the same run.
#include <QApplication>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_data.h"
#include "bench/bench_ratio.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const std::string saSource = tavix_bench::saMakeCSource(50u * 1024u * 1024u, true);

  // The editor as the program sets it up: a C/C++ highlighter and the
  // built-in settings applied.
  TSourceEditor editor(TEditorKind::Language);
  QsciLexerCPP lexer;
  editor.SetHighlighter(&lexer);
  TWDEditorOptions options;
  editor.ApplyEditorOptions(options);

  std::size_t uLoaded = 0;
  auto Ours = [&] {
    editor.SetText(saSource);
    uLoaded = static_cast<std::size_t>(editor.i8TextLength());
    benchmark::DoNotOptimize(uLoaded);
  };
  auto Baseline = [&] {
    auto raw = std::make_unique<QsciScintilla>();
    raw->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(saSource.size()),
                       saSource.data());
    benchmark::DoNotOptimize(raw->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  };

  std::printf("document %zu bytes\n", saSource.size());
  tavix_bench::PrintRatio("editor_load", Ours, Baseline);
  if (uLoaded != saSource.size()) {
    std::fprintf(stderr, "loaded %zu of %zu bytes\n", uLoaded, saSource.size());
    return 1;
  }

  tavix_bench::RegisterPair("editor_load", Ours, Baseline);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
