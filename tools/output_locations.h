// Places in files named by the lines tools print into the output pane:
// compiler messages ("path:line:column: error: ..." and "path:line: ..."),
// the include chain above them ("In file included from path:line:"), a
// script's traceback ("  File "path", line 12, in main") and the lines
// Find in Files writes, which follow the compiler's form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TOutputLocation {
  std::string saPath;         // as the line names it: relative or absolute
  std::int32_t i4Line = 0;    // 1-based
  std::int32_t i4Column = 0;  // 1-based characters; 0 when the line names none
  bool operator==(const TOutputLocation &) const = default;
};

// Every way p_svLine can be read as a location, the likeliest first. A path
// may itself hold a colon ("a:b.c:3:1: ..."), so each colon followed by a
// line number is a candidate (up to the first ": ", where the message
// starts); the caller takes the first whose file exists.
// Empty for a line that names no place.
std::vector<TOutputLocation> OutputLocationsOf(std::string_view p_svLine);

// The byte offset in a line's text (without its line break) of a 1-based
// character column: a UTF-8 sequence is one character, an invalid byte one
// too; columns 0 and 1 are the start, one past the end stops at the end.
std::size_t uByteOfColumn(std::string_view p_svLine, std::int32_t p_i4Column);
