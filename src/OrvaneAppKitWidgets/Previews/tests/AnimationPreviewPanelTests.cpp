// The Animation panel's widgets on the offscreen platform: which option rows each effect shows,
// the number fields and steppers, the replace-target menu, the transport and the code copy, and
// the stage's picture of the sample symbol.
#include "support/TemporaryDirectory.h"
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/PreviewPalette/SymbolSnippetRequest.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/AnimationTransportBar.h"
#include "OrvaneAppKitWidgets/Previews/EffectOptionsSection.h"
#include "OrvaneAppKitWidgets/Previews/SymbolStageView.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtApplicationAway.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PasteboardType.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace OrvaneAppKitWidgets {
namespace {

using Kind = AnimationEffectKind;
using Labels = std::vector<std::string>;

// Builds the application on the first call and hands back the same object afterwards, since Qt
// allows one per process. The variable is set with overwrite 0, so a platform named in the
// environment beforehand wins over offscreen.
QApplication& application()
{
    static QApplication* instance = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps a reference to argc and the argv pointers for as long as it lives, so
        // they are static and not locals of this lambda.
        static int argc = 1;
        static char name[] = "OrvaneAppKitWidgetsPreviews_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// Compiles the sample once and shares the immutable result between tests. The first alternate of a
// populated model becomes a snapshot, the compiler turns that into layers, the exporter makes the
// master input from them, and the renderer is built on that input.
LoadedSymbolRef sampleSymbol()
{
    static const LoadedSymbolRef symbol = [] {
        auto model = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*model, "sample");
        const auto snapshot = OrvaneCore::compileSnapshot(model->alternates()->all().front());
        std::vector<std::string> warnings;
        auto layers = OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), snapshot, warnings);
        const OrvaneCore::SFSymbolExporter exporter(
            OrvaneCore::defaultTemplateVersion, OrvaneCore::SFMasterSet::allWeights);
        // The input is dereferenced unchecked, so the sample must compile. The layers are moved in
        // here and cannot be used after this call.
        const auto input = *exporter.masterInput(
            std::move(layers), snapshot.alternate, OrvaneCore::SFSymbolExporter::neutralDefaults(), warnings);
        return std::make_shared<const LoadedSymbol>(
            LoadedSymbol {PreviewBundle {}, "orv000000000001", SymbolRenderer::make(input)});
    }();
    return symbol;
}

// The parsed result is dereferenced unchecked: pass only text that is a well-formed model ID.
KQFile::ModelID id(std::string_view text)
{
    return *KQFile::ModelID::fromString(text);
}

