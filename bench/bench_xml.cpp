// Reading and re-writing a 10 MB XML document (bParseXML, then saXML)
// against "xmllint --format" on the same file, process start included.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_ratio.h"
#include "foundation/u01g_vox_xml.h"

// Declared here so posix_spawnp can hand the child the current environment.
extern char** environ;

namespace {

// Nested sections with attributes, entities, multi-line text, comments,
// CDATA and self-closing elements, in the one declaration form we accept.
std::string saMakeDocument(std::size_t p_iTargetBytes) {
  std::string sa;
  // The loop tests the size only between whole sections, so the text runs past the target by part
  // of one section; the extra room covers that.
  sa.reserve(p_iTargetBytes + 4096);
  sa += "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<catalog generator=\"bench\">\n";
  for (int iSection = 0; sa.size() < p_iTargetBytes; ++iSection) {
    const std::string saS = std::to_string(iSection);
    sa += "  <section id=\"" + saS + "\" title=\"Section " + saS + " &amp; more\">\n";
    sa += "    <!-- section " + saS + " -->\n";
    for (int iEntry = 0; iEntry < 8; ++iEntry) {
      const std::string saE = saS + "." + std::to_string(iEntry);
      sa += "    <entry key=\"k" + saE + "\" type=\"text\" enabled=\"yes\">\n";
      sa += "      <name>Entry " + saE + "</name>\n";
      sa += "      <body>First line of entry " + saE +
            " &lt;ok&gt;\n        second line with &quot;quotes&quot;</body>\n";
      // Inside CDATA the '<', '>' and '&&' stay raw, so the parser must take them as text.
      sa += "      <code><![CDATA[if (a < b && c > d) { return " + saE + "; }]]></code>\n";
      sa += "      <tags><tag v=\"alpha\" /><tag v=\"beta\" /><tag v=\"gamma\" /></tags>\n";
      sa += "      <nested level=\"1\"><nested level=\"2\"><nested level=\"3\">deep " + saE +
            "</nested></nested></nested>\n";
      sa += "    </entry>\n";
    }
    sa += "  </section>\n";
  }
  sa += "</catalog>\n";
  return sa;
}

// Runs xmllint --format on the file with its output thrown away.
bool bRunXmllint(const std::string& p_saFile) {
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // Only the child's stdout goes to /dev/null, so any xmllint complaint still shows on stderr.
  posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string saProg = "xmllint";
  std::string saFormat = "--format";
  std::string saFile = p_saFile;
  // The spawn call wants mutable char pointers, hence the local string copies.
  char* argv[] = {saProg.data(), saFormat.data(), saFile.data(), nullptr};
  pid_t pid = 0;
  // The p variant looks xmllint up on PATH; it returns an error number instead of setting errno.
  const int iErr = posix_spawnp(&pid, "xmllint", &Actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (iErr != 0) return false;
  int iStatus = 0;
  if (waitpid(pid, &iStatus, 0) != pid) return false;
  // A child killed by a signal, or exiting non-zero, counts as failure.
  return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string saDoc = saMakeDocument(10u * 1024u * 1024u);
  const std::filesystem::path File =
      std::filesystem::temp_directory_path() / ("tavix_bench_xml_" + std::to_string(getpid()) + ".xml");
  {
    std::ofstream Out(File, std::ios::binary);
    Out.write(saDoc.data(), static_cast<std::streamsize>(saDoc.size()));
    if (!Out) {
      std::fprintf(stderr, "cannot write %s\n", File.c_str());
      return 1;
    }
  }

  int iResult = 0;
  std::size_t iWritten = 0;
  // Ours starts from the text in memory, while the baseline reads the file in a fresh process each
  // time.
  auto Ours = [&saDoc, &iWritten]() {
    VOX_XML XML;
    if (!XML.bParseXML(saDoc)) {
      std::fprintf(stderr, "parse failed: %s\n", XML.saLastError.c_str());
      // Exiting stops a failed parse from being timed as a fast one.
      std::exit(1);
    }
    const std::string saOut = XML.saXML();
    // Each run overwrites this, so the printed size is the last run's output.
    iWritten = saOut.size();
    benchmark::DoNotOptimize(saOut.data());
  };
  auto Baseline = [&File]() {
    if (!bRunXmllint(File.string())) {
      std::fprintf(stderr, "xmllint --format failed (package libxml2-utils)\n");
      std::exit(1);
    }
  };

  std::printf("document %zu bytes\n", saDoc.size());
  tavix_bench::PrintRatio("xml_format", Ours, Baseline);
  std::printf("written %zu bytes\n", iWritten);

  tavix_bench::RegisterPair("xml_format", Ours, Baseline);
  // The file is removed whatever this returns.
  iResult = tavix_bench::iRunRegistered(argc, argv);
  // The error_code form makes a failed removal silent instead of throwing.
  std::error_code ec;
  std::filesystem::remove(File, ec);
  return iResult;
}
