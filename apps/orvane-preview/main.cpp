// The previewer window for a document: `orvane-preview FILE`.
#include "orvane-preview/window/PreviewViewController.h"
#include "platform/ui-qt/QtMainQueue.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: orvane-preview FILE\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvane-preview"));
    QApplication::setDesktopFileName(QStringLiteral("orvane-preview"));
    auto previous = platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());

    PeekPreview::PreviewViewController controller;
    QWidget& window = controller.view();
    const QString file = QString::fromLocal8Bit(argv[1]);
    window.setWindowTitle(QFileInfo(file).fileName());
    int status = 0;
    controller.preparePreviewOfFile(argv[1], [&](std::optional<std::string> error) {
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
