/*
 * Wraps the platform's open so that a caller decides whether the document gets a window, and
 * traces each open when the smoke-test default is on.
 */
#include "OrvaneAppKit/Document/OrvaneDocumentController.h"

#include <cstdio>
#include <fmt/core.h>

namespace OrvaneAppKit {

namespace {

const char* text(bool value)
{
    return value ? "true" : "false";
}

} // namespace

OrvaneDocumentController::OrvaneDocumentController(Factory factory, platform::UserDefaults& defaults,
    platform::AlertPresenter& alerts, platform::FilePanelPresenter& panels)
    : platform::DocumentController(std::move(factory), defaults, alerts, panels)
    , m_defaults(defaults)
{
}

OrvaneDocument* OrvaneDocumentController::openDocument(
    const std::filesystem::path& path, bool display, std::optional<bool> showing)
{
    // An absent flag counts as true, so only an explicit false suppresses the window.
    const bool shows = showing.value_or(true);
    if (m_defaults.boolValue("ORVScriptSmokeTest").value_or(false)) {
        fmt::print("[script-smoke] docController open: {} display={} hasEvent={} showing={}\n",
            path.filename().string(), text(display), text(showing.has_value()), text(shows));
        std::fflush(stdout);
    }
    // Has to be asked before the open, after which a newly opened document would be found too.
    const bool already = documentForURL(path) != nullptr;
    auto* document = dynamic_cast<OrvaneDocument*>(platform::DocumentController::openDocument(path));
    // A document that already has a window keeps it, so reopening does not make a second one.
    if (document && display && shows && !document->window())
        document->makeWindowControllers();
    if (m_defaults.boolValue("ORVScriptSmokeTest").value_or(false)) {
        fmt::print("[script-smoke] docController open done: doc={} already={} error={}\n",
            text(document != nullptr), text(already),
            document ? "nil" : "the document couldn\u2019t be opened");
        std::fflush(stdout);
    }
    return document;
}

} // namespace OrvaneAppKit
