// Loading a 50 MB source file into the editor, against raw QScintilla
// appending the same bytes into a fresh widget in the same run.
#include <QApplication>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_ratio.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"

namespace {

// About 50 MB of C source with the usual mix of line lengths, indentation,
// comments and a few non-ASCII bytes.
std::string MakeSource(std::size_t p_uBytes) {
  static const char *const lines[] = {
      "/* helper for the table below, keep in step with the header */\n",
      "static int lookup_entry(const struct entry *table, size_t count, int key)\n",
      "{\n",
      "    for (size_t i = 0; i < count; ++i) {\n",
      "        if (table[i].key == key) return table[i].value; // found\n",
      "    }\n",
      "    return -1;\n",
      "}\n",
      "\n",
      "const char *greeting = \"gr\xc3\xbc\xc3\x9f dich\\n\";\r\n",
  };
  std::string sa;
  sa.reserve(p_uBytes + 128);
  std::size_t u = 0;
  while (sa.size() < p_uBytes) sa += lines[u++ % (sizeof lines / sizeof lines[0])];
  return sa;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const std::string saSource = MakeSource(50u * 1024u * 1024u);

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
