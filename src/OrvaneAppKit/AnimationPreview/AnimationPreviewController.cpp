/*
 * Drives the animation preview panel: it loads and saves the panel's settings per document, offers
 * the symbols a replace animation can turn into, and builds the pair of symbols that animation
 * shows. Changes in the panel's state arrive through one subscription, which schedules a delayed
 * save and queues pair building on the main queue. A pair is taken from a cache or converted in
 * the background, and its result is accepted only if its generation is still the newest and panel,
 * document and target still match. Settings are written to the document they were loaded for, so a
 * switch of document must save before it loads.
 */
#include "OrvaneAppKit/AnimationPreview/AnimationPreviewController.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewMasters.h"
#include "OrvaneAppKit/PreviewControl/ViewModelPreviewDocument.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlan.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/TaskPool.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

using Field = AnimationPreviewState::Field;

// Returns a reference to the pointer itself so that the setter can assign through it. The pointer
// is not owned, so whoever registers a controller must clear it before that controller dies.
AnimationPreviewController*& sharedAnimationController()
{
    static AnimationPreviewController* controller = nullptr;
    return controller;
}

// Marks the panel's settings as changed by the controller, not the user, for a scope.
struct ControllerSettingsAdjustment {
    // The earlier value is remembered and put back, so a nested scope does not end the outer one's
    // adjustment early.
    explicit ControllerSettingsAdjustment(bool& flag)
        : flag(flag)
        , was(flag)
    {
        flag = true;
    }
    ~ControllerSettingsAdjustment() { flag = was; }
    ControllerSettingsAdjustment(const ControllerSettingsAdjustment&) = delete;
    ControllerSettingsAdjustment& operator=(const ControllerSettingsAdjustment&) = delete;
    bool& flag;
    bool was;
};

// Flattens the candidates to the IDs that can be chosen, in display order. A candidate with
// alternates acts only as a heading, so its alternates count in its place: A without alternates
// and B with alternates B and B2 give A, B, B2.
std::vector<KQFile::ModelID> pickableReplaceIDs(const std::vector<ReplaceCandidate>& candidates)
{
    std::vector<KQFile::ModelID> ids;
    for (const auto& candidate : candidates) {
        if (candidate.alternates.empty())
            ids.push_back(candidate.id);
        for (const auto& alternate : candidate.alternates)
            ids.push_back(alternate.id);
    }
    return ids;
}

} // namespace

AnimationPreviewController::AnimationPreviewController(Services services, PanelServices panelServices)
    : SymbolPreviewPaletteController("anim", "animation preview", std::move(services))
    , m_panelServices(std::move(panelServices))
{
}

AnimationPreviewController::~AnimationPreviewController()
{
    // The delayed save holds a bare pointer to this controller, so it must not fire after
    // destruction.
    if (m_pairTask)
        m_pairTask->cancel();
    if (m_persistence)
        m_persistence->cancel();
}

AnimationPreviewController* AnimationPreviewController::shared()
{
    return sharedAnimationController();
}

void AnimationPreviewController::setShared(AnimationPreviewController* controller)
{
    sharedAnimationController() = controller;
}

AnimationPreviewSurface* AnimationPreviewController::panel() const
{
    // Null both when no palette exists and when the palette is not an animation surface, which is
    // why callers test the result each time.
    return dynamic_cast<AnimationPreviewSurface*>(palette());
}

std::unique_ptr<SymbolPreviewPalette> AnimationPreviewController::makePalette()
{
    return m_panelServices.makePanel();
}

std::shared_ptr<OrvaneViewModel> AnimationPreviewController::currentViewModel() const
{
    // Only documents backed by a view model have settings and alternates to work with; any other
    // kind counts as no document here.
    auto document = std::dynamic_pointer_cast<ViewModelPreviewDocument>(currentDocument());
    return document ? document->viewModel() : nullptr;
}

