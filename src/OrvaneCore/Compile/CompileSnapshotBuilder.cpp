#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"

#include "KQFile/ModelController.h"
#include "OrvaneCore/Compile/SnapshotShapeCache.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/ConcurrentLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TaskPool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>

namespace OrvaneCore {

namespace {

// The shapes a whole capture on this thread has taken so far without their geometry, to be filled
// in before the capture is handed out. A shape of the document gets its Regular geometry and its
// weights' own geometry from the model then, after the stored texts they come from were decoded
// side by side on the task pool: decoding each shape's texts in order on the main thread was most of
// a document's first capture. Any other shape (a slash's line, made for the capture alone) gets the
// unchanging decoded value it was added with: copying a thousand moved paths one after another on
// the main thread was a large part of the capture that follows a drop, and the copies read nothing
// but those values.
class DeferredGeometry {
public:
    DeferredGeometry()
        : m_previous(s_current)
    {
        s_current = this;
    }
    // A capture that ended early leaves no shape it cached without its geometry.
    ~DeferredGeometry()
    {
        for (Entry& entry : m_shapes)
            fillInOrder(entry);
        s_current = m_previous;
    }
    DeferredGeometry(const DeferredGeometry&) = delete;
    DeferredGeometry& operator=(const DeferredGeometry&) = delete;

    static DeferredGeometry* current() { return s_current; }

    void add(std::shared_ptr<SnapshotShape> shape, std::shared_ptr<const ShapeGeometry> geometry)
    {
        m_shapes.push_back(Entry {std::move(shape), std::move(geometry), nullptr, false, std::nullopt});
    }
    // The model must stay as it is until fill(). `keptFillKind`: the kind of geometry the
    // shape's fill was taken from an earlier capture with, read again from the model when the
    // geometry is of another kind now.
    void add(std::shared_ptr<SnapshotShape> shape, const ShapeModel& model,
        std::optional<ShapeGeometry::Kind> keptFillKind = std::nullopt)
    {
        m_shapes.push_back(Entry {std::move(shape), nullptr, &model, false, keptFillKind});
    }

    // Fills every shape in, side by side on the task pool when there are enough of them: first the
    // Regular geometry and the per-weight values worked out ahead, each model by one task alone
    // (a shape captured twice, through two adornments of one definition, is worked out by the
    // first), then in order the weights' own geometry, whose read reports on this thread what
    // conforming them found.
    void fill()
    {
        // Fewer shapes than this are filled in order: waking the pool would cost more.
        constexpr std::size_t concurrentMinimum = 16;
        // The shapes decoded ahead before they are read: few enough that the decode cache keeps
        // their values until then.
        constexpr std::size_t batch = DecodeCache::capacity / 8;
        const auto prepare = [this](std::size_t index) {
            Entry& entry = m_shapes[index];
            if (!entry.model) {
                entry.shape->geometry = *entry.geometry;
                return;
            }
            if (entry.worksOutAhead)
                entry.model->decodeWeightValuesAhead();
            entry.shape->geometry = entry.model->geometry();
        };
        if (m_shapes.size() < concurrentMinimum) {
            for (Entry& entry : m_shapes)
                fillInOrder(entry);
        } else {
            std::unordered_set<const ShapeModel*> seen;
            seen.reserve(m_shapes.size());
            for (Entry& entry : m_shapes)
                entry.worksOutAhead = entry.model && seen.insert(entry.model).second;
            const platform::ConcurrentLoop::Scope concurrently(platform::TaskPriority::UserInitiated);
            for (std::size_t first = 0; first < m_shapes.size(); first += batch) {
                const std::size_t end = std::min(m_shapes.size(), first + batch);
                platform::ConcurrentLoop::forEach(
                    end - first, [&](std::size_t index) { prepare(first + index); });
                readWeights(first, end);
            }
        }
        m_shapes.clear();
    }

private:
    struct Entry {
        std::shared_ptr<SnapshotShape> shape;
        // The value to copy in, for a shape added without its model.
        std::shared_ptr<const ShapeGeometry> geometry;
        const ShapeModel* model = nullptr;
        // The first entry of its model, whose task works the model's per-weight values out.
        bool worksOutAhead = false;
        std::optional<ShapeGeometry::Kind> keptFillKind;
    };

