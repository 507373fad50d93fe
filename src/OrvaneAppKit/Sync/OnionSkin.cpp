#include "OrvaneAppKit/Sync/OnionSkin.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/CanvasItems/ProxySourceLayerItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneAppKit/CompileStore/CompileExecutor.h"
#include "OrvaneAppKit/CompileStore/WorkPriority.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/ColorOverrideResolution.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <expected>
#include <typeinfo>
#include <unordered_set>
#include <utility>

namespace OrvaneAppKit {

using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;

namespace {

bool samePlacement(const OrvaneCore::InstancePlacement& a, const OrvaneCore::InstancePlacement& b)
{
    return a.scale == b.scale && a.flippedH == b.flippedH && a.offsetX == b.offsetX && a.offsetY == b.offsetY
        && a.rotation == b.rotation;
}

template<class Placed> bool placementDiffers(const Placed& model, Weight weight, Weight current)
{
    const auto placement = model.placement();
    return !samePlacement(placement[weight], placement[current]);
}

bool isShapeOrText(const KQCanvasCore::LayoutItem& item)
{
    return typeid(item) == typeid(ShapeItem) || typeid(item) == typeid(OrvaneTextItem);
}

std::shared_ptr<ShapeModel> shapeModelOf(const KQCanvasCore::LayoutItem& item)
{
    if (const auto* shape = dynamic_cast<const ShapeItem*>(&item))
        return shape->model();
    if (const auto* text = dynamic_cast<const OrvaneTextItem*>(&item))
        return text->model();
    return nullptr;
}

} // namespace

bool OnionSkin::SealedModel::isLinked() const
{
    return std::visit(
        [](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, ScopeLayer>)
                return held.proxy->linkedAcrossWeights();
            else
                return held->linkedAcrossWeights();
        },
        model);
}

bool OnionSkin::SealedModel::differs(Weight weight, Weight current) const
{
    return std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::shared_ptr<OrvaneCore::SlashModel>>) {
                const auto geometry = held->geometry();
                const auto& a = geometry[weight];
                const auto& b = geometry[current];
                return a.startX != b.startX || a.startY != b.startY || a.endX != b.endX || a.endY != b.endY;
            } else if constexpr (std::is_same_v<Held, ScopeLayer>) {
                const auto overrides = held.proxy->layerOverrides();
                const auto found = overrides.find(held.layerID.stringValue());
                if (found != overrides.end()) {
                    const auto& a = found->second[weight];
                    const auto& b = found->second[current];
                    if (a.offsetX != b.offsetX || a.offsetY != b.offsetY || a.rotation != b.rotation
                        || a.flippedH != b.flippedH || a.flippedV != b.flippedV)
                        return true;
                }
                return placementDiffers(*held.proxy, weight, current);
            } else {
                return placementDiffers(*held, weight, current);
            }
        },
        model);
}

OnionSkin::OnionSkin(OrvaneViewModel& viewModel)
    : m_viewModel(viewModel)
    , m_lastRenderMode(viewModel.presentation().presentation().renderMode)
{
    auto& centre = platform::NotificationCenter::defaultCenter();
    m_observers.push_back(centre.addObserver(std::string(OnionSkinPreferences::didChangeNotification),
        nullptr, [this](const platform::Notification&) { refreshInBatch(); }));
    // A new weight rebuilds the canvas, which refreshes the ghosts; a new rendering mode alone
    // changes the sealed ink.
    m_observers.push_back(viewModel.presentation().presentationDidChange().connect([this] {
        const auto mode = m_viewModel.presentation().presentation().renderMode;
        if (mode == m_lastRenderMode)
            return;
        m_lastRenderMode = mode;
        refreshInBatch();
    }));
    // A ghost that followed a change of its target outside a refresh may wait for its new area.
    // The areas that arrived during a drag show as it ends, dropped or cancelled, in the frame
    // that draws its end.
    m_observers.push_back(
        viewModel.engine()->didChange().connect([this](const KQCanvasCore::LayoutContext& context) {
            startInkJobs();
            if (context.dragStateChanged && !m_arrivedInk.empty() && !m_viewModel.engine()->hasActiveDrag())
                showArrivedInk();
        }));
    // Those that waited for a press that let go without a drag; and the work that waited for it.
    m_observers.push_back(viewModel.engine()->pressDidEnd().connect([this] {
        if (!m_arrivedInk.empty())
            showArrivedInk();
        runInkLanes();
    }));
    // Ghosts shown for the selection follow it: a shape that leaves the selection loses its
    // ghosts. The notice comes after every canvas change, so only a new selection refreshes.
    m_observers.push_back(viewModel.canvasSelectionDidChange().connect([this] {
        std::vector<const KQCanvasCore::LayoutItem*> selected;
        for (const auto& item : m_viewModel.engine()->selection().selectedItems())
            selected.push_back(item.get());
        if (selected == m_lastSelection)
            return;
        m_lastSelection = std::move(selected);
        refreshInBatch();
    }));
}

