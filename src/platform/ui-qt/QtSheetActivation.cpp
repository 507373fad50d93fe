#include "platform/ui-qt/QtSheetActivation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

class SheetActivationReturn final : public QObject {
public:
    explicit SheetActivationReturn(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto* sheet = static_cast<QWidget*>(watched);
        if (!sheet->isWindow() || sheet->windowModality() != Qt::WindowModal || !sheet->parentWidget())
            return false;
        // A turn later, once whatever the answer opens (another sheet, a panel) has shown: only a
        // window left with nothing active is given the keys back.
        QTimer::singleShot(0, this, [window = QPointer<QWidget>(sheet->parentWidget()->window())] {
            const QWidget* active = QApplication::activeWindow();
            if (window && window->isVisible() && !QApplication::activeModalWidget()
                && (!active || !active->isVisible()))
                window->activateWindow();
        });
        return false;
    }
};

} // namespace

void returnActivationFromSheets()
{
    static QPointer<SheetActivationReturn> watch;
    if (!watch && qApp)
        watch = new SheetActivationReturn(qApp);
}

} // namespace platform