    // Also reads the fill again when the geometry's kind decides it otherwise than when it was
    // kept (a line or a wave shows none).
    static void readWeightsOf(Entry& entry)
    {
        if (entry.keptFillKind && entry.shape->geometry.kind() != *entry.keptFillKind)
            entry.shape->fill = entry.model->fill();
        // Only the weights with geometry of their own are copied: a document's shapes mostly
        // show the base at every weight, and a copy per weight of each was most of a large capture.
        for (Weight weight : allWeights) {
            if (std::optional<ShapeGeometry> own = entry.model->overrideGeometry(weight))
                entry.shape->geometryByWeight.emplace(weight, std::move(*own));
        }
    }
    static void fillInOrder(Entry& entry)
    {
        if (!entry.model) {
            entry.shape->geometry = *entry.geometry;
            return;
        }
        entry.shape->geometry = entry.model->geometry();
        readWeightsOf(entry);
    }
    void readWeights(std::size_t first, std::size_t end)
    {
        for (std::size_t index = first; index < end; ++index) {
            if (m_shapes[index].model)
                readWeightsOf(m_shapes[index]);
        }
    }

    static thread_local DeferredGeometry* s_current;
    DeferredGeometry* m_previous;
    std::vector<Entry> m_shapes;
};

thread_local DeferredGeometry* DeferredGeometry::s_current = nullptr;

} // namespace

namespace {

const platform::Log& snapshotLog()
{
    static const platform::Log log("CompileSnapshot");
    return log;
}

// The container's colour override when it overrides its content's colours.
template<class Container> std::optional<ColorOverride> liveColourOverride(const Container& container)
{
    if (!container.overridesChildColours())
        return std::nullopt;
    return container.colourOverride();
}

template<class Container> std::optional<SnapshotUnit> makeUnit(const Container& container, std::string name)
{
    std::optional<ColorOverride> override = liveColourOverride(container);
    if (!override)
        return std::nullopt;
    return SnapshotUnit {
        .id = container.id(),
        .name = std::move(name),
        .override = std::move(*override),
        .knockout = container.knockout(),
        .canPulse = container.canPulse(),
        .canRotate = container.canRotate(),
        .tags = container.tags(),
        .isValueDrivenShadingStep = container.isValueDrivenShadingStep(),
    };
}

template<class Model>
std::vector<std::shared_ptr<Model>> visibleOnly(std::vector<std::shared_ptr<Model>> objects)
{
    std::erase_if(objects, [](const std::shared_ptr<Model>& object) { return !object->isVisible(); });
    return objects;
}

template<class Model>
std::vector<std::shared_ptr<Model>> inMaskSlot(std::vector<std::shared_ptr<Model>> objects, bool mask)
{
    std::erase_if(
        objects, [mask](const std::shared_ptr<Model>& object) { return object->isInMaskSlot() != mask; });
    return objects;
}

} // namespace

// The children of a container, each kind in the order its relation lists it, with their places in
// the drawing order. They are held by plain pointers straight from the collections' indexes, which
// keep them alive while the capture runs: a container of a thousand shapes is captured on every
// compile, and copying its child lists cost more than capturing its unchanged shapes.
struct CompileSnapshotBuilder::Children {
    using Child = std::variant<const GroupModel*, const ShapeModel*, const ClipMaskModel*, const ProxyModel*,
        const AdornmentModel*, const SlashModel*>;

    std::vector<std::pair<Child, std::int64_t>> entries;

    // Groups, shapes and clipping groups may be hidden; proxies, adornments and slashes cannot.
    template<class Model> void add(const Model& object)
    {
        if constexpr (requires { object.isVisible(); }) {
            if (!object.isVisible())
                return;
        }
        entries.emplace_back(Child(&object), object.zOrder());
    }
    template<class Model, class Container>
    void addLinked(const Container& container, std::string_view relation)
    {
        container.template forEachInverse<Model>(
            relation, [this](const std::shared_ptr<Model>& object) { add(*object); });
    }
    // A clipping group's content: its children outside the mask slot.
    template<class Model> void addContent(const ClipMaskModel& clip)
    {
        clip.forEachInverse<Model>("clipMask", [this](const std::shared_ptr<Model>& object) {
            if (!object->isInMaskSlot())
                add(*object);
        });
    }

