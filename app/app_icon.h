// The program's icon ("MAINICON") in every size the build renders.
#pragma once

#include <QIcon>

QIcon TavixAppIcon();
