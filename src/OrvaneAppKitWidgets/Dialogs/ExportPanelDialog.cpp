/*
 * Shows an export session as a dialog and turns the typed name and folder into the location to
 * export to. The widgets write user edits straight into the session's panel and controls, and
 * showSuggestion() reads the name and content types back after a pop-up changes. accept() resolves
 * and checks the location, then either finishes or opens an alert, with m_asking blocking another
 * attempt until that alert is closed. Accepting, cancelling and destruction all lead to end(),
 * which calls the finish callback at most once.
 */
#include "OrvaneAppKitWidgets/Dialogs/ExportPanelDialog.h"

#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

QString exportPanelText(const std::string& text)
{
    return QString::fromStdString(text);
}

// One accessory row as widgets, each bound to its control.
QWidget* exportPanelRow(const ExportPanelRow& row, const std::function<void()>& popUpChanged)
{
    // Created without a parent; the layout it is added to takes it into the dialog.
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& control : row.controls) {
        if (auto popUp = std::dynamic_pointer_cast<ExportPopUpButton>(control)) {
            auto* box = new QComboBox;
            box->setObjectName(exportPanelText(popUp->objectName));
            for (const auto& item : popUp->items())
                box->addItem(exportPanelText(item));
            box->setCurrentIndex(popUp->selectedIndex());
            box->setFixedSize(static_cast<int>(popUp->width), static_cast<int>(popUp->height));
            // activated is emitted only for a choice by the user, so setting the index above does
            // not trigger it. The model must be updated before the callback, which reads the panel
            // again. The captured shared pointer keeps the control alive as long as the
            // connection.
            QObject::connect(box, &QComboBox::activated, box, [popUp, popUpChanged](int index) {
                popUp->select(index);
                popUpChanged();
            });
            layout->addWidget(box);
        } else if (auto field = std::dynamic_pointer_cast<ExportTextField>(control)) {
            auto* edit = new QLineEdit(exportPanelText(field->text()));
            edit->setObjectName(exportPanelText(field->objectName));
            edit->setFixedWidth(static_cast<int>(field->width));
            if (field->rightAligned)
                edit->setAlignment(Qt::AlignRight);
            // textEdited reports typing only, not text set by the program, so the initial text is
            // not written back to the model.
            QObject::connect(edit, &QLineEdit::textEdited, edit,
                [field](const QString& text) { field->edit(text.toStdString()); });
            layout->addWidget(edit);
        } else if (auto label = std::dynamic_pointer_cast<ExportLabel>(control)) {
            auto* text = new QLabel(exportPanelText(label->text()));
            text->setObjectName(exportPanelText(label->objectName));
            if (label->secondary)
                text->setForegroundRole(QPalette::PlaceholderText);
            if (label->small) {
                QFont font = text->font();
                // A small label is shown at 85 percent of the normal size, so 10 points become
                // 8.5.
                font.setPointSizeF(font.pointSizeF() * 0.85);
                text->setFont(font);
            }
            // Neither side is kept alive by the callback: it does nothing once the widget or the
            // label is gone, so a label that outlasts the dialog can still change its text.
            QPointer<QLabel> shown = text;
            std::weak_ptr<ExportLabel> source = label;
            label->observe([shown, source] {
                auto current = source.lock();
                if (shown && current)
                    shown->setText(exportPanelText(current->text()));
            });
            layout->addWidget(text);
        }
    }
    // Takes up the spare width, so the controls stay packed to the left.
    layout->addStretch();
    return widget;
}

QString exportPanelKind(const std::vector<std::string>& types)
{
    // A single definite kind is needed to describe the result; with no type or several, the line
    // stays blank.
    if (types.size() != 1)
        return {};
    if (types.front() == ExportPanelSession::folderType)
        return QStringLiteral("A folder of that name is made for the files.");
    // An extension of "svg" gives "Saved as .svg"; a type without a known extension gives an empty
    // text.
    const auto extension = ExportPanelSession::extensionOf(types.front());
    return extension.empty() ? QString()
                             : QStringLiteral("Saved as .%1").arg(exportPanelText(std::string(extension)));
}

} // namespace

