/*
 * Runs a folder chooser that reports one asset catalog, or none, through a completion callback.
 * present() opens the panel without blocking; accept() then validates the selected folder and, if
 * entries would be overwritten, leaves the decision to an alert. New Catalog takes its own way: it
 * creates the folder and closes the panel without passing through accept(). Each way out ends in
 * finish(), which gives up the stored completion on its first call, so the caller hears at most
 * one answer.
 */
#include "OrvaneAppKitWidgets/Dialogs/AssetCatalogChooserDialog.h"

#include "OrvaneAppKit/Document/AssetCatalogChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <system_error>

namespace OrvaneAppKitWidgets {

AssetCatalogChooserDialog* AssetCatalogChooserDialog::present(
    QWidget* documentWindow, Completion completion, Replaced replaced)
{
    auto* dialog = new AssetCatalogChooserDialog(documentWindow, std::move(completion), std::move(replaced));
    dialog->setWindowModality(documentWindow ? Qt::WindowModal : Qt::ApplicationModal);
    // open() returns at once, so the answer comes only through the completion. The dialog deletes
    // itself on closing, and the returned pointer must not be used after that.
    dialog->open();
    return dialog;
}

AssetCatalogChooserDialog::AssetCatalogChooserDialog(
    QWidget* parent, Completion completion, Replaced replaced)
    : QFileDialog(parent, QStringLiteral("Sync to Asset Catalog"), QDir::homePath())
    , m_completion(std::move(completion))
    , m_replaced(std::move(replaced))
{
    setObjectName(QStringLiteral("assetCatalogPanel"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own dialog is needed: the extra row below goes into its grid layout, and
    // chooseNewCatalog() looks up its name field, neither of which a native panel offers.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setLabelText(QFileDialog::Accept, QString::fromUtf8(AssetCatalogChoice::prompt));
    auto* message = new QLabel(QString::fromUtf8(AssetCatalogChoice::message), this);
    message->setObjectName(QStringLiteral("assetCatalogMessage"));
    message->setWordWrap(true);
    auto* create = new QPushButton(QStringLiteral("New Catalog"), this);
    create->setObjectName(QStringLiteral("newAssetCatalogButton"));
    create->setToolTip(
        QStringLiteral("Makes an empty asset catalog of the name typed in the folder shown, and "
                       "syncs into it."));
    connect(create, &QPushButton::clicked, this, [this] { chooseNewCatalog(); });
    // Below the folder list, across the panel, as the import panels' accessories are.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(message, 1);
        row->addWidget(create);
        // rowCount() is the index just past the last row, so the new row lands below everything
        // and spans all columns.
        grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Only cancelling is answered here. The accepting paths also emit finished, but they call
    // finish() with the catalog themselves, and answering for them here would use up the
    // completion with no catalog.
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result != QDialog::Accepted)
            finish(std::nullopt);
    });
}

void AssetCatalogChooserDialog::refuse(const QString& description, const QString& recoverySuggestion)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), description, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("assetCatalogRefusal"));
    box->setInformativeText(recoverySuggestion);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

// Overrides the dialog's own acceptance, so the checks run before the panel can close. Returning
// without calling the base version is what keeps it open.
void AssetCatalogChooserDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (chosen.size() != 1)
        return;
    const std::filesystem::path catalog(chosen.front().toStdString());
    if (const auto refusal = AssetCatalogChoice::validate(catalog)) {
        refuse(QString::fromStdString(refusal->description),
            QString::fromStdString(refusal->recoverySuggestion));
        return;
    }
    if (m_replaced) {
        if (const auto entries = m_replaced(catalog); !entries.empty()) {
            askToReplace(catalog, entries);
            return;
        }
    }
    // The base version closes the panel; deletion on close is deferred to the event loop, so
    // finish() can still use the members.
    QFileDialog::accept();
    finish(catalog);
}

void AssetCatalogChooserDialog::askToReplace(
    const std::filesystem::path& catalog, const std::vector<std::string>& entries)
{
    QStringList names;
    for (const auto& entry : entries)
        names << QStringLiteral("\u201c%1\u201d").arg(QString::fromStdString(entry));
    const QString message = entries.size() == 1
        ? QStringLiteral("%1 already exists in this asset catalog. Do you want to replace it?")
              .arg(names.front())
        : QStringLiteral("%1 already exist in this asset catalog. Do you want to replace them?")
              .arg(names.join(QStringLiteral(", ")));
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), message, QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("assetCatalogReplaceAlert"));
    box->setInformativeText(
        QStringLiteral("Syncing writes this document\u2019s symbols over them in \u201c%1\u201d.")
            .arg(QString::fromStdString(catalog.filename().string())));
    auto* replace = box->addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("replaceButton"));
    auto* cancel = box->addButton(QMessageBox::Cancel);
    // Cancel is both the default and the escape button, so pressing Return or Escape without
    // thinking replaces nothing.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    QPointer<QMessageBox> shown = box;
    // The alert does not block, so the catalog is captured by value and the panel is accepted only
    // from here. Anything but a click on Replace leaves the panel as it was.
    connect(box, &QMessageBox::finished, this, [this, shown, replace, catalog] {
        if (!shown || shown->clickedButton() != replace)
            return;
        QFileDialog::accept();
        finish(catalog);
    });
    box->open();
}

void AssetCatalogChooserDialog::chooseNewCatalog()
{
    // This is the object name Qt gives the name field inside its own file dialog. If it can't be
    // found, the name counts as empty and the default below is used.
    auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QString name = field ? field->text().trimmed() : QString();
    if (name.isEmpty())
        name = QStringLiteral("Assets");
    // With the folder /work shown, "Brand" gives /work/Brand.xcassets, an empty field gives
    // /work/Assets.xcassets, and "Brand.xcassets" is not given a second suffix.
    if (!name.endsWith(QStringLiteral(".xcassets")))
        name += QStringLiteral(".xcassets");
    // A plain name goes into the folder shown; a typed path, full or relative to that folder, is
    // taken as it stands, so long as the folder it names is there.
    const std::filesystem::path catalog
        = std::filesystem::path(directory().absoluteFilePath(name).toStdString()).lexically_normal();
    // Shared by the tests below: when a file system call fails, its reason is shown to the user,
    // while an existing item leaves the error clear and gets the fixed text instead. The bare
    // suffix is turned down too, as when "Sub/" is typed and becomes "Sub/.xcassets".
    std::error_code error;
    if (catalog.filename().empty() || catalog.filename() == ".xcassets"
        || std::filesystem::exists(catalog, error) || !std::filesystem::create_directory(catalog, error)) {
        refuse(QStringLiteral("The asset catalog \u201c%1\u201d couldn\u2019t be made.")
                   .arg(QString::fromStdString(catalog.filename().string())),
            error ? QString::fromStdString(error.message())
                  : QStringLiteral("Something of that name is already in the folder."));
        return;
    }
    // The sync writes the catalog's contents.
    done(QDialog::Accepted);
    // The panel was closed with done() because accept() would judge the folder selected in the
    // list rather than the one just made.
    finish(catalog);
}

void AssetCatalogChooserDialog::finish(std::optional<std::filesystem::path> chosen)
{
    // Emptying the member first makes any later call do nothing.
    auto completion = std::exchange(m_completion, nullptr);
    if (!completion)
        return;
    // Once the panel has finished: the sync may open further windows and alerts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [completion = std::move(completion), chosen = std::move(chosen)] { completion(chosen); },
        Qt::QueuedConnection);
}

} // namespace OrvaneAppKitWidgets