OnionSkin::~OnionSkin()
{
    m_inkWork.cancel();
}

void OnionSkin::refreshInBatch()
{
    m_viewModel.engine()->performBatchUpdates(
        OrvaneViewModel::onionMaintenanceOrigin(), [this] { refresh(); });
}

void OnionSkin::removeItems()
{
    if (m_items.empty() && m_sealedItems.empty())
        return;
    KQCanvasCore::LayoutItems doomed(m_items.begin(), m_items.end());
    doomed.insert(doomed.end(), m_sealedItems.begin(), m_sealedItems.end());
    m_viewModel.engine()->remove(doomed);
    m_items.clear();
    m_sealedItems.clear();
}

std::size_t OnionSkin::ghostsAwaitingInk() const
{
    return static_cast<std::size_t>(
        std::count_if(m_items.begin(), m_items.end(), [](const auto& ghost) { return ghost->awaitsInk(); }));
}

void OnionSkin::refresh()
{
    const auto& defaults = platform::UserDefaults::standard();
    const bool divergingGeometry = OnionSkinPreferences::showsDivergingGeometry(defaults);
    const bool strokeThickness = OnionSkinPreferences::showsStrokeThickness(defaults);
    if (!OnionSkinPreferences::isEnabled(defaults) || !(divergingGeometry || strokeThickness)) {
        removeItems();
        return;
    }
    const auto& presentation = m_viewModel.presentation().presentation();
    const Weight current = presentation.weight;
    m_lastRenderMode = presentation.renderMode;
    const auto shapes = shapeTargets();
    const auto sealed = sealedTargets();
    if (shapes.empty() && sealed.empty()) {
        removeItems();
        return;
    }
    ensureLayer();
    const auto ancestors = ancestorTransforms(shapes);
    ShapeGhostPass pass;
    for (auto& ghost : m_items)
        pass.previous.insert_or_assign({ghost->targetID(), ghost->weight()}, std::move(ghost));
    m_items.clear();
    for (const auto& target : shapes)
        buildShapeGhosts(target, ancestors, pass, divergingGeometry, strokeThickness, current);
    replaceShapeGhosts(pass);
    startInkJobs();
    const auto& engine = m_viewModel.engine();
    auto zIndex = static_cast<std::int64_t>(m_items.size());
    for (const auto& target : sealed)
        buildSealedGhosts(
            target, divergingGeometry, strokeThickness, current, presentation.renderMode, zIndex);
    if (!m_sealedItems.empty())
        engine->add(KQCanvasCore::LayoutItems(m_sealedItems.begin(), m_sealedItems.end()));
}

const KQCanvasCore::CanvasLayerRef& OnionSkin::ensureLayer()
{
    if (!m_layer) {
        m_layer = std::make_shared<KQCanvasCore::CanvasLayer>(platform::UUID::random(), layerName, true,
            false, KQCanvasCore::AffineCoordinateSpace::identity());
        m_layer->setLocked(true);
        const auto& engine = m_viewModel.engine();
        engine->addLayer(m_layer, static_cast<std::ptrdiff_t>(engine->layers().size()));
    }
    return m_layer;
}

