// The program's icon ("MAINICON"): a 16 x 16 and a 32 x 32 image.
#pragma once

#include <QIcon>

QIcon TavixAppIcon();
