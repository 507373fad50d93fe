#include "OrvaneAppKitWidgets/Shell/ProgramManual.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace OrvaneAppKitWidgets {

void ProgramManual::show(QWidget* parent)
{
    if (QDesktopServices::openUrl(QUrl(QString::fromLatin1(address))))
        return;
    QMessageBox::information(parent, QStringLiteral("Orvane Help"),
        QStringLiteral("No help browser is installed to show the manual. "
                       "Run \u201cman orvane\u201d in a terminal to read it."));
}

} // namespace OrvaneAppKitWidgets
