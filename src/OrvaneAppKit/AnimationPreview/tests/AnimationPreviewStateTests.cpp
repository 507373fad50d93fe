/*
 * Drives the preview state directly, with neither panel nor controller. The tests set a choice,
 * call play and stop, and read back the flags, counters and displayed symbol that a stage would
 * follow. Timed effects wait on a manual queue, so a test decides when their delay has passed.
 * Changes go through setChoice, because a change of kind has side effects: it can correct the
 * layer mode, end a repeating run and undo a replace flip.
 */
#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

using namespace OrvaneAppKit;
using Kind = AnimationEffectKind;

namespace {

// The queue is declared before the state because the state is initialised from it.
struct StateFixture : ::testing::Test {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    AnimationPreviewState state {queue};
    LoadedSymbolRef symbol = std::make_shared<const LoadedSymbol>(LoadedSymbol {{}, "edited", std::nullopt});

    // Changes the kind alone, so that whatever else differs afterwards is the state's own doing.
    void choose(Kind kind)
    {
        AnimationChoice choice = state.choice();
        choice.kind = kind;
        state.setChoice(choice);
    }
    void change(auto edit)
    {
        AnimationChoice choice = state.choice();
        edit(choice);
        state.setChoice(choice);
    }
};

// The text must be a valid id with its type prefix, since the result is dereferenced unchecked.
KQFile::ModelID id(std::string_view text)
{
    return *KQFile::ModelID::fromString(text);
}

} // namespace

TEST_F(StateFixture, AKindChangeFallsBackToALayerModeTheNewEffectOffers)
{
    const struct {
        Kind from;
        AnimationLayerMode mode;
        Kind to;
        AnimationLayerMode expected;
    } cases[] {
        {Kind::bounce, AnimationLayerMode::byLayer, Kind::variableColour, AnimationLayerMode::wholeSymbol},
        {Kind::bounce, AnimationLayerMode::byLayer, Kind::drawOff, AnimationLayerMode::byLayer},
        {Kind::drawOn, AnimationLayerMode::individually, Kind::bounce, AnimationLayerMode::wholeSymbol},
    };
    for (const auto& entry : cases) {
        // The layer mode is set after the starting kind, in a change of its own. Set before it,
        // the mode could already be corrected on the way into the starting kind. By-layer then
        // survives the move to drawOff but not the one to variableColour.
        choose(entry.from);
        change([&](auto& c) { c.layerMode = entry.mode; });
        choose(entry.to);
        EXPECT_EQ(state.choice().layerMode, entry.expected) << platform::rawValue(entry.to);
    }

    // Only a change of kind coerces: switching a by-layer replace to the magic style keeps it.
    choose(Kind::replace);
    change([](auto& c) {
        c.replaceStyle = AnimationReplaceStyle::downUp;
        c.layerMode = AnimationLayerMode::byLayer;
    });
    change([](auto& c) { c.replaceStyle = AnimationReplaceStyle::magic; });
    EXPECT_EQ(state.choice().layerMode, AnimationLayerMode::byLayer);
    // The magic style offers no layer modes at all, and the stored one is still kept.
    EXPECT_TRUE(AnimationPreviewState::supportedLayerModes(state.choice()).empty());
}

TEST_F(StateFixture, RepeatingRunsStopOnAKindChangeOrWhenSetToPlayOnce)
{
    state.setSymbol(symbol);
    change([](auto& c) { c.repeatMode = AnimationRepeatMode::continuous; });
    state.play();
    EXPECT_EQ(state.trigger(), 1);
    EXPECT_TRUE(state.continuousRunning());
    EXPECT_TRUE(state.isRunning());

    // Taken after the first Play. The later Play leaves it alone too, so the single step checked
    // further down belongs to the change of kind.
    const long generation = state.generation();
    change([](auto& c) { c.repeatMode = AnimationRepeatMode::once; });
    EXPECT_FALSE(state.continuousRunning());
    EXPECT_EQ(state.generation(), generation) << "the stage is not rebuilt for a repeat-mode change";

    change([](auto& c) { c.repeatMode = AnimationRepeatMode::continuous; });
    EXPECT_FALSE(state.continuousRunning()) << "nothing changes until the next Play";
    state.play();
    choose(Kind::pulse);
    EXPECT_FALSE(state.continuousRunning());
    EXPECT_EQ(state.generation(), generation + 1);

    // A one-shot Play only counts the trigger.
    change([](auto& c) { c.repeatMode = AnimationRepeatMode::once; });
    state.play();
    // Two repeating Plays and this single one make three.
    EXPECT_EQ(state.trigger(), 3);
    EXPECT_FALSE(state.isRunning());
}

TEST_F(StateFixture, TransitionsWaitThreeTenthsOfASecondAndARestartCancelsThePendingOne)
{
    state.setSymbol(symbol);
    choose(Kind::appear);
    // For a transition each Play raises the generation, so the two Plays below add two.
    const long generation = state.generation();
    state.play();
    EXPECT_TRUE(state.transitionHidden()) << "an entering effect starts hidden";
    EXPECT_TRUE(state.transitionPending());
    queue->advance(0.1);
    state.play();
    EXPECT_EQ(state.generation(), generation + 2);
    // The first Play was at 0 s and the second at 0.1 s. This reaches 0.35 s, past the first
    // timer's 0.3 s, and the next 0.05 s reaches 0.4 s, when the second one is due.
    queue->advance(0.25);
    EXPECT_TRUE(state.transitionPending()) << "the first timer was cancelled";
    queue->advance(0.05);
    EXPECT_FALSE(state.transitionPending());
    EXPECT_FALSE(state.transitionHidden()) << "0.3 s after the second Play the symbol appears";
    EXPECT_FALSE(state.isRunning());

    // Stop during a pending transition: shown, and nothing finishes later.
    state.play();
    state.stop();
    EXPECT_FALSE(state.transitionHidden());
    EXPECT_FALSE(state.transitionPending());
    // Stop takes the timer off the queue instead of letting it run to no effect.
    EXPECT_FALSE(queue->hasPendingWork());

    // A leaving effect stays hidden, and Stop shows the symbol again.
    choose(Kind::disappear);
    state.play();
    // The reverse of an entering effect: the symbol shows during the wait and is hidden once 0.3 s
    // have passed.
    EXPECT_FALSE(state.transitionHidden());
    queue->advance(0.3);
    EXPECT_TRUE(state.transitionHidden());
    EXPECT_TRUE(state.isRunning()) << "Stop stays enabled while hidden";
    state.stop();
    EXPECT_FALSE(state.transitionHidden());
}

