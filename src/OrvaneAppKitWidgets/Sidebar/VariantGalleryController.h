// The sheet of badge or enclosure presets, shown as a grid of rendered previews from which the
// user picks presets to add as new variants (the sidebar's add commands) or to insert as
// adornments (the window's insert commands). Previews are real compiles: each preset is added to
// a private copy of the document and compiled in the background, three at a time, so that the
// grid is usable at once and fills progressively. Whoever presents a gallery keeps it until its
// own sheet ends. Main thread.
#pragma once

#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "platform/foundation/CancellationToken.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QWidget;

namespace OrvaneAppKit {
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class VariantGalleryController {
public:
    enum class Purpose { addVariants, insertObjects };

    struct Entry {
        enum class Kind { preset, badgePlate };
        Kind kind = Kind::badgePlate;
        AdornmentSeedLibrary::Preset preset;

        // "badgePlate", or the preset's name.
        std::string previewKey() const;
        // "Badge", or the preset's title.
        std::string displayTitle() const;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Section {
        std::string title;
        std::vector<Entry> entries;
        friend bool operator==(const Section&, const Section&) = default;
    };

    static constexpr std::size_t batchSize = 3;

    // Nothing when the family has nothing to show (an enclosure gallery without presets). The
    // presets come from the seed library's folder unless another one is given.
    static std::unique_ptr<VariantGalleryController> make(std::shared_ptr<OrvaneViewModel> viewModel,
        bool enclosures, Purpose purpose, std::optional<std::filesystem::path> presetFolder = std::nullopt);
    ~VariantGalleryController();
    VariantGalleryController(const VariantGalleryController&) = delete;
    VariantGalleryController& operator=(const VariantGalleryController&) = delete;

    QDialog* window() const { return m_window.data(); }
    QListWidget* collection() const { return m_collection; }
    QPushButton* okButton() const { return m_okButton; }
    const std::vector<Section>& sections() const { return m_sections; }
    Purpose purpose() const { return m_purpose; }

    // Opens the window as a sheet on the parent; `ended` is told 1 after OK and 0 after Cancel,
    // from the event loop once the sheet has closed.
    void beginSheet(QWidget* parent, std::function<void(int)> ended);
    // Starts rendering the previews; called right after the sheet begins.
    void loadPreviews();

    void okTapped();
    void cancelTapped();
    // Adds or inserts the selected entries in grid order, as one undo step.
    void applySelection();

    const std::map<std::string, QPixmap>& previews() const { return m_previews; }
    std::size_t pendingPreviewCount() const { return m_pendingPreviews.size(); }
    bool previewsStopped() const { return m_previewsStopped; }
    bool isLoadingPreviews() const { return m_loading; }
    // The sizes of the batches rendered so far, in order.
    const std::vector<std::size_t>& renderedBatches() const { return m_renderedBatches; }

private:
    struct Scratch {
        std::shared_ptr<OrvaneViewModel> viewModel;
        OrvaneCore::PresentationContext presentation;
        OrvaneCore::RGBAColor background;
    };

    VariantGalleryController(std::shared_ptr<OrvaneViewModel> viewModel, Purpose purpose, bool enclosures,
        std::vector<Section> sections);
    void buildWindow(bool enclosures);
    void runBatch();
    bool makeScratch();
    void finish(int code);
    const Entry* entry(int row) const;

    std::shared_ptr<OrvaneViewModel> m_viewModel;
    Purpose m_purpose;
    std::vector<Section> m_sections;
    std::map<std::string, QPixmap> m_previews;
    std::vector<int> m_pendingPreviews;
    std::optional<Scratch> m_scratch;
    bool m_scratchFailed = false;
    bool m_previewsStopped = false;
    bool m_loading = false;
    std::vector<std::size_t> m_renderedBatches;
    QPointer<QDialog> m_window;
    QListWidget* m_collection = nullptr;
    QPushButton* m_okButton = nullptr;
    std::function<void(int)> m_ended;
    std::shared_ptr<platform::CancellationSource> m_batchTask;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace OrvaneAppKitWidgets