    template<class Container> static Children of(const Container& container, std::string_view relation)
    {
        Children children;
        children.addLinked<GroupModel>(container, relation);
        children.addLinked<ShapeModel>(container, relation);
        children.addLinked<ClipMaskModel>(container, relation);
        children.addLinked<ProxyModel>(container, relation);
        children.addLinked<AdornmentModel>(container, relation);
        children.addLinked<SlashModel>(container, relation);
        return children;
    }
};

// Holds a container open while its content is captured.
class CompileSnapshotBuilder::OpenContainer {
public:
    OpenContainer(CompileSnapshotBuilder& builder, const KQFile::ModelID& id, const std::string& name)
        : m_builder(builder)
        , m_id(id)
        , m_isOpen(builder.open(id, name))
    {
    }
    ~OpenContainer()
    {
        if (m_isOpen)
            m_builder.close(m_id);
    }
    OpenContainer(const OpenContainer&) = delete;
    OpenContainer& operator=(const OpenContainer&) = delete;

    // False when the container was already being captured further up.
    explicit operator bool() const { return m_isOpen; }

private:
    CompileSnapshotBuilder& m_builder;
    KQFile::ModelID m_id;
    bool m_isOpen;
};

CompileSnapshot CompileSnapshotBuilder::snapshot(const std::shared_ptr<AlternateModel>& alternate,
    Transform transform, TextOutline textOutline, SnapshotShapeCache* shapes)
{
    const bool hasTransform = static_cast<bool>(transform);
    CompileSnapshotBuilder builder(std::move(transform), std::move(textOutline), shapes);
    if (!alternate)
        return {.alternate = nullptr,
            .alternates = {},
            .hasTextOutliner = builder.hasTextOutliner(),
            .sharesUnchangedShapes = shapes != nullptr};
    // An unchanged document is answered by its last capture, without visiting a shape.
    const std::shared_ptr<KQFile::ModelController> controller
        = shapes ? alternate->modelController() : nullptr;
    std::optional<SnapshotShapeCache::CaptureKey> key;
    if (controller) {
        key = SnapshotShapeCache::CaptureKey {.alternate = alternate->id(),
            .changeCount = controller->changeCount(),
            .hasTransform = hasTransform,
            .hasTextOutliner = builder.hasTextOutliner()};
        if (const CompileSnapshot* unchanged = shapes->unchangedCapture(*key))
            return *unchanged;
        if (std::optional<CompileSnapshot> updated = builder.updatedCapture(*controller, *key))
            return std::move(*updated);
    }
    DeferredGeometry deferred;
    builder.enqueue(alternate);
    builder.capturePending();
    deferred.fill();
    if (shapes)
        shapes->forgetDeleted();
    CompileSnapshot snapshot {.alternate = nullptr,
        .alternates = std::move(builder.m_alternates),
        .hasTextOutliner = builder.hasTextOutliner(),
        .sharesUnchangedShapes = shapes != nullptr};
    if (const auto root = snapshot.alternates.find(alternate->id()); root != snapshot.alternates.end())
        snapshot.alternate = root->second;
    // Kept only when nothing changed the document while it was read.
    if (key && !builder.m_outlinedText && controller->changeCount() == key->changeCount)
        shapes->keepCapture(*key, snapshot, builder.m_shapeCount);
    return snapshot;
}

namespace {

// The shape's stored values whose change shows in its captured node alone: not its place in the
// drawing order, its visibility, its links or its slot in a clip mask, nor what places it.
bool changesCapturedShapeOnly(std::string_view key)
{
    static constexpr std::array<std::string_view, 15> keys {"geometryJSON", "weightValuesJSON", "fillJSON",
        "strokeJSON", "knockoutJSON", "name", "hasFill", "hasStroke", "cornerStyle", "cornersLinked", "tags",
        "canPulse", "canRotate", "isValueDrivenShadingStep", "linkGeometryAcrossWeights"};
    return std::ranges::find(keys, key) != keys.end();
}

// Whether the shape draws into a clip mask, itself or through the groups around it: its outline
// then shapes the mask as well as its own node.
bool shapesAMask(const ShapeModel& shape)
{
    if (shape.clipMaskID() && shape.isInMaskSlot())
        return true;
    // Deep enough for any sound document; a damaged one linked in a cycle is captured afresh.
    constexpr int deepest = 256;
    int depth = 0;
    for (auto group = shape.parentGroup(); group; group = group->parentGroup()) {
        if ((group->clipMaskID() && group->isInMaskSlot()) || ++depth > deepest)
            return true;
    }
    return false;
}

} // namespace

std::optional<CompileSnapshot> CompileSnapshotBuilder::updatedCapture(
    const KQFile::ModelController& controller, const SnapshotShapeCache::CaptureKey& key)
{
    const std::optional<std::uint64_t> since = m_shapes->lastCaptureCount(key);
    if (!since)
        return std::nullopt;
    const auto changes = controller.valueChangesSince(*since);
    if (!changes)
        return std::nullopt;
    const std::optional<SnapshotShapeCache::LastCapture> last = m_shapes->lastCapture(key);
    if (!last || !last->locations)
        return std::nullopt;
    const auto collection = controller.collection<ShapeModel>();
    if (!collection)
        return std::nullopt;
    // The changed shapes, each once, with where they lie.
    std::vector<std::pair<std::shared_ptr<ShapeModel>, const SnapshotShapeLocations::Location*>> changed;
    for (const KQFile::ModelController::ValueChange& change : *changes) {
        if (change.object.type != ShapeModel::modelType() || !changesCapturedShapeOnly(change.key))
            return std::nullopt;
        if (std::ranges::any_of(
                changed, [&](const auto& entry) { return entry.first->id() == change.object; }))
            continue;
        const auto found = last->locations->shapes.find(change.object);
        std::shared_ptr<ShapeModel> shape = collection->objectWithID(change.object);
        if (found == last->locations->shapes.end() || !shape || shapesAMask(*shape)
            || (hasTextOutliner() && shape->isTextShape()))
            return std::nullopt;
        changed.emplace_back(std::move(shape), &found->second);
    }
    std::shared_ptr<const SnapshotAlternate> alternate = last->snapshot->alternate;
    {
        DeferredGeometry deferred;
        for (const auto& [shape, location] : changed)
            alternate = SnapshotShapeLocations::replacing(*alternate, *location, captureShape(*shape));
        deferred.fill();
    }
    m_shapes->noteReused(last->shapes - static_cast<int>(changed.size()));
    CompileSnapshot snapshot {.alternate = alternate,
        .alternates = {{alternate->id, alternate}},
        .hasTextOutliner = hasTextOutliner(),
        .sharesUnchangedShapes = true};
    if (!m_outlinedText && controller.changeCount() == key.changeCount)
        m_shapes->keepCapture(key, snapshot, last->shapes, last->locations);
    return snapshot;
}

CompileSnapshotBuilder::CompileSnapshotBuilder(
    Transform transform, TextOutline textOutline, SnapshotShapeCache* shapes)
    : m_transform(transform ? std::move(transform) : Transform(&CompileSnapshotBuilder::identityTransform))
    , m_textOutline(std::move(textOutline))
    , m_shapes(shapes)
{
}

void CompileSnapshotBuilder::enqueue(const std::shared_ptr<AlternateModel>& alternate)
{
    if (m_queued.insert(alternate->id()).second)
        m_pending.push_back(alternate);
}

void CompileSnapshotBuilder::capturePending()
{
    while (!m_pending.empty()) {
        std::shared_ptr<AlternateModel> alternate = std::move(m_pending.back());
        m_pending.pop_back();
        auto captured = makeAlternate(*alternate);
        m_alternates[alternate->id()] = std::move(captured);
    }
}

std::shared_ptr<const SnapshotAlternate> CompileSnapshotBuilder::makeAlternate(
    const AlternateModel& alternate)
{
    const std::shared_ptr<VariantModel> variant = alternate.parentVariant();
    std::vector<std::shared_ptr<LayerModel>> layers = alternate.layers();
    std::ranges::stable_sort(
        layers, {}, [](const std::shared_ptr<LayerModel>& layer) { return layer->zOrder(); });
    std::vector<std::shared_ptr<const SnapshotLayer>> captured;
    for (const auto& layer : layers) {
        if (layer->isVisible())
            captured.push_back(makeLayer(*layer));
    }
    std::optional<Weighted<platform::Point>> anchor;
    if (alternate.hasCustomRotationAnchor())
        anchor = alternate.rotationAnchor();
    return std::make_shared<const SnapshotAlternate>(SnapshotAlternate {
        .id = alternate.id(),
        .nameSuffix = variant ? variant->nameSuffix() : std::string(),
        .layers = std::move(captured),
        .leftMargin = alternate.leftMargin(),
        .rightMargin = alternate.rightMargin(),
        .baseline = alternate.baseline(),
        .capline = alternate.capline(),
        .customRotationAnchor = std::move(anchor),
    });
}

std::shared_ptr<const SnapshotLayer> CompileSnapshotBuilder::makeLayer(const LayerModel& layer)
{
    return std::make_shared<const SnapshotLayer>(SnapshotLayer {
        .id = layer.id(),
        .name = layer.name(),
        .role = layer.role(),
        .compositePaint = layer.compositePaint(),
        .animateContentsTogether = layer.animateContentsTogether(),
        .children = nodes(Children::of(layer, "parentLayer")),
    });
}

std::shared_ptr<const SnapshotGroup> CompileSnapshotBuilder::makeGroup(const GroupModel& group)
{
    const OpenContainer open(*this, group.id(), group.name());
    if (!open)
        return nullptr;
    return std::make_shared<const SnapshotGroup>(SnapshotGroup {
        .id = group.id(),
        .name = group.name(),
        .unit = makeUnit(group, group.name()),
        .children = nodes(Children::of(group, "parentGroup")),
    });
}

std::vector<SnapshotNode> CompileSnapshotBuilder::nodes(Children children)
{
    std::vector<std::pair<Children::Child, std::int64_t>>& entries = children.entries;
    std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry.second; });

    std::vector<SnapshotNode> result;
    result.reserve(entries.size());
    for (const auto& [pending, zOrder] : entries) {
        std::optional<SnapshotNode> node = std::visit(
            [this](const auto& object) -> std::optional<SnapshotNode> {
                using Model = std::remove_const_t<std::remove_pointer_t<std::decay_t<decltype(object)>>>;
                if constexpr (std::is_same_v<Model, GroupModel>) {
                    if (auto group = makeGroup(*object))
                        return SnapshotNode {std::move(group)};
                    return std::nullopt;
                } else if constexpr (std::is_same_v<Model, ShapeModel>) {
                    return SnapshotNode {captureShape(*object)};
                } else if constexpr (std::is_same_v<Model, ClipMaskModel>) {
                    return makeClipNode(*object);
                } else if constexpr (std::is_same_v<Model, ProxyModel>) {
                    return SnapshotNode {makeProxy(*object)};
                } else if constexpr (std::is_same_v<Model, AdornmentModel>) {
                    return makeAdornmentNode(*object);
                } else {
                    return SnapshotNode {
                        makeSlash(object->geometry(), object->stroke(), object->knockout(), object->id())};
                }
            },
            pending);
        if (node)
            result.push_back(std::move(*node));
    }
    return result;
}

