// u01g_tavix - file-name and string surgery, proper case, repeated
// characters, and (from u01g_fileio) saving a whole file.
//
// Positions are 1-based.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/u01g_fileio.h"

// The name cut just before the first dot after its last folder delimiter;
// the path stays. Both '/' and '\' delimit folders, so a dot in a folder
// name is never taken: 'C:\src\prog.test.pas' gives 'C:\src\prog'.
std::string saFileNameNoExt(const std::string& p_saFileName);

// p_ch p_iHowMany times; empty for 0 or less.
std::string saRepeatChar(char p_ch, int32_t p_iHowMany);

// Lower-cased, stripped of leading and trailing bytes 0 to 32, first
// character upper-cased: 'hELLO big WORLD' gives 'Hello big world'.
std::string saProper(const std::string& p_saSentence);

// Deletes p_i8Length characters from position p_i8Start (fewer at the end).
// A start below 1 or beyond the end, or a length of 0 or less, changes nothing.
std::string saCut(const std::string& p_saSrc, int64_t p_i8Start, int64_t p_i8Length);

// Puts p_saInsertMe at position p_i8Start, padding a shorter text with blanks
// first; a start of 1 or less puts it in front. A padding that cannot be
// allocated leaves the text unchanged.
std::string saInsert(const std::string& p_saSrc, const std::string& p_saInsertMe, int64_t p_i8Start);
