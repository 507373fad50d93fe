// The previewer window for a document: `orvane-preview [--] FILE`.
#include "orvane-preview/window/PreviewViewController.h"
#include "platform/ui-qt/QtDisplay.h"
#include "platform/ui-qt/QtMainQueue.h"
#include "platform/ui-qt/QtStandardOptions.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr const char* usage = "usage: orvane-preview [--help] [--version] [--] FILE\n";

void printHelp()
{
    std::fputs(usage, stdout);
    std::fputs("\n"
               "Shows the symbol of the document at each weight and rendering mode, in a window.\n"
               "After --, the argument is the file, whatever its name. Qt's own options (-style,\n"
               "-platform, -display, -reverse…) are taken too.\n",
        stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // The application object is given the program's name and Qt's options only, so that a file
    // after "--" whose name is one of Qt's options stays the file.
    std::vector<char*> qtArguments {argv[0]};
    std::vector<const char*> files;
    bool optionsEnded = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            files.push_back(argv[index]);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            printHelp();
            return 0;
        } else if (argument == "--version") {
            std::printf("orvane-preview %s\n", ORVANE_VERSION);
            return 0;
        } else if (const int length = platform::QtStandardOptions::length(argument);
                   length > 0 && index + length <= argc) {
            qtArguments.insert(qtArguments.end(), argv + index, argv + index + length);
            index += length - 1;
        } else {
            std::fprintf(stderr, "orvane-preview: %s option '%s'\n",
                length > 0 ? "a value is missing after the" : "unknown", argv[index]);
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (files.size() != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    const char* path = files.front();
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