// Tries three places in order: the folder of the last export from this window, the folder holding
// the window's file, then the home folder. For a window on /work/icons/star.txt that has not
// exported yet, the answer is /work/icons.
std::filesystem::path ExportPanelDialog::startingDirectory(const QWidget* documentWindow)
{
    if (documentWindow) {
        const auto remembered = documentWindow->property(lastDirectoryProperty).toString();
        if (!remembered.isEmpty())
            return remembered.toStdString();
        const auto file = documentWindow->windowFilePath();
        if (!file.isEmpty())
            return std::filesystem::path(file.toStdString()).parent_path();
    }
    return QDir::homePath().toStdString();
}

ExportPanelDialog::ExportPanelDialog(
    std::shared_ptr<ExportPanelSession> session, QWidget* parent, Finish finish)
    : QDialog(parent)
    , m_session(std::move(session))
    , m_finish(std::move(finish))
    , m_name(new QLineEdit)
    , m_directory(new QLineEdit)
    , m_kind(new QLabel)
{
    setObjectName(QStringLiteral("exportPanel"));
    setWindowTitle(QStringLiteral("Export"));
    m_name->setObjectName(QStringLiteral("nameField"));
    m_directory->setObjectName(QStringLiteral("directoryField"));
    // A folder set by the session wins over the one worked out from the window.
    const auto& suggested = m_session->panel().directory;
    m_directory->setText(
        exportPanelText((suggested.empty() ? startingDirectory(parent) : suggested).string()));
    m_kind->setObjectName(QStringLiteral("kindLabel"));
    m_kind->setForegroundRole(QPalette::PlaceholderText);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Save As:"), m_name);
    auto* where = new QHBoxLayout;
    where->addWidget(m_directory, 1);
    auto* choose = new QPushButton(QStringLiteral("Choose\u2026"));
    choose->setObjectName(QStringLiteral("chooseFolderButton"));
    // Return in the fields exports; only a click or Space on the button opens the folder chooser.
    choose->setAutoDefault(false);
    where->addWidget(choose);
    form->addRow(QStringLiteral("Where:"), where);
    form->addRow(QString(), m_kind);
    layout->addLayout(form);
    // The chooser blocks until it is answered and returns an empty string on cancel, in which case
    // the folder field keeps its text.
    connect(choose, &QPushButton::clicked, this, [this] {
        const auto chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Choose a Folder"),
            m_directory->text(), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (!chosen.isEmpty())
            m_directory->setText(chosen);
    });
    // Keeps the session's name in step with typing. showSuggestion() fills the field through
    // setText(), which does not emit textEdited, so a suggestion is not mistaken for an edit.
    connect(m_name, &QLineEdit::textEdited, this,
        [this](const QString& text) { m_session->panel().nameFieldValue = text.toStdString(); });

    const auto& rows = m_session->panel().accessoryRows;
    if (!rows.empty()) {
        auto* accessory = new QWidget;
        accessory->setObjectName(QStringLiteral("accessoryView"));
        auto* stack = new QVBoxLayout(accessory);
        stack->setContentsMargins(16, 8, 16, 8);
        // A pop-up can change the suggested name or the content types, so both are shown afresh
        // after each choice.
        for (const auto& row : rows)
            stack->addWidget(exportPanelRow(row, [this] { showSuggestion(); }), 0, Qt::AlignLeft);
        layout->addWidget(accessory);
    }

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QDialogButtonBox::Cancel);
    auto* exportButton = buttons->addButton(QStringLiteral("Export"), QDialogButtonBox::AcceptRole);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    // accept() and reject() are virtual, so these connections reach the overrides below, with
    // their checks and their call to end().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Made the default once it is inside the dialog: before, the dialog does not hear of it and
    // makes its first button the default when it shows.
    exportButton->setDefault(true);
    showSuggestion();
}

