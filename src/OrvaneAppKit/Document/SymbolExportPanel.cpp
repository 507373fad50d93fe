/*
 * Builds the export panel session: pop-up rows, a naming callback and a completion that reads the
 * pop-ups. A changed pop-up notifies the session through popupChanged().
 */
#include "OrvaneAppKit/Document/SymbolExportPanel.h"

#include "OrvaneAppKit/Export/ExportPanelSession.h"

#include <string>
#include <vector>

namespace OrvaneAppKit::SymbolExportPanel {

namespace {

std::shared_ptr<ExportPopUpButton> symbolExportPopUp(std::vector<std::string> items, int selected,
    const char* objectName, const std::shared_ptr<ExportPanelSession>& session)
{
    auto popUp = std::make_shared<ExportPopUpButton>(std::move(items), selected);
    popUp->objectName = objectName;
    // The reference is weak because the session's naming callback holds the scope pop-up, which
    // holds this action; a shared pointer here would close a cycle and keep the session alive.
    std::weak_ptr<ExportPanelSession> target = session;
    popUp->action = [target] {
        if (auto panel = target.lock())
            panel->popupChanged();
    };
    return popUp;
}

} // namespace

std::shared_ptr<ExportPanelSession> present(
    const SymbolExportChoices& choices, DocumentWindow* window, Completion completion)
{
    // Returns before the completion is stored, so it is never called in this case.
    if (!ExportPanelSession::canRun())
        return nullptr;
    auto session = ExportPanelSession::make();
    std::shared_ptr<ExportPopUpButton> scope;
    if (choices.scopeItems) {
        scope = symbolExportPopUp(
            {(*choices.scopeItems)[0], (*choices.scopeItems)[1]}, 0, "scopePopUp", session);
        session->rows.push_back(ExportPanelSession::labeledRow("Scope:", scope));
    }
    auto format = symbolExportPopUp(
        {choices.formatItems[0], choices.formatItems[1]}, choices.initialFormatIndex, "formatPopUp", session);
    session->rows.push_back(ExportPanelSession::labeledRow("Format:", format));
    // Without a scope pop-up this is false, which selects the current variant.
    const auto allVariants = [scope] { return scope && scope->selectedIndex() == 1; };
    // Captures the choices by value, since the callback lives on in the session after the
    // referenced argument may be gone.
    session->naming = [choices, allVariants] {
        const auto naming = choices.naming(allVariants());
        const bool folder = naming.destination == SymbolExportChoices::Destination::folder;
        return ExportPanelSession::Naming {naming.proposedName,
            {std::string(folder ? ExportPanelSession::folderType : ExportPanelSession::svgType)}};
    };
    session->begin(
        window, [format, allVariants, completion = std::move(completion)](const std::filesystem::path& url) {
            // The indexes are read when the panel is accepted, so they reflect the user's last
            // selection.
            if (completion)
                completion(SymbolExportChoices::Answer {url, format->selectedIndex(), allVariants()});
        });
    return session;
}

} // namespace OrvaneAppKit::SymbolExportPanel
