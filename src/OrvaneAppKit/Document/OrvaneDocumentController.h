// The application's document controller: the platform's, with the open that scripts use. A script
// may open a document without a window ("showing" false); every other open shows it as asked.
// With the developer setting "ORVScriptSmokeTest" each open is traced on standard output.
#pragma once

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "platform/ui/DocumentController.h"

#include <filesystem>
#include <optional>

namespace OrvaneAppKit {

class OrvaneDocumentController : public platform::DocumentController {
public:
    OrvaneDocumentController(Factory factory, platform::UserDefaults& defaults,
        platform::AlertPresenter& alerts, platform::FilePanelPresenter& panels);

    // The document (made or already open), or none after the failure was shown. Its window is made
    // when `display` is asked for and `showing`, the scripting open's flag, is absent or true.
    OrvaneDocument* openDocument(
        const std::filesystem::path& path, bool display, std::optional<bool> showing = std::nullopt);

private:
    platform::UserDefaults& m_defaults;
};

} // namespace OrvaneAppKit
