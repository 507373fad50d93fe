#include "platform/ui-qt/QtFileDialogFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QString>

namespace platform {

namespace {

QString& lastChosenFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void QtFileDialogFolder::startWhereTheUserWas(QFileDialog& dialog)
{
    const QString& last = lastChosenFolder();
    dialog.setDirectory(last.isEmpty() || !QDir(last).exists() ? QDir::homePath() : last);
    QObject::connect(&dialog, &QFileDialog::accepted, &dialog,
        [&dialog] { lastChosenFolder() = dialog.directory().absolutePath(); });
}

} // namespace platform