TEST_F(StateFixture, APendingTimerNeverReachesAStateThatIsGone)
{
    auto doomed = std::make_unique<AnimationPreviewState>(queue);
    AnimationChoice choice;
    choice.kind = Kind::drawOn;
    doomed->setChoice(choice);
    doomed->play();
    doomed.reset();
    // One second is longer than the transition's wait, so a timer left behind would fire here.
    // Getting past this line is the whole test.
    queue->advance(1);
    SUCCEED();
}

TEST_F(StateFixture, ScaleHoldsAndReplaceFlipsBetweenThePair)
{
    state.setSymbol(symbol);
    choose(Kind::scale);
    // Scale is held rather than run to an end: Play switches it on, and it stays on until Stop.
    state.play();
    EXPECT_TRUE(state.toggledActive());
    state.stop();
    EXPECT_FALSE(state.toggledActive());

    choose(Kind::replace);
    EXPECT_FALSE(state.canPlay()) << "Replace needs a pair";
    EXPECT_EQ(state.displayedSymbol(), symbol) << "without a pair the edited symbol shows";
    auto chosen = std::make_shared<const LoadedSymbol>(LoadedSymbol {{}, "target", std::nullopt});
    auto current = std::make_shared<const LoadedSymbol>(LoadedSymbol {{}, "current", std::nullopt});
    // The direction decides which member shows first, and each Play flips to the other: current,
    // then chosen, then current again. Unlike scale, a flip is not undone by Stop.
    state.setReplacePair(AnimationPreviewState::ReplacePair {current, chosen});
    EXPECT_TRUE(state.canPlay());
    EXPECT_EQ(state.displayedSymbol(), current) << "to: the edited symbol shows first";
    state.play();
    EXPECT_EQ(state.displayedSymbol(), chosen);
    state.stop();
    EXPECT_EQ(state.displayedSymbol(), chosen) << "Stop leaves the shown member";
    state.play();
    EXPECT_EQ(state.displayedSymbol(), current);

    state.setReplaceDirection(AnimationReplaceDirection::from);
    state.resetReplaceFlip();
    EXPECT_EQ(state.displayedSymbol(), chosen) << "from: the target shows first";

    // A kind change unflips.
    state.play();
    choose(Kind::bounce);
    EXPECT_FALSE(state.replaceFlipped());
}

TEST_F(StateFixture, ReplaceTargetNamesFollowTheCandidates)
{
    const auto a = id("VariantModel/00000000-0000-0000-0000-00000000000A");
    const auto b = id("VariantModel/00000000-0000-0000-0000-00000000000B");
    const auto b2 = id("AlternateModel/00000000-0000-0000-0000-0000000000B2");
    // The second candidate has alternates, and the first of them shares the candidate's own id.
    // Picking that id therefore names the English alternate and not the variant as a whole.
    state.setReplaceCandidates({
        {a, "bolt", "bolt", {}},
        {b, "bolt.fill", "bolt.fill",
            {{b, "English", "bolt.fill ▸ English", {}}, {b2, "Arabic", "bolt.fill ▸ Arabic", {}}}},
    });
    state.setReplaceVariantID(b2);
    EXPECT_EQ(state.replaceTargetPickedName(), "bolt.fill ▸ Arabic");
    // The picked name is that of the alternate, while the target name is that of the candidate
    // holding it.
    EXPECT_EQ(state.replaceTargetName(), "bolt.fill");
    state.setReplaceVariantID(b);
    EXPECT_EQ(state.replaceTargetPickedName(), "bolt.fill ▸ English")
        << "the primary alternate carries the variant's id";
    // Without the alternate that shares its id, the variant's id matches nothing that can be
    // picked, though the candidate is still listed.
    state.setReplaceCandidates({{b, "bolt.fill", "bolt.fill", {{b2, "Arabic", "bolt.fill ▸ Arabic", {}}}}});
    EXPECT_EQ(state.replaceTargetPickedName(), "") << "a candidate with alternates is never picked itself";
    EXPECT_EQ(state.replaceTargetName(), std::nullopt);
    state.setReplaceVariantID(std::nullopt);
    EXPECT_EQ(state.replaceTargetPickedName(), "");
}

TEST_F(StateFixture, APresentationGivesTheStageItsWeightAndMode)
{
    OrvaneCore::PresentationContext presentation;
    presentation.weight = OrvaneCore::Weight::black;
    presentation.renderMode = OrvaneCore::RenderMode::multicolour;
    state.apply(presentation);
    EXPECT_EQ(state.weight(), PreviewWeight::black);
    // The document and the stage have separate enums, so the mode is mapped from one to the other.
    EXPECT_EQ(state.mode(), PreviewMode::multicolor);
}
