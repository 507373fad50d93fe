#pragma once

// Asks the user for a document to open or a place to save one. The Qt presenter shows file
// dialogs for ".orv" documents; tests script the answers with the headless stand-in.

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class FilePanelPresenter {
public:
    using Completion = std::function<void(std::optional<std::filesystem::path>)>;
    virtual ~FilePanelPresenter() = default;

    virtual void chooseDocumentToOpen(Completion completion) = 0;
    // The suggested name carries the extension; the answer always does.
    virtual void chooseSaveLocation(
        const std::string& suggestedName, const void* window, Completion completion)
        = 0;
};

class HeadlessFilePanelPresenter final : public FilePanelPresenter {
public:
    void script(std::optional<std::filesystem::path> answer) { m_answers.push_back(std::move(answer)); }

    void chooseDocumentToOpen(Completion completion) override { completion(next()); }
    void chooseSaveLocation(const std::string& suggestedName, const void*, Completion completion) override
    {
        m_suggestedNames.push_back(suggestedName);
        completion(next());
    }
    const std::deque<std::string>& suggestedNames() const { return m_suggestedNames; }

private:
    std::optional<std::filesystem::path> next()
    {
        if (m_answers.empty())
            return std::nullopt;
        auto answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer;
    }

    std::deque<std::optional<std::filesystem::path>> m_answers;
    std::deque<std::string> m_suggestedNames;
};

} // namespace platform
