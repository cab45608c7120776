// The pieces of a path, by this system's rules.
#include "foundation/u01g_filename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TPathPieces {
  std::string saPath;
  std::string saName;    // saExtractFileName
  std::string saPath_;   // saExtractFilePath
  std::string saExt;     // saExtractFileExt
  std::string saFolder;  // saFolderOf
};

const std::vector<TPathPieces> kPieces = {
    {"", "", "", "", "."},
    {"prog.c", "prog.c", "", ".c", "."},
    {"/prog.c", "prog.c", "/", ".c", "/"},
    {"/home/me/prog.c", "prog.c", "/home/me/", ".c", "/home/me"},
    // a dot in a folder is no extension, and the last dot of a name counts
    {"/home/me/dir.old/readme", "readme", "/home/me/dir.old/", "", "/home/me/dir.old"},
    {"src/name.tar.gz", "name.tar.gz", "src/", ".gz", "src"},
    {"/src/.hidden", ".hidden", "/src/", ".hidden", "/src"},
    {"trailing.", "trailing.", "", ".", "."},
    {"/src/", "", "/src/", "", "/src"},
#ifdef _WIN32
    {"C:\\src\\prog.pas", "prog.pas", "C:\\src\\", ".pas", "C:\\src"},
    {"C:\\prog.pas", "prog.pas", "C:\\", ".pas", "C:\\"},
    {"C:prog.pas", "prog.pas", "C:", ".pas", "C:"},
    {"\\prog.pas", "prog.pas", "\\", ".pas", "\\"},
    {"mixed/dir.x\\name.txt", "name.txt", "mixed/dir.x\\", ".txt", "mixed/dir.x"},
#else
    // a backslash is an ordinary character of a name here
    {"dir.x\\name", "dir.x\\name", "", ".x\\name", "."},
    {"a:b.txt", "a:b.txt", "", ".txt", "."},
#endif
};

TEST(U01gFileName, PiecesOfAPath) {
  for (const TPathPieces& Row : kPieces) {
    SCOPED_TRACE(Row.saPath);
    EXPECT_EQ(saExtractFileName(Row.saPath), Row.saName);
    EXPECT_EQ(saExtractFilePath(Row.saPath), Row.saPath_);
    EXPECT_EQ(saExtractFileExt(Row.saPath), Row.saExt);
    EXPECT_EQ(saFolderOf(Row.saPath), Row.saFolder);
    // the two halves always give the path back
    EXPECT_EQ(saExtractFilePath(Row.saPath) + saExtractFileName(Row.saPath), Row.saPath);
  }
}

}  // namespace
