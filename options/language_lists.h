// The "File Extentions" and "Languages" pages without their controls: the
// checks and changes they make on a settings object's language and
// extension lists. Display names and extensions are looked up without
// regard to letter case.
#pragma once

#include <string>
#include <vector>

class TWDEditorOptions;

inline constexpr char kExtensionCharsMessage[] =
    "Periods and spaces are not allowed in file extenstions. Periods are implied.";
inline constexpr char kExtensionInUseMessage[] = "That File Extension is already in use for ";
inline constexpr char kExtensionNoLanguageMessage[] = "ERROR: 201008150336 - Unable to place new extension.";
inline constexpr char kShortNameCharsMessage[] =
    "Periods, Equal signs and Spaces are not allowed in language shortname.";
inline constexpr char kLanguageInUseMessage[] = "That Language is already in use for ";

// What an add did: whether the lists changed, and the message to show.
struct TPageChange {
  bool bChanged = false;
  std::string saMessage;
};

// Text of an input field without the blanks and control characters around it.
std::string saTrimField(const std::string& p_sa);

// The extensions of the language with that display name, in list order
// (none when there is no such language).
std::vector<std::string> ExtensionsOf(TWDEditorOptions& p_Options, const std::string& p_saDisplayName);

// Adds an extension to the language with that display name. p_saExt is
// trimmed in place. An empty extension changes nothing.
TPageChange AddExtension(TWDEditorOptions& p_Options, const std::string& p_saDisplayName, std::string& p_saExt);
// Deletes an extension of the language with that display name; an
// extension of another language with the same text is taken only when the
// language has none. False when nothing matched.
bool DeleteExtension(TWDEditorOptions& p_Options, const std::string& p_saDisplayName, const std::string& p_saExt);

// Adds a language. Both texts are trimmed in place; an empty description
// becomes the short name. An empty short name changes nothing.
TPageChange AddLanguage(TWDEditorOptions& p_Options, std::string& p_saShortName, std::string& p_saDescription);
// Deletes the language with that display name and its settings. Its
// extensions and the default language stay as they are.
bool DeleteLanguage(TWDEditorOptions& p_Options, const std::string& p_saDisplayName);
// The default language becomes the one with that display name.
bool SetDefaultLanguage(TWDEditorOptions& p_Options, const std::string& p_saDisplayName);
