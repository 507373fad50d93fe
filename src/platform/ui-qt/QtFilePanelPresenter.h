#pragma once

// File dialogs for documents: open asks for an ".orv" document, save for a place and a name, to
// which ".orv" is added when the user left it off.

#include "platform/ui/FilePanelPresenter.h"

#include <functional>

class QWidget;

namespace platform {

class QtFilePanelPresenter final : public FilePanelPresenter {
public:
    explicit QtFilePanelPresenter(std::function<QWidget*(const void*)> windowForIdentity = {});

    void chooseDocumentToOpen(Completion completion) override;
    void chooseSaveLocation(
        const std::string& suggestedName, const void* window, Completion completion) override;

    // The path with the document extension, added when missing.
    static std::filesystem::path withDocumentExtension(const std::filesystem::path& path);

private:
    std::function<QWidget*(const void*)> m_windowForIdentity;
};

} // namespace platform
