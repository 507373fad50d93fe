// The save panel of the symbol-template export: a Scope row when an export of all variants would
// write more than one file, the Format row, and the proposed name and kind of destination kept in
// step with the scope chosen. It runs through the program's export panel runner. Main thread.
#pragma once

#include "OrvaneAppKit/Document/SymbolExportChoices.h"

#include <functional>
#include <memory>
#include <optional>

namespace OrvaneAppKit {

class DocumentWindow;
class ExportPanelSession;

namespace SymbolExportPanel {

using Completion = std::function<void(std::optional<SymbolExportChoices::Answer>)>;

// A sheet on the window when there is one, else modal. The completion gets the location and the
// choices of an accepted panel; a cancelled one ends without telling it. The session, or none when
// the program has no panel to show.
std::shared_ptr<ExportPanelSession> present(
    const SymbolExportChoices& choices, DocumentWindow* window, Completion completion);

} // namespace SymbolExportPanel

} // namespace OrvaneAppKit
