/*
 * Holds the preview's fields and moves them between resting, playing and stopped. Writes go
 * through one helper that stores the value and then publishes its field, so the order of
 * assignments within a method is the order subscribers see. Play and stop branch on the chosen
 * effect: one-shot and repeating effects advance a counter, scale holds a flag, replace flips
 * between two symbols, and the transitions set a starting state that a timer ends. Choosing
 * another kind of effect clears all of that run state.
 */
#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"

#include "platform/foundation/MainQueue.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

using Kind = AnimationEffectKind;

// The candidate or alternate with the identifier, and the top-level candidate it belongs to.
struct FoundCandidate {
    // For a nested alternate this is the alternate itself, while `top` is the variant holding it;
    // for a plain variant both point to the same candidate.
    const ReplaceCandidate* entry = nullptr;
    const ReplaceCandidate* top = nullptr;
};

// The result points into the vector passed in, so it must be used before that vector is replaced.
// Both pointers are null without an identifier or a match.
FoundCandidate findReplaceCandidate(
    const std::vector<ReplaceCandidate>& candidates, const std::optional<KQFile::ModelID>& id)
{
    if (!id)
        return {};
    // A candidate with alternates is picked only through one of them (its primary alternate
    // carries the variant's own identifier).
    for (const auto& candidate : candidates) {
        if (candidate.alternates.empty() && candidate.id == *id)
            return {&candidate, &candidate};
        for (const auto& alternate : candidate.alternates)
            if (alternate.id == *id)
                return {&alternate, &candidate};
    }
    return {};
}

} // namespace

// `m_self` holds this object's address for the timer callback. The address stays right because the
// class can't be copied, and the weak references to it expire with the state.
AnimationPreviewState::AnimationPreviewState(std::shared_ptr<platform::MainQueue> queue)
    : m_queue(std::move(queue))
    , m_self(std::make_shared<AnimationPreviewState*>(this))
{
}

AnimationPreviewState::~AnimationPreviewState()
{
    cancelTransitionTask();
}

// Both arguments must have exactly the field's type, or `T` can't be deduced. The value is stored
// before the send, so a subscriber that reads the field back gets the new one.
template<typename T> void AnimationPreviewState::assign(T& field, T value, Field name)
{
    field = std::move(value);
    m_changes.send(name);
}

void AnimationPreviewState::setSymbol(LoadedSymbolRef symbol)
{
    assign(m_symbol, std::move(symbol), Field::symbol);
}

void AnimationPreviewState::setSymbolName(std::optional<std::string> name)
{
    assign(m_symbolName, std::move(name), Field::symbolName);
}

void AnimationPreviewState::setReplacePair(std::optional<ReplacePair> pair)
{
    assign(m_replacePair, std::move(pair), Field::replacePair);
}

void AnimationPreviewState::setReplaceCandidates(std::vector<ReplaceCandidate> candidates)
{
    assign(m_replaceCandidates, std::move(candidates), Field::replaceCandidates);
}

void AnimationPreviewState::setReplaceVariantID(std::optional<KQFile::ModelID> id)
{
    assign(m_replaceVariantID, std::move(id), Field::replaceVariantID);
}

void AnimationPreviewState::setReplaceDirection(AnimationReplaceDirection direction)
{
    assign(m_replaceDirection, direction, Field::replaceDirection);
}

void AnimationPreviewState::setPresentation(OrvaneCore::PresentationContext presentation)
{
    assign(m_presentation, std::move(presentation), Field::presentation);
}

void AnimationPreviewState::setWeight(PreviewWeight weight)
{
    assign(m_weight, weight, Field::weight);
}

void AnimationPreviewState::setMode(PreviewMode mode)
{
    assign(m_mode, mode, Field::mode);
}

void AnimationPreviewState::setChoice(AnimationChoice choice)
{
    // Copied before the assignment overwrites it, since `choiceDidChange` compares the old and new
    // kinds. Subscribers hear of the choice before any reset that follows from it.
    const AnimationChoice previous = m_choice;
    assign(m_choice, std::move(choice), Field::choice);
    choiceDidChange(previous);
}

bool AnimationPreviewState::canPlay() const
{
    return m_symbol && (m_choice.kind != Kind::replace || m_replacePair);
}

