// The application title: "Tavix Edit" at start, then the name of the open
// document. Kept apart from the toolkit's display name, which the toolkit
// appends to the title of every window and box.
#pragma once

#include <QString>

void SetApplicationTitle(const QString &p_sTitle);
QString ApplicationTitle();