std::optional<AnimationPaletteSettings> AnimationPreviewController::storedSettings(
    const OrvaneViewModel& viewModel) const
{
    auto model = viewModel.controller();
    auto document = model ? model->document() : nullptr;
    if (!document)
        return std::nullopt;
    return AnimationPaletteSettings::decoded(document->animationPaletteJSON());
}

void AnimationPreviewController::store(OrvaneViewModel& viewModel, const AnimationPaletteSettings& settings)
{
    auto model = viewModel.controller();
    auto document = model ? model->document() : nullptr;
    // A choice whose numbers have no JSON form keeps what the document holds.
    const auto text = settings.encoded();
    if (!document || !text)
        return;
    // Registration is switched off only after the early return above, so each disable is matched
    // by its enable.
    auto* undo = model->undoManager();
    if (undo)
        undo->disableUndoRegistration();
    document->setAnimationPaletteJSON(*text);
    if (undo)
        undo->enableUndoRegistration();
    // The document of the view model marks itself edited: the change is saved but not undoable.
    viewModel.animationPaletteSettingsDidChange().send();
}

// Saves to the view model the settings were loaded for, which during a document switch is not yet
// the frontmost one. Equal settings are not written, and a document that holds none gets some only
// once the user has changed something, so merely looking at a preview does not mark it edited.
void AnimationPreviewController::persistPaletteSettings()
{
    auto* surface = panel();
    auto viewModel = m_settingsViewModel.lock();
    if (!surface || !viewModel)
        return;
    const auto current = AnimationPaletteSettings::of(surface->state());
    const auto stored = storedSettings(*viewModel);
    if (stored == current || (!stored && !m_settingsChangedByUser))
        return;
    store(*viewModel, current);
}

void AnimationPreviewController::later(std::function<void()> work)
{
    // Run after the change that asked for it has completed, unless the controller is gone by then.
    platform::MainQueue::shared()->async([alive = std::weak_ptr(m_alive), work = std::move(work)] {
        if (alive.lock())
            work();
    });
}

void AnimationPreviewController::schedulePersistence()
{
    // Each new change restarts the wait, so dragging a slider through many values ends in one save
    // after the last of them.
    if (m_persistence)
        m_persistence->cancel();
    m_persistence = platform::MainQueue::shared()->after(persistenceDelay, [this] {
        m_persistence.reset();
        persistPaletteSettings();
    });
}

void AnimationPreviewController::subscribe(AnimationPreviewState& state)
{
    // Dropping the old subscription first keeps a reopened panel from being watched twice. The
    // remembered kind, target and direction start from the current state, so only a real
    // difference later triggers work.
    m_watchers.clear();
    m_lastKind = state.choice().kind;
    m_lastTarget = state.replaceVariantID();
    m_lastDirection = state.replaceDirection();
    state.changes()
        .subscribe([this, &state](const Field& field) {
            // These five fields are exactly what the stored settings hold; other changes, such as
            // a new replace pair, need no save.
            if (field == Field::choice || field == Field::weight || field == Field::mode
                || field == Field::replaceDirection || field == Field::replaceVariantID) {
                if (!m_adjustingSettings)
                    m_settingsChangedByUser = true;
                schedulePersistence();
            }
            // The choice also changes when only an option of the effect does, so the kind is
            // compared to avoid building a pair for each of those.
            if (field == Field::choice && state.choice().kind != m_lastKind) {
                m_lastKind = state.choice().kind;
                if (m_lastKind == AnimationEffectKind::replace)
                    later([this] { buildReplacePair(); });
            }
            if (field == Field::replaceVariantID && state.replaceVariantID() != m_lastTarget) {
                m_lastTarget = state.replaceVariantID();
                // The panel is fetched again when the work runs, because it may have gone in the
                // meantime. The old pair is cleared before building so that the former target is
                // not shown while the new one is being converted.
                later([this] {
                    if (auto* surface = panel()) {
                        surface->state().resetReplaceFlip();
                        surface->state().setReplacePair(std::nullopt);
                        buildReplacePair();
                    }
                });
            }
            if (field == Field::replaceDirection && state.replaceDirection() != m_lastDirection) {
                m_lastDirection = state.replaceDirection();
                // A new direction plays the same two symbols the other way round, so the pair is
                // kept and only the flip starts over.
                later([this] {
                    if (auto* surface = panel())
                        surface->state().resetReplaceFlip();
                });
            }
        })
        .store(m_watchers);
}