bool AnimationPreviewState::isRunning() const
{
    // `m_transitionHidden` counts too: after a leaving effect has finished, the symbol stays
    // hidden and the preview still counts as running until `resetRun` shows it again.
    return m_continuousRunning || m_toggledActive || m_transitionPending || m_transitionHidden;
}

LoadedSymbolRef AnimationPreviewState::displayedSymbol() const
{
    if (m_choice.kind == Kind::replace && m_replacePair) {
        // With direction `to`, the unflipped state gives false == false, so the current symbol
        // shows first and a flip shows the chosen one. With `from`, false == true puts the chosen
        // symbol first and a flip returns to the current one.
        const bool showsCurrent = m_replaceFlipped == (m_replaceDirection == AnimationReplaceDirection::from);
        return showsCurrent ? m_replacePair->current : m_replacePair->chosen;
    }
    return m_symbol;
}

std::string AnimationPreviewState::replaceTargetPickedName() const
{
    const auto found = findReplaceCandidate(m_replaceCandidates, m_replaceVariantID);
    return found.entry ? found.entry->pickedName : std::string();
}

std::optional<std::string> AnimationPreviewState::replaceTargetName() const
{
    const auto found = findReplaceCandidate(m_replaceCandidates, m_replaceVariantID);
    if (!found.top)
        return std::nullopt;
    return found.top->name;
}

std::vector<AnimationLayerMode> AnimationPreviewState::supportedLayerModes(const AnimationChoice& choice)
{
    if (isDraw(choice.kind))
        return {
            AnimationLayerMode::wholeSymbol, AnimationLayerMode::byLayer, AnimationLayerMode::individually};
    // An empty list means that the effect offers no choice of layers, not that whole symbol is its
    // one option.
    if (choice.kind == Kind::variableColour
        || (choice.kind == Kind::replace && choice.replaceStyle == AnimationReplaceStyle::magic))
        return {};
    return {AnimationLayerMode::wholeSymbol, AnimationLayerMode::byLayer};
}

void AnimationPreviewState::play()
{
    switch (m_choice.kind) {
    case Kind::appear:
    case Kind::drawOn:
    case Kind::drawOff:
    case Kind::disappear:
        startTransition();
        return;
    case Kind::scale:
        // Scale is held rather than timed: the flag stays set until `stop` or `resetRun` clears
        // it.
        assign(m_toggledActive, true, Field::toggledActive);
        return;
    case Kind::replace:
        flipReplace();
        return;
    case Kind::bounce:
    case Kind::wiggle:
    case Kind::rotate:
    case Kind::breathe:
    case Kind::pulse:
    case Kind::variableColour:
        // Set before the trigger, so that a subscriber starting the effect on the new trigger
        // already reads whether it repeats. The trigger only counts up, which makes each play a
        // new value even when nothing else changed.
        assign(
            m_continuousRunning, m_choice.repeatMode != AnimationRepeatMode::once, Field::continuousRunning);
        assign(m_trigger, m_trigger + 1, Field::trigger);
        return;
    }
}

void AnimationPreviewState::stop()
{
    switch (m_choice.kind) {
    case Kind::replace:
        // A flip is a finished swap with nothing left running, so the symbol now shown stays; the
        // next play flips it back.
        return;
    case Kind::scale:
        // Clears the flags without a new generation, unlike `resetRun`, so the stage isn't rebuilt
        // and the symbol can leave its scaled state in place.
        assign(m_toggledActive, false, Field::toggledActive);
        assign(m_continuousRunning, false, Field::continuousRunning);
        return;
    default:
        resetRun();
        return;
    }
}

void AnimationPreviewState::cancelTransitionTask()
{
    if (m_transitionTask)
        m_transitionTask->cancel();
    m_transitionTask.reset();
}

// The generation goes up last, so a stage rebuilt in answer to it reads run state that is already
// cleared. The trigger keeps its count.
void AnimationPreviewState::resetRun()
{
    cancelTransitionTask();
    assign(m_transitionPending, false, Field::transitionPending);
    assign(m_transitionHidden, false, Field::transitionHidden);
    assign(m_continuousRunning, false, Field::continuousRunning);
    assign(m_toggledActive, false, Field::toggledActive);
    assign(m_replaceFlipped, false, Field::replaceFlipped);
    assign(m_generation, m_generation + 1, Field::generation);
}

