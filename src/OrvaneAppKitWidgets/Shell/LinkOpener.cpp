#include "OrvaneAppKitWidgets/Shell/LinkOpener.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <memory>
#include <utility>

namespace OrvaneAppKitWidgets {

void LinkOpener::open(const QString& address, std::function<void()> failed)
{
    // The desktop's opener is asked rather than Qt's URL services: those report success once the
    // opener has started, also when it then finds nothing that shows the address, and the user
    // would see nothing at all. The opener's own answer decides.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({address});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    auto answered = std::make_shared<bool>(false);
    auto fail = [failed = std::move(failed), answered] {
        if (std::exchange(*answered, true))
            return;
        if (failed)
            failed();
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, fail](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            fail();
            opener->deleteLater();
        }
    });
    QObject::connect(opener, &QProcess::finished, opener,
        [opener, fail, answered](int exitCode, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || exitCode != 0)
                fail();
            *answered = true;
            opener->deleteLater();
        });
    opener->start();
}

void LinkOpener::openOrSay(const QString& address, QWidget* parent)
{
    QPointer<QWidget> window = parent;
    open(address, [window, address] {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orvane"),
            QStringLiteral("Nothing on this computer could open the link."), QMessageBox::Ok, window);
        box->setObjectName(QStringLiteral("linkNotOpenedAlert"));
        box->setInformativeText(
            QStringLiteral("No web browser or mail program answered. The address, to copy: %1").arg(address));
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

} // namespace OrvaneAppKitWidgets
