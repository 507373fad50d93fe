// The save panel behind every export command: the caller's accessory rows below the name field,
// the suggested name and allowed content types kept in step with the rows' pop-ups through a
// naming closure, and the accepted location handed to the caller. What the panel looks like and
// how it runs belong to a runner, which the program installs (its own dialog) and tests replace.
// Main thread.
#pragma once

#include "OrvaneAppKit/Export/ExportPanelControls.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

class DocumentWindow;

class ExportPanelSession final : public std::enable_shared_from_this<ExportPanelSession> {
public:
    // Uniform content types the panel may be restricted to.
    static constexpr std::string_view svgType = "public.svg-image";
    static constexpr std::string_view pdfType = "com.adobe.pdf";
    static constexpr std::string_view pngType = "public.png";
    static constexpr std::string_view folderType = "public.folder";

    struct Naming {
        std::string name;
        std::vector<std::string> contentTypes;
    };
    // What the panel shows and what the user typed into it.
    struct Panel {
        std::string nameFieldValue;
        // Empty for no restriction.
        std::vector<std::string> allowedContentTypes;
        std::filesystem::path directory;
        // The stacked rows, set when the panel begins; none for a plain panel.
        std::vector<ExportPanelRow> accessoryRows;
    };
    using Completion = std::function<void(const std::filesystem::path&)>;
    // Shows the session's panel, as a sheet on the window when there is one (returning at once),
    // else modally; hands the chosen location to finish, or nothing when the user cancelled.
    using Runner = std::function<void(const std::shared_ptr<ExportPanelSession>& session,
        DocumentWindow* window, std::function<void(std::optional<std::filesystem::path>)> finish)>;

    static std::shared_ptr<ExportPanelSession> make();

    // The process's runner; none until the program installs one.
    static Runner& runner();
    static bool canRun() { return static_cast<bool>(runner()); }

    Panel& panel() { return m_panel; }
    const Panel& panel() const { return m_panel; }
    std::function<Naming()> naming;
    std::vector<ExportPanelRow> rows;
    std::vector<std::shared_ptr<void>> retained;

    // A label text followed by the control.
    static ExportPanelRow labeledRow(const std::string& label, std::shared_ptr<ExportPanelControl> control);
    // The action of every pop-up whose choice changes the suggestion: the naming is applied again,
    // replacing whatever the user typed.
    void popupChanged() { applyNaming(); }
    void applyNaming();
    // The rows become the accessory, the naming is applied and the runner shows the panel; the
    // completion runs once with the accepted location, never for a cancel.
    void begin(DocumentWindow* window, Completion completion);

    // The location a name typed into the panel stands for: the directory plus the name, with the
    // allowed file type's extension added when the name lacks it.
    std::filesystem::path location(
        const std::filesystem::path& directory, const std::string& typedName) const;
    // The file extension of a content type, empty for a folder or an unknown type.
    static std::string_view extensionOf(std::string_view contentType);

private:
    ExportPanelSession() = default;

    Panel m_panel;
};

} // namespace OrvaneAppKit
