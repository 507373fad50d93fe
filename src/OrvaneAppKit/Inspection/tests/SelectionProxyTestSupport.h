// A one-layer document open in a real view model and engine, made frontmost for a selection proxy
// of its own, with helpers that record what the proxy notifies and the stored "data.json".
#pragma once

#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace OrvaneAppKit::Testing {

// Everything one proxy notified, refresh by refresh; and, for each refresh that changed a key,
// those keys and the families it read again.
class ProxyRecorder {
public:
    explicit ProxyRecorder(SelectionProxy& proxy)
        : m_observation(proxy.observe([this](const InspectorKeySource::Change& change) {
            changes.push_back(change);
            if (change.changedKeys.empty())
                return;
            posted.push_back(change.changedKeys);
            refreshedFamilies.push_back(change.families);
        }))
    {
    }

    std::vector<InspectorKeySource::Change> changes;
    std::vector<std::unordered_set<std::string>> posted;
    std::vector<InspectorFamilySet> refreshedFamilies;

    void clear()
    {
        changes.clear();
        posted.clear();
        refreshedFamilies.clear();
    }
    bool notified(const std::string& key) const
    {
        for (const auto& change : changes) {
            for (const auto& each : change.notifiedKeys) {
                if (each == key)
                    return true;
            }
        }
        return false;
    }
    bool changed(const std::string& key) const
    {
        for (const auto& change : changes) {
            if (change.changedKeys.contains(key))
                return true;
        }
        return false;
    }

private:
    platform::Cancellable m_observation;
};

class SelectionProxyTest : public EditCommandTest {
protected:
    FrontmostDocumentTracker tracker;
    std::unique_ptr<SelectionProxy> proxy = std::make_unique<SelectionProxy>(tracker);

    void SetUp() override { SelectionProxy::sizeLinked = false; }
    void TearDown() override { SelectionProxy::sizeLinked = false; }

    // Opens the document on the editor's engine and brings it to the front.
    void openFrontmost()
    {
        OrvaneViewModel::Services services;
        services.engine = std::make_shared<OrvaneLayoutEngine>();
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        // What building the fixture registered is no edit of the test's.
        document.undo->removeAllActions();
        tracker.setCurrentViewModel(viewModel);
    }

    InspectorValue read(const std::string& key)
    {
        proxy->refresh({key});
        return proxy->value(key);
    }
    // One user event, as a control's write arrives.
    void write(const std::string& key, const InspectorValue& value)
    {
        asOneEvent([&] { proxy->setValue(key, value); });
    }
    void present(OrvaneCore::Weight weight)
    {
        viewModel->presentation().modifyPresentation(
            [&](auto& presentation) { presentation.weight = weight; });
    }

    // Every key the proxy serves is what a proxy that never read before evaluates.
    void expectServedAsFresh()
    {
        SelectionProxy fresh(tracker);
        for (const auto& key : SelectionProxy::allKeys()) {
            const auto served = proxy->value(key);
            const auto evaluated = fresh.value(key);
            EXPECT_EQ(served, evaluated) << key << " is stale: it serves " << served.description()
                                         << " where a fresh evaluation gives " << evaluated.description();
        }
    }

    std::string storedDataJSON()
    {
        auto package = controller().makeFileWrapper();
        EXPECT_TRUE(package.has_value());
        if (!package)
            return {};
        const auto* data = package->child("data.json");
        EXPECT_NE(data, nullptr);
        if (!data || !data->regularFileContents())
            return {};
        return std::string(platform::stringView(*data->regularFileContents()));
    }
};

} // namespace OrvaneAppKit::Testing