// Events handled for a while: long enough for the application, left inactive, to count as away.
void waitTillAway()
{
    // Events are pumped and the thread is not put to sleep, because timers on this thread fire
    // only while events are handled. The extra 150 ms leaves room for a timer that comes late.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < platform::QtApplicationAway::settleMilliseconds + 150)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

// Member order matters: the application must exist before the panel's widgets, and the defaults
// need the directory. Destruction runs in reverse, so the panel goes before the defaults it was
// given a pointer to.
struct PanelFixture : ::testing::Test {
    QApplication& app = application();
    OrvaneTestSupport::TemporaryDirectory directory;
    platform::UserDefaults defaults {directory.path() / "defaults.json"};
    AnimationPreviewPanel panel {AnimationPreviewPanel::Services {{}, &defaults}};
    AnimationPreviewState& state = panel.state();

    // Picks an effect through the combo box as a user would. It works for offered kinds only;
    // findData gives -1 for one that is not in the list, such as a draw effect, and those must be
    // set with change().
    void choose(Kind kind)
    {
        auto* picker = panel.findChild<QComboBox*>(QStringLiteral("effectKind"));
        ASSERT_TRUE(picker);
        const int index = picker->findData(static_cast<int>(kind));
        ASSERT_GE(index, 0) << platform::rawValue(kind);
        picker->setCurrentIndex(index);
        // setCurrentIndex from code does not emit activated, which Qt keeps for the user's own
        // choice, so the signal is raised by hand.
        picker->activated(index);
        settle();
    }
    // Edits a copy of the whole choice and hands it back to the state, going round the widgets.
    // This reaches values that the controls do not offer.
    void change(auto edit)
    {
        AnimationChoice choice = state.choice();
        edit(choice);
        state.setChoice(choice);
        settle();
    }
    Labels rows() const { return panel.effectOptions().rowLabels(); }
    template<typename W> W* find(const QString& name) const { return panel.findChild<W*>(name); }
    // A plain processEvents can leave deleteLater requests pending here, so they are sent
    // explicitly first. Otherwise a later findChild could still meet a widget that is due to go.
    void settle()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Stands in for typing and then leaving the field. setText does not emit editingFinished, so
    // the signal that commits the text is raised by hand.
    void type(const QString& field, const QString& text)
    {
        auto* edit = find<QLineEdit>(field);
        ASSERT_TRUE(edit) << field.toStdString();
        edit->setText(text);
        edit->editingFinished();
        settle();
    }
};

TEST_F(PanelFixture, EachEffectShowsTheRowsOfItsOwnOptions)
{
    EXPECT_EQ(rows(), (Labels {"Animation", "Direction", "Layers", "Repeat", "Speed"})) << "bounce";
    // The delay is a row of its own that appears between Repeat and Speed once the repeat mode
    // calls for it.
    change([](auto& c) { c.repeatMode = AnimationRepeatMode::withDelay; });
    EXPECT_EQ(rows(), (Labels {"Animation", "Direction", "Layers", "Repeat", "Delay", "Speed"}));

    // Scale has no repeat rows, yet the choice still holds withDelay. That is why Delay is back at
    // once when wiggle is chosen next.
    choose(Kind::scale);
    EXPECT_EQ(rows(), (Labels {"Animation", "Direction", "Layers", "Speed"}));
    EXPECT_EQ(state.choice().repeatMode, AnimationRepeatMode::withDelay) << "the hidden value stays";

    choose(Kind::wiggle);
    EXPECT_EQ(rows(), (Labels {"Animation", "Direction", "Layers", "Repeat", "Delay", "Speed"}));
    change([](auto& c) { c.wiggleDirection = AnimationWiggleDirection::custom; });
    EXPECT_EQ(rows(), (Labels {"Animation", "Direction", "Angle", "Layers", "Repeat", "Delay", "Speed"}));

    // Unlike the hidden repeat mode, by-layer does not survive the switch to variable colour: the
    // choice itself goes back to the whole symbol, and the effect has no Layers row.
    change([](auto& c) { c.layerMode = AnimationLayerMode::byLayer; });
    choose(Kind::variableColour);
    EXPECT_EQ(state.choice().layerMode, AnimationLayerMode::wholeSymbol);
    EXPECT_EQ(rows(),
        (Labels {
            "Animation", "Value", "Fill", "Reversing", "Hide inactive layers", "Repeat", "Delay", "Speed"}));

    // No candidates were given, so the target's place is taken by the noReplaceCandidates row. The
    // magic style also drops the Layers row, and down-up brings it back.
    choose(Kind::replace);
    change([](auto& c) { c.replaceStyle = AnimationReplaceStyle::magic; });
    EXPECT_EQ(rows(), (Labels {"Animation", "Style", "noReplaceCandidates", "Speed"}));
    change([](auto& c) { c.replaceStyle = AnimationReplaceStyle::downUp; });
    EXPECT_EQ(rows(), (Labels {"Animation", "Style", "noReplaceCandidates", "Layers", "Speed"}));
    // Taking the last combo box relies on Layers being the last row that has one, as Speed uses a
    // text field and stepper buttons. The same holds for the draw effect below.
    auto* layers = panel.effectOptions().findChildren<QComboBox*>().back();
    EXPECT_EQ(layers->count(), 2);

    // The draw effects are not offered here, but a choice restored from a document still shows.
    change([](auto& c) { c.kind = Kind::drawOn; });
    // Draw On has a third layer entry, at index 2, where replace above had just two.
    EXPECT_EQ(rows(), (Labels {"Animation", "Layers", "Speed"}));
    EXPECT_EQ(
        panel.effectOptions().findChildren<QComboBox*>().back()->itemText(2), QStringLiteral("Individually"));
    // The picker must name the restored kind even though its list does not normally offer it.
    auto* picker = find<QComboBox>(QStringLiteral("effectKind"));
    EXPECT_EQ(picker->currentText(), QStringLiteral("Draw On"));
}

TEST_F(PanelFixture, TheEffectPickerOffersTenKindsInThreeGroupsWithoutTheDrawEffects)
{
    // The argument decides whether the draw effects are included. Without them the groups hold 1,
    // 8 and 1 kinds, which makes the ten counted below; with them, Draw On follows Appear in the
    // first group.
    const auto groups = EffectOptionsSection::effectKindGroups(false);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], std::vector<Kind> {Kind::appear});
    EXPECT_EQ(groups[1].size(), 8u);
    EXPECT_EQ(groups[2], std::vector<Kind> {Kind::disappear});
    EXPECT_EQ(
        EffectOptionsSection::effectKindGroups(true)[0], (std::vector<Kind> {Kind::appear, Kind::drawOn}));
    auto* picker = find<QComboBox>(QStringLiteral("effectKind"));
    // Entries that carry no data, such as the separators between groups, are left out of the
    // count.
    int kinds = 0;
    for (int index = 0; index < picker->count(); ++index)
        kinds += picker->itemData(index).isValid() ? 1 : 0;
    EXPECT_EQ(kinds, 10);
}

