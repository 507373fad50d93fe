// The canvas engine, one per canvas: it owns the items by identifier, the layers, the selection,
// the editing scopes, the snapping, the caches derived from geometry and the current interaction
// contexts, and it is the one place from which changes are reported, on its own signals: inside a
// batch merged into one report when the outermost batch closes. The parts it owns (scopes,
// selection, snapping, stacking, text editing) reach it only through the host roles it plays.
#pragma once

#include "KQCanvasCore/Geometry/EventModifiers.h"
#include "KQCanvasCore/Geometry/MeasurementOverlay.h"
#include "KQCanvasCore/Layout/CanvasLayer.h"
#include "KQCanvasCore/Layout/EngineSelection.h"
#include "KQCanvasCore/Layout/EngineSnapping.h"
#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/FinishedEdit.h"
#include "KQCanvasCore/Layout/HandleHit.h"
#include "KQCanvasCore/Layout/HandleStyle.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/LayoutDependencyError.h"
#include "KQCanvasCore/Layout/LayoutDependentsIndex.h"
#include "KQCanvasCore/Layout/LayoutEngineClients.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/OrientedBox.h"
#include "KQCanvasCore/Layout/PathRepresentable.h"
#include "KQCanvasCore/Layout/RecordedTransform.h"
#include "KQCanvasCore/Layout/ScopeStack.h"
#include "KQCanvasCore/Layout/ScopeStackHost.h"
#include "KQCanvasCore/Layout/SelectionHost.h"
#include "KQCanvasCore/Layout/SelectionState.h"
#include "KQCanvasCore/Layout/SnappingHost.h"
#include "KQCanvasCore/Layout/SpatialIndex.h"
#include "KQCanvasCore/Layout/StackingHost.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasCore/Layout/TextEditingHost.h"
#include "KQCanvasCore/Layout/TextEditingSession.h"
#include "KQCanvasCore/Layout/TranslationRecord.h"
#include "KQCanvasCore/Layout/ZOrder.h"
#include "platform/foundation/Signal.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KQCanvasCore {

class ContainerItem;

