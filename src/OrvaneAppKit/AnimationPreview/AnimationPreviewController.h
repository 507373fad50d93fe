// Runs the animation preview palette: makes its panel, puts the frontmost document's compiled
// symbol on the stage, keeps the panel's settings in step with those the document stores (written
// a pause after each change, never into the undo history), offers the document's other variants
// and alternates as replace targets, and builds the replace pair in the background, keeping only
// the newest build. One per process; main thread.
#pragma once

#include "OrvaneAppKit/AnimationPreview/AnimationPaletteSettings.h"
#include "OrvaneAppKit/AnimationPreview/AnimationPreviewSurface.h"
#include "OrvaneAppKit/PreviewControl/SymbolPreviewPaletteController.h"
#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/ScheduledWork.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {
class UserDefaults;
}

namespace OrvaneCore {
class AlternateModel;
class OrvaneModelController;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class OrvaneViewModel;

class AnimationPreviewController final : public SymbolPreviewPaletteController {
public:
    static constexpr std::string_view shownKey = "Orvane.animationPreview.shown";
    static constexpr std::string_view masterSetKey = "Orvane.export.masterSet";
    static constexpr double persistenceDelay = 0.4;
    static constexpr std::string_view pairFailureTitle = "The Replace preview couldn’t be built";
    static constexpr std::string_view pairFailureDetail
        = "Orvane lost track of the Replace preview’s build, so it shows nothing until the next edit. Please "
          "try "
          "again, and report it if it keeps happening.";

    struct PanelServices {
        std::function<std::unique_ptr<AnimationPreviewSurface>()> makePanel;
        platform::UserDefaults* defaults = nullptr;
        std::function<bool()> isApplicationTerminating;
    };

    AnimationPreviewController(Services services, PanelServices panelServices);
    ~AnimationPreviewController() override;

    static AnimationPreviewController* shared();
    static void setShared(AnimationPreviewController* controller);

    AnimationPreviewSurface* panel() const;

    // Writes the panel's settings into the document they belong to when they differ from the
    // stored ones; a choice whose numbers cannot be written leaves the stored text as it is. A
    // document that stores none is written only once the user has changed the panel's settings:
    // showing the palette over a document leaves the document as it was.
    void persistPaletteSettings();
    AnimationEffectKind storedEffectKind() const;
    bool storeEffectKind(AnimationEffectKind kind);

    void refreshReplaceCandidates();
    void buildReplacePair();
    std::int64_t pairGeneration() const { return m_pairGeneration; }

    // The targets the document offers beside the active alternate, primary variants first.
    static std::vector<ReplaceCandidate> replaceCandidates(
        OrvaneCore::OrvaneModelController& model, const OrvaneCore::AlternateModel& active);
    static std::shared_ptr<OrvaneCore::AlternateModel> replaceTarget(
        const KQFile::ModelID& id, const OrvaneCore::OrvaneModelController& model);

protected:
    std::unique_ptr<SymbolPreviewPalette> makePalette() override;
    void paletteWillShow(SymbolPreviewPalette& palette) override;
    void paletteWillHide() override { persistPaletteSettings(); }
    void visibilityDidChange() override;
    void didTearDown() override;
    void frontmostDocumentDidChange() override;
    void activeVariantDidChange() override { refreshReplaceCandidates(); }
    void willRefresh(PreviewDocument&) override { refreshReplaceCandidates(); }
    void showNoSymbol(const OrvaneCore::PresentationContext& presentation) override;
    void showCachedSymbol(const LoadedSymbolRef& symbol, PreviewDocument& document) override;
    void showBuiltSymbol(const LoadedSymbolRef& symbol, const std::vector<CarBuilder::Master>& masters,
        PreviewDocument& document) override;
    void invalidateSymbol(PreviewDocument& document) override { m_pairCache.erase(document.identity()); }
    void invalidateAllSymbols() override { m_pairCache.clear(); }
    void compiledSymbolDidChange(const KQFile::ModelID& alternate) override;

private:
    struct Pair {
        LoadedSymbolRef current;
        LoadedSymbolRef chosen;
    };
    std::shared_ptr<OrvaneViewModel> currentViewModel() const;
    std::optional<AnimationPaletteSettings> storedSettings(const OrvaneViewModel& viewModel) const;
    void store(OrvaneViewModel& viewModel, const AnimationPaletteSettings& settings);
    void schedulePersistence();
    void later(std::function<void()> work);
    void subscribe(AnimationPreviewState& state);

    PanelServices m_panelServices;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::weak_ptr<OrvaneViewModel> m_settingsViewModel;
    std::vector<platform::Cancellable> m_watchers;
    std::optional<platform::ScheduledWork> m_persistence;
    std::optional<platform::CancellationSource> m_pairTask;
    std::int64_t m_pairGeneration = 0;
    std::map<const void*, std::map<std::string, Pair>> m_pairCache;
    AnimationEffectKind m_lastKind = AnimationEffectKind::bounce;
    // Whether the panel's settings changed other than by the controller taking up a document
    // (its stored settings, its first replace target) since the current one was taken up.
    bool m_settingsChangedByUser = false;
    bool m_adjustingSettings = false;
    std::optional<KQFile::ModelID> m_lastTarget;
    AnimationReplaceDirection m_lastDirection = AnimationReplaceDirection::to;
};

} // namespace OrvaneAppKit