std::vector<OnionSkin::ShapeTarget> OnionSkin::shapeTargets() const
{
    const auto& engine = m_viewModel.engine();
    if (const auto host = std::dynamic_pointer_cast<ShapeItem>(engine->selection().activeElementHost())) {
        if (auto model = host->model())
            return {{host, std::move(model), true}};
    }
    KQCanvasCore::LayoutItems candidates;
    if (storedOnionSkinMode() == OnionSkinMode::always) {
        for (const auto& [id, item] : m_viewModel.items().shapeItemsByID())
            candidates.push_back(item);
        for (const auto& [id, item] : m_viewModel.items().textItemsByID())
            candidates.push_back(item);
    } else {
        candidates = selectedShapeAndTextItems();
    }
    std::vector<ShapeTarget> targets;
    for (const auto& item : candidates) {
        if (auto model = shapeModelOf(*item))
            targets.push_back({item, std::move(model), false});
    }
    return targets;
}

KQCanvasCore::LayoutItems OnionSkin::selectedShapeAndTextItems() const
{
    const auto& engine = m_viewModel.engine();
    KQCanvasCore::LayoutItems found;
    std::unordered_set<platform::UUID> seen;
    std::function<void(const KQCanvasCore::LayoutItems&)> walk = [&](const KQCanvasCore::LayoutItems& items) {
        for (const auto& item : items) {
            if (isShapeOrText(*item)) {
                if (seen.insert(item->id()).second)
                    found.push_back(item);
            } else if (const auto* clip = dynamic_cast<const OrvaneClipMaskItem*>(item.get())) {
                walk(engine->children(clip->contentSlotID()));
            } else if (dynamic_cast<const KQCanvasCore::ContainerItem*>(item.get())) {
                walk(engine->children(item->id()));
            }
        }
    };
    walk(engine->selection().selectedItems());
    return found;
}

std::vector<OnionSkin::SealedTarget> OnionSkin::sealedTargets() const
{
    const auto& engine = m_viewModel.engine();
    if (engine->selection().activeElementHost())
        return {};
    KQCanvasCore::LayoutItems candidates;
    if (storedOnionSkinMode() == OnionSkinMode::always) {
        for (const auto& [id, item] : m_viewModel.items().proxyItemsByID())
            candidates.push_back(item);
        for (const auto& [id, item] : m_viewModel.items().adornmentInstanceItemsByID())
            candidates.push_back(item);
        for (const auto& [id, item] : m_viewModel.items().slashItemsByID())
            candidates.push_back(item);
        if (const auto& scope = m_viewModel.proxyScope())
            candidates.insert(candidates.end(), scope->items.begin(), scope->items.end());
    } else {
        candidates = engine->selection().selectedItems();
    }
    std::vector<SealedTarget> targets;
    for (const auto& item : candidates) {
        if (auto target = sealedTarget(item))
            targets.push_back(std::move(*target));
    }
    return targets;
}

std::optional<OnionSkin::SealedTarget> OnionSkin::sealedTarget(const KQCanvasCore::LayoutItemRef& item) const
{
    if (!dynamic_cast<const SealedOnionInkProviding*>(item.get()))
        return std::nullopt;
    if (const auto* slash = dynamic_cast<const SlashItem*>(item.get())) {
        if (auto model = slash->model())
            return SealedTarget {item, {std::move(model)}};
    } else if (const auto* adornment = dynamic_cast<const AdornmentInstanceItem*>(item.get())) {
        if (auto model = adornment->model())
            return SealedTarget {item, {std::move(model)}};
    } else if (const auto* proxy = dynamic_cast<const VariantProxyItem*>(item.get())) {
        if (auto model = proxy->model(); model && !proxy->compiled().empty())
            return SealedTarget {item, {std::move(model)}};
    } else if (const auto* layer = dynamic_cast<const ProxySourceLayerItem*>(item.get())) {
        if (auto model = layer->model())
            return SealedTarget {item, {SealedModel::ScopeLayer {std::move(model), layer->sourceLayerID()}}};
    }
    return std::nullopt;
}

