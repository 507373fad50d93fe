#pragma once

// Alerts as Qt message boxes: window-modal on the given window (our sheets), application-modal
// without one. The buttons keep their order; "Cancel" answers Escape; the suppression checkbox is
// shown when the alert has one. The completion runs when the user answers.

#include "platform/ui/Alert.h"

#include <functional>

class QMessageBox;
class QWidget;

namespace platform {

class QtAlertPresenter final : public AlertPresenter {
public:
    // Turns the opaque window identities of the model layer into widgets.
    explicit QtAlertPresenter(std::function<QWidget*(const void*)> windowForIdentity = {});

    void present(const Alert& alert, const void* window, Completion completion) override;

    // The box for an alert, not yet shown; for tests and for callers that run it themselves.
    static QMessageBox* makeMessageBox(const Alert& alert, QWidget* parent);
    static AlertResponse response(const QMessageBox& box);

private:
    std::function<QWidget*(const void*)> m_windowForIdentity;
};

} // namespace platform
