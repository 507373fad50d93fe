// Items and a recording operation context for the canvas operation tests: path items with a
// chosen conversion and outline, movable items that can refuse a target or a commit, and a
// context that answers per-variant outlines and writes down every call.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/tests/LayoutTestSupport.h"
#include "KQCanvasCore/Operations/CanvasOperation.h"
#include "KQCanvasCore/Operations/OperationContext.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OperationsTestSupport {

using namespace KQCanvasCore;
using LayoutTestSupport::rect;
using platform::Point;
using platform::Rect;
using platform::UUID;

inline Path rectPath(const Rect& r, FillRule rule = FillRule::nonZero)
{
    return Path(platform::GraphicsPath::rect(r), rule);
}

// A path item whose outline is given in its own coordinates (origin at the frame's origin).
class PathItem : public LayoutItem, public PathRepresentable, public Movable {
public:
    PathItem(const Rect& frame, const UUID& parent, std::int64_t z = 0)
        : LayoutItem(UUID::random(), frame, parent)
        , outline(rectPath(rect(0, 0, frame.width(), frame.height())))
    {
        setZIndex(z);
    }
    SelectionID selectionID() const override { return LayoutItem::selectionID(); }
    PathConversion pathConversion() const override { return conversion; }
    Path path() const override { return outline; }

    std::optional<Point> proposeMoveTo(Point point, BaseLayoutEngine& engine) override
    {
        if (refusesTarget)
            return std::nullopt;
        return Movable::proposeMoveTo(point, engine);
    }
    bool commitMove(BaseLayoutEngine&) override
    {
        ++commits;
        return !refusesCommit;
    }

    PathConversion conversion = PathConversion::free;
    Path outline;
    bool refusesTarget = false;
    bool refusesCommit = false;
    int commits = 0;
};

// An item that cannot move.
class FixedItem : public LayoutItem {
public:
    FixedItem(const Rect& frame, const UUID& parent)
        : LayoutItem(UUID::random(), frame, parent)
    {
    }
};

class RecordingContext : public OperationContext {
public:
    LayoutItems selectAllTargets(BaseLayoutEngine&) override { return targets; }
    void deleteItems(const LayoutItems& items, BaseLayoutEngine&) override
    {
        calls.push_back("delete");
        deleted.push_back(items);
    }
    void operationDidComplete() override { calls.push_back("complete"); }
    void replaceItems(
        const LayoutItems& items, const Path& path, const LayoutItemRef& like, BaseLayoutEngine&) override
    {
        calls.push_back("replace");
        replacedItems = items;
        replacement = path;
        replacedLike = like;
    }
    void replaceItems(const LayoutItems& items, const std::vector<Path>& variants, const LayoutItemRef& like,
        BaseLayoutEngine& engine) override
    {
        if (!recordsVariants) {
            OperationContext::replaceItems(items, variants, like, engine);
            return;
        }
        calls.push_back("replaceVariants");
        replacedItems = items;
        variantReplacement = variants;
        replacedLike = like;
    }
    int variantCount() const override { return variants; }
    int displayedVariant() const override { return displayed; }
    Path canvasPath(const PathRepresentable& item, int variant, BaseLayoutEngine& engine) override
    {
        ++pathRequests;
        const auto* layoutItem = dynamic_cast<const LayoutItem*>(&item);
        if (const auto found = perVariant.find({layoutItem, variant}); found != perVariant.end())
            return found->second;
        return OperationContext::canvasPath(item, variant, engine);
    }
    void reportOperationNote(const CanvasOperation& operation, const OperationNote& note) override
    {
        calls.push_back("note");
        notes.push_back(note);
        messages.push_back(note.message(operation));
    }
    void reportInvalidOperation(const CanvasOperation&, const std::string& reason) override
    {
        calls.push_back("invalid");
        invalidReasons.push_back(reason);
    }

    int variants = 1;
    int displayed = 0;
    bool recordsVariants = true;
    std::map<std::pair<const LayoutItem*, int>, Path> perVariant;
    LayoutItems targets;
    std::vector<std::string> calls;
    std::vector<LayoutItems> deleted;
    LayoutItems replacedItems;
    Path replacement;
    std::vector<Path> variantReplacement;
    LayoutItemRef replacedLike;
    std::vector<OperationNote> notes;
    std::vector<std::string> messages;
    std::vector<std::string> invalidReasons;
    int pathRequests = 0;
};

struct OperationFixture {
    BaseLayoutEngine engine;
    RecordingContext context;
    std::shared_ptr<LayoutTestSupport::Recorder> recorder
        = std::make_shared<LayoutTestSupport::Recorder>(engine);

    UUID layer() const { return engine.defaultLayer()->id(); }

    std::shared_ptr<PathItem> addPathItem(const Rect& frame, std::int64_t z = 0)
    {
        auto item = std::make_shared<PathItem>(frame, layer(), z);
        engine.add({item});
        return item;
    }
};

} // namespace OperationsTestSupport
