#pragma once

// File dialogs for documents: open asks for an ".orv" document, save for a place and a name, to
// which ".orv" is added when the user left it off. They open where the user last chose a file, at
// first in the home folder; the program's other file dialogs share that folder.

#include "platform/ui-qt/QtFileDialogFolder.h"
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

    // Where the dialogs open, for the program's other file dialogs to open there too.
    QtFileDialogFolder& dialogFolder() { return m_folder; }

private:
    std::function<QWidget*(const void*)> m_windowForIdentity;
    QtFileDialogFolder m_folder;
};

} // namespace platform