std::optional<SnapshotNode> CompileSnapshotBuilder::makeClipNode(const ClipMaskModel& clip)
{
    const OpenContainer open(*this, clip.id(), "Clipping Group");
    if (!open)
        return std::nullopt;
    std::map<Weight, platform::GraphicsPath> mask;
    std::vector<std::string> notes;
    maskPaths(clip, mask, notes);
    Children content;
    content.addContent<GroupModel>(clip);
    content.addContent<ShapeModel>(clip);
    content.addContent<ClipMaskModel>(clip);
    return SnapshotNode {std::make_shared<const SnapshotClip>(SnapshotClip {
        .id = clip.id(),
        .unit = makeUnit(clip, "Clipping Group"),
        .content = nodes(std::move(content)),
        .mask = std::move(mask),
        .maskNotes = std::move(notes),
    })};
}

std::optional<SnapshotNode> CompileSnapshotBuilder::makeAdornmentNode(const AdornmentModel& adornment)
{
    std::shared_ptr<const SnapshotGroup> definition;
    if (const std::shared_ptr<GroupModel> group = adornment.definition())
        definition = makeGroup(*group);
    return SnapshotNode {std::make_shared<const SnapshotAdornment>(SnapshotAdornment {
        .name = adornment.name(),
        .definition = std::move(definition),
        .placement = adornment.placement(),
    })};
}