void AnimationPreviewController::paletteWillShow(SymbolPreviewPalette& palette)
{
    auto* surface = dynamic_cast<AnimationPreviewSurface*>(&palette);
    if (!surface)
        return;
    // Settings are applied before the subscription is made, so filling the panel does not count as
    // a change by the user. A document without stored settings lends the panel its own resolved
    // presentation instead.
    m_settingsChangedByUser = false;
    if (auto viewModel = currentViewModel()) {
        m_settingsViewModel = viewModel;
        if (auto stored = storedSettings(*viewModel))
            stored->apply(surface->state());
        else
            surface->state().apply(viewModel->presentation().resolvedPresentation());
    }
    subscribe(surface->state());
    // The document learns the panel's settings a pause after every opening.
    schedulePersistence();
    if (surface->state().choice().kind == AnimationEffectKind::replace)
        later([this] { buildReplacePair(); });
}

void AnimationPreviewController::visibilityDidChange()
{
    // Quitting may close the panel too; skipping the write then keeps the last state the user
    // chose, so that the stored flag still says the panel was shown.
    const bool terminating
        = m_panelServices.isApplicationTerminating && m_panelServices.isApplicationTerminating();
    if (!terminating) {
        auto& defaults
            = m_panelServices.defaults ? *m_panelServices.defaults : platform::UserDefaults::standard();
        defaults.set(shownKey, isOpen());
    }
    didChangeVisibility().send();
}

void AnimationPreviewController::didTearDown()
{
    m_watchers.clear();
    if (m_persistence)
        m_persistence->cancel();
    m_persistence.reset();
    m_pairCache.clear();
    if (m_pairTask)
        m_pairTask->cancel();
    m_pairTask.reset();
    // Cancelling cannot recall a result already on its way to the main thread; raising the
    // generation makes its delivery a no-op.
    ++m_pairGeneration;
    if (auto* surface = panel())
        surface->state().setReplacePair(std::nullopt);
}

void AnimationPreviewController::frontmostDocumentDidChange()
{
    // Must come first: the panel still shows the former document's settings and the remembered
    // view model still points to it. After the lines below, the same call would write to the new
    // document.
    persistPaletteSettings();
    auto viewModel = currentViewModel();
    if (!viewModel)
        return;
    // Changes made for the former document must not cause a save into the new one. Returning to
    // the same document keeps the mark.
    if (viewModel != m_settingsViewModel.lock())
        m_settingsChangedByUser = false;
    m_settingsViewModel = viewModel;
    if (auto* surface = panel()) {
        if (auto stored = storedSettings(*viewModel)) {
            // Applying goes through the watched setters, so without this guard the loaded values
            // would be recorded as the user's own.
            const ControllerSettingsAdjustment adjusting(m_adjustingSettings);
            stored->apply(surface->state());
        }
    }
}

void AnimationPreviewController::showNoSymbol(const OrvaneCore::PresentationContext& presentation)
{
    if (auto* surface = panel()) {
        surface->showSymbol(nullptr, presentation, std::nullopt);
        surface->state().setReplacePair(std::nullopt);
    }
    // With no active alternate this empties the candidate list and drops the target.
    refreshReplaceCandidates();
}

