/*
 * Carries one save panel from setup to its accepted location: begin() fills in the rows and the
 * suggestion, passes the session to the installed runner and forwards an accepted location to the
 * completion.
 */
#include "OrvaneAppKit/Export/ExportPanelSession.h"

#include <algorithm>
#include <cctype>

namespace OrvaneAppKit {

std::shared_ptr<ExportPanelSession> ExportPanelSession::make()
{
    // The constructor is private, out of reach of make_shared; shared ownership is required
    // because begin() calls shared_from_this().
    return std::shared_ptr<ExportPanelSession>(new ExportPanelSession());
}

ExportPanelSession::Runner& ExportPanelSession::runner()
{
    // Returned by reference, so assigning to the result installs the runner for the whole process.
    static Runner installed;
    return installed;
}

ExportPanelRow ExportPanelSession::labeledRow(
    const std::string& label, std::shared_ptr<ExportPanelControl> control)
{
    auto text = std::make_shared<ExportLabel>(label);
    return {{std::move(text), std::move(control)}};
}

void ExportPanelSession::applyNaming()
{
    // Without a naming closure, the name and types already set on the panel stay.
    if (!naming)
        return;
    auto suggestion = naming();
    m_panel.nameFieldValue = std::move(suggestion.name);
    m_panel.allowedContentTypes = std::move(suggestion.contentTypes);
}

void ExportPanelSession::begin(DocumentWindow* window, Completion completion)
{
    m_panel.accessoryRows = rows;
    applyNaming();
    // With no runner the panel is still filled in, but the completion is not called.
    if (!runner())
        return;
    // The runner's finish holds the session until the panel has ended.
    auto self = shared_from_this();
    runner()(
        self, window, [self, completion = std::move(completion)](std::optional<std::filesystem::path> url) {
            if (url && completion)
                completion(*url);
        });
}

std::string_view ExportPanelSession::extensionOf(std::string_view contentType)
{
    if (contentType == svgType)
        return "svg";
    if (contentType == pdfType)
        return "pdf";
    if (contentType == pngType)
        return "png";
    return {};
}

std::filesystem::path ExportPanelSession::location(
    const std::filesystem::path& directory, const std::string& typedName) const
{
    std::string name = typedName;
    if (m_panel.allowedContentTypes.size() == 1) {
        const auto extension = extensionOf(m_panel.allowedContentTypes.front());
        if (!extension.empty()) {
            std::string suffix = ".";
            suffix += extension;
            // Case is ignored: "Leaf.SVG" stays, "leaf.v2" becomes "leaf.v2.svg". The name must be
            // longer than the suffix, so a bare ".svg" becomes ".svg.svg".
            const bool hasIt = name.size() > suffix.size()
                && std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
                       // The cast matters because tolower is undefined for negative char values,
                       // as in non-ASCII names.
                       return std::tolower(static_cast<unsigned char>(a))
                           == std::tolower(static_cast<unsigned char>(b));
                   });
            if (!hasIt)
                name += suffix;
        }
    }
    return directory / name;
}

} // namespace OrvaneAppKit