std::shared_ptr<const SnapshotProxy> CompileSnapshotBuilder::makeProxy(const ProxyModel& proxy)
{
    std::shared_ptr<AlternateModel> target = proxy.targetAlternate();
    if (!target) {
        if (const std::shared_ptr<VariantModel> variant = proxy.target())
            target = variant->primaryAlternate();
    }
    std::optional<KQFile::ModelID> targetID;
    if (target) {
        enqueue(target);
        targetID = target->id();
    }
    return std::make_shared<const SnapshotProxy>(SnapshotProxy {
        .name = proxy.name(),
        .targetID = std::move(targetID),
        .layerOverrides = proxy.layerOverrides(),
        .placement = proxy.placement(),
    });
}

void CompileSnapshotBuilder::maskPaths(const ClipMaskModel& clip,
    std::map<Weight, platform::GraphicsPath>& mask, std::vector<std::string>& notes)
{
    const auto shapes = visibleOnly(inMaskSlot(clip.inverse<ShapeModel>("clipMask"), true));
    const auto groups = visibleOnly(inMaskSlot(clip.childGroups(), true));
    int pass = 1;
    for (Weight weight : allWeights) {
        platform::GraphicsPathBuilder path;
        appendMask(shapes, groups, weight, pass, path, notes);
        mask[weight] = path.build();
        ++pass;
    }
}