OnionSkin::AncestorTable OnionSkin::ancestorTransforms(const std::vector<ShapeTarget>& targets) const
{
    const auto& engine = m_viewModel.engine();
    bool differs = false;
    for (const auto& target : targets) {
        const auto parent = engine->findItem(target.item->parentContainerID());
        if (!parent || !dynamic_cast<const KQCanvasCore::ContainerItem*>(parent.get()))
            continue;
        for (const auto& group : m_viewModel.controller()->groups()->all()) {
            if (group->hasGeometryDivergence() && !group->owningDefinitionInstance()) {
                differs = true;
                break;
            }
        }
        break;
    }
    AncestorTable table;
    for (const auto& target : targets) {
        auto& entry = table[target.item->id()];
        if (differs) {
            for (const Weight weight : OrvaneCore::allWeights)
                entry[weight] = ShapeItem::containerTransform(*target.model, weight);
        } else {
            const auto transform = engine->parentTransform(*target.item);
            for (const Weight weight : OrvaneCore::allWeights)
                entry[weight] = transform;
        }
    }
    return table;
}

platform::Color OnionSkin::tint(Weight weight)
{
    static const platform::Color teal = platform::Color::sRGB(0.19, 0.69, 0.78);
    static const platform::Color orange = platform::Color::sRGB(1.0, 0.58, 0.0);
    return weight == Weight::ultralight ? teal : orange;
}

Rect OnionSkin::inkBounds(const SealedInk& ink)
{
    Rect bounds = Rect::null();
    for (const auto& step : ink)
        bounds = bounds.unionWith(step.path.boundingBox());
    return bounds;
}

bool OnionSkin::boxesMatch(const Rect& a, const Rect& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const double tolerance = 0.005 * std::max({1.0, a.width(), a.height(), b.width(), b.height()});
    return std::abs(a.minX() - b.minX()) < tolerance && std::abs(a.minY() - b.minY()) < tolerance
        && std::abs(a.width() - b.width()) < tolerance && std::abs(a.height() - b.height()) < tolerance;
}

void OnionSkin::replaceShapeGhosts(ShapeGhostPass& pass)
{
    KQCanvasCore::LayoutItems doomed;
    for (auto& [key, ghost] : pass.previous)
        doomed.push_back(std::move(ghost));
    doomed.insert(doomed.end(), m_sealedItems.begin(), m_sealedItems.end());
    m_sealedItems.clear();
    // A kept ghost whose place in the stack changes leaves the engine and comes back, so that the
    // engine's lists of children stay sorted.
    for (std::size_t index = 0; index < pass.items.size(); ++index) {
        const auto& ghost = pass.items[index];
        const auto zIndex = static_cast<std::int64_t>(index);
        if (ghost->zIndex() == zIndex)
            continue;
        if (m_viewModel.engine()->itemWithID(ghost->id())) {
            doomed.push_back(ghost);
            pass.added.push_back(ghost);
        }
        ghost->setZIndex(zIndex);
    }
    m_items = std::move(pass.items);
    const auto& engine = m_viewModel.engine();
    // Every addition and removal is a pass over the whole canvas; none is made for nothing.
    if (!doomed.empty())
        engine->remove(doomed);
    if (!pass.added.empty())
        engine->add(pass.added);
    if (pass.reapplied)
        engine->itemsDidChange();
    // With every ghost in place, each finds its target once here rather than at the first step of
    // the drag that moves them all.
    for (const auto& ghost : m_items)
        ghost->findFollowedTarget(*engine);
}

void OnionSkin::startInkJobs()
{
    // A ghost hands each area out once, so only one made since the last asking can be waiting.
    const std::uint64_t made = OnionSkinItem::inkJobsMade();
    if (m_inkJobsAskedFor != made) {
        m_inkJobsAskedFor = made;
        m_ghostsAskedForInk += m_items.size();
        for (const auto& ghost : m_items) {
            if (auto job = ghost->takeInkJob())
                m_inkQueue.push_back({ghost, std::move(*job)});
        }
    }
    runInkLanes();
}

