#include "platform/ui-qt/QtAlertPresenter.h"

#include "platform/ui/MnemonicTitles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

constexpr const char* buttonIndexProperty = "orvaneButtonIndex";

QMessageBox::Icon iconFor(Alert::Style style)
{
    switch (style) {
    case Alert::Style::informational:
        return QMessageBox::Information;
    case Alert::Style::critical:
        return QMessageBox::Critical;
    case Alert::Style::warning:
        break;
    }
    return QMessageBox::Warning;
}

QMessageBox::ButtonRole qtRoleFor(Alert::ButtonRole role)
{
    switch (role) {
    case Alert::ButtonRole::accept:
        return QMessageBox::AcceptRole;
    case Alert::ButtonRole::reject:
        return QMessageBox::RejectRole;
    case Alert::ButtonRole::destructive:
        return QMessageBox::DestructiveRole;
    case Alert::ButtonRole::other:
        break;
    }
    return QMessageBox::ActionRole;
}

} // namespace

QtAlertPresenter::QtAlertPresenter(std::function<QWidget*(const void*)> windowForIdentity)
    : m_windowForIdentity(std::move(windowForIdentity))
{
}

QMessageBox* QtAlertPresenter::makeMessageBox(const Alert& alert, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setIcon(iconFor(alert.style));
    box->setText(QString::fromStdString(alert.messageText));
    box->setInformativeText(QString::fromStdString(alert.informativeText));
    const std::vector<std::string> buttons
        = alert.buttons.empty() ? std::vector<std::string> {"OK"} : alert.buttons;
    // Each button answers Alt and its underlined letter, as desktop dialogs do.
    const auto titles = withMnemonics(buttons);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The roles let the desktop put the buttons in the order its own dialogs use; the answer
        // is still the button's place in the alert.
        const auto role = alert.roleOfButton(i);
        QPushButton* button = box->addButton(QString::fromStdString(titles[i]), qtRoleFor(role));
        button->setProperty(buttonIndexProperty, static_cast<qulonglong>(i));
        if (i == 0)
            box->setDefaultButton(button);
        if (role == Alert::ButtonRole::reject)
            box->setEscapeButton(button);
    }
    if (alert.suppressionText)
        box->setCheckBox(new QCheckBox(QString::fromStdString(*alert.suppressionText), box));
    return box;
}

AlertResponse QtAlertPresenter::response(const QMessageBox& box)
{
    AlertResponse answer;
    if (const QAbstractButton* clicked = box.clickedButton())
        answer.button = static_cast<std::size_t>(clicked->property(buttonIndexProperty).toULongLong());
    answer.suppressed = box.checkBox() && box.checkBox()->isChecked();
    return answer;
}

void QtAlertPresenter::present(const Alert& alert, const void* window, Completion completion)
{
    QWidget* parent = window && m_windowForIdentity ? m_windowForIdentity(window) : nullptr;
    QMessageBox* box = makeMessageBox(alert, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [box, completion = std::move(completion)](int) {
        if (!completion)
            return;
        // Answered once the alert has finished emitting: the answer may close the document, and
        // its window takes the alert along.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [completion, answer = response(*box)] { completion(answer); },
            Qt::QueuedConnection);
    });
    box->open();
}

} // namespace platform
