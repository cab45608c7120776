// A PDF file read back as text with pdftotext (poppler-utils), as the
// printing tests check what went onto the pages.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <cstddef>
#include <string>
#include <vector>

namespace tavix_test {

// pdftotext lays columns out with runs of blanks: one is enough to compare.
inline std::string saOneBlank(const std::string &p_sa) {
  std::string saOut;
  for (char ch : p_sa)
    if (ch != ' ' || saOut.empty() || saOut.back() != ' ') saOut += ch;
  return saOut;
}

// The whole text, a form feed after each page.
inline std::string saPdfText(const QString &p_sPdf) {
  QProcess Tool;
  Tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), p_sPdf, QStringLiteral("-")});
  EXPECT_TRUE(Tool.waitForFinished(30000));
  EXPECT_EQ(Tool.exitCode(), 0) << Tool.readAllStandardError().toStdString();
  return saOneBlank(Tool.readAllStandardOutput().toStdString());
}

// The pages' texts, one an element.
inline std::vector<std::string> PdfPages(const QString &p_sPdf) {
  const std::string saAll = saPdfText(p_sPdf);
  std::vector<std::string> asaPages;
  std::size_t uFrom = 0;
  for (std::size_t uFeed; (uFeed = saAll.find('\f', uFrom)) != std::string::npos; uFrom = uFeed + 1)
    asaPages.push_back(saAll.substr(uFrom, uFeed - uFrom));
  return asaPages;
}

inline bool bHas(const std::string &p_sa, const std::string &p_saPart) {
  return p_sa.find(p_saPart) != std::string::npos;
}

}  // namespace tavix_test