void OnionSkin::runInkLanes()
{
    // The lane makes each area's drawing elements too: the canvas draws every ghost's edge, and
    // making them for a thousand areas arriving at once cost the main thread the frame that
    // showed them.
    struct Inked {
        std::shared_ptr<const KQCanvasCore::Path> area;
        platform::GraphicsPath outline;
    };
    using Areas = std::vector<Inked>;
    // One processor is left to the main thread, which draws the canvas meanwhile; each lane
    // works through a few areas at a time and takes the next few when they are delivered. Each
    // delivery takes the main thread for the areas and the next run's start: a long queue (the
    // ghosts of a select-all of a thousand shapes) goes in larger runs, so that the deliveries
    // come tens of milliseconds apart rather than a few, still about four rounds for each lane.
    const std::size_t lanes = std::max<std::size_t>(1, CompileExecutor::shared().width() - 1);
    const std::size_t areasPerRun = std::clamp<std::size_t>(m_inkQueue.size() / (lanes * 4), 8, 32);
    // Areas that arrive during a drag wait for its end; until then taking each run and starting
    // the next would only cost the main thread between the drag's frames, and the pool's hands
    // would be kept from drawing them. The lanes go on when the press ends.
    if (canvasHeld())
        return;
    while (m_inkLanesBusy < lanes && !m_inkQueue.empty()) {
        auto run = std::make_shared<std::vector<QueuedInk>>();
        while (run->size() < areasPerRun && !m_inkQueue.empty()) {
            if (!m_inkQueue.front().job.stale->load(std::memory_order_relaxed))
                run->push_back(std::move(m_inkQueue.front()));
            m_inkQueue.pop_front();
        }
        if (run->empty())
            break;
        std::vector<OnionSkinItem::InkJob> jobs;
        for (const auto& each : *run)
            jobs.push_back(each.job);
        ++m_inkLanesBusy;
        BackgroundSymbolWork::Options options;
        // The user looks at the stand-ins until the areas come; the compile, whose result the
        // previews wait for, is not held back by them.
        options.priority = WorkPriority::low;
        options.token = m_inkWork.token();
        // Delivered on the main queue, and only while the token stands: the onion skin is still
        // there.
        BackgroundSymbolWork::runIndexed<Areas>(
            {[jobs = std::move(jobs)] {
                Areas areas;
                for (const auto& job : jobs) {
                    if (job.stale->load(std::memory_order_relaxed)) {
                        areas.push_back({});
                        continue;
                    }
                    auto area = std::make_shared<const KQCanvasCore::Path>(
                        OnionSkinItem::inkedArea(job.source, job.filled, job.stroke));
                    platform::GraphicsPath outline = area->graphicsPath();
                    areas.push_back({std::move(area), std::move(outline)});
                }
                return areas;
            }},
            std::move(options),
            [this, run](std::size_t, Areas areas) {
                for (std::size_t index = 0; index < areas.size() && index < run->size(); ++index) {
                    if (areas[index].area)
                        inkArrived({(*run)[index].ghost, (*run)[index].job.revision,
                            std::move(areas[index].area), std::move(areas[index].outline)});
                }
            },
            [this, token = m_inkWork.token()](std::expected<void, BackgroundSymbolWork::Failure>) {
                if (token.isCancelled())
                    return;
                --m_inkLanesBusy;
                runInkLanes();
                if (m_inkLanesBusy == 0)
                    showArrivedInk();
            });
    }
}

bool OnionSkin::canvasHeld() const
{
    const auto& engine = m_viewModel.engine();
    return engine->hasActiveDrag() || engine->keepsCanvasForPress();
}

void OnionSkin::inkArrived(ArrivedInk arrived)
{
    m_arrivedInk.push_back(std::move(arrived));
    // Each showing is a repaint of the canvas, which with a thousand ghosts costs the main thread
    // far more than taking the areas: while the work goes on they are shown a second apart, and
    // the rest when it is done.
    if (std::chrono::steady_clock::now() - m_inkLastShown >= std::chrono::seconds(1))
        showArrivedInk();
}