// Playing again during the wait drops the earlier timer and begins a new 0.3 second wait. For
// disappear, hidden is false and pending true at first; when the timer fires, pending becomes
// false and hidden true.
void AnimationPreviewState::startTransition()
{
    cancelTransitionTask();
    // An entering effect starts hidden, a leaving one shown.
    assign(m_transitionHidden, !leavesSymbolHidden(m_choice.kind), Field::transitionHidden);
    assign(m_generation, m_generation + 1, Field::generation);
    assign(m_transitionPending, true, Field::transitionPending);
    auto queue = m_queue ? m_queue : platform::MainQueue::shared();
    m_transitionTask = queue->after(transitionDelay, [weak = std::weak_ptr(m_self)] {
        if (auto self = weak.lock())
            (*self)->finishTransition();
    });
}

void AnimationPreviewState::finishTransition()
{
    // Without a pending transition there is no end state to set; going on would, for a leaving
    // effect, hide a symbol that `resetRun` has just shown.
    if (!m_transitionPending)
        return;
    m_transitionTask.reset();
    assign(m_transitionPending, false, Field::transitionPending);
    assign(m_transitionHidden, leavesSymbolHidden(m_choice.kind), Field::transitionHidden);
}

void AnimationPreviewState::flipReplace()
{
    assign(m_replaceFlipped, !m_replaceFlipped, Field::replaceFlipped);
}

void AnimationPreviewState::choiceDidChange(const AnimationChoice& previous)
{
    // Within one kind, changes to settings such as speed leave a run going. Only a switch to
    // `once` ends a repeating run, and a switch away from `once` starts nothing until the next
    // play.
    if (m_choice.kind == previous.kind) {
        if (m_choice.repeatMode == AnimationRepeatMode::once
            && previous.repeatMode != AnimationRepeatMode::once && m_continuousRunning)
            assign(m_continuousRunning, false, Field::continuousRunning);
        return;
    }
    resetRun();
    const auto supported = supportedLayerModes(m_choice);
    // The second test matters for variable colour and magic replace, whose empty list contains no
    // mode: whole symbol is their resting value and needs no further write.
    if (std::find(supported.begin(), supported.end(), m_choice.layerMode) == supported.end()
        && m_choice.layerMode != AnimationLayerMode::wholeSymbol) {
        AnimationChoice coerced = m_choice;
        coerced.layerMode = AnimationLayerMode::wholeSymbol;
        // Calls back into `choiceDidChange` with the kind unchanged, so it takes the early return
        // and the recursion ends there. Going from draw on with `individually` to bounce publishes
        // the choice twice, the second time with `wholeSymbol`.
        setChoice(coerced);
    }
}

// Writes only the weight and mode; the presentation itself is stored by `setPresentation`.
void AnimationPreviewState::apply(const OrvaneCore::PresentationContext& presentation)
{
    switch (presentation.weight) {
    case OrvaneCore::Weight::ultralight:
        setWeight(PreviewWeight::ultraLight);
        break;
    case OrvaneCore::Weight::regular:
        setWeight(PreviewWeight::regular);
        break;
    case OrvaneCore::Weight::black:
        setWeight(PreviewWeight::black);
        break;
    }
    switch (presentation.renderMode) {
    case OrvaneCore::RenderMode::monochrome:
        setMode(PreviewMode::monochrome);
        break;
    case OrvaneCore::RenderMode::hierarchical:
        setMode(PreviewMode::hierarchical);
        break;
    case OrvaneCore::RenderMode::palette:
        setMode(PreviewMode::palette);
        break;
    case OrvaneCore::RenderMode::multicolour:
        setMode(PreviewMode::multicolor);
        break;
    }
}

void AnimationPreviewState::resetReplaceFlip()
{
    // For the replace effect this goes on even when nothing is flipped, because the new generation
    // is needed to rebuild the stage without playing a swap.
    if (!m_replaceFlipped && m_choice.kind != Kind::replace)
        return;
    assign(m_replaceFlipped, false, Field::replaceFlipped);
    assign(m_generation, m_generation + 1, Field::generation);
}

} // namespace OrvaneAppKit