class BaseLayoutEngine : private StackingHost,
                         private TextEditingHost,
                         private ScopeStackHost,
                         private SnappingHost,
                         private SelectionHost {
public:
    using ItemMap = std::unordered_map<platform::UUID, LayoutItemRef>;
    using LayerMap = std::unordered_map<platform::UUID, CanvasLayerRef>;
    using ChildList = std::shared_ptr<const LayoutItems>;

    BaseLayoutEngine();
    virtual ~BaseLayoutEngine();
    BaseLayoutEngine(const BaseLayoutEngine&) = delete;
    BaseLayoutEngine& operator=(const BaseLayoutEngine&) = delete;

    // Core state and change reporting.

    const platform::Rect& canvasBounds() const { return m_canvasBounds; }
    void setCanvasBounds(const platform::Rect& bounds);
    // In no defined order.
    LayoutItems items() const;
    LayoutItems provisionalItems() const;
    virtual std::optional<platform::Rect> contentBounds() const;
    std::optional<platform::Rect> selectionBounds() const;
    const ItemMap& itemsByID() const { return m_itemsByID; }
    LayoutItemRef findItem(const platform::UUID& id) const;

    // Runs body as one batch: the changes it reports reach observers as one report when the
    // outermost batch closes, after one dependency resolution. If body throws, the batch is closed
    // without posting and the exception passes on.
    void performBatchUpdates(
        const std::optional<LayoutChangeOrigin>& origin, const std::function<void()>& body);
    int batchDepth() const { return m_batchDepth; }
    bool batchNeedsResolve() const { return m_batchNeedsResolve; }

    // The items whose parent is the identifier, by ascending zIndex.
    LayoutItems children(const platform::UUID& containerID) const;
    // The same list, shared and immutable: cheap to take, and unaffected by later changes.
    ChildList childList(const platform::UUID& containerID) const;

    const std::vector<CanvasLayerRef>& layers() const { return m_layers; }
    const LayerMap& layersByID() const { return m_layersByID; }
    const CanvasLayerRef& defaultLayer() const { return m_defaultLayer; }
    // The editing scopes entered, and the ways in and out of them.
    ScopeStack& scopes() { return m_scopes; }
    const ScopeStack& scopes() const { return m_scopes; }

    // The selection, its boxes and the handles it shows.
    EngineSelection& selection() { return m_selection; }
    const EngineSelection& selection() const { return m_selection; }
    virtual HandleStyle resizeHandleStyle() const { return HandleStyle::square; }

    // The snapping switches, the grid snapped to, the snap targets and the current snap session.
    EngineSnapping& snapping() { return m_snapping; }
    const EngineSnapping& snapping() const { return m_snapping; }

    // View settings. Sizes in view points are divided by viewScale to give canvas units. Only the
    // grid's visibility and the rubber-band rectangle report their changes; the others just store.

    double handleSize() const { return m_handleSize; }
    void setHandleSize(double size) { m_handleSize = size; }
    double handleTolerance() const { return m_handleTolerance; }
    void setHandleTolerance(double tolerance) { m_handleTolerance = tolerance; }
    double viewScale() const { return m_viewScale; }
    void setViewScale(double scale) { m_viewScale = scale; }
    const platform::Rect& visibleCanvasRect() const { return m_visibleCanvasRect; }
    void setVisibleCanvasRect(const platform::Rect& rect) { m_visibleCanvasRect = rect; }
    const std::optional<platform::UUID>& hoverHighlightedItemID() const { return m_hoverHighlightedItemID; }
    void setHoverHighlightedItemID(std::optional<platform::UUID> id) { m_hoverHighlightedItemID = id; }
    const std::optional<EventModifiers>& measurementHoverModifier() const
    {
        return m_measurementHoverModifier;
    }
    void setMeasurementHoverModifier(std::optional<EventModifiers> modifier)
    {
        m_measurementHoverModifier = modifier;
    }
    const std::optional<MeasurementOverlay>& measurementOverlay() const { return m_measurementOverlay; }
    const std::optional<RecordedTransform>& lastRecordedTransform() const { return m_lastRecordedTransform; }
    void setLastRecordedTransform(std::optional<RecordedTransform> transform)
    {
        m_lastRecordedTransform = transform;
    }
    bool isGridVisible() const { return m_isGridVisible; }
    void setGridVisible(bool visible);
    const std::optional<platform::Rect>& selectionRect() const { return m_selectionRect; }
    void setSelectionRect(std::optional<platform::Rect> rect);

    // The registered item with the id, or null.
    LayoutItemRef itemWithID(const platform::UUID& id) const;
    // Changes with every addition and removal of items: while it stays, an item found registered
    // under an id is still the one registered under it.
    std::uint64_t itemsGeneration() const { return m_itemsGeneration; }
    // One more than the largest zIndex among the children of a layer or container; 0 without
    // children.
    std::int64_t nextZIndex(const platform::UUID& containerID) const;

    const std::shared_ptr<EventContextFactory>& eventContextFactory() const { return m_eventContextFactory; }
    void setEventContextFactory(std::shared_ptr<EventContextFactory> factory);
    std::shared_ptr<LayoutItemDuplicator> itemDuplicator() const { return m_itemDuplicator.lock(); }
    void setItemDuplicator(const std::shared_ptr<LayoutItemDuplicator>& duplicator)
    {
        m_itemDuplicator = duplicator;
    }
    std::shared_ptr<PathItemFactory> pathItemFactory() const { return m_pathItemFactory.lock(); }
    void setPathItemFactory(const std::shared_ptr<PathItemFactory>& factory) { m_pathItemFactory = factory; }
    // Each change, once: at once outside a batch, merged into one when the outermost batch closes.
    platform::Signal<const LayoutContext&>& didChange() { return m_didChange; }
    // Each finished edit, at once, also inside a batch; the editor's committer stores it from here.
    platform::Signal<const FinishedEdit&>& didFinishEdit() { return m_didFinishEdit; }
    // Each press's end, released or cancelled, once its context is gone, whether it dragged or
    // not: what waited for the pointer to let go may show from here.
    platform::Signal<>& pressDidEnd() { return m_pressDidEnd; }

    MouseEventContext* currentMouseContext() const { return m_currentMouseContext.get(); }
    HoverEventContext* currentHoverContext() const { return m_currentHoverContext.get(); }
    bool hasActiveDrag() const { return m_hasActiveDrag; }
    // Said by the canvas's renderer once it has drawn a picture of the live press's move ahead of
    // its first step, which holds only while nothing else changes the canvas: work in the
    // background that would show waits, as it does during a drag, until the press ends.
    void keepCanvasForPress()
    {
        if (m_currentMouseContext)
            m_canvasKeptForPress = true;
    }
    bool keepsCanvasForPress() const { return m_canvasKeptForPress; }
    const std::optional<platform::Point>& lastHoverPoint() const { return m_lastHoverPoint; }

    // Re-resolves layout dependencies and reports itemsModified.
    void itemsDidChange();
    // The same after a change of place or shape of the given items only (a drag frame): only they
    // and what depends on them are brought up to date, and the spatial index and child lists are
    // kept and updated where they can be.
    void modified(const LayoutItems& items);
    // The same as itemsDidChange after a step of a rigid move (inside a RigidMoveStep) that moved
    // the given items, and what is in them, by the offset on the canvas: where every dependent
    // brought up to date says it only moved along (dependentMovedAlong), the spatial index moves
    // their entries by the offset and the child lists stay, instead of every item's place being
    // worked out again at the next query.
    void itemsDidTranslate(std::span<const LayoutItem* const> items, platform::Point canvasOffset);
    // Works out ahead, while the button is down, the spatial index entries a first step that
    // translates the items moves when every dependent of the resolution moves along, as the
    // followers of a whole selection do; a step that finds otherwise works them out itself.
    void readyTranslation(std::span<const LayoutItem* const> items);
    // Said by a dependent as it is brought up to date: the update only moved it as a whole by the
    // offset, in its parent's coordinates, and changed nothing else about it.
    void dependentMovedAlong(const LayoutItem& dependent, platform::Point offset)
    {
        if (m_followedMoves)
            m_followedMoves->emplace_back(&dependent, offset);
    }
    // The end of an edit, at once, also inside a batch: snap targets and dependents are brought up
    // to date, then didFinishEdit carries it.
    void finish(const FinishedEdit& edit);
    // An edit whose undo name is left to the committer.
    void finishedModifying(const LayoutItems& items) { finish({items, std::nullopt}); }
    void notifyChange(const LayoutContext& context);
    // Counts the changes delivered other than the steps of a rigid move of the selection, so that
    // a renderer may keep a picture of what such a move carries while nothing else has changed.
    std::uint64_t changeCount() const { return m_changeCount; }
    // The same, but for the notices that a drag begins or ends, which change nothing drawn on the
    // canvas: a picture of the selection drawn while nothing moves still shows the first step of
    // its move as long as this stays.
    std::uint64_t drawingChangeCount() const { return m_drawingChangeCount; }
    // What the changes delivered lately did to the items' places: while its epoch stays, only
    // steps of a rigid move translated the entries translatedEntryIDs names, each by its offset.
    const TranslationRecord& translationRecord() const { return m_translationRecord; }
    // The items (with what is in them) and the dependents the steps of the record's epoch
    // translated; none when the epoch translates nothing.
    std::span<const platform::UUID> translatedEntryIDs() const;
    // While one lives, the changes delivered are steps of a move that only translates the selection
    // and what follows it, and they leave changeCount as it is.
    class RigidMoveStep {
    public:
        explicit RigidMoveStep(BaseLayoutEngine& engine)
            : m_engine(engine)
        {
            ++m_engine.m_rigidMoveSteps;
        }
        ~RigidMoveStep() { --m_engine.m_rigidMoveSteps; }
        RigidMoveStep(const RigidMoveStep&) = delete;
        RigidMoveStep& operator=(const RigidMoveStep&) = delete;

    private:
        BaseLayoutEngine& m_engine;
    };
    const std::unordered_map<platform::UUID, UUIDSet>& pendingContainerUpdates() const
    {
        return m_pendingContainerUpdates;
    }

    // Layout dependencies.

    std::expected<void, LayoutDependencyError> validateDependencyGraph() const;
    // Brings every dependent up to date in dependency order, once; inside a batch it only marks
    // the batch for resolution.
    void resolveLayoutDependencies();
    // Works out the order in which the next full resolution brings the dependents up to date,
    // without updating any, unless the last one still holds: the first step of a drag then only
    // replays it. Nothing inside a batch.
    void readyLayoutDependencyResolution();
    // Readies the first step of a drag while the button is down and no drag has begun: the
    // dependency resolution, and what the current mouse context gathers ahead.
    void readyForDrag();
    void notifyDependentsOfRemoval(const UUIDSet& removed);

    // Item transforms and coordinate conversion.

    platform::AffineTransform parentTransform(const LayoutItem& item) const;
    // The same, for a dependent as a step of a rigid move brings it up to date: the transform of a
    // layer the item lies in directly is worked out once for all its items over the step, as long
    // as every dependent brought up to date before said it only moved along. Valid until the next
    // call.
    const platform::AffineTransform& steppedParentTransform(const LayoutItem& item);
    // How many times steppedParentTransform worked a transform out, over the engine's life.
    std::uint64_t steppedParentTransformsWorkedOut() const { return m_steppedParentsWorkedOut; }
    platform::AffineTransform ownTransform(const LayoutItem& item) const;
    platform::AffineTransform effectiveTransform(const LayoutItem& item) const;
    platform::AffineTransform contentTransform(const ContainerItem& container) const;
    platform::AffineTransform renderTransform(const LayoutItem& item) const;
    platform::AffineTransform canvasToItemTransform(const LayoutItem& item) const;
    platform::AffineTransform transform(const LayoutItem& from, const LayoutItem& to) const;
    platform::Point itemLocalPoint(platform::Point canvasPoint, const LayoutItem& item) const;
    platform::Point renderLocalPoint(platform::Point canvasPoint, const LayoutItem& item) const;
    platform::Point canvasToLocal(platform::Point vector, const LayoutItem& item) const;
    platform::Point canvasDeltaToFrameSpace(platform::Point delta, const LayoutItem& item) const;
    platform::Rect itemLocalRect(const platform::Rect& canvasRect, const LayoutItem& item) const;
    platform::Rect canvasVisualBounds(const LayoutItem& item) const;
    platform::Rect canvasRenderBounds(const LayoutItem& item) const;
    // The item's outline mapped from its render space onto the canvas; the adopter must be an item.
    Path canvasPath(const PathRepresentable& item) const;
    // The outlines of the item and everything in it on the canvas, collected (not united) in z
    // order under the non-zero rule; none for a clip, for an item without an outline, and for any
    // container holding one.
    std::optional<Path> canvasUnionPath(const LayoutItem& item) const;

    // Capabilities and z-order.

    // Stacking changes among siblings of one parent.
    ZOrder& zOrder() { return m_zOrder; }
    // Mirrors the flippable selected items about the centre of their joint visual bounds.
    void flipSelection(bool horizontal);

    // Adding, removing and reparenting.

    void add(const LayoutItems& items);
    void remove(const LayoutItems& items);
    // Refuses, silently, a move that would put an item inside itself or its descendants.
    void reparent(const LayoutItems& items, const platform::UUID& parentID);

    // Hierarchy queries.

    std::shared_ptr<ContainerItem> parent(const LayoutItem& item) const;
    // Nearest first.
    std::vector<std::shared_ptr<ContainerItem>> ancestors(const LayoutItem& item) const;
    LayoutItems rootLevelItems() const;
    LayoutItems rootLevelItems(const CanvasLayer& layer) const;
    LayoutItems descendants(const ContainerItem& container) const;
    bool isEffectivelyHidden(const LayoutItem& item) const;

    // Layers.

    // An index above the count, or none, puts the layer on top; a negative one at the bottom.
    void addLayer(const CanvasLayerRef& layer, std::optional<std::ptrdiff_t> index = std::nullopt);
    void removeLayer(const CanvasLayerRef& layer);
    void moveLayer(const CanvasLayerRef& layer, std::ptrdiff_t index);
    std::shared_ptr<Container> container(const platform::UUID& id) const;
    // Never null: a broken chain counts as the default layer.
    CanvasLayerRef layer(const LayoutItem& item) const;
    CanvasLayerRef layer(const platform::UUID& containingParentID) const;

    // Lookup and hit queries, in the current editing scope.

    LayoutItemRef item(platform::Point point) const;
    LayoutItemRef item(platform::Point point, bool includingLocked) const;
    LayoutItems items(const platform::Rect& rect) const;
    LayoutItemRef hitTestTopLevel(platform::Point point, bool includingLocked) const;
    // How many items the point hit tests have asked whether they contain their point.
    std::size_t itemsAskedForHits() const { return m_itemsAskedForHits; }
    LayoutItemRef hitTest(const ContainerItem& container, platform::Point point, bool includingLocked) const;
    LayoutItems collectItems(const platform::Rect& intersecting) const;
    LayoutItems collectItems(const ContainerItem& containedIn, const platform::Rect& rect) const;
    static bool itemIntersects(const LayoutItem& item, const platform::Rect& rect);
    static bool polygonIntersectsRect(std::span<const platform::Point> polygon, const platform::Rect& rect);

    // Spatial queries: coarse candidates from a lazily built grid, for repainting.

    std::vector<platform::UUID> itemIDsIntersecting(const platform::Rect& rect) const;
    LayoutItems visibleChildren(const platform::UUID& containerID, const platform::Rect& rect) const;
    bool hasSpatialIndex() const { return m_spatialIndex.has_value(); }
    const SpatialIndex* spatialIndex() const { return m_spatialIndex ? &*m_spatialIndex : nullptr; }

    // Event routing to the interaction contexts.

    void mouseDown(platform::Point point, EventModifiers modifiers, int clickCount);
    void mouseDragged(platform::Point point, EventModifiers modifiers);
    void mouseUp(platform::Point point, EventModifiers modifiers);
    void mouseMoved(platform::Point point, EventModifiers modifiers);
    void flagsChanged(EventModifiers modifiers);
    void spaceKeyChanged(bool down);
    void keyDown(std::uint16_t code, EventModifiers modifiers, bool isRepeat);
    void keyUp(std::uint16_t code, EventModifiers modifiers);
    // Sends key-up to every held key context; for when the canvas loses focus.
    void endKeyInteractions();
    // Cancels and drops the current gesture; false when there was none.
    bool cancelCurrentInteraction();
    // Ends the drag state.
    void clearInteractionContext();
    bool hasActiveInteraction() const { return m_currentMouseContext != nullptr; }
    // Clears the hover highlight and the measurement overlay.
    void pointerExited();
    // Asks the canvas view to compute the cursor again.
    void invalidateCursor();
    // The select tool's cursor over handles and rotation zones; none elsewhere.
    std::optional<CursorType> handleCursor(platform::Point point, bool shearActive) const;
    CursorType selectToolCursor(platform::Point point, bool shearActive) const;

    // Handle hit testing. Sizes are view points divided by the view scale.

    std::optional<HandleHit> handleHit(platform::Point point) const;
    std::optional<RotationHandleHit> rotationHandleHit(platform::Point point) const;
    std::optional<ResizeHandle> selectionBoxHandleHit(platform::Point point) const;
    std::optional<ResizeHandle> selectionBoxRotationHandleHit(platform::Point point) const;
    // Whether the point lies on the visible ink of a selected item. A thick stroke reaches past the
    // box into the zones that rotate; a press there means the shape the user sees, so the rotation
    // zones yield to it.
    bool pointIsOnSelectedInk(platform::Point point) const;

    // Measurement overlay: the gaps between the selection and the item under the pointer while the
    // measurement modifier is held.

    void clearMeasurementOverlay();
    void updateMeasurementOverlay(std::optional<platform::Point> point, EventModifiers modifiers);
    std::optional<MeasurementOverlay> makeMeasurementOverlay(
        std::optional<platform::Point> point, EventModifiers modifiers) const;

    // The text being edited, if any.
    TextEditingSession& textEditing() { return m_textEditing; }
    const TextEditingSession& textEditing() const { return m_textEditing; }

    // What the current tool asks of the canvas, through the event context factory; without one,
    // handles are shown and control is not read at press time.
    bool showsSelectionHandles() const;
    bool usesControlAtPressTime() const;

protected:
    virtual void willAdd(const LayoutItems&) { }
    virtual void didAdd(const LayoutItems&) { }
    virtual void willRemove(const LayoutItems&) { }
    virtual void didRemove(const LayoutItems&) { }
    // Returns the items to select; the selection asks it on every select of items.
    virtual LayoutItems shouldChangeSelection(const LayoutItems& from, const LayoutItems& to);
    virtual void willAddLayer(const CanvasLayer&) { }
    virtual void didAddLayer(const CanvasLayer&) { }
    virtual void willRemoveLayer(const CanvasLayer&) { }
    virtual void didRemoveLayer(const CanvasLayer&) { }

    void invalidateGeometryDerivedCaches() const;
    void invalidateSpatialIndex() const;
    void invalidateZOrderCache() const;
    void invalidateZOrderCache(const platform::UUID& containerID) const;

private:
    enum class OriginAccumulation { none, uniform, mixed };
    struct CachedQuery {
        platform::Rect rect;
        std::vector<platform::UUID> ids;
    };
    friend class BatchCloser;

    // What the parts the engine owns call on it for, each through the host it is handed.
    // Stacking changes, and editing scopes:
    LayoutItems childrenOf(const platform::UUID& parentID) const final;
    void siblingsRestacked(const platform::UUID& parentID, const LayoutItems& siblings) final;
    // Every part reports its changes here.
    void reportChange(const LayoutContext& context) final;
    // Text editing:
    platform::AffineTransform itemRenderTransform(const LayoutItem& item) const final;
    void reportItemsChanged() final;
    // Editing scopes, and the selection:
    platform::UUID topLevelContainerID() const final;
    std::vector<std::shared_ptr<ContainerItem>> containersAround(const LayoutItem& item) const final;
    LayoutItems topLevelItems() const final;
    LayoutItemRef heldItem(const platform::UUID& id) const final;
    void clearSelection() final;
    void selectItems(const LayoutItems& items) final;
    void reportFinishedEdit(const LayoutItems& items) final;
    // Snapping, and the selection:
    double canvasViewScale() const final { return m_viewScale; }
    void gatherSnapFeatures(const std::vector<SnapTargetProviderRef>& providers,
        const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const final;
    // The selection:
    const ItemMap& heldItems() const final { return m_itemsByID; }
    std::uint64_t heldItemsGeneration() const final { return m_itemsGeneration; }
    LayoutItems itemsIn(const platform::Rect& rect) const final;
    LayoutItemRef itemAt(platform::Point point) const final;
    std::vector<SelectionID> selectablesIn(const EditingScope& scope, const platform::Rect& rect) const final;
    std::optional<SelectionID> selectableAt(
        const EditingScope& scope, platform::Point point, double tolerance) const final;
    bool itemChainHidden(const LayoutItem& item) const final { return isHiddenThroughChain(item); }
    CanvasLayerRef layerOf(const LayoutItem& item) const final;
    LayoutItems selectionToMake(const LayoutItems& from, const LayoutItems& to) final;
    void deleteHostElements(ElementHost& host, const std::vector<platform::UUID>& elements) final;
    std::optional<platform::Rect> transformableElementBounds(
        const ElementTransformHost& host, const std::vector<platform::UUID>& elements) const final;
    platform::Rect canvasBoundingBox(const LayoutItems& items) const final;
    platform::Rect turnedCanvasBoundingBox(
        const LayoutItems& items, platform::Point centre, double cosine, double sine) const final;
    const TranslationRecord& deliveredTranslations() const final { return m_translationRecord; }
    std::span<const platform::UUID> translatedIDs() const final;
    bool betweenMoveSteps() const final { return m_rigidMoveSteps == 0 && m_batchDepth == 0; }
    bool selectionHandlesShown() const final;

    void openBatch(const std::optional<LayoutChangeOrigin>& origin);
    void closeBatch();
    void abandonBatch();
    // Sends a change; translation is the canvas offset of a step of a rigid move that translated
    // the entries of m_translatedEntries and changed nothing else.
    void deliver(const LayoutContext& context, std::optional<platform::Point> translation = std::nullopt);
    // Brings m_translationRecord up to date for a change about to be delivered.
    void recordDelivery(std::optional<platform::Point> translation);
    void installLayerCallback(CanvasLayer& layer);
    void flushPendingContainerUpdates();
    bool isHiddenThroughChain(const LayoutItem& item) const;
    // Passes over providers on hidden or locked layers, locked ones and hidden ones.
    bool handlesAreHittable(const LayoutItem& item) const;
    // The handle size and tolerance in canvas units.
    double canvasHandleSize() const;
    double canvasHandleTolerance() const;
    // The two selection box tests on a box already computed.
    std::optional<ResizeHandle> boxHandleHit(const OrientedBox& box, platform::Point point) const;
    std::optional<ResizeHandle> boxRotationHandleHit(const OrientedBox& box, platform::Point point) const;
    // parent is the parent transform shared by the item and its siblings.
    LayoutItemRef testItemAtPoint(
        const LayoutItemRef& item, platform::Point point, const platform::AffineTransform& parent) const;
    std::unordered_map<platform::UUID, double> propagatedRenderOutsets() const;
    // Forgets the outsets kept for the spatial index, unless the change is a step of a rigid move.
    void forgetRenderOutsets() const;
    // Drops the press's context, once it has had its release or cancel, ends its drag state and
    // says so.
    void endPress();
    void buildAllChildLists() const;
    ChildList collectChildren(const platform::UUID& containerID) const;
    // The incremental form of modified(); false, having changed nothing, when only a full
    // resolution can tell what depends on the items.
    bool resolveModifiedItems(const LayoutItems& items);
    // The rectangle the spatial index holds for the item: its frame on the canvas grown by the
    // largest render outset within it.
    platform::Rect spatialBounds(const LayoutItem& item) const;
    double subtreeRenderOutset(const LayoutItem& item) const;
    // Moves the entries of the translated items, of what is in them and of the dependents that
    // moved along with them by the offset; false, leaving the index to be fitted again, when the
    // last resolution did anything else or the index cannot say where they lay.
    bool translateSpatialEntries(std::span<const LayoutItem* const> items, platform::Point canvasOffset,
        const std::vector<std::pair<const LayoutItem*, platform::Point>>& followed);

    platform::Rect m_canvasBounds = platform::Rect::make(0, 0, 800, 600);
    ItemMap m_itemsByID;
    mutable std::unordered_map<platform::UUID, ChildList> m_cachedChildrenByContainer;
    // Every container's list is in the cache except those in m_staleChildLists.
    mutable bool m_childListsComplete = false;
    mutable std::unordered_set<platform::UUID> m_staleChildLists;
    mutable std::optional<SpatialIndex> m_spatialIndex;
    // Set when a step of a rigid move changed the items under a kept index: the next query refits
    // the index to where they lie instead of building it again.
    mutable bool m_spatialIndexStale = false;
    // The outsets the last rebuild of the spatial index carried up to the containers. A move only
    // translates, so the steps of a drag, each of which rebuilds the index, reuse them instead of
    // asking every item again; any other change that reaches the engine forgets them.
    mutable std::optional<std::unordered_map<platform::UUID, double>> m_keptRenderOutsets;
    mutable std::optional<CachedQuery> m_cachedSpatialQuery;
    mutable std::size_t m_itemsAskedForHits = 0;
    // While itemsDidTranslate resolves: the dependents that said they moved along, in order.
    std::optional<std::vector<std::pair<const LayoutItem*, platform::Point>>> m_followedMoves;
    std::vector<std::pair<const LayoutItem*, platform::Point>> m_spareFollowedMoves;
    // While itemsDidTranslate resolves: the transforms of the layers items lie in directly, by
    // the layer's id, and the last one asked for.
    struct SteppedParents {
        std::unordered_map<platform::UUID, platform::AffineTransform> byLayer;
        platform::UUID lastID;
        // No default member initializer: Clang cannot default-construct a nested struct with one
        // while the enclosing class is still being defined.
        const platform::AffineTransform* last;
    };
    std::optional<SteppedParents> m_steppedParents;
    platform::AffineTransform m_steppedParent;
    std::uint64_t m_steppedParentsWorkedOut = 0;
    // The explicit dependency graph as the last full resolution found it, for the item set of
    // m_itemsGeneration.
    struct DependencyGraphCache {
        std::uint64_t itemsGeneration = 0;
        std::unordered_map<platform::UUID, std::vector<platform::UUID>> followers;
        std::unordered_map<platform::UUID, UUIDSet> dependencies;
    };
    std::optional<DependencyGraphCache> m_dependencyGraph;
    // What the last full resolution did and what it rested on: the parent of every item and the
    // dependency list of every dependent whose list may change. A full resolution over the same
    // items, parents and lists replays the updates in the same order instead of building the
    // graph again, which a drag would do at every step.
    struct ResolutionPlan {
        std::uint64_t itemsGeneration = 0;
        std::vector<std::pair<LayoutItemRef, platform::UUID>> parents;
        std::vector<std::pair<LayoutDependent*, UUIDSet>> changeableLists;
        std::vector<std::pair<LayoutItemRef, LayoutDependent*>> updates;
        // Beside each update, an item its dependent names, if any: a replay fetches it ahead too.
        std::vector<const LayoutItem*> namedItems;
    };
    std::shared_ptr<const ResolutionPlan> m_resolutionPlan;
    // The entries the last step of a rigid move translated and what they were worked out from: the
    // steps of a drag move the same items, and the same dependents along with them, under one
    // resolution plan, which holds the items alive and their parents as they were.
    struct TranslatedEntries {
        std::shared_ptr<const ResolutionPlan> plan;
        std::vector<const LayoutItem*> items;
        std::vector<bool> followerMoved;
        std::vector<platform::UUID> ids;
        // Tells these entries from every other list worked out for the engine.
        std::uint64_t serial = 0;
    };
    std::optional<TranslatedEntries> m_translatedEntries;
    mutable std::uint64_t m_translatedEntriesSerial = 0;
    TranslationRecord m_translationRecord;
    // The serial of the entries the steps of m_translationRecord's epoch translated.
    std::uint64_t m_recordedEntriesSerial = 0;
    // The entries that moving the items and the followers marked moved moves, each once; none when
    // an item is missing or a follower that moves holds children (reported on their own then).
    std::optional<TranslatedEntries> translatedEntriesFor(
        std::span<const LayoutItem* const> items, std::vector<bool> followerMoved) const;
    // Whether m_resolutionPlan was made for the items, parents and dependency lists as they are.
    bool resolutionPlanHolds() const;
    // Works out the plan afresh and installs it, updating no dependent.
    std::shared_ptr<const ResolutionPlan> makeResolutionPlan();
    std::uint64_t m_itemsGeneration = 0;
    // Every held dependent with the ids it named when last read: on adding, at each full
    // resolution, and before a removal when a resolution was put off by a batch since.
    LayoutDependentsIndex m_dependents;
    bool m_dependentListsStale = false;
    // The parent and stacking index each item had when the child lists were sorted.
    mutable std::unordered_map<platform::UUID, std::pair<platform::UUID, std::int64_t>> m_childListKeys;
    int m_batchDepth = 0;
    std::uint64_t m_changeCount = 0;
    std::uint64_t m_drawingChangeCount = 0;
    int m_rigidMoveSteps = 0;
    bool m_batchNeedsResolve = false;
    bool m_batchHasPendingNotification = false;
    LayoutContext m_batchPendingContext;
    std::vector<std::optional<LayoutChangeOrigin>> m_batchOriginStack;
    OriginAccumulation m_batchOriginAccumulation = OriginAccumulation::none;
    std::optional<LayoutChangeOrigin> m_batchUniformOrigin;
    std::vector<CanvasLayerRef> m_layers;
    LayerMap m_layersByID;
    CanvasLayerRef m_defaultLayer;
    ScopeStack m_scopes {*this};
    TextEditingSession m_textEditing {m_scopes, *this};
    ZOrder m_zOrder {*this};
    EngineSelection m_selection {m_scopes, *this};
    EngineSnapping m_snapping {*this};
    double m_handleSize = 8;
    double m_handleTolerance = 4;
    double m_viewScale = 1;
    platform::Rect m_visibleCanvasRect = platform::Rect::infinite();
    std::optional<platform::UUID> m_hoverHighlightedItemID;
    std::optional<EventModifiers> m_measurementHoverModifier;
    std::optional<MeasurementOverlay> m_measurementOverlay;
    std::optional<RecordedTransform> m_lastRecordedTransform;
    bool m_isGridVisible = false;
    std::optional<platform::Rect> m_selectionRect;
    std::shared_ptr<EventContextFactory> m_eventContextFactory;
    std::weak_ptr<LayoutItemDuplicator> m_itemDuplicator;
    std::weak_ptr<PathItemFactory> m_pathItemFactory;
    std::shared_ptr<MouseEventContext> m_currentMouseContext;
    std::shared_ptr<HoverEventContext> m_currentHoverContext;
    std::unordered_map<std::uint16_t, std::shared_ptr<KeyEventContext>> m_keyContexts;
    platform::Signal<const LayoutContext&> m_didChange;
    platform::Signal<const FinishedEdit&> m_didFinishEdit;
    platform::Signal<> m_pressDidEnd;
    bool m_hasActiveDrag = false;
    bool m_canvasKeptForPress = false;
    std::optional<platform::Point> m_lastHoverPoint;
    std::unordered_map<platform::UUID, UUIDSet> m_pendingContainerUpdates;
    // Layer callbacks hold this weakly, so they fall silent once the engine is gone.
    std::shared_ptr<BaseLayoutEngine*> m_liveness;
};

} // namespace KQCanvasCore