void OnionSkin::showArrivedInk()
{
    const auto& engine = m_viewModel.engine();
    // A drag lays one picture of the moving selection and its ghosts at each step, kept while
    // nothing but the move changes the canvas; showing areas is such a change, which would have the
    // picture drawn again and the canvas read afresh at the next step. The ghosts keep their
    // stand-ins, which the move places with the picture, and the areas wait for the drag's end.
    // So does a press whose move's picture was drawn ahead of its first step.
    if (canvasHeld())
        return;
    m_inkLastShown = std::chrono::steady_clock::now();
    auto arrived = std::exchange(m_arrivedInk, {});
    bool shown = false;
    for (auto& each : arrived) {
        if (const auto ghost = each.ghost.lock())
            shown = ghost->acceptInkedArea(each.revision, std::move(each.area), std::move(each.outline))
                || shown;
    }
    if (!shown)
        return;
    // The ghosts keep their frames: nothing derived from the items' places needs working out again.
    engine->performBatchUpdates(OrvaneViewModel::onionMaintenanceOrigin(), [&] {
        KQCanvasCore::LayoutContext context;
        context.customReasons.insert(inkArrivedReason());
        engine->notifyChange(context);
    });
}

void OnionSkin::buildShapeGhosts(const ShapeTarget& target, const AncestorTable& ancestors,
    ShapeGhostPass& pass, bool divergingGeometry, bool strokeThickness, Weight current)
{
    const ShapeModel& shape = *target.model;
    const auto resolved = OrvaneCore::ColorOverrideResolution::resolve(
        shape.parentGroup(), shape.clipMask(), shape.parentLayer());
    const auto geometryKind = shape.geometryKind();
    const bool drawsFill = geometryKind != OrvaneCore::ShapeGeometry::Kind::line
        && geometryKind != OrvaneCore::ShapeGeometry::Kind::wave;
    const OrvaneCore::StrokeStyle stroke = shape.stroke();

    std::optional<OrvaneCore::Paint> fillPaint;
    bool strokeAbsent = false;
    if (resolved.groupOverride) {
        if (shape.hasFill())
            fillPaint = resolved.groupOverride->fill;
        const auto& overrideStroke = resolved.groupOverride->stroke;
        strokeAbsent = !(shape.hasStroke() && overrideStroke && !overrideStroke->isNoneEverywhere());
    } else if (!resolved.layerCompositePaint) {
        fillPaint = shape.fill();
        strokeAbsent = stroke.paint.isNoneEverywhere();
    } else {
        if (shape.hasFill())
            fillPaint = shape.fill();
        strokeAbsent = !shape.hasStroke() || stroke.paint.isNoneEverywhere();
    }
    const bool hasFill = drawsFill && fillPaint && !fillPaint->isNoneEverywhere();
    const OrvaneCore::Knockout knockout
        = resolved.overrideContainer ? resolved.overrideContainer->knockout() : shape.knockout();

    const auto found = ancestors.find(target.item->id());
    const std::map<Weight, platform::AffineTransform> ancestorByWeight
        = found == ancestors.end() ? std::map<Weight, platform::AffineTransform> {} : found->second;
    auto ancestorAt = [&](Weight weight) {
        const auto entry = ancestorByWeight.find(weight);
        return entry == ancestorByWeight.end() ? platform::AffineTransform {} : entry->second;
    };

    const bool dragging = m_viewModel.engine()->hasActiveDrag();
    for (const Weight weight : OrvaneCore::allWeights) {
        if (weight == current)
            continue;
        const platform::Color tintColour = tint(weight);
        OnionSkinItem::Setup setup;
        bool nonGeometric = false;
        if (!strokeThickness || strokeAbsent) {
            setup.strokeWeight = strokeThickness ? weight : current;
        } else {
            setup.strokeWeight = weight;
            nonGeometric = stroke.width()[weight] != stroke.width()[current];
        }
        if (knockout.enabled && !(knockout.width()[weight] == knockout.width()[current]))
            nonGeometric = true;
        setup.targetID = target.item->id();
        setup.weight = weight;
        setup.currentWeight = current;
        setup.model = target.model;
        setup.pathHost = target.pathHost;
        setup.divergingGeometry = divergingGeometry;
        setup.nonGeometricDifference = nonGeometric;
        setup.tint = tintColour.withAlpha(1);
        if (hasFill)
            setup.fillColour = tintColour.withAlpha(0.1);
        if (!strokeAbsent) {
            setup.strokeColour = tintColour.withAlpha(0.5);
            setup.stroke = stroke;
            setup.strokeWidth = stroke.width()[setup.strokeWeight];
            setup.lineCap = static_cast<platform::LineCap>(static_cast<int>(stroke.cap));
            setup.lineJoin = static_cast<platform::LineJoin>(static_cast<int>(stroke.join));
            setup.miterLimit = stroke.miterLimit();
            if (const auto& dash = stroke.dash()) {
                auto lengths = dash->lengths(setup.strokeWeight);
                if (std::any_of(lengths.begin(), lengths.end(), [](double length) { return length > 0; }))
                    setup.dashPattern = std::move(lengths);
                setup.dashPhase = dash->phase();
            }
        }
        setup.ancestorByWeight = ancestorByWeight;
        setup.ancestorDiverges
            = !approximatelyEqual(ancestorAt(divergingGeometry ? weight : current), ancestorAt(current));
        setup.parentContainerID = m_layer->id();
        setup.inkInBackground = m_inkInBackground;
        const Weight shown = divergingGeometry ? weight : current;
        const auto displayed = shape.displayedValue(shown, OrvaneCore::WeightGestureDelta::identity());
        const auto currentGeometry = shape.geometry(current);
        const auto currentTransform = shape.transform(current);
        const auto timing
            = m_inkInBackground ? OnionSkinItem::InkTiming::later : OnionSkinItem::InkTiming::now;
        // Outside a drag the target shows what its model stores, which the ghost shows at these
        // values: the first move of a drag then moves the ghosts instead of working each out again.
        const auto follow = [&](OnionSkinItem& ghost) {
            if (!dragging)
                ghost.followTarget(target.item, ancestorAt(current));
        };
        const auto previous = pass.previous.find({target.item->id(), weight});
        if (previous != pass.previous.end() && OnionSkinItem::setupsMatch(previous->second->setup(), setup)) {
            // The same ghost: kept as it is when it shows these values, else given them (the area
            // of a target that only moved is shifted).
            auto ghost = std::move(previous->second);
            pass.previous.erase(previous);
            if (!ghost->shows(displayed.geometry, displayed.transform, currentGeometry, currentTransform)) {
                ghost->reapply(
                    displayed.geometry, displayed.transform, currentGeometry, currentTransform, timing);
                pass.reapplied = true;
            }
            follow(*ghost);
            pass.items.push_back(std::move(ghost));
            continue;
        }
        // A ghost set up otherwise is replaced, and leaves the engine with those no longer wanted.
        auto ghost = std::make_shared<OnionSkinItem>(std::move(setup));
        if (previous != pass.previous.end())
            ghost->adoptInkMemo(previous->second->inkMemo());
        ghost->apply(displayed.geometry, displayed.transform, currentGeometry, currentTransform, timing);
        follow(*ghost);
        pass.added.push_back(ghost);
        pass.items.push_back(std::move(ghost));
    }
}

