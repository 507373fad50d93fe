/*
 * Derives button roles and stands in for the user: present() records an alert, then answers it
 * from the script at once or queues its completion for answerPending().
 */
#include "platform/ui/Alert.h"

namespace platform {

Alert::ButtonRole Alert::roleOfButton(std::size_t index) const
{
    if (index < buttonRoles.size())
        return buttonRoles[index];
    // Without explicit roles, Save, Cancel, Don't Save become accept, reject, other.
    if (index < buttons.size() && buttons[index] == "Cancel")
        return ButtonRole::reject;
    return index == 0 ? ButtonRole::accept : ButtonRole::other;
}

void HeadlessAlertPresenter::present(const Alert& alert, const void*, Completion completion)
{
    m_presented.push_back(alert);
    if (m_answer == Answer::deferred) {
        m_pending.push_back(std::move(completion));
        return;
    }
    if (completion)
        completion(nextResponse());
}

bool HeadlessAlertPresenter::answerPending()
{
    if (m_pending.empty())
        return false;
    // Taken off the queue before it is called, so a completion may itself present or answer
    // alerts.
    Completion completion = std::move(m_pending.front());
    m_pending.pop_front();
    if (completion)
        completion(nextResponse());
    return true;
}

AlertResponse HeadlessAlertPresenter::nextResponse()
{
    if (m_script.empty())
        return {};
    AlertResponse response = m_script.front();
    m_script.pop_front();
    return response;
}

} // namespace platform
