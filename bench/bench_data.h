#pragma once
// Generated documents and the plain baselines shared by the benchmarks.
#include <cstddef>
#include <random>
#include <string>

namespace tavix_bench {

// Lower-case words, blanks and line breaks (lines of some 60 bytes), with
// p_saNeedle spread evenly p_iCount times; it never starts the text.
inline std::string saMakeWordsText(std::size_t p_uBytes, int p_iCount, const std::string &p_saNeedle,
                                   unsigned p_uSeed) {
  std::mt19937 Rng(p_uSeed);
  const std::size_t uGap = p_uBytes / static_cast<std::size_t>(p_iCount) - p_saNeedle.size();
  std::string sa;
  sa.reserve(p_uBytes + 64);
  for (int i = 0; i < p_iCount; ++i) {
    const std::size_t uEnd = sa.size() + uGap;
    while (sa.size() < uEnd) {
      const std::size_t uWord = 1 + Rng() % 9;
      for (std::size_t k = 0; k < uWord && sa.size() < uEnd; ++k) sa += static_cast<char>('a' + Rng() % 26);
      if (sa.size() < uEnd) sa += (Rng() % 12 == 0) ? '\n' : ' ';
    }
    sa += p_saNeedle;
  }
  return sa;
}

// The plain single pass: find, append, into a reserved output.
inline std::string saSinglePassReplace(const std::string &p_sa, const std::string &p_saFind,
                                       const std::string &p_saReplace) {
  std::string saOut;
  saOut.reserve(p_sa.size() + p_sa.size() / 8);
  std::size_t i = 0;
  for (std::size_t iHit = p_sa.find(p_saFind); iHit != std::string::npos; iHit = p_sa.find(p_saFind, i)) {
    saOut.append(p_sa, i, iHit - i);
    saOut += p_saReplace;
    i = iHit + p_saFind.size();
  }
  saOut.append(p_sa, i);
  return saOut;
}

// About p_uBytes of C source with the usual mix of line lengths, indentation,
// comments and a few non-ASCII bytes; p_bCrLf ends one line in ten with CR LF.
inline std::string saMakeCSource(std::size_t p_uBytes, bool p_bCrLf) {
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
      "const char *greeting = \"gr\xc3\xbc\xc3\x9f dich\\n\";\n",
  };
  constexpr std::size_t uLines = sizeof lines / sizeof lines[0];
  std::string sa;
  sa.reserve(p_uBytes + 128);
  std::size_t u = 0;
  while (sa.size() < p_uBytes) {
    const std::size_t k = u++ % uLines;
    sa += lines[k];
    if (p_bCrLf && k == uLines - 1) sa.insert(sa.size() - 1, 1, '\r');
  }
  return sa;
}

}  // namespace tavix_bench