void OnionSkin::buildSealedGhosts(const SealedTarget& target, bool divergingGeometry, bool strokeThickness,
    Weight current, OrvaneCore::RenderMode renderMode, std::int64_t& zIndex)
{
    const auto* provider = dynamic_cast<const SealedOnionInkProviding*>(target.mirror.get());
    if (!provider)
        return;
    const Rect currentBox = inkBounds(provider->sealedOnionInk(current, renderMode));
    for (const Weight weight : OrvaneCore::allWeights) {
        if (weight == current)
            continue;
        SealedInk ink = provider->sealedOnionInk(weight, renderMode);
        if (ink.empty())
            continue;
        bool baked = divergingGeometry && target.sealed.differs(weight, current);
        if (strokeThickness && !boxesMatch(inkBounds(ink), currentBox))
            baked = true;
        SealedOnionSkinItem::Baking baking;
        baking.targetID = target.mirror->id();
        baking.weight = weight;
        baking.linked = target.sealed.isLinked();
        baking.ink = std::move(ink);
        baking.tint = tint(weight).withAlpha(1);
        baking.bakedDifference = baked;
        baking.bakedTargetBox = target.mirror->frame();
        baking.parentContainerID = m_layer->id();
        auto ghost = SealedOnionSkinItem::make(std::move(baking));
        if (!ghost)
            continue;
        ghost->setZIndex(zIndex++);
        m_sealedItems.push_back(std::move(ghost));
    }
}

} // namespace OrvaneAppKit