ExportPanelDialog::~ExportPanelDialog()
{
    // A panel closed without an answer (its window went away) counts as cancelled.
    end(std::nullopt);
}

// Copies from the session to the widgets, never the other way. It runs once at the end of
// construction to fill the fields, and again after each pop-up choice.
void ExportPanelDialog::showSuggestion()
{
    m_name->setText(exportPanelText(m_session->panel().nameFieldValue));
    m_kind->setText(exportPanelKind(m_session->panel().allowedContentTypes));
}

void ExportPanelDialog::end(std::optional<std::filesystem::path> url)
{
    // The callback is moved out before it runs, so a nested call, or the one from the destructor
    // after an answer, finds nothing left to call.
    if (auto finish = std::exchange(m_finish, nullptr))
        finish(std::move(url));
}

void ExportPanelDialog::accept()
{
    // An alert is still open; a second attempt would stack another one on it.
    if (m_asking)
        return;
    const QString typed = m_name->text().trimmed();
    std::filesystem::path directory = m_directory->text().trimmed().toStdString();
    std::filesystem::path spelled = typed.toStdString();
    // A name that holds a path spells its own folder: from the root, from the home folder ("~/"),
    // or below the folder shown. The panel then shows the folder and the name it took.
    if (typed.contains('/')) {
        // With the home folder /home/me, "~/icons/star" becomes /home/me/icons/star. mid(2) drops
        // the "~/", as a part beginning with a slash would replace the home folder instead of
        // extending it.
        if (typed.startsWith(QStringLiteral("~/")))
            spelled = std::filesystem::path(QDir::homePath().toStdString()) / typed.mid(2).toStdString();
        // With /work/a shown, "sub/star" gives the folder /work/a/sub, while "/tmp/star" ignores
        // the folder shown and gives /tmp.
        directory = (spelled.is_absolute() ? spelled.parent_path() : directory / spelled.parent_path())
                        .lexically_normal();
        // Normalizing can leave a trailing slash: "../star" typed in /work/a gives "/work/", cut
        // here to "/work". The root folder has no relative part and is kept as it is.
        if (directory.has_relative_path() && directory.filename().empty())
            directory = directory.parent_path();
        spelled = spelled.filename();
    }
    const std::string name = spelled.string();
    // Empty either because nothing was typed or because the text ends in a slash: "icons/" has no
    // last part. The second case gets an explanation of its own.
    if (name.empty()) {
        refuse(QStringLiteral("Type a name to export under."),
            typed.isEmpty() ? QString()
                            : QStringLiteral("\u201c%1\u201d names a folder, not a file in it.").arg(typed));
        return;
    }
    if (name == "." || name == "..") {
        refuse(
            QStringLiteral("\u201c%1\u201d can\u2019t be used as a name.").arg(QString::fromStdString(name)),
            QStringLiteral("Type a name for the file."));
        return;
    }
    std::error_code error;
    // The folder is never created here; it must already exist, and a file system error counts as
    // not existing.
    if (directory.empty() || !std::filesystem::is_directory(directory, error)) {
        refuse(QStringLiteral("The folder \u201c%1\u201d doesn\u2019t exist.")
                   .arg(QString::fromStdString(directory.string())),
            QStringLiteral("Choose an existing folder, or type the path of one before the name."));
        return;
    }
    // setText() does not emit textEdited, so the session's name has to be set by hand as well.
    if (typed.contains('/')) {
        m_directory->setText(QString::fromStdString(directory.string()));
        m_name->setText(QString::fromStdString(name));
        m_session->panel().nameFieldValue = name;
    }
    // The session decides the final location, and the check for an existing item must use that
    // rather than the typed name, since the two can differ.
    const auto url = m_session->location(directory, name);
    if (!replacesSomething(url)) {
        finishAt(directory, url);
        return;
    }
    // Something of that name is there already: it is replaced only when the user says so; Cancel
    // goes back to the panel to choose another name or folder.
    auto* ask = new QMessageBox(QMessageBox::Warning, QStringLiteral("Export"),
        QStringLiteral("\u201c%1\u201d already exists. Do you want to replace it?")
            .arg(QString::fromStdString(url.filename().string())),
        QMessageBox::NoButton, this);
    ask->setObjectName(QStringLiteral("replaceExistingAlert"));
    ask->setInformativeText(
        QStringLiteral("An item with the same name already exists in \u201c%1\u201d. Replacing it "
                       "overwrites its current contents.")
            .arg(QString::fromStdString(url.parent_path().filename().string())));
    auto* replace = ask->addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("replaceButton"));
    auto* cancel = ask->addButton(QMessageBox::Cancel);
    ask->setDefaultButton(cancel);
    ask->setEscapeButton(cancel);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setWindowModality(Qt::WindowModal);
    m_asking = true;
    QPointer<QMessageBox> shown = ask;
    // Runs for either button. m_asking is cleared first, so after Cancel the panel can be accepted
    // again. The folder and location are copies, because accept() has long returned by then.
    connect(ask, &QMessageBox::finished, this, [this, shown, replace, directory, url] {
        m_asking = false;
        if (shown && shown->clickedButton() == replace)
            finishAt(directory, url);
    });
    ask->open();
}