TEST_F(PanelFixture, NumberFieldsTakeWhatParsesAndSteppersKeepToTheirRange)
{
    // The presses go down in steps of 0.25 until the last full step would reach 0; there the value
    // stops at 0.1, and the fifth press shows that it stays. The button is looked up anew on each
    // pass, so a rebuilt row cannot leave a stale pointer.
    for (const double expected : {0.75, 0.5, 0.25, 0.1, 0.1}) {
        find<QToolButton>(QStringLiteral("SpeedDown"))->click();
        settle();
        EXPECT_DOUBLE_EQ(state.choice().speed, expected);
    }
    // The range binds the stepper alone: 0 lies below its floor of 0.1 and is still accepted when
    // typed.
    type(QStringLiteral("SpeedField"), QStringLiteral("0"));
    EXPECT_EQ(state.choice().speed, 0) << "the field takes a number below the stepper's range";
    // Words, infinities, not-a-number and a value too large for a double are all refused. The
    // state keeps 0 and the field's text returns to it, so the two do not drift apart.
    for (const char* refused : {"fast", "inf", "nan", "1e999"}) {
        type(QStringLiteral("SpeedField"), QString::fromUtf8(refused));
        EXPECT_EQ(state.choice().speed, 0) << refused;
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("SpeedField"))->text(), QStringLiteral("0")) << refused;
    }
    // Starting at 9.8, two presses must end at exactly 10 and not beyond it.
    change([](auto& c) {
        c.repeatMode = AnimationRepeatMode::withDelay;
        c.repeatDelay = 9.8;
    });
    find<QToolButton>(QStringLiteral("DelayUp"))->click();
    find<QToolButton>(QStringLiteral("DelayUp"))->click();
    settle();
    EXPECT_EQ(state.choice().repeatDelay, 10);
}

TEST_F(PanelFixture, TheReplaceTargetMenuFollowsTheCandidates)
{
    // Candidate a stands alone, while b has the alternates b1 and b2. The menu shows the first as
    // a plain item and the second as a submenu.
    const auto a = id("VariantModel/00000000-0000-0000-0000-00000000000A");
    const auto b = id("VariantModel/00000000-0000-0000-0000-00000000000B");
    const auto b1 = id("AlternateModel/00000000-0000-0000-0000-0000000000B1");
    const auto b2 = id("AlternateModel/00000000-0000-0000-0000-0000000000B2");
    choose(Kind::replace);
    state.setReplaceCandidates({{a, "bolt", "bolt", {}},
        {b, "bolt.fill", "bolt.fill",
            {{b1, "English", "bolt.fill ▸ English", {}}, {b2, "Arabic", "bolt.fill ▸ Arabic", {}}}}});
    // An alternate is the target here, so the button shows its full path title and not the short
    // "Arabic" of its submenu item.
    state.setReplaceVariantID(b2);
    settle();
    EXPECT_EQ(rows(), (Labels {"Animation", "Style", "replaceDirection", "Layers", "Speed"}));
    auto* target = find<QToolButton>(QStringLiteral("replaceTarget"));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->text(), QStringLiteral("bolt.fill ▸ Arabic"));
    // These action pointers are used again after the triggers below, which holds only while
    // choosing a target leaves the menu's actions in place.
    auto actions = target->menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("bolt"));
    EXPECT_FALSE(actions[0]->isChecked());
    ASSERT_TRUE(actions[1]->menu());
    EXPECT_TRUE(actions[1]->menu()->actions()[1]->isChecked());

    // The new target is in the top menu and the old one in a submenu, so the check mark has to be
    // cleared across menus.
    actions[0]->trigger();
    settle();
    EXPECT_EQ(state.replaceVariantID(), a);
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->menu()->actions()[1]->isChecked()) << "one item on in the whole menu";
    // Triggering a checked item would switch it off by itself. The state must keep its target and
    // the item must get its mark back.
    actions[0]->trigger();
    settle();
    EXPECT_EQ(state.replaceVariantID(), a) << "turning the item off leaves the target";
    EXPECT_TRUE(actions[0]->isChecked());

    // The state accepts b's own ID, but with alternates present no title matches it, and the
    // button goes blank.
    state.setReplaceVariantID(b);
    settle();
    EXPECT_EQ(target->text(), QString()) << "a candidate with alternates is not a target itself";
}