void AnimationPreviewController::showCachedSymbol(const LoadedSymbolRef& symbol, PreviewDocument& document)
{
    auto* surface = panel();
    if (!surface)
        return;
    surface->showSymbol(symbol, document.resolvedPresentation(), document.previewedSymbolName());
    const auto& target = surface->state().replaceVariantID();
    // The cache is filled under the address of the view model, so the document's identity has to
    // be that same address for a hit.
    const auto views = m_pairCache.find(document.identity());
    if (target && views != m_pairCache.end()) {
        const auto found = views->second.find(target->stringValue());
        if (found != views->second.end())
            surface->state().setReplacePair(
                AnimationPreviewState::ReplacePair {found->second.current, found->second.chosen});
        else
            surface->state().setReplacePair(std::nullopt);
    } else {
        surface->state().setReplacePair(std::nullopt);
    }
    // Covers the case where nothing was cached; on a hit it sets the same pair again and starts no
    // conversion.
    buildReplacePair();
}

void AnimationPreviewController::showBuiltSymbol(
    const LoadedSymbolRef& symbol, const std::vector<CarBuilder::Master>&, PreviewDocument& document)
{
    auto* surface = panel();
    if (!surface)
        return;
    surface->showSymbol(symbol, document.resolvedPresentation(), document.previewedSymbolName());
    // The symbol has just been rebuilt, so the pair on show is taken down until buildReplacePair
    // has decided what to show.
    surface->state().setReplacePair(std::nullopt);
    // Refreshing may pick another target, so it has to precede building, which reads the target
    // from the state.
    refreshReplaceCandidates();
    buildReplacePair();
}

std::vector<ReplaceCandidate> AnimationPreviewController::replaceCandidates(
    OrvaneCore::OrvaneModelController& model, const OrvaneCore::AlternateModel& active)
{
    auto variants = model.variants()->all();
    // Primary variants lead and the rest follow by z-order. The sort is stable, so variants equal
    // in both keep the model's order and the list does not shuffle between refreshes.
    std::stable_sort(variants.begin(), variants.end(), [](const auto& a, const auto& b) {
        const bool aPrimary = a->role() == OrvaneCore::VariantRole::primary;
        const bool bPrimary = b->role() == OrvaneCore::VariantRole::primary;
        if (aPrimary != bPrimary)
            return aPrimary;
        return a->zOrder() < b->zOrder();
    });
    const auto document = model.document();
    const std::string symbolName = document ? document->symbolName() : std::string();
    std::vector<ReplaceCandidate> candidates;
    for (const auto& variant : variants) {
        const std::string name = symbolName + variant->nameSuffix();
        auto alternates = variant->orderedAlternates();
        // The active alternate is what gets replaced, so it is not offered as its own replacement.
        // A variant left with nothing else is skipped below.
        std::erase_if(alternates, [&](const auto& alternate) { return alternate.get() == &active; });
        if (alternates.empty())
            continue;
        // This asks about the variant as a whole, not the filtered list: a variant with two
        // alternates, one of them active, still becomes a heading with a single entry.
        if (!variant->hasMultipleAlternates()) {
            candidates.push_back(ReplaceCandidate {variant->id(), name, name, {}});
            continue;
        }
        ReplaceCandidate entry {variant->id(), name, name, {}};
        for (const auto& alternate : alternates) {
            const std::string title = alternateDisplayName(*alternate);
            // A primary alternate is offered under its variant's ID, and replaceTarget turns that
            // ID back into the primary alternate. The two must keep agreeing, or a chosen primary
            // would resolve to something else.
            entry.alternates.push_back(ReplaceCandidate {
                alternate->isPrimary() ? variant->id() : alternate->id(), title, name + " ▸ " + title, {}});
        }
        candidates.push_back(std::move(entry));
    }
    return candidates;
}

