/*
 * Keeps the title in one function-local static string, created on first use.
 */
#include "platform/app_title.h"

namespace {

QString &Title() {
  static QString sTitle;
  return sTitle;
}

}  // namespace

void SetApplicationTitle(const QString &p_sTitle) { Title() = p_sTitle; }

QString ApplicationTitle() { return Title(); }
