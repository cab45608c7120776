// The program's icon ("MAINICON"). Its images are rendered at build time from
// data/icons/tavixedit.svg, the same files the installed icon theme gets, and
// linked in as resources.
#include "app/app_icon.h"

#include <QDir>
#include <QPixmap>

QIcon TavixAppIcon() {
  QIcon Icon;
  const QDir Images(QStringLiteral(":/icons/tavixedit"));
  for (const QString& sName : Images.entryList({QStringLiteral("*.png")}, QDir::Files)) {
    const QPixmap Image(Images.filePath(sName));
    if (!Image.isNull()) Icon.addPixmap(Image);
  }
  return Icon;
}
