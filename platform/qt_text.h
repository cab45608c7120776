// The program keeps text as bytes (std::string); Qt shows QStrings. Each way
// across is written here once, with its policy in its name.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

#include "foundation/u01g_encoding.h"

// Bytes that are UTF-8 by contract (messages, file names, typed text); a
// stray invalid byte shows as U+FFFD.
inline QString sFromUtf8Bytes(std::string_view p_svBytes) {
  return QString::fromUtf8(p_svBytes.data(), static_cast<qsizetype>(p_svBytes.size()));
}

// Bytes read from a settings file, which older files may hold in a legacy
// single-byte encoding: valid UTF-8 as such, anything else byte for byte as
// Latin-1 so that nothing shown is replaced.
inline QString sFromSettingBytes(std::string_view p_svBytes) {
  if (bValidUtf8(p_svBytes)) return sFromUtf8Bytes(p_svBytes);
  return QString::fromLatin1(p_svBytes.data(), static_cast<qsizetype>(p_svBytes.size()));
}

// A QString as the UTF-8 bytes the program keeps.
inline std::string saUtf8Bytes(const QString& p_sText) {
  const QByteArray Bytes = p_sText.toUtf8();
  return std::string(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}
