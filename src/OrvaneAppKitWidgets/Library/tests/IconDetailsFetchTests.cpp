// The details of the chosen icon: the title at once, the rest when the source answers, and no
// answer landing for an icon no longer chosen or after the fetch is gone.
#include "OrvaneAppKit/SymbolLibrary/tests/SymbolLibraryTestSupport.h"
#include "OrvaneAppKitWidgets/Library/IconDetailsFetch.h"
#include "OrvaneAppKitWidgets/Library/IconDetailsPane.h"
#include "OrvaneAppKitWidgets/Sidebar/tests/SidebarTestSupport.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace OrvaneAppKitWidgets;
using KQIconSourceContract::IconDetails;
using KQIconSourceContract::IconSummary;

// The title is the bare identifier, while the provider answers with a longer one, so the title
// alone tells whether an answer has landed.
IconSummary summary(const char* id)
{
    return {{id}, id, std::nullopt};
}

// The members' order matters: the application comes before the pane, which is a widget, and the
// fetch comes last, so it is destroyed before the pane it writes to.
struct FetchFixture {
    FetchFixture()
    {
        // Both icons get an answer, so when one fails to show up it was dropped and not missing
        // from the provider.
        for (const char* id : {"a", "b"}) {
            IconDetails details;
            details.id = {id};
            details.title = std::string("Answered ") + id;
            details.author = "Ana";
            provider->detailsByID[id] = details;
        }
    }

    QString title() const
    {
        // The label is found by its object name; a missing label reads as an empty title.
        auto* label = pane.findChild<QLabel*>(QStringLiteral("detailsTitle"));
        return label ? label->text() : QString();
    }

    QApplication& app = SidebarTesting::application();
    std::shared_ptr<OrvaneAppKit::testing::ScriptedProvider> provider
        = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    std::shared_ptr<OrvaneAppKit::testing::HeldRunner> runner
        = std::make_shared<OrvaneAppKit::testing::HeldRunner>();
    IconDetailsPane pane;
    // Held by pointer so that a case can destroy the fetch while its call is still waiting in the
    // runner.
    std::unique_ptr<IconDetailsFetch> fetch = std::make_unique<IconDetailsFetch>(pane, runner);
};

// Each case runs a few steps on a new fixture and states the title the pane must end with.
TEST(IconDetailsFetch, OnlyTheAnswerForTheIconLastShownLands)
{
    struct Case {
        const char* name;
        std::function<void(FetchFixture&)> steps;
        // The title the pane ends with; empty when it ends hidden.
        QString title;
    };
    const Case cases[] = {
        {"the title shows before the answer",
            [](FetchFixture& f) { f.fetch->show(summary("a"), f.provider); }, "a"},
        {"the answer replaces the title",
            [](FetchFixture& f) {
                f.fetch->show(summary("a"), f.provider);
                f.runner->finishAll();
            },
            "Answered a"},
        {"an earlier icon's answer arriving first drops",
            [](FetchFixture& f) {
                f.fetch->show(summary("a"), f.provider);
                f.fetch->show(summary("b"), f.provider);
                // Call 0 is the one for a. The call for b stays held, so the pane keeps the plain
                // title b instead of showing either answer.
                f.runner->finish(0);
            },
            "b"},
        {"an earlier icon's answer arriving last drops",
            [](FetchFixture& f) {
                f.fetch->show(summary("a"), f.provider);
                f.fetch->show(summary("b"), f.provider);
                // The answer for b lands first, then the one for a arrives and must not replace
                // it.
                f.runner->finish(1);
                f.runner->finish(0);
            },
            "Answered b"},
        {"clearing drops the answer on its way",
            [](FetchFixture& f) {
                f.fetch->show(summary("a"), f.provider);
                f.fetch->clear();
                f.runner->finishAll();
            },
            ""},
        {"no provider empties the pane and asks nothing",
            [](FetchFixture& f) {
                f.fetch->show(summary("a"), f.provider);
                f.runner->finishAll();
                f.fetch->show(summary("b"), nullptr);
                // The single call is from the first show; the one without a provider must not add
                // another.
                EXPECT_EQ(f.runner->calls.size(), 1u);
            },
            ""},
        {"an answer after the fetch is gone drops",
            [](FetchFixture& f) {
                f.fetch->show(summary("a"), f.provider);
                // The pane lives on without the fetch and keeps the title it had, as the answer
                // that comes now has nobody to apply it.
                f.fetch.reset();
                f.runner->finishAll();
            },
            "a"},
    };
    for (const Case& each : cases) {
        // Adds the case's name to a failure, including one raised inside its steps.
        SCOPED_TRACE(each.name);
        FetchFixture fixture;
        each.steps(fixture);
        EXPECT_EQ(fixture.pane.isHidden(), each.title.isEmpty());
        // When the pane ends hidden, the text left in its label does not matter and is not
        // checked.
        if (!each.title.isEmpty()) {
            EXPECT_EQ(fixture.title(), each.title);
        }
    }
}

} // namespace
