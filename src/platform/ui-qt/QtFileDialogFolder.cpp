#include "platform/ui-qt/QtFileDialogFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace platform {

void QtFileDialogFolder::startWhereTheUserWas(QFileDialog& dialog)
{
    const bool remembered = !m_lastChosen.isEmpty() && QDir(m_lastChosen).exists();
    dialog.setDirectory(remembered ? m_lastChosen : QDir::homePath());
    QObject::connect(&dialog, &QFileDialog::accepted, &dialog,
        [this, shown = QPointer<QFileDialog>(&dialog)] {
            if (!shown)
                return;
            // The folder of what was chosen, which a typed path may name instead of the one shown.
            const QStringList chosen = shown->selectedFiles();
            m_lastChosen = chosen.isEmpty() ? shown->directory().absolutePath()
                                            : QFileInfo(chosen.front()).absolutePath();
        });
}

} // namespace platform
