/*
 * Runs `man` as a child process, first to ask whether it knows the page and, if not, to format the
 * page file found beside the program. The formatted text goes into one reused, read-only window.
 * When `man` knows the page, or that window cannot be filled, control falls through to the link
 * opener, with an alert as its fallback.
 */
#include "OrvaneAppKitWidgets/Shell/ProgramManual.h"

#include "OrvaneAppKitWidgets/Shell/LinkOpener.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVBoxLayout>
#include <QWidget>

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
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    box->open();
}

// What `man` answers, run to its end; none when it fails or is not there.
std::optional<QString> manualOutput(const QStringList& arguments)
{
    QProcess man;
    auto environment = QProcessEnvironment::systemEnvironment();
    // A fixed width and `cat` as pager give plain output that never waits for a key.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    environment.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    environment.insert(QStringLiteral("PAGER"), QStringLiteral("cat"));
    man.setProcessEnvironment(environment);
    man.start(QStringLiteral("man"), arguments);
    // Both waits block the caller, for up to 2 and then 10 seconds. On a timeout the QProcess
    // destructor kills a child still running.
    if (!man.waitForStarted(2000) || !man.waitForFinished(10000) || man.exitStatus() != QProcess::NormalExit
        || man.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(man.readAllStandardOutput());
}

bool showPageInWindow(const std::filesystem::path& page, QWidget* parent)
{
    const auto text = manualOutput({QStringLiteral("-l"), QString::fromStdString(page.string())});
    if (!text || text->trimmed().isEmpty())
        return false;
    // Closing deletes the dialog and clears this pointer, so the next call builds a new one; while
    // it is open, only its text is replaced and its first parent stays.
    static QPointer<QDialog> shown;
    if (!shown) {
        shown = new QDialog(parent, Qt::Window);
        shown->setObjectName(QStringLiteral("programManualWindow"));
        shown->setWindowTitle(QStringLiteral("Orvane Help"));
        shown->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(shown);
        auto* view = new QPlainTextEdit;
        view->setObjectName(QStringLiteral("programManualText"));
        view->setReadOnly(true);
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        layout->addWidget(view);
        shown->resize(720, 560);
    }
    shown->findChild<QPlainTextEdit*>(QStringLiteral("programManualText"))->setPlainText(*text);
    shown->show();
    shown->raise();
    shown->activateWindow();
    return true;
}

} // namespace

std::optional<std::filesystem::path> ProgramManual::pageBesideTheProgram()
{
    // From /b/apps/orvane the first root is /b; from /usr/bin it is /, and the second, /usr, leads
    // to /usr/share/man/man1/orvane.1.
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    // apps/orvane/orvane in the build folder, bin/orvane under an installed prefix.
    for (const auto& root : {program.parent_path().parent_path(), program.parent_path()}) {
        const auto page = root / "share" / "man" / "man1" / "orvane.1";
        std::error_code error;
        if (std::filesystem::is_regular_file(page, error))
            return page;
    }
    return std::nullopt;
}

void ProgramManual::show(QWidget* parent)
{
    // `man` finds no page of an editor run from its build folder, and a help browser would show
    // nothing: the page the build made is shown here instead.
    if (!manualOutput({QStringLiteral("-w"), QStringLiteral("orvane")}))
        if (const auto page = pageBesideTheProgram(); page && showPageInWindow(*page, parent))
            return;
    // If the parent is deleted before the callback runs, the alert gets a null parent, not a
    // dangling one.
    QPointer<QWidget> window = parent;
    LinkOpener::open(QString::fromLatin1(address), [window] { showManualAlert(window); });
}

} // namespace OrvaneAppKitWidgets
