// The configuration reader and writer: whatever a file holds, the reader
// takes it, and what the writer then writes reads back and writes again
// into the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "settings/laz_settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// One folder for the whole run, in memory where there is a tmpfs, since
// every input writes three files.
class TScratch {
public:
  TScratch() {
    std::error_code ec;
    const bool bShm = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0;
    std::string saTemplate = ((bShm ? fs::path("/dev/shm") : fs::temp_directory_path()) / "tavix_fuzz_cfg_XXXXXX").string();
    if (::mkdtemp(saTemplate.data()) == nullptr) std::abort();
    pvt_Dir = saTemplate;
  }
  ~TScratch() {
    std::error_code ec;
    fs::remove_all(pvt_Dir, ec);
  }
  std::string saPath(const char* p_lpName) const { return (pvt_Dir / p_lpName).string(); }

private:
  fs::path pvt_Dir;
};

std::string saRead(const std::string& p_saPath) {
  std::ifstream In(p_saPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Every box is a failure here: the file is always there and readable.
class TNoBoxes : public TWDErrorBox {
public:
  void ShowErrorBox(const std::string& p_saTitle, const std::string& p_saMessage, const std::string&) override {
    tavix_fuzz::Fail("no error box", p_saTitle + ": " + p_saMessage);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_lpData, std::size_t p_uSize) {
  static const TScratch Scratch;
  const std::string saInput(reinterpret_cast<const char*>(p_lpData), p_uSize);
  tavix_fuzz::g_saInput = saInput;
  const std::string saFile = Scratch.saPath("input.cfg");
  const std::string saFirst = Scratch.saPath("first.cfg");
  const std::string saSecond = Scratch.saPath("second.cfg");
  {
    std::ofstream Out(saFile, std::ios::binary | std::ios::trunc);
    Out.write(saInput.data(), static_cast<std::streamsize>(saInput.size()));
    if (!Out) std::abort();
  }

  TNoBoxes Boxes;
  TWDEditorOptions Read;
  FUZZ_CHECK(Read.bLoadEditorOptionsFromFile(&Boxes, saFile), "the reader takes any content");
  FUZZ_CHECK(Read.bSaveEditorOptionsToFile(&Boxes, saFirst), "writing what was read");

  TWDEditorOptions Again;
  FUZZ_CHECK(Again.bLoadEditorOptionsFromFile(&Boxes, saFirst), "reading what was written");
  FUZZ_CHECK(Again.bSaveEditorOptionsToFile(&Boxes, saSecond), "writing it again");
  const std::string saA = saRead(saFirst);
  const std::string saB = saRead(saSecond);
  if (saA != saB) {
    std::size_t i = 0;
    while (i < saA.size() && i < saB.size() && saA[i] == saB[i]) ++i;
    const std::size_t uLine = saA.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t uFrom = uLine == std::string::npos ? 0 : uLine + 1;
    tavix_fuzz::Fail("write, read, write gives the same bytes",
                     "first write:  \"" + tavix_fuzz::saEscaped(saA.substr(uFrom, 200)) + "\"\nsecond write: \"" +
                         tavix_fuzz::saEscaped(saB.substr(uFrom, 200)) + "\"");
  }
  return 0;
}
