/*
 * Shows the open and save dialogs for documents without blocking the caller: each method builds a
 * dialog on the heap, starts it and returns. When the dialog finishes, its answer goes through the
 * application's event queue to the completion, so a running event loop is needed. Cancelling also
 * answers, with no path. Both dialogs share one remembered folder, whose handler points into the
 * presenter, so the presenter must outlive an open dialog.
 */
#include "platform/ui-qt/QtFilePanelPresenter.h"

#include "platform/ui/DocumentContainer.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace platform {

namespace {

QString documentFilter()
{
    return QStringLiteral("Orvane Documents (*.%1)").arg(DocumentContainer::fileExtension);
}

// The answer once the panel has finished emitting: what it starts (opening, saving and closing a
// document) may take the panel's window, and the panel, with it.
void answerLater(
    const QtFilePanelPresenter::Completion& completion, std::optional<std::filesystem::path> chosen)
{
    // Posted to the application object because a queued call is dropped with its receiver, and the
    // dialog deletes itself on close.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [completion, chosen = std::move(chosen)] { completion(chosen); },
        Qt::QueuedConnection);
}

} // namespace

QtFilePanelPresenter::QtFilePanelPresenter(std::function<QWidget*(const void*)> windowForIdentity)
    : m_windowForIdentity(std::move(windowForIdentity))
{
}

std::filesystem::path QtFilePanelPresenter::withDocumentExtension(const std::filesystem::path& path)
{
    // The comparison is exact and case-sensitive: "plan.orv" stays as it is, while "plan.txt"
    // becomes "plan.txt.orv".
    if (path.extension() == std::string(".") + DocumentContainer::fileExtension)
        return path;
    std::filesystem::path result = path;
    // Appends to the file name itself; the path's / operator would add a new component.
    result += std::string(".") + DocumentContainer::fileExtension;
    return result;
}

void QtFilePanelPresenter::chooseDocumentToOpen(Completion completion)
{
    auto* dialog = new QFileDialog(nullptr, QStringLiteral("Open"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(documentFilter());
    m_folder.startWhereTheUserWas(*dialog);
    QObject::connect(
        dialog, &QFileDialog::finished, dialog, [dialog, completion = std::move(completion)](int result) {
            const auto files = dialog->selectedFiles();
            std::optional<std::filesystem::path> chosen;
            // The result is checked too, since a cancelled dialog can still have a file selected.
            if (result == QDialog::Accepted && !files.isEmpty())
                chosen = std::filesystem::path(files.front().toStdString());
            answerLater(completion, std::move(chosen));
        });
    dialog->open();
}

void QtFilePanelPresenter::chooseSaveLocation(
    const std::string& suggestedName, const void* window, Completion completion)
{
    // Without a window or a lookup function the dialog simply has no parent.
    QWidget* parent = window && m_windowForIdentity ? m_windowForIdentity(window) : nullptr;
    auto* dialog = new QFileDialog(parent, QStringLiteral("Save"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(documentFilter());
    dialog->setDefaultSuffix(DocumentContainer::fileExtension);
    m_folder.startWhereTheUserWas(*dialog);
    // Comes after the folder is set, so that a bare name is taken inside it.
    dialog->selectFile(QString::fromStdString(suggestedName));
    QObject::connect(
        dialog, &QFileDialog::finished, dialog, [dialog, completion = std::move(completion)](int result) {
            const auto files = dialog->selectedFiles();
            std::optional<std::filesystem::path> chosen;
            if (result == QDialog::Accepted && !files.isEmpty())
                chosen = withDocumentExtension(files.front().toStdString());
            answerLater(completion, std::move(chosen));
        });
    dialog->open();
}

} // namespace platform