// Resolves a picked ID to the alternate to show. Variants are searched first and stand for their
// primary alternate; other IDs are looked up among the alternates, and an ID the model no longer
// holds gives null.
std::shared_ptr<OrvaneCore::AlternateModel> AnimationPreviewController::replaceTarget(
    const KQFile::ModelID& id, const OrvaneCore::OrvaneModelController& model)
{
    for (const auto& variant : model.variants()->all())
        if (variant->id() == id)
            return variant->primaryAlternate();
    for (const auto& alternate : model.alternates()->all())
        if (alternate->id() == id)
            return alternate;
    return nullptr;
}

// Brings the candidate list and the chosen target in line with the frontmost document. A target
// that is still pickable stays; otherwise the first pickable one takes its place, or none if the
// list is empty. Values are set only when they differ, so an unchanged refresh sends no
// notifications.
void AnimationPreviewController::refreshReplaceCandidates()
{
    auto* surface = panel();
    if (!surface)
        return;
    auto& state = surface->state();
    auto viewModel = currentViewModel();
    auto active = viewModel ? viewModel->activeAlternate() : nullptr;
    auto model = viewModel ? viewModel->controller() : nullptr;
    if (!active || !model) {
        if (!state.replaceCandidates().empty())
            state.setReplaceCandidates({});
        if (state.replaceVariantID()) {
            // Dropping the target here is the controller's doing and must not lead to a save on
            // the user's behalf.
            const ControllerSettingsAdjustment adjusting(m_adjustingSettings);
            state.setReplaceVariantID(std::nullopt);
        }
        return;
    }
    auto candidates = replaceCandidates(*model, *active);
    if (candidates != state.replaceCandidates())
        state.setReplaceCandidates(std::move(candidates));
    // Read back from the state because the local list may have been moved from just above.
    const auto pickable = pickableReplaceIDs(state.replaceCandidates());
    const auto& target = state.replaceVariantID();
    if (target && std::find(pickable.begin(), pickable.end(), *target) != pickable.end())
        return;
    std::optional<KQFile::ModelID> first;
    if (!pickable.empty())
        first = pickable.front();
    if (first != target) {
        const ControllerSettingsAdjustment adjusting(m_adjustingSettings);
        state.setReplaceVariantID(first);
    }
}