void CompileSnapshotBuilder::appendMask(const std::vector<std::shared_ptr<ShapeModel>>& shapes,
    const std::vector<std::shared_ptr<GroupModel>>& groups, Weight weight, int pass,
    platform::GraphicsPathBuilder& path, std::vector<std::string>& notes)
{
    for (const auto& shape : shapes) {
        if (!shape->isVisible())
            continue;
        const bool isText = shape->isTextShape();
        if (pass == 1 && isText && !m_textOutline) {
            notes.push_back("Text “" + shape->name()
                + "” in a clipping mask was skipped: this compile has no text outliner, so its glyphs can't "
                  "shape "
                  "the mask. Export through the document — its view model supplies text outlines.");
        }
        std::optional<platform::GraphicsPath> outline;
        if (isText && m_textOutline) {
            outline = m_textOutline(*shape, weight);
            m_outlinedText = true;
        }
        if (!outline)
            outline = shape->geometry(weight).graphicsPath(shape->cornerStyle());
        path.addPath(*outline, m_transform(*shape, weight));
    }
    for (const auto& group : groups) {
        if (!group->isVisible())
            continue;
        // Every pass walks the same groups; only the first may report a cycle.
        const OpenContainer open(*this, group->id(), group->name());
        if (!open)
            continue;
        appendMask(
            group->inverse<ShapeModel>("parentGroup"), group->childGroups(), weight, pass, path, notes);
    }
}

bool CompileSnapshotBuilder::open(const KQFile::ModelID& container, const std::string& name)
{
    if (m_open.insert(container).second)
        return true;
    if (std::ranges::find(m_repeatedContainers, container) == m_repeatedContainers.end()) {
        m_repeatedContainers.push_back(container);
        snapshotLog().once("repeated-container:" + container.stringValue(), platform::LogLevel::warning,
            "“{}” ({}) is linked inside itself; the compile leaves out the repeated container.", name,
            container.stringValue());
    }
    return false;
}

std::shared_ptr<const SnapshotShape> CompileSnapshotBuilder::captureShape(const ShapeModel& shape)
{
    ++m_shapeCount;
    auto transforms = PerWeight<platform::AffineTransform>::generate(
        [&](Weight weight) { return m_transform(shape, weight); });
    if (!m_shapes) {
        const bool isText = shape.isTextShape();
        if (hasTextOutliner() && isText)
            m_outlinedText = true;
        return placedShape(shape, std::move(transforms), m_textOutline, true, isText);
    }
    m_shapes->noteVisited();
    SnapshotShapeCache::Found found = m_shapes->find(shape, transforms, hasTextOutliner());
    // Text outlined by the outliner is never found unchanged.
    if (found.unchanged)
        return std::move(found.unchanged);
    if (hasTextOutliner() && found.isText)
        m_outlinedText = true;
    auto captured
        = placedShape(shape, std::move(transforms), m_textOutline, true, found.isText, found.sameValues);
    m_shapes->store(shape, found, captured, found.sameValues != nullptr);
    return captured;
}

