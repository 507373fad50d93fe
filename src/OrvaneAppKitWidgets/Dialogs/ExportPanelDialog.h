// The editor's own export save panel: a name field, the folder it goes into with a button to
// choose another, the session's accessory rows below them, and Cancel and Export. It runs as a
// window-modal sheet on the document's window, or modally without one, and keeps the name and
// allowed type in step with the session as the accessory pop-ups change. Main thread.
#pragma once

#include "OrvaneAppKit/Export/ExportPanelSession.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QLabel;

namespace OrvaneAppKitWidgets {

class ExportPanelDialog final : public QDialog {
public:
    using Finish = std::function<void(std::optional<std::filesystem::path>)>;

    ExportPanelDialog(std::shared_ptr<ExportPanelSession> session, QWidget* parent, Finish finish);
    ~ExportPanelDialog() override;

    // The runner the program installs for every export session.
    static ExportPanelSession::Runner runner();
    // Where a panel on the document window opens when its session suggests no folder: the folder
    // the window's last accepted panel wrote into, else the folder of the document's file, else
    // the home folder.
    static std::filesystem::path startingDirectory(const QWidget* documentWindow);
    // The document window's property that holds that folder.
    static constexpr const char* lastDirectoryProperty = "orvaneLastExportDirectory";

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* directoryField() const { return m_directory; }

    void accept() override;
    void reject() override;

private:
    void showSuggestion();
    void end(std::optional<std::filesystem::path> url);
    // Whether exporting to the location would overwrite something: a file, or a folder that holds
    // anything.
    static bool replacesSomething(const std::filesystem::path& url);
    void finishAt(const std::filesystem::path& directory, const std::filesystem::path& url);
    // Says why the typed name or folder cannot be exported to; the panel stays open.
    void refuse(const QString& message, const QString& reason);

    std::shared_ptr<ExportPanelSession> m_session;
    Finish m_finish;
    QLineEdit* m_name;
    QLineEdit* m_directory;
    QLabel* m_kind;
    // The replace question is showing; Export waits for its answer.
    bool m_asking = false;
};

} // namespace OrvaneAppKitWidgets