// Decides whether the user must be asked first. An existing file or a folder with something in it
// needs agreement; a missing item or an empty folder does not. Links are followed, so the target
// is what counts.
bool ExportPanelDialog::replacesSomething(const std::filesystem::path& url)
{
    std::error_code error;
    const auto status = std::filesystem::status(url, error);
    if (error || !std::filesystem::exists(status))
        return false;
    // An empty folder of that name holds nothing to lose.
    if (std::filesystem::is_directory(status))
        return !std::filesystem::is_empty(url, error) && !error;
    return true;
}

// The common end of both accepting paths, with or without the replace alert. The folder is stored
// as a property of the parent window, where startingDirectory() finds it; without a parent nothing
// is remembered.
void ExportPanelDialog::finishAt(const std::filesystem::path& directory, const std::filesystem::path& url)
{
    // The document's next export panel opens in this folder.
    if (auto* window = parentWidget())
        window->setProperty(lastDirectoryProperty, QString::fromStdString(directory.string()));
    // The base version is named explicitly, as the override would run all the checks again.
    // Deletion on close is deferred, so end() can still run after it.
    QDialog::accept();
    end(url);
}

void ExportPanelDialog::refuse(const QString& message, const QString& reason)
{
    auto* box
        = new QMessageBox(QMessageBox::Warning, QStringLiteral("Export"), message, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("exportRefusedAlert"));
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // The alert does not block, so this flag holds off accept() until the user has dismissed it.
    m_asking = true;
    connect(box, &QMessageBox::finished, this, [this] { m_asking = false; });
    box->open();
}

// Reached by Cancel, Escape and the window's close button. The dialog closes before the callback
// hears that nothing was chosen.
void ExportPanelDialog::reject()
{
    QDialog::reject();
    end(std::nullopt);
}

ExportPanelSession::Runner ExportPanelDialog::runner()
{
    return [](const std::shared_ptr<ExportPanelSession>& session, DocumentWindow* window, Finish finish) {
        // A null window, or one that is not a ShellWindow, gives no parent.
        auto* shell = dynamic_cast<ShellWindow*>(window);
        QWidget* parent = shell ? shell->mainWindow() : nullptr;
        auto* dialog = new ExportPanelDialog(session, parent, std::move(finish));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // With a parent, open() returns at once and the answer arrives later through the callback.
        // Without one, exec() runs its own event loop, so the runner returns only after the dialog
        // has closed. Callers can't rely on either order.
        if (parent) {
            dialog->setWindowModality(Qt::WindowModal);
            dialog->open();
        } else {
            dialog->exec();
        }
    };
}

} // namespace OrvaneAppKitWidgets
