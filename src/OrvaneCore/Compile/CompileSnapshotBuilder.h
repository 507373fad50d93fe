// Reads the document model on the main thread and produces the immutable compile snapshot: one
// alternate's visible layers and their children, every value the compile needs copied, each
// alternate a proxy shows captured once (at any depth, cycles included), and everything that needs
// the model or the main thread resolved at capture time: per-weight geometry, the caller's
// container transforms, text outlines, clip-mask outlines, proxy targets, adornment definitions
// and the line shapes that stand for slashes.
//
// Given a shape cache, a capture shares the shapes an earlier capture took when they have not
// changed since, and leaves its own there for the next one; a capture of a document that has not
// changed at all since the alternate's last capture is that capture, and one where only some
// shapes' own values changed since is that capture with those shapes captured again.
//
// A damaged document may link containers into a cycle (a group inside itself, a clip mask among
// its own members). A container met again inside itself is left out, and the capture says so once.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/SnapshotShapeCache.h"
#include "OrvaneCore/Document/SlashGeometry.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KQFile {
class ModelController;
}

namespace OrvaneCore {

class AdornmentModel;
class AlternateModel;
class ClipMaskModel;
class GroupModel;
class LayerModel;
class ProxyModel;
class ShapeModel;
class SlashModel;

class CompileSnapshotBuilder {
public:
    // The caller's container transform of a shape at a master weight. Main thread.
    using Transform = std::function<platform::AffineTransform(const ShapeModel&, Weight)>;
    // The caller's glyph outlines of a text shape at a weight, or nothing. Main thread.
    using TextOutline = std::function<std::optional<platform::GraphicsPath>(const ShapeModel&, Weight)>;

    static platform::AffineTransform identityTransform(const ShapeModel&, Weight) { return {}; }

    // The capture of one alternate: enqueue it, capture everything pending, and return it with
    // every alternate reached on the way.
    static CompileSnapshot snapshot(const std::shared_ptr<AlternateModel>& alternate,
        Transform transform = {}, TextOutline textOutline = {}, SnapshotShapeCache* shapes = nullptr);

    // Without a transform every shape is captured with the identity.
    explicit CompileSnapshotBuilder(
        Transform transform = {}, TextOutline textOutline = {}, SnapshotShapeCache* shapes = nullptr);

    // Queues the alternate unless it was ever queued by this builder.
    void enqueue(const std::shared_ptr<AlternateModel>& alternate);
    // Captures queued alternates, last queued first, until none is left (capturing may queue more).
    void capturePending();

    std::shared_ptr<const SnapshotAlternate> makeAlternate(const AlternateModel& alternate);
    // The layer whatever its own visibility.
    std::shared_ptr<const SnapshotLayer> makeLayer(const LayerModel& layer);
    // The group whatever its own visibility; null only for a group met again inside itself.
    std::shared_ptr<const SnapshotGroup> makeGroup(const GroupModel& group);

    static std::shared_ptr<const SnapshotShape> makeShape(
        const ShapeModel& shape, const Transform& transform, const TextOutline& textOutline);
    // A slash as a line shape outside every collection (identified by `id`'s UUID, a new one without
    // it), with no fill, the slash's stroke and knockout, the identity transform and no outliner.
    static std::shared_ptr<const SnapshotSlash> makeSlash(const Weighted<SlashGeometry>& geometry,
        const StrokeStyle& stroke, const Knockout& knockout, const std::optional<KQFile::ModelID>& id);

    const std::unordered_map<KQFile::ModelID, std::shared_ptr<const SnapshotAlternate>>& alternates() const
    {
        return m_alternates;
    }
    bool hasTextOutliner() const { return static_cast<bool>(m_textOutline); }
    // The containers left out because they were met again inside themselves, in the order met.
    const std::vector<KQFile::ModelID>& repeatedContainers() const { return m_repeatedContainers; }

private:
    struct Children;
    class OpenContainer;

    std::vector<SnapshotNode> nodes(Children children);
    // The alternate's last capture through the shape cache with the shapes whose values alone
    // changed since captured again in their places; nothing when anything else changed.
    std::optional<CompileSnapshot> updatedCapture(
        const KQFile::ModelController& controller, const SnapshotShapeCache::CaptureKey& key);
    // From the shape cache when it holds the shape unchanged; otherwise captured and left there.
    std::shared_ptr<const SnapshotShape> captureShape(const ShapeModel& shape);
    // `lastsTheCapture`: the model outlives the capture under way, whose end may then read its
    // geometry into the shape (a shape of the document, not one made for the capture alone).
    // `isText`: the shape's isTextShape(). `sameValues`: an earlier capture of the shape whose
    // fill, stroke and knockout are still the shape's (the fill while the geometry keeps its kind).
    static std::shared_ptr<const SnapshotShape> placedShape(const ShapeModel& shape,
        PerWeight<platform::AffineTransform> transforms, const TextOutline& textOutline, bool lastsTheCapture,
        bool isText, const SnapshotShape* sameValues = nullptr);
    std::optional<SnapshotNode> makeClipNode(const ClipMaskModel& clip);
    std::optional<SnapshotNode> makeAdornmentNode(const AdornmentModel& adornment);
    std::shared_ptr<const SnapshotProxy> makeProxy(const ProxyModel& proxy);
    void maskPaths(const ClipMaskModel& clip, std::map<Weight, platform::GraphicsPath>& mask,
        std::vector<std::string>& notes);
    void appendMask(const std::vector<std::shared_ptr<ShapeModel>>& shapes,
        const std::vector<std::shared_ptr<GroupModel>>& groups, Weight weight, int pass,
        platform::GraphicsPathBuilder& path, std::vector<std::string>& notes);

    // Marks a container as being captured; false (and the one report) when it already is.
    bool open(const KQFile::ModelID& container, const std::string& name);
    void close(const KQFile::ModelID& container) { m_open.erase(container); }

    Transform m_transform;
    TextOutline m_textOutline;
    SnapshotShapeCache* m_shapes = nullptr;
    std::unordered_map<KQFile::ModelID, std::shared_ptr<const SnapshotAlternate>> m_alternates;
    std::vector<std::shared_ptr<AlternateModel>> m_pending;
    std::unordered_set<KQFile::ModelID> m_queued;
    // The containers whose capture is under way, from the layer down to the current one.
    std::unordered_set<KQFile::ModelID> m_open;
    std::vector<KQFile::ModelID> m_repeatedContainers;
    // The shapes captured or shared, and whether any text was outlined (glyphs depend on more
    // than the document, so such a capture is not kept whole).
    int m_shapeCount = 0;
    bool m_outlinedText = false;
};

} // namespace OrvaneCore
