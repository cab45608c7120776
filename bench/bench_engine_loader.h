// The engine's own loader as a yardstick: the least any editor built on this
// engine can spend reading a file into a document.
#pragma once

#include <Qsci/qsciscintillabase.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

// The engine's interface for building a document away from any view
// (SCI_CREATELOADER); QScintilla does not install its header, so it is
// declared here as the engine defines it.
class ILoader {
public:
  virtual int Release() = 0;
  virtual int AddData(const char *p_lpData, std::ptrdiff_t p_iLength) = 0;
  virtual void *ConvertToDocument() = 0;
};

namespace tavix_bench {

// A loader with room for the file (the engine grows a buffer that the text
// would fill exactly) and the document options given, the file read into it
// in the blocks the program reads, then the finished document dropped; the
// bytes read.
inline std::size_t uEngineLoad(QsciScintillaBase &p_Creator, const std::string &p_saPath, std::size_t p_uBytes,
                               long p_i8DocumentOptions = 0) {
  auto *lpLoader = reinterpret_cast<ILoader *>(
      p_Creator.SendScintilla(QsciScintillaBase::SCI_CREATELOADER, p_uBytes + 4096, p_i8DocumentOptions));
  if (lpLoader == nullptr) return 0;
  const int iFd = ::open(p_saPath.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<char> Block(1u << 20);
  std::size_t uTotal = 0;
  for (ssize_t n; iFd >= 0 && (n = ::read(iFd, Block.data(), Block.size())) > 0; uTotal += static_cast<std::size_t>(n))
    if (lpLoader->AddData(Block.data(), n) != 0) break;
  if (iFd >= 0) ::close(iFd);
  void *lpDoc = lpLoader->ConvertToDocument();
  p_Creator.SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, lpDoc);
  return uTotal;
}

}  // namespace tavix_bench