// Shows the replace pair for the active alternate and the chosen target, from the cache or by a
// background conversion. It can be called at any time: it does nothing unless the panel is open
// with the replace effect selected, so callers need not check first.
void AnimationPreviewController::buildReplacePair()
{
    auto* surface = panel();
    auto shownDocument = std::dynamic_pointer_cast<ViewModelPreviewDocument>(currentDocument());
    auto viewModel = shownDocument ? shownDocument->viewModel() : nullptr;
    if (!isOpen() || !surface || !viewModel)
        return;
    auto& state = surface->state();
    if (state.choice().kind != AnimationEffectKind::replace)
        return;
    auto model = viewModel->controller();
    auto active = viewModel->activeAlternate();
    const auto target = state.replaceVariantID();
    auto chosen = target && model ? replaceTarget(*target, *model) : nullptr;
    // A target that no longer resolves cannot be animated, so the pair is cleared rather than left
    // showing a deleted symbol.
    if (!chosen || !active) {
        state.setReplacePair(std::nullopt);
        return;
    }
    const void* identity = viewModel.get();
    // The outer key is the view model's address and the inner one the target's ID as text, so two
    // documents with equal target IDs do not share pairs.
    if (auto views = m_pairCache.find(identity); views != m_pairCache.end()) {
        if (auto found = views->second.find(target->stringValue()); found != views->second.end()) {
            state.setReplacePair(
                AnimationPreviewState::ReplacePair {found->second.current, found->second.chosen});
            return;
        }
    }
    auto compileStore = shownDocument->compileStore();
    // Both sides need a current compile result. Leaving here is not final: compiledSymbolDidChange
    // tries again when another alternate is compiled, and showBuiltSymbol when the shown symbol
    // is.
    if (!compileStore || !compileStore->isUpToDate(active->id()) || !compileStore->isUpToDate(chosen->id()))
        return;
    auto currentResult = compileStore->symbol(active->id());
    auto chosenResult = compileStore->symbol(chosen->id());
    if (!currentResult || !chosenResult || !currentResult->alternate() || !chosenResult->alternate())
        return;
    const auto& defaults
        = m_panelServices.defaults ? *m_panelServices.defaults : platform::UserDefaults::standard();
    // Only the exact text "threeSmallWeights" selects the small set; a missing setting or any
    // other text means all weights.
    const auto masterSet
        = defaults.stringValue(masterSetKey) == std::optional<std::string>("threeSmallWeights")
        ? OrvaneCore::SFMasterSet::threeSmallWeights
        : OrvaneCore::SFMasterSet::allWeights;
    auto symbolDefaults = model->document() ? OrvaneCore::SFSymbolDefaults::fromDocument(*model->document())
                                            : OrvaneCore::SFSymbolDefaults::neutral();
    if (m_pairTask)
        m_pairTask->cancel();
    // Cancelling stops work that has not passed its token check, while the number catches a result
    // that finished anyway. If builds 4 and 5 both deliver, 4 no longer equals the member and is
    // dropped.
    const std::int64_t generation = ++m_pairGeneration;
    m_pairTask.emplace();
    struct Output {
        std::optional<OrvaneCore::SFSymbolExporter::ReplacePair> pair;
        std::vector<std::string> warnings;
    };
    // Only the conversion leaves the main thread, and it gets its inputs by value.
    platform::TaskPool::shared().runAndDeliver(
        platform::TaskPriority::Background, m_pairTask->token(),
        [currentResult, chosenResult, symbolDefaults, masterSet](const platform::CancellationToken& token) {
            token.throwIfCancelled();
            const OrvaneCore::SFSymbolExporter exporter(OrvaneCore::SFTemplateVersion::sfSymbols6, masterSet);
            Output output;
            output.pair = exporter.replacePairMasters(currentResult->layers(), chosenResult->layers(),
                *currentResult->alternate(), *chosenResult->alternate(), symbolDefaults, output.warnings);
            return output;
        },
        [this, generation, weakViewModel = std::weak_ptr(viewModel), targetID = *target, currentResult,
            chosenResult](platform::TaskResult<Output> result) {
            // A build that is no longer the newest changes nothing.
            if (generation != m_pairGeneration)
                return;
            m_pairTask.reset();
            auto viewModel = weakViewModel.lock();
            if (!viewModel)
                return;
            auto* surface = panel();
            // Only a failure of the newest build reaches this point, so the user is warned about
            // the pair they are waiting for and no other.
            if (!result) {
                if (surface)
                    surface->state().setReplacePair(std::nullopt);
                PathCommandSupport::raiseWarnings(*viewModel,
                    {OrvaneWarning {std::string(pairFailureTitle), std::string(pairFailureDetail)}});
                return;
            }
            // While the conversion ran, the panel may have closed, another document come to the
            // front, or the effect or target changed. A result for any earlier situation is
            // dropped without touching the state or the cache.
            if (!isOpen() || !surface || currentViewModel() != viewModel)
                return;
            auto& state = surface->state();
            if (state.choice().kind != AnimationEffectKind::replace || state.replaceVariantID() != targetID)
                return;
            std::optional<PairWrittenMasters> written;
            if (result->pair)
                written = PairWrittenMasters {result->pair->current, result->pair->chosen, result->warnings};
            const auto masters = pairPreviewMasters(written, "animation preview (replace)");
            if (!masters) {
                state.setReplacePair(std::nullopt);
                return;
            }
            // Made unique by document address and target, so pairs of different documents or
            // targets are loaded under different names.
            const std::string key = "animpair"
                + std::to_string(reinterpret_cast<std::uintptr_t>(static_cast<const void*>(viewModel.get())))
                + "-" + targetID.stringValue();
            auto loaded = renderer().loadReplacePair(masters->from, masters->to, key);
            if (!loaded) {
                state.setReplacePair(std::nullopt);
                return;
            }
            // The stage draws each side from the layers its masters were written from.
            const auto withRenderer
                = [](const LoadedSymbolRef& symbol, const std::shared_ptr<CompiledSymbol>& compiled) {
                      // The renderer is replaced on a copy, leaving the symbol handed out by the
                      // loader as it was. A compiled symbol without input keeps the loader's
                      // renderer.
                      auto copy = std::make_shared<LoadedSymbol>(*symbol);
                      if (compiled->input())
                          copy->renderer = SymbolRenderer::make(*compiled->input());
                      return LoadedSymbolRef(std::move(copy));
                  };
            Pair pair {
                withRenderer(loaded->first, currentResult), withRenderer(loaded->second, chosenResult)};
            // Stored only after both sides have loaded, so a failed load is tried again on the
            // next call instead of being remembered.
            m_pairCache[viewModel.get()][targetID.stringValue()] = pair;
            state.setReplacePair(AnimationPreviewState::ReplacePair {pair.current, pair.chosen});
        });
}

