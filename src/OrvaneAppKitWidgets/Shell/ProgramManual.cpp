#include "OrvaneAppKitWidgets/Shell/ProgramManual.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <memory>
#include <utility>

namespace OrvaneAppKitWidgets {

namespace {

void showManualAlert(QWidget* parent)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Orvane Help"),
        QStringLiteral("No help browser is installed to show the manual. "
                       "Run \u201cman orvane\u201d in a terminal to read it."),
        QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("programManualAlert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

void ProgramManual::show(QWidget* parent)
{
    // The desktop's opener is asked rather than Qt's URL services: those report success once the
    // opener has started, also when it then finds nothing that shows a "man:" address, and the
    // user would see nothing at all. The opener's own answer decides whether the alert shows.
    QPointer<QWidget> window = parent;
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({QString::fromLatin1(address)});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    auto answered = std::make_shared<bool>(false);
    const auto failed = [window, answered] {
        if (std::exchange(*answered, true))
            return;
        showManualAlert(window);
    };
    QObject::connect(
        opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                failed();
                opener->deleteLater();
            }
        });
    QObject::connect(opener, &QProcess::finished, opener,
        [opener, failed, answered](int exitCode, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || exitCode != 0)
                failed();
            *answered = true;
            opener->deleteLater();
        });
    opener->start();
}

} // namespace OrvaneAppKitWidgets
