// The previewer window for a document: `orvane-preview [--] FILE`.
#include "orvane-preview/window/PreviewViewController.h"
#include "platform/command-line-qt/CommandLine.h"
#include "platform/ui-qt/QtDisplay.h"
#include "platform/ui-qt/QtMainQueue.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

platform::CommandLineGrammar commandLineGrammar()
{
    platform::CommandLineGrammar grammar;
    grammar.program = "orvane-preview";
    grammar.usage = "usage: orvane-preview [--help] [--version] [--] FILE";
    grammar.description = "Shows the symbol of the document at each weight and rendering mode, in a window.";
    grammar.minimumArguments = 1;
    grammar.maximumArguments = 1;
    grammar.takesToolkitOptions = true;
    return grammar;
}

} // namespace

int main(int argc, char** argv)
{
    auto commandLine = platform::CommandLine::parse(commandLineGrammar(), argc, argv);
    if (!commandLine)
        return commandLine.error().print();
    // The application object is given the program's name and Qt's options only, so that a file
    // after "--" whose name is one of Qt's options stays the file.
    std::vector<char*> qtArguments = commandLine->toolkitArgv();
    qtArguments.pop_back();
    const char* path = commandLine->arguments.front().c_str();
    // Qt ends the process when it cannot reach a display; say so plainly instead.
    if (!platform::QtDisplay::available(qtArguments)) {
        std::fprintf(stderr, "orvane-preview: %s", platform::QtDisplay::unavailableMessage);
        return 1;
    }
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);
    platform::QtDisplay::StartupGuard displayGuard("orvane-preview");
    QApplication application(qtArgumentCount, qtArguments.data());
    displayGuard.release();
    QApplication::setApplicationName(QStringLiteral("orvane-preview"));
    QApplication::setDesktopFileName(QStringLiteral("com.fernwick.orvane.preview"));
    auto previous = platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());

    PeekPreview::PreviewViewController controller;
    QWidget& window = controller.view();
    const QString file = QString::fromLocal8Bit(path);
    window.setWindowTitle(QFileInfo(file).fileName());
    int status = 0;
    controller.preparePreviewOfFile(path, [&](std::optional<std::string> error) {
        if (!error) {
            window.show();
            return;
        }
        std::fprintf(stderr, "orvane-preview: %s\n", error->c_str());
        QMessageBox::warning(nullptr, QStringLiteral("Orvane Preview"), QString::fromStdString(*error));
        status = 1;
        QApplication::exit(1);
    });
    // A document that takes a while to read shows the window at once, with its busy bar.
    QTimer::singleShot(300, &window, [&] {
        if (controller.preview().isReading())
            window.show();
    });
    const int result = QApplication::exec();
    platform::MainQueue::install(previous);
    return status ? status : result;
}
