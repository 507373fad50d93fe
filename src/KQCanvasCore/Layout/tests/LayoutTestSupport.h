// Helpers shared by the layout engine tests: item and group factories, a recorder of the engine's
// signals, and an item that depends on other items explicitly.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "platform/foundation/Cancellable.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Both stream operators live in the namespace of their types, so argument-dependent lookup finds
// them from inside GoogleTest and failures print coordinates.
inline std::ostream& operator<<(std::ostream& stream, const Rect& r)
{
    return stream << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height
                  << ")";
}

inline std::ostream& operator<<(std::ostream& stream, const Point& p)
{
    return stream << "(" << p.x << ", " << p.y << ")";
}

} // namespace platform

namespace LayoutTestSupport {

using namespace KQCanvasCore;
using platform::Point;
using platform::Rect;
using platform::UUID;

// Takes an origin and a size, not two corners: rect(20, 30, 10, 10) ends at (30, 40).
inline Rect rect(double x, double y, double w, double h)
{
    return Rect::make(x, y, w, h);
}

// The item gets a fresh identifier and belongs to no engine until a test adds it. The parent is
// only an identifier and need not exist, which the orphan and cycle tests rely on.
inline std::shared_ptr<LayoutItem> makeItem(const Rect& frame, const UUID& parent, std::int64_t zIndex = 0)
{
    auto item = std::make_shared<LayoutItem>(UUID::random(), frame, parent);
    item->setZIndex(zIndex);
    return item;
}

inline std::shared_ptr<BaseContainerItem> makeGroup(const UUID& parent, std::int64_t zIndex = 0)
{
    auto group = std::make_shared<BaseContainerItem>(UUID::random(), parent);
    group->setZIndex(zIndex);
    return group;
}

// Records every change and finished edit the engine reports.
class Recorder {
public:
    // The connected lambdas hold this pointer, so a recorder has to stay at one address while
    // connected.
    explicit Recorder(BaseLayoutEngine& engine)
        : m_changeToken(engine.didChange().connect([this](const LayoutContext& context) {
            posted.push_back(context);
            events.push_back("change");
            // Runs after the context has been logged, so a change made by the handler appears
            // later in the list.
            if (onPost)
                onPost(context);
        }))
        , m_finishToken(engine.didFinishEdit().connect([this](const FinishedEdit& edit) {
            finished.push_back(edit.items);
            edits.push_back(edit);
            events.push_back("finished");
        }))
    {
    }

    // Empties the logs but keeps the connections and the onPost handler.
    void clear()
    {
        posted.clear();
        finished.clear();
        edits.clear();
        events.clear();
    }

    std::vector<LayoutContext> posted;
    std::vector<LayoutItems> finished;
    std::vector<FinishedEdit> edits;
    std::vector<std::string> events;
    std::function<void(const LayoutContext&)> onPost;

private:
    // Declared after the logs and the handler, so those exist before the signals are connected and
    // are destroyed after the tokens.
    platform::Cancellable m_changeToken;
    platform::Cancellable m_finishToken;
};

// An engine with a recorder connected to it.
struct Fixture {
    // Has to come before the recorder, whose initializer connects to it.
    BaseLayoutEngine engine;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(engine);

    UUID layerID() const { return engine.defaultLayer()->id(); }
};

// An item that follows the items it names and counts its updates.
class DependentItem : public LayoutItem, public LayoutDependent {
public:
    DependentItem(const Rect& frame, const UUID& parent)
        : LayoutItem(UUID::random(), frame, parent)
    {
    }
    // Returns a copy of the current set, so a test can edit the dependencies between calls.
    UUIDSet layoutDependencies() const override { return dependencies; }
    void layoutDependenciesDidUpdate(BaseLayoutEngine&) override { ++updates; }
    void layoutDependencyRemoved(const UUIDSet& removed, BaseLayoutEngine&) override
    {
        // Keeps one set per call, which shows how removals were grouped as well as what was
        // removed.
        removals.push_back(removed);
    }

    UUIDSet dependencies;
    int updates = 0;
    std::vector<UUIDSet> removals;
};

// Builds the expected context by switching on the named flags and leaving the rest at their
// defaults. Only bool members fit the list, so a test that needs an origin sets it on the result.
inline LayoutContext flags(std::initializer_list<bool LayoutContext::*> members)
{
    LayoutContext context;
    for (auto member : members)
        context.*member = true;
    return context;
}

} // namespace LayoutTestSupport