// Reacts to a new compile result for an alternate other than the active one: cached pairs that
// show it are dropped, then a new pair is attempted.
void AnimationPreviewController::compiledSymbolDidChange(const KQFile::ModelID& alternate)
{
    auto viewModel = currentViewModel();
    if (!viewModel)
        return;
    if (auto active = viewModel->activeAlternate(); active && active->id() == alternate)
        return;
    auto views = m_pairCache.find(viewModel.get());
    if (views != m_pairCache.end() && viewModel->controller()) {
        auto* surface = panel();
        for (auto entry = views->second.begin(); entry != views->second.end();) {
            // Cache keys can be variant IDs while the report names an alternate, so each key is
            // resolved before comparing. A pair cached under variant B is dropped when B's primary
            // alternate is the one reported.
            auto id = KQFile::ModelID::fromString(entry->first);
            auto resolved = id ? replaceTarget(*id, *viewModel->controller()) : nullptr;
            if (resolved && resolved->id() == alternate) {
                if (surface && surface->state().replaceVariantID() == id)
                    surface->state().setReplacePair(std::nullopt);
                // Erasing invalidates the current iterator, so the loop continues from the one
                // returned and advances by itself only when nothing was erased.
                entry = views->second.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    buildReplacePair();
}

// An open panel is asked first because its changes reach the document only after the save delay.
// Next come the document's stored settings, then a closed panel's last state, and bounce when none
// of these exists.
AnimationEffectKind AnimationPreviewController::storedEffectKind() const
{
    if (isOpen()) {
        if (auto* surface = panel())
            return surface->state().choice().kind;
    }
    if (auto viewModel = currentViewModel()) {
        if (auto stored = storedSettings(*viewModel))
            return stored->choice.kind;
    }
    if (auto* surface = panel())
        return surface->state().choice().kind;
    return AnimationEffectKind::bounce;
}

// Sets the effect kind while keeping the other options of the choice. With the panel open the
// change goes through its state, where the watcher treats it like a user's change and saves it
// later; otherwise it goes straight into the document. False means there was neither a panel to
// set nor a document to store to.
bool AnimationPreviewController::storeEffectKind(AnimationEffectKind kind)
{
    if (isOpen()) {
        if (auto* surface = panel()) {
            AnimationChoice choice = surface->state().choice();
            choice.kind = kind;
            surface->state().setChoice(choice);
            return true;
        }
    }
    auto viewModel = currentViewModel();
    if (!viewModel)
        return false;
    // A document without stored settings starts from the defaults, and asking for the kind these
    // already have stores nothing.
    auto settings = storedSettings(*viewModel).value_or(AnimationPaletteSettings::defaults());
    if (settings.choice.kind == kind)
        return true;
    settings.choice.kind = kind;
    store(*viewModel, settings);
    return true;
}

} // namespace OrvaneAppKit
