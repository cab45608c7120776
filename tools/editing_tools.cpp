/*
 * Builds every editing tool on the one host and owns them; Install passes on to the key preview
 * only.
 */
#include "tools/editing_tools.h"

#include "tools/beautifier.h"
#include "tools/column_mode.h"
#include "tools/editor_events.h"
#include "tools/find_replace.h"
#include "tools/key_preview.h"
#include "tools/macros.h"
#include "tools/text_commands.h"

// pvt_ColumnMode is declared before pvt_Events, so it already exists when its reference is handed
// to the event handlers.
TEditingTools::TEditingTools(TEditorHost &p_Host)
    : pvt_ColumnMode(std::make_unique<TColumnMode>(p_Host)),
      pvt_Events(std::make_unique<TEditorEvents>(p_Host, *pvt_ColumnMode)),
      pvt_FindReplace(std::make_unique<TFindReplace>(p_Host)),
      pvt_TextCommands(std::make_unique<TTextCommands>(p_Host)),
      pvt_Macros(std::make_unique<TMacroTools>(p_Host)),
      pvt_Beautifier(std::make_unique<TBeautifier>(p_Host)),
      pvt_KeyPreview(std::make_unique<TKeyPreview>(p_Host)) {}

TEditingTools::~TEditingTools() = default;

void TEditingTools::Install() { pvt_KeyPreview->Install(); }
