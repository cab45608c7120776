// Opening a 200 MB UTF-16 file (with its byte-order mark) through the main
// window's own load path, against opening the same text as a UTF-8 file:
// what decoding, and checking that the decoded text would be saved back to
// the same bytes, add to an open.
#include <QApplication>
#include <QStringList>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frm_editor.h"
#include "bench/bench_home.h"
#include "bench/bench_ratio.h"
#include "foundation/u01g_encoding.h"
#include "platform/source_editor.h"

namespace {

// C source of about p_uBytes bytes, with a few letters beyond ASCII in its
// comments, as real files have.
std::string saMakeSource(std::size_t p_uBytes) {
  std::string saOut;
  saOut.reserve(p_uBytes + 512);
  for (unsigned u = 0; saOut.size() < p_uBytes; ++u) {
    saOut += "/* function " + std::to_string(u) + " adds a few numbers (d\xC3\xA9j\xC3\xA0 vu, 5 \xE2\x82\xAC) */\r\n";
    saOut += "static int add_" + std::to_string(u) + "(int a, int b) {\r\n";
    saOut += "  const char *name = \"add_" + std::to_string(u) + "\";\r\n";
    saOut += "  if (a > " + std::to_string(u % 977) + ") return a - b; // small ones\r\n";
    saOut += "  return a + b + 0x" + std::to_string(u % 4096) + ";\r\n}\r\n\r\n";
  }
  return saOut;
}

bool bWrite(const std::filesystem::path& p_File, const std::string& p_saBytes) {
  std::ofstream Out(p_File, std::ios::binary);
  Out.write(p_saBytes.data(), static_cast<std::streamsize>(p_saBytes.size()));
  return static_cast<bool>(Out);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::filesystem::path Dir = tavix_bench::PrivateHome("utf16");
  QApplication App(argc, argv);

  const std::filesystem::path Utf16File = Dir / "big16.c", Utf8File = Dir / "big8.c";
  std::size_t uTextBytes = 0;
  {
    const std::string saText = saMakeSource(100u * 1024u * 1024u);
    uTextBytes = saText.size();
    std::string saUtf16;
    std::size_t uBad = 0;
    if (!bEncodeText(saText, {TEncodingId::Utf16LE, true}, saUtf16, uBad) || !bWrite(Utf16File, saUtf16) ||
        !bWrite(Utf8File, saText)) {
      std::fprintf(stderr, "cannot write the files in %s\n", Dir.c_str());
      return 1;
    }
    std::printf("UTF-16 file %zu bytes, UTF-8 file %zu bytes\n", saUtf16.size(), saText.size());
  }

  TfrmEditor Window;
  auto Open = [&](const std::filesystem::path& p_File, const char* p_saEncoding) {
    return [&Window, &uTextBytes, p_File, p_saEncoding]() {
      // Back to an empty, unnamed document first.
      Window.bEditor_FileNew();
      Window.OpenCommandLineDocument({QString::fromStdString(p_File.string())});
      if (Window.SE->i8TextLength() != static_cast<std::int64_t>(uTextBytes) ||
          saEncodingName(Window.ARXEDIT->Encoding) != p_saEncoding) {
        std::fprintf(stderr, "%s did not arrive as %s text\n", p_File.c_str(), p_saEncoding);
        std::exit(1);
      }
    };
  };
  const auto Ours = Open(Utf16File, "UTF-16 LE BOM");
  const auto Baseline = Open(Utf8File, "UTF-8");
  tavix_bench::PrintRatio("open_utf16_200mb", Ours, Baseline, 5);

  tavix_bench::RegisterPair("open_utf16_200mb", Ours, Baseline);
  const int iResult = tavix_bench::iRunRegistered(argc, argv);
  std::error_code Ec;
  std::filesystem::remove_all(Dir, Ec);
  return iResult;
}