TEST_F(PanelFixture, TransportFollowsTheRunStateAndCopiesTheSnippet)
{
    // Playing needs a symbol, while copying code also needs a name for it. The two are supplied
    // one after the other to show that each gate opens separately.
    auto& bar = panel.transport();
    EXPECT_FALSE(bar.playButton()->isEnabled()) << "no symbol";
    EXPECT_FALSE(bar.codeCopyMenu()->isEnabled());
    state.setSymbol(sampleSymbol());
    settle();
    EXPECT_TRUE(bar.playButton()->isEnabled());
    EXPECT_FALSE(bar.codeCopyMenu()->isEnabled()) << "no symbol name";
    state.setSymbolName("custom.bell");
    // A continuous run does not finish on its own, so the stop button's state depends on the
    // clicks alone. It is checked without settling in between, so the bar has to follow the state
    // at once.
    change([](auto& c) { c.repeatMode = AnimationRepeatMode::continuous; });
    bar.playButton()->click();
    EXPECT_TRUE(bar.stopButton()->isEnabled());
    bar.stopButton()->click();
    EXPECT_FALSE(bar.stopButton()->isEnabled());

    auto& pasteboard = platform::Pasteboard::general();
    // Old text is put there first, so that a copy which does nothing cannot pass.
    pasteboard.setString(std::string(platform::PasteboardType::utf8PlainText), "old text");
    change([](auto& c) {
        c.kind = Kind::wiggle;
        c.wiggleDirection = AnimationWiggleDirection::custom;
        c.wiggleCustomAngle = 15;
    });
    const QStringList titles = [&] {
        QStringList result;
        for (auto* action : bar.codeCopyMenu()->menu()->actions())
            result << action->text();
        return result;
    }();
    EXPECT_EQ(titles, (QStringList {"Copy SwiftUI Code", "Copy AppKit Code", "Copy UIKit Code"}));
    // Index 1 is the AppKit entry. The expected code comes from a request with just the name and
    // the animation filled in, its other fields left at their defaults.
    bar.codeCopyMenu()->menu()->actions()[1]->trigger();
    SymbolSnippetRequest request;
    request.symbolName = "custom.bell";
    request.animation = state.choice();
    EXPECT_EQ(pasteboard.string(platform::PasteboardType::utf8PlainText), request.appKitCode());

    // A target left from an earlier replace preview still names the replacement.
    const auto b = id("VariantModel/00000000-0000-0000-0000-00000000000B");
    // The effect is still wiggle at this point, so the replacement's name has to come from the
    // chosen target and not from the kind.
    state.setReplaceCandidates({{b, "custom.bell.slash", "custom.bell.slash", {}}});
    state.setReplaceVariantID(b);
    bar.copySnippet(SnippetFramework::uiKit);
    request.replaceWithName = "custom.bell.slash";
    EXPECT_EQ(pasteboard.string(platform::PasteboardType::utf8PlainText), request.uiKitCode());
}

