// Opens a web page or a local file with the command registered for web
// addresses, started on its own and not waited for.
#pragma once

#include <string>

class QWidget;

// False with the reason in p_saError (naming the command) when nothing was started.
bool bRunBrowser(const std::string& p_saPage, std::string& p_saError);

// As bRunBrowser; a failure is shown in the toolkit's error box.
void RunBrowser(const std::string& p_saPage, QWidget* p_lpParent = nullptr);

// Tests put a harmless command in place of the registered one until cleared.
void SetHttpOpenCommandForTesting(const std::string& p_saTemplate);
void ClearHttpOpenCommandForTesting();
