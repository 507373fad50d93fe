// What the animation preview panel shows and plays: the loaded symbol with its name and the
// document's presentation, the look and effect chosen, the replace targets and pair, and the run
// state behind Play and Stop (a trigger for one-shot effects, a repeating run, the held scale, the
// timed hide-and-show of the transition effects, the replace flip, and the generation that rebuilds
// the stage). Every field change is published; main thread only.
#pragma once

#include "OrvaneAppKit/AnimationPreview/ReplaceCandidate.h"
#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"
#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/foundation/ChangeStream.h"
#include "platform/foundation/ScheduledWork.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MainQueue;
}

namespace OrvaneAppKit {

class AnimationPreviewState {
public:
    enum class Field {
        symbol,
        symbolName,
        replacePair,
        replaceCandidates,
        replaceVariantID,
        replaceDirection,
        presentation,
        weight,
        mode,
        choice,
        trigger,
        continuousRunning,
        toggledActive,
        transitionHidden,
        transitionPending,
        replaceFlipped,
        generation
    };

    struct ReplacePair {
        LoadedSymbolRef current;
        LoadedSymbolRef chosen;
        friend bool operator==(const ReplacePair&, const ReplacePair&) = default;
    };

    // How long a transition effect waits in its starting state before it plays.
    static constexpr double transitionDelay = 0.3;

    // The transition timer runs on the queue; the installed main queue when none is given.
    explicit AnimationPreviewState(std::shared_ptr<platform::MainQueue> queue = nullptr);
    ~AnimationPreviewState();
    AnimationPreviewState(const AnimationPreviewState&) = delete;
    AnimationPreviewState& operator=(const AnimationPreviewState&) = delete;

    // Each write publishes its field, also when the value is unchanged.
    platform::ChangeStream<Field>& changes() { return m_changes; }

    const LoadedSymbolRef& symbol() const { return m_symbol; }
    void setSymbol(LoadedSymbolRef symbol);
    const std::optional<std::string>& symbolName() const { return m_symbolName; }
    void setSymbolName(std::optional<std::string> name);
    const std::optional<ReplacePair>& replacePair() const { return m_replacePair; }
    void setReplacePair(std::optional<ReplacePair> pair);
    const std::vector<ReplaceCandidate>& replaceCandidates() const { return m_replaceCandidates; }
    void setReplaceCandidates(std::vector<ReplaceCandidate> candidates);
    const std::optional<KQFile::ModelID>& replaceVariantID() const { return m_replaceVariantID; }
    void setReplaceVariantID(std::optional<KQFile::ModelID> id);
    AnimationReplaceDirection replaceDirection() const { return m_replaceDirection; }
    void setReplaceDirection(AnimationReplaceDirection direction);
    const OrvaneCore::PresentationContext& presentation() const { return m_presentation; }
    void setPresentation(OrvaneCore::PresentationContext presentation);
    PreviewWeight weight() const { return m_weight; }
    void setWeight(PreviewWeight weight);
    PreviewMode mode() const { return m_mode; }
    void setMode(PreviewMode mode);
    const AnimationChoice& choice() const { return m_choice; }
    // Stores the choice, then runs `choiceDidChange(from:)` with the one it replaced.
    void setChoice(AnimationChoice choice);

    long trigger() const { return m_trigger; }
    bool continuousRunning() const { return m_continuousRunning; }
    bool toggledActive() const { return m_toggledActive; }
    bool transitionHidden() const { return m_transitionHidden; }
    bool transitionPending() const { return m_transitionPending; }
    bool replaceFlipped() const { return m_replaceFlipped; }
    long generation() const { return m_generation; }

    bool canPlay() const;
    bool isRunning() const;
    LoadedSymbolRef displayedSymbol() const;
    // Empty when no candidate or alternate has the target's identifier.
    std::string replaceTargetPickedName() const;
    // The top-level candidate that is, or holds, the target.
    std::optional<std::string> replaceTargetName() const;

    // The layer modes the choice's effect offers, in picker order; none for variable colour and
    // the magic replace.
    static std::vector<AnimationLayerMode> supportedLayerModes(const AnimationChoice& choice);

    void play();
    void stop();
    void resetRun();
    void startTransition();
    void finishTransition();
    void flipReplace();
    void choiceDidChange(const AnimationChoice& previous);
    // The stage's weight and mode from a document's presentation.
    void apply(const OrvaneCore::PresentationContext& presentation);
    void resetReplaceFlip();

private:
    template<typename T> void assign(T& field, T value, Field name);
    void cancelTransitionTask();

    std::shared_ptr<platform::MainQueue> m_queue;
    platform::ChangeStream<Field> m_changes;
    LoadedSymbolRef m_symbol;
    std::optional<std::string> m_symbolName;
    std::optional<ReplacePair> m_replacePair;
    std::vector<ReplaceCandidate> m_replaceCandidates;
    std::optional<KQFile::ModelID> m_replaceVariantID;
    AnimationReplaceDirection m_replaceDirection = AnimationReplaceDirection::to;
    OrvaneCore::PresentationContext m_presentation;
    PreviewWeight m_weight = PreviewWeight::regular;
    PreviewMode m_mode = PreviewMode::monochrome;
    AnimationChoice m_choice;
    long m_trigger = 0;
    bool m_continuousRunning = false;
    bool m_toggledActive = false;
    bool m_transitionHidden = false;
    bool m_transitionPending = false;
    bool m_replaceFlipped = false;
    long m_generation = 0;
    std::optional<platform::ScheduledWork> m_transitionTask;
    // The transition timer holds this weakly, so that it never reaches a state that is gone.
    std::shared_ptr<AnimationPreviewState*> m_self;
};

} // namespace OrvaneAppKit