TEST_F(PanelFixture, TheStageShowsNoSymbolOrTheSymbolFilledToItsPaddedAreaWithRoomForTheEffect)
{
    panel.resize(320, 620);
    panel.QWidget::show();
    settle();
    auto& stage = panel.stage();
    EXPECT_EQ(stage.height(), SymbolStageView::stageHeight);
    state.setSymbol(sampleSymbol());
    settle();
    // The top and bottom rows holding ink.
    const auto inkRows = [](const QImage& picture) {
        int top = picture.height();
        int bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 128) {
                    // Counting pixels above half opacity leaves out faint antialiased edges. A
                    // picture without ink gives its height as the top and -1 as the bottom.
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair {top, bottom};
    };
    const auto [top, bottom] = inkRows(stage.renderedImage());
    // The default bounce needs room above and below the resting symbol for its lift and growth.
    EXPECT_GT(top, SymbolStagePlan::padding + 10);
    // Both rows are inclusive, so a perfectly centred symbol sums to one less than the height:
    // rows 40 and 189 of 230 give 229. The tolerance of 3 covers that and rounding.
    EXPECT_NEAR(top + bottom, SymbolStageView::stageHeight, 3) << "centred";
    // An effect that only fades keeps the symbol filling the padded area.
    change([](auto& c) { c.kind = Kind::pulse; });
    settle();
    const auto [pulseTop, pulseBottom] = inkRows(stage.renderedImage());
    // Pulse leaves the symbol's size alone, so no room is set aside and the ink reaches the
    // padding on both sides, give or take the antialiased edge.
    EXPECT_NEAR(pulseTop, SymbolStagePlan::padding, 2);
    EXPECT_NEAR(pulseBottom, SymbolStageView::stageHeight - SymbolStagePlan::padding, 2);

    // The generation must be the same after the weight changes: a new look restyles the stage
    // without counting as a rebuild.
    const long generation = state.generation();
    auto* weight = find<QComboBox>(QStringLiteral("weight"));
    weight->setCurrentIndex(8);
    // Raised by hand, as setCurrentIndex does not emit it. Index 8 is black, and the stage's style
    // is read with no settling in between.
    weight->activated(8);
    EXPECT_EQ(state.weight(), PreviewWeight::black);
    EXPECT_EQ(stage.currentStyle().weight, OrvaneCore::SFGlyphWeight::black);
    EXPECT_EQ(state.generation(), generation);
}

TEST_F(PanelFixture, ClosingCallsBackAndShowingAgainKeepsThePlace)
{
    // The callback must run once for the close, and not for the hiding or showing around it.
    int closes = 0;
    panel.onClose = [&] { ++closes; };
    panel.show();
    settle();
    panel.move(40, 50);
    settle();
    panel.close();
    settle();
    EXPECT_EQ(closes, 1);
    const QPoint place = panel.pos();
    // The address is compared, so a panel that built itself a fresh state on showing would fail
    // here.
    auto* before = &panel.state();
    panel.show();
    settle();
    EXPECT_EQ(panel.pos(), place);
    EXPECT_EQ(&panel.state(), before);
    EXPECT_TRUE(defaults.stringValue(AnimationPreviewPanel::autosaveName).has_value());
}

// The space bar plays, as the window system delivers it: shortcuts first, so a text field that
// takes the key keeps it.
TEST_F(PanelFixture, TheSpaceBarPlaysUnlessATextFieldHasTheKeyboard)
{
    // A continuous run is still going after the quarter second that pressSpace waits; a single
    // bounce might have ended by then.
    change([](auto& c) { c.repeatMode = AnimationRepeatMode::continuous; });
    panel.show();
    panel.activateWindow();
    // Qt matches window shortcuts only in the active window, so the key presses below would do
    // nothing before this point.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.stage().setFocus();
    settle();

    // A button's shortcut clicks it the way a click shows: pressed for a moment, then released.
    const auto pressSpace = [this](QWidget& at) {
        QTest::keyClick(&at, Qt::Key_Space);
        QTest::qWait(250);
        settle();
    };
    pressSpace(panel.stage());
    EXPECT_FALSE(state.isRunning()) << "nothing to play without a symbol";

    state.setSymbol(sampleSymbol());
    settle();
    pressSpace(panel.stage());
    EXPECT_TRUE(state.isRunning());
    // Stopped again, so that a run seen after the next press could only have come from that press.
    panel.transport().stopButton()->click();
    ASSERT_FALSE(state.isRunning());

    auto* speed = find<QLineEdit>(QStringLiteral("SpeedField"));
    ASSERT_TRUE(speed);
    speed->setFocus();
    speed->setText(QStringLiteral("1"));
    // Puts the cursor at the end with nothing selected. Text still selected would be replaced by
    // the space, and the field would not read "1 " below.
    speed->end(false);
    pressSpace(*speed);
    EXPECT_FALSE(state.isRunning()) << "the field took the space";
    EXPECT_EQ(speed->text(), QStringLiteral("1 "));
}

TEST_F(PanelFixture, HidesWhileTheApplicationIsInactiveAndComesBackWithItsState)
{
    EXPECT_TRUE(panel.testAttribute(Qt::WA_ShowWithoutActivating)) << "showing it keeps the keyboard";
    panel.show();
    settle();
    auto* before = &panel.state();
    // The signal is emitted by hand, as no other program takes the front during a test. Going away
    // counts only after the settling time, so waitTillAway must follow; coming back needs no such
    // wait.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    waitTillAway();
    EXPECT_FALSE(panel.isVisible());
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    settle();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(&panel.state(), before);

    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    waitTillAway();
    // The panel is already out of sight, but this call must still be remembered as a wish to put
    // it away, or the return would bring it back.
    panel.hide();
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    settle();
    EXPECT_FALSE(panel.isVisible()) << "put away while the application was inactive";
}

} // namespace
} // namespace OrvaneAppKitWidgets