std::shared_ptr<const SnapshotShape> CompileSnapshotBuilder::makeShape(
    const ShapeModel& shape, const Transform& transform, const TextOutline& textOutline)
{
    const Transform& placed = transform ? transform : Transform(&CompileSnapshotBuilder::identityTransform);
    return placedShape(shape,
        PerWeight<platform::AffineTransform>::generate([&](Weight weight) { return placed(shape, weight); }),
        textOutline, false, shape.isTextShape());
}

std::shared_ptr<const SnapshotShape> CompileSnapshotBuilder::placedShape(const ShapeModel& shape,
    PerWeight<platform::AffineTransform> transforms, const TextOutline& textOutline, bool lastsTheCapture,
    bool isText, const SnapshotShape* sameValues)
{
    std::map<Weight, platform::GraphicsPath> textOutlines;
    if (isText && textOutline) {
        for (Weight weight : allWeights) {
            if (std::optional<platform::GraphicsPath> outline = textOutline(shape, weight))
                textOutlines.emplace(weight, std::move(*outline));
        }
    }
    DeferredGeometry* deferred = DeferredGeometry::current();
    // Only the weights with geometry of their own are copied: a document's shapes mostly show
    // the base at every weight, and a copy per weight of each was most of a large capture.
    std::map<Weight, ShapeGeometry> byWeight;
    if (!deferred || !lastsTheCapture) {
        for (Weight weight : allWeights) {
            if (std::optional<ShapeGeometry> own = shape.overrideGeometry(weight))
                byWeight.emplace(weight, std::move(*own));
        }
    }
    auto captured = std::make_shared<SnapshotShape>(SnapshotShape {
        .id = shape.id(),
        .name = shape.name(),
        .geometry = deferred ? ShapeGeometry {} : shape.geometry(),
        .geometryByWeight = std::move(byWeight),
        .cornerStyle = shape.cornerStyle(),
        .fill = sameValues ? sameValues->fill : shape.fill(),
        .stroke = sameValues ? sameValues->stroke : shape.stroke(),
        .hasFill = shape.hasFill(),
        .hasStroke = shape.hasStroke(),
        .knockout = sameValues ? sameValues->knockout : shape.knockout(),
        .canPulse = shape.canPulse(),
        .canRotate = shape.canRotate(),
        .tags = shape.tags(),
        .isValueDrivenShadingStep = shape.isValueDrivenShadingStep(),
        .transforms = std::move(transforms),
        .textOutlines = std::move(textOutlines),
        .hasTextOutliner = static_cast<bool>(textOutline),
        .revision = shape.revision(),
    });
    std::optional<ShapeGeometry::Kind> keptFillKind;
    if (sameValues)
        keptFillKind = sameValues->geometry.kind();
    if (deferred && lastsTheCapture)
        deferred->add(captured, shape, keptFillKind);
    else if (deferred)
        deferred->add(captured, shape.sharedGeometry());
    else if (keptFillKind && captured->geometry.kind() != *keptFillKind)
        captured->fill = shape.fill();
    return captured;
}

std::shared_ptr<const SnapshotSlash> CompileSnapshotBuilder::makeSlash(
    const Weighted<SlashGeometry>& geometry, const StrokeStyle& stroke, const Knockout& knockout,
    const std::optional<KQFile::ModelID>& id)
{
    const platform::UUID uuid = id ? id->uuid : platform::UUID::random();
    const auto shape = std::make_shared<ShapeModel>(KQFile::ModelID {ShapeModel::modelType(), uuid});
    const auto line = [](const SlashGeometry& segment) {
        return ShapeGeometry::line({segment.startX, segment.startY}, {segment.endX, segment.endY});
    };
    shape->setFill(Paint::noneEverywhere());
    shape->setStroke(stroke);
    shape->setKnockout(knockout);
    shape->setGeometry(line(geometry.regular));
    if (geometry.isVariable()) {
        shape->setLinkGeometryAcrossWeightsFlag(false);
        shape->setGeometry(line(geometry.ultralight), Weight::ultralight);
        shape->setGeometry(line(geometry.black), Weight::black);
    }
    return std::make_shared<const SnapshotSlash>(
        SnapshotSlash {makeShape(*shape, &CompileSnapshotBuilder::identityTransform, {})});
}

} // namespace OrvaneCore
