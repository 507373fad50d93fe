#pragma once

// A question or a notice for the user: a message, an informative text under it, buttons (the first
// is the default, a "Cancel" button answers Escape) and an optional suppression checkbox. Shown as
// a sheet on a window or as an application-modal alert by a presenter; tests use the headless
// stand-in, which records alerts and answers them as scripted.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Alert {
    enum class Style { warning, informational, critical };
    // What a button does, which decides where the desktop puts it: the one that goes ahead, the
    // one that backs out, one that throws work away, or another choice.
    enum class ButtonRole { accept, reject, destructive, other };

    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    // One per button; when there are fewer, a "Cancel" backs out, the first other button goes
    // ahead and the rest are other choices.
    std::vector<ButtonRole> buttonRoles;
    // The checkbox's title; none shows no checkbox.
    std::optional<std::string> suppressionText;
    Style style = Style::warning;

    ButtonRole roleOfButton(std::size_t index) const;

    friend bool operator==(const Alert&, const Alert&) = default;
};

struct AlertResponse {
    // The index of the button chosen.
    std::size_t button = 0;
    bool suppressed = false;

    friend bool operator==(const AlertResponse&, const AlertResponse&) = default;
};

class AlertPresenter {
public:
    using Completion = std::function<void(AlertResponse)>;
    virtual ~AlertPresenter() = default;

    // Shows the alert, as a sheet on the window when one is given (an opaque window identity),
    // and calls the completion with the answer, possibly later.
    virtual void present(const Alert& alert, const void* window, Completion completion) = 0;
};

// Records every alert; answers with the scripted responses in order, else with the first button.
// With deferred answers, the completions wait until answerPending().
class HeadlessAlertPresenter final : public AlertPresenter {
public:
    enum class Answer { immediately, deferred };

    explicit HeadlessAlertPresenter(Answer answer = Answer::immediately)
        : m_answer(answer)
    {
    }

    void present(const Alert& alert, const void* window, Completion completion) override;
    void script(AlertResponse response) { m_script.push_back(response); }
    // Answers the oldest waiting alert; false when none waits.
    bool answerPending();

    const std::vector<Alert>& presented() const { return m_presented; }
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    AlertResponse nextResponse();

    Answer m_answer;
    std::deque<AlertResponse> m_script;
    std::vector<Alert> m_presented;
    std::deque<Completion> m_pending;
};

} // namespace platform