namespace OrvaneAppKitWidgets {
namespace {

// The stage's player follows the state's run fields on a clock the test sets: a transition waits
// in its starting state, then plays; a replace flip plays the outgoing symbol out.
struct StageFixture : PanelFixture {
    // Delayed work goes to a queue the test advances itself. It is installed before anything is
    // played, and the earlier queue is kept for the destructor to put back, so later tests do not
    // inherit this one.
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previous = platform::MainQueue::install(queue);
    double clock = 50;

    StageFixture()
    {
        // The lambda reads the member when called, so adding to the clock moves the stage's time
        // without setting it again.
        panel.stage().setClock([this] { return clock; });
        state.setSymbol(sampleSymbol());
    }
    ~StageFixture() override { platform::MainQueue::install(previous); }
};

TEST_F(StageFixture, AnAppearWaitsHiddenThenPlaysOnTheStage)
{
    change([](auto& c) { c.kind = Kind::appear; });
    state.play();
    const auto& animator = panel.stage().animator();
    // Sampled before any time has passed: the layers are fully transparent, and the stage does not
    // tick, because nothing moves during the wait.
    EXPECT_EQ(animator.sample(clock).layers.front().opacity, 0) << "rebuilt hidden, without animating";
    EXPECT_FALSE(panel.stage().isTicking());
    // The clock and the queue have to move together. The queue releases the delayed start, and the
    // clock tells the stage when that start happened.
    clock += AnimationPreviewState::transitionDelay;
    queue->advance(AnimationPreviewState::transitionDelay);
    EXPECT_TRUE(panel.stage().isTicking());
    // Half of the transition gives half the opacity. A second after the start the layer equals a
    // default appearance, meaning it is at rest.
    EXPECT_NEAR(animator.sample(clock + SymbolEffectAnimator::transitionDuration / 2).layers.front().opacity,
        0.5, 1e-9);
    EXPECT_EQ(animator.sample(clock + 1).layers.front(), LayerAppearance {});
}

TEST_F(StageFixture, AFlipOfTheReplacePairPlaysTheReplacement)
{
    change([](auto& c) { c.kind = Kind::replace; });
    // A copy behind its own pointer: it draws the same picture but counts as a different symbol,
    // which is enough to make a pair.
    auto other = std::make_shared<const LoadedSymbol>(*sampleSymbol());
    state.setReplacePair(AnimationPreviewState::ReplacePair {sampleSymbol(), other});
    const auto& animator = panel.stage().animator();
    EXPECT_TRUE(animator.sample(clock).outgoing.empty());
    // Neither the clock nor the queue is advanced here, so the replacement starts at once and
    // without the wait an appear has.
    state.play();
    // Halfway through, both symbols are present: the outgoing one has an appearance for each of
    // its layers, and the incoming one is at half opacity.
    const auto frame = animator.sample(clock + SymbolEffectAnimator::replaceDuration / 2);
    EXPECT_EQ(frame.outgoing.size(), sampleSymbol()->renderer->layers().size());
    EXPECT_NEAR(frame.layers.front().opacity, 0.5, 1e-9);
    EXPECT_TRUE(panel.stage().isTicking());
    // A rebuild of the stage shows the pair's member at once.
    state.resetReplaceFlip();
    EXPECT_TRUE(animator.sample(clock).outgoing.empty());
}

TEST_F(StageFixture, ABounceWithARepeatKeepsTickingUntilStopped)
{
    change([](auto& c) { c.repeatMode = AnimationRepeatMode::continuous; });
    state.play();
    EXPECT_TRUE(panel.stage().isTicking());
    // Looking 100 seconds ahead shows that the run has no planned end. It must still hold after
    // the weight changes, which restyles the symbol without restarting or ending the effect.
    EXPECT_TRUE(panel.stage().animator().isAnimating(clock + 100));
    state.setWeight(PreviewWeight::bold);
    EXPECT_TRUE(panel.stage().animator().isAnimating(clock + 100)) << "a new weight keeps the run";
    state.stop();
    EXPECT_FALSE(panel.stage().animator().isAnimating(clock));
}

} // namespace
} // namespace OrvaneAppKitWidgets
