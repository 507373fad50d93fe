// Stands in for the export save panel in tests: installs a runner that records every session it is
// asked to show and answers it at once through the test's own answer (a location, or none for a
// cancel), and puts the previous runner back afterwards.
#pragma once

#include "OrvaneAppKit/Export/ExportPanelSession.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace OrvaneAppKitTests {

class ScriptedExportPanel {
public:
    using Answer = std::function<std::optional<std::filesystem::path>(OrvaneAppKit::ExportPanelSession&)>;

    ScriptedExportPanel()
        : m_previous(std::exchange(OrvaneAppKit::ExportPanelSession::runner(),
            [this](const std::shared_ptr<OrvaneAppKit::ExportPanelSession>& session,
                OrvaneAppKit::DocumentWindow* window,
                std::function<void(std::optional<std::filesystem::path>)> finish) {
                sessions.push_back(session);
                windows.push_back(window);
                finish(answer ? answer(*session) : std::nullopt);
            }))
    {
    }
    ~ScriptedExportPanel() { OrvaneAppKit::ExportPanelSession::runner() = std::move(m_previous); }
    ScriptedExportPanel(const ScriptedExportPanel&) = delete;
    ScriptedExportPanel& operator=(const ScriptedExportPanel&) = delete;

    // The pop-up of the last session's row with that label, or none.
    std::shared_ptr<OrvaneAppKit::ExportPopUpButton> popUp(const std::string& label) const
    {
        if (sessions.empty())
            return nullptr;
        for (const auto& row : sessions.back()->panel().accessoryRows) {
            if (row.controls.size() != 2)
                continue;
            const auto* title = dynamic_cast<const OrvaneAppKit::ExportLabel*>(row.controls[0].get());
            if (title && title->text() == label)
                return std::dynamic_pointer_cast<OrvaneAppKit::ExportPopUpButton>(row.controls[1]);
        }
        return nullptr;
    }
    // The labels leading the last session's rows, in order ("" for a row without one).
    std::vector<std::string> rowLabels() const
    {
        std::vector<std::string> labels;
        if (sessions.empty())
            return labels;
        for (const auto& row : sessions.back()->panel().accessoryRows) {
            const auto* title = dynamic_cast<const OrvaneAppKit::ExportLabel*>(row.controls.front().get());
            labels.push_back(title && row.controls.size() == 2 ? title->text() : "");
        }
        return labels;
    }

    Answer answer;
    std::vector<std::shared_ptr<OrvaneAppKit::ExportPanelSession>> sessions;
    std::vector<OrvaneAppKit::DocumentWindow*> windows;

private:
    OrvaneAppKit::ExportPanelSession::Runner m_previous;
};

} // namespace OrvaneAppKitTests
