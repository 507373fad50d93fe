// Every key the selection proxy serves has a control, and every control's key is served: the panes
// are built over a proxy of the test's own, which records what they read, and the few keys that
// other parts of the program read are named below with the reason they are not in a pane.
#include "OrvaneAppKit/Inspection/InspectorKeyFault.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorKeyBinder.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

// Keys no pane control reads, each with what uses it instead.
const std::map<std::string, std::string>& keysReadElsewhere()
{
    static const std::map<std::string, std::string> keys {
        {"proxyTargetID",
            "written by the items of the proxy-target pop-up; the pop-up shows the current target by "
            "its name (proxyTargetDisplayName), never by this identifier"},
        {"proxyTargetMenuToken",
            "a change signal: the proxy-target pop-up rebuilds its menu when the proxy reports it "
            "changed; its value means nothing to show"},
        {"variantLocaleSetsToken",
            "a change signal: the variant pane's locale table reloads its rows when the proxy reports "
            "it changed"},
    };
    return keys;
}

std::string joined(const std::vector<std::string>& keys)
{
    std::string text;
    for (const auto& key : keys)
        text += (text.empty() ? "" : ", ") + key;
    return text;
}

TEST(InspectorKeyCoverageTest, EveryServedKeyIsBoundByAPaneAndEveryBoundKeyIsServed)
{
    InspectedDocument d;
    d.selectShape();
    std::vector<std::unique_ptr<InspectorPaneView>> panes;
    for (auto pane : InspectorPanes::all)
        panes.push_back(std::make_unique<InspectorPaneView>(pane, d.proxy));

    const std::vector<std::string> unserved(
        d.proxy.unservedKeysAsked().begin(), d.proxy.unservedKeysAsked().end());
    EXPECT_TRUE(unserved.empty()) << "bound but served by no facet: " << joined(unserved);
    // Where key faults are logged instead of stopping the program, building the panes logged none.
    EXPECT_TRUE(InspectorKeyFault::reported().empty()) << joined(InspectorKeyFault::reported());

    const auto read = d.proxy.keysRead();
    const std::set<std::string> bound(read.begin(), read.end());
    std::vector<std::string> unbound;
    for (const auto& key : SelectionProxy::allKeys())
        if (!bound.contains(key) && !keysReadElsewhere().contains(key))
            unbound.push_back(key);
    EXPECT_TRUE(unbound.empty()) << "served but bound by no control: " << joined(unbound);

    // An exception that a pane binds after all, or that is no longer served, is stale.
    for (const auto& [key, reader] : keysReadElsewhere()) {
        EXPECT_TRUE(InspectorPaneView::isServed(key)) << key << " (" << reader << ")";
        EXPECT_FALSE(bound.contains(key)) << key << " is bound by a pane now";
    }
}

TEST(InspectorKeyCoverageDeathTest, BindingAKeyNothingServesStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!InspectorKeyFault::stops())
        GTEST_SKIP() << "this build logs key faults instead of stopping";
    EXPECT_DEATH(
        {
            InspectedDocument d;
            InspectorKeyBinder binder(d.proxy);
            QLineEdit field;
            binder.bind(&field, "strokeWidthh");
        },
        "strokeWidthh");
}

TEST(InspectorKeyCoverageTest, NoTwoFamiliesServeTheSameKey)
{
    using namespace SelectionFacetTables;
    std::map<std::string, int> families;
    for (const auto* family :
        {&documentFacets(), &previewFacets(), &colourFacets(), &dashFacets(), &geometryFacets(),
            &proxyTargetFacets(), &shapeOptionFacets(), &textScaleFacets(), &pathNodeFacets(), &layerFacets(),
            &animationObjectFacets(), &animationFacets(), &textFacets(), &variantFacets()})
        for (const auto& [key, facet] : *family)
            ++families[key];
    std::vector<std::string> twice;
    for (const auto& [key, count] : families)
        if (count > 1)
            twice.push_back(key);
    EXPECT_TRUE(twice.empty()) << "served by more than one family: " << joined(twice);
}

} // namespace
} // namespace OrvaneAppKitWidgets
