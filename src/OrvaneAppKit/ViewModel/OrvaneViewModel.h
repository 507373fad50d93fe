// The editor state of one document and its command surface: the canvas engine and its event
// factory, the alternate and layer being used, and the signals that announce every change of that
// state. Its parts keep the item of every model object on the canvas (items()), the tool and the
// shape tools' defaults (tools()), what the canvas presents and its guides (presentation()) and
// the compiles the editor needs at once (previewCompile()).
// Main thread only; made through make() because model subscriptions hold it weakly.
#pragma once

#include "KQCanvasCore/Layout/EditCommitter.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasModelSync/LayerSync.h"
#include "KQCanvasModelSync/ModelSyncBinding.h"
#include "KQFile/ModelItemMap.h"
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItemEditingDelegate.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/ToolKind.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/ViewModel/CanvasItemRegistry.h"
#include "OrvaneAppKit/ViewModel/CanvasPreferences.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentationHost.h"
#include "OrvaneAppKit/ViewModel/DetachSelection.h"
#include "OrvaneAppKit/ViewModel/EditorChangeReasons.h"
#include "OrvaneAppKit/ViewModel/ModelChangeHandler.h"
#include "OrvaneAppKit/ViewModel/OrvaneGuideSnapProvider.h"
#include "OrvaneAppKit/ViewModel/PreviewCompileSource.h"
#include "OrvaneAppKit/ViewModel/PreviewCompiler.h"
#include "OrvaneAppKit/ViewModel/ProxyScopeState.h"
#include "OrvaneAppKit/ViewModel/ProxySourceLayerNode.h"
#include "OrvaneAppKit/ViewModel/ToolContextFactory.h"
#include "OrvaneAppKit/ViewModel/ToolState.h"
#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Geometry/WavePhase.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/Signal.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
class Pasteboard;
}

namespace OrvaneAppKit {

namespace AdornmentSeedLibrary {
struct Preset;
}
class CompiledSymbol;
class CompiledSymbolStore;
class EmptyGroupPruning;

class OrvaneViewModel final : public ShapeItemEditingDelegate,
                              public CanvasPresentationHost,
                              public PreviewCompileSource,
                              public std::enable_shared_from_this<OrvaneViewModel> {
    struct CreationToken { };

public:
    using ShapeSyncBinding = KQCanvasModelSync::ModelSyncBinding<OrvaneCore::ShapeModel, ShapeItem>;
    using TextSyncBinding = KQCanvasModelSync::ModelSyncBinding<OrvaneCore::ShapeModel, OrvaneTextItem>;
    using GroupSyncBinding = KQCanvasModelSync::ModelSyncBinding<OrvaneCore::GroupModel, OrvaneGroupItem>;
    using AdornmentSyncBinding
        = KQCanvasModelSync::ModelSyncBinding<OrvaneCore::AdornmentModel, AdornmentInstanceItem>;
    // The clip mask and which of its slots is being edited.
    struct ClipSlotScope {
        KQFile::ModelID clipID;
        bool isMask = false;
        friend bool operator==(const ClipSlotScope&, const ClipSlotScope&) = default;
    };
    using ImageSyncBinding = KQCanvasModelSync::ModelSyncBinding<OrvaneCore::ImageModel, OrvaneImageItem>;
    using ProxySourcePaletteNodes = std::unordered_map<std::string, std::shared_ptr<ProxySourceLayerNode>>;
    using LayerMirror = KQCanvasModelSync::LayerSync<OrvaneCore::LayerModel>;

    // What a view model is built with besides its model. Every part left empty is made here: an
    // engine presenting the document's state, the editor's event factory, the stored preferences.
    struct Services {
        std::shared_ptr<PresentingEngine> engine;
        std::shared_ptr<ToolContextFactory> contextFactory;
        std::shared_ptr<const CanvasPreferences> preferences;
    };

    static std::shared_ptr<OrvaneViewModel> make(
        std::shared_ptr<OrvaneCore::OrvaneModelController> controller);
    static std::shared_ptr<OrvaneViewModel> make(
        std::shared_ptr<OrvaneCore::OrvaneModelController> controller, Services services);
    OrvaneViewModel(
        CreationToken, std::shared_ptr<OrvaneCore::OrvaneModelController> controller, Services services);
    ~OrvaneViewModel() override;
    OrvaneViewModel(const OrvaneViewModel&) = delete;
    OrvaneViewModel& operator=(const OrvaneViewModel&) = delete;

    // Announced after each structural commit and each rebuild: the model changed in ways the canvas
    // items' own reports do not cover. Announcing changes nothing of the view model, so any holder
    // of it may announce.
    platform::Signal<>& modelDidChange() const { return m_modelDidChange; }

    // The structure of the active alternate changed: objects added or removed, moved between
    // containers or reordered, so that outlines of it are out of date.
    platform::Signal<>& structureDidChange() const { return m_structureDidChange; }
    platform::Signal<>& activeVariantDidChange() const { return m_activeVariantDidChange; }
    platform::Signal<>& activeLayerDidChange() const { return m_activeLayerDidChange; }
    // The animation preview stored its settings in the document: saved, but not an undoable edit.
    platform::Signal<>& animationPaletteSettingsDidChange() const
    {
        return m_animationPaletteSettingsDidChange;
    }
    // Announced after every canvas change that may have left another selection.
    platform::Signal<>& canvasSelectionDidChange() const { return m_canvasSelectionDidChange; }
    // The path being edited was rebuilt from its model in place: the item is still the host.
    platform::Signal<const std::shared_ptr<ShapeItem>&>& editingHostDidRebake() const
    {
        return m_editingHostDidRebake;
    }
    // Rows for the warnings panel; never announced without any.
    platform::Signal<const std::vector<OrvaneWarning>&>& warningsRaised() const { return m_warningsRaised; }
    // Around rebuild(): while the canvas is rebuilt, scopes are left and re-entered without the
    // user doing so.
    platform::Signal<>& rebuildWillBegin() const { return m_rebuildWillBegin; }
    platform::Signal<>& rebuildDidEnd() const { return m_rebuildDidEnd; }

    // Engine change reasons and origins of the editor.
    static KQCanvasCore::LayoutChangeReason marginsReason() { return EditorChangeReasons::margins(); }
    static KQCanvasCore::LayoutChangeReason anchorPointReason() { return EditorChangeReasons::anchorPoint(); }
    static KQCanvasCore::LayoutChangeOrigin onionMaintenanceOrigin() { return {"orvane.onionMaintenance"}; }
    // Where the canvas starts and ends, whatever the symbol holds.
    static platform::Rect fixedCanvasBounds() { return platform::Rect::make(-150, -165, 1200, 400); }

    const std::shared_ptr<PresentingEngine>& engine() const { return m_engine; }
    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller() const override
    {
        return m_controller;
    }
    const std::shared_ptr<ToolContextFactory>& contextFactory() const { return m_contextFactory; }
    // Registered with the engine once, at creation.
    const std::shared_ptr<OrvaneGuideSnapProvider>& guideSnapProvider() const { return m_guideSnapProvider; }
    // The style newly drawn shapes take; never in a collection.
    const std::shared_ptr<OrvaneCore::ShapeModel>& drawingAttributes() const { return m_drawingAttributes; }
    // The canvas item of every model object shown, and the clip masks' slot items.
    CanvasItemRegistry& items() { return m_items; }
    const CanvasItemRegistry& items() const override { return m_items; }
    ShapeSyncBinding& shapeSyncBinding();
    TextSyncBinding& textSyncBinding();
    GroupSyncBinding& groupSyncBinding();
    ImageSyncBinding& imageSyncBinding();
    AdornmentSyncBinding& adornmentSyncBinding();
    // The proxy being edited in place, when one is; while it is, the proxy has no item of its own.
    std::optional<ProxyScopeState>& proxyScope() { return m_proxyScope; }
    const std::optional<ProxyScopeState>& proxyScope() const { return m_proxyScope; }
    // The palette rows under proxies, keyed by the proxy's and the layer's identifiers.
    ProxySourcePaletteNodes& proxySourcePaletteNodesByID() { return m_proxySourcePaletteNodesByID; }
    // The clip slot being edited, when the current editing scope is one.
    std::optional<ClipSlotScope> currentClipSlotScope() const;
    LayerMirror& layerSync();
    // Once set, model changes reach the canvas through the handler instead of the built-in
    // bindings; the view model keeps it for its own lifetime.
    void setModelChangeHandler(std::shared_ptr<ModelChangeHandler> handler)
    {
        m_modelChangeHandler = std::move(handler);
    }
    const std::shared_ptr<ModelChangeHandler>& modelChangeHandler() const { return m_modelChangeHandler; }

    // Active alternate, variant and layer.

    // The stored identity; it may name an alternate that no longer exists.
    const std::optional<KQFile::ModelID>& activeAlternateID() const { return m_activeAlternateID; }
    // The stored alternate while it exists, else the primary variant's primary alternate.
    std::shared_ptr<OrvaneCore::AlternateModel> activeAlternate() const override;
    std::shared_ptr<OrvaneCore::VariantModel> activeVariant() const;
    // The first variant whose role is primary, else the first variant.
    std::shared_ptr<OrvaneCore::VariantModel> primaryVariant() const;
    void setActiveAlternate(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate);
    void setActiveVariant(const OrvaneCore::VariantModel& variant);
    const std::optional<KQFile::ModelID>& activeLayerID() const { return m_activeLayerID; }
    void setActiveLayerID(std::optional<KQFile::ModelID> id) { m_activeLayerID = std::move(id); }
    // The layer with the active identity, else the preferred layer of the active alternate.
    std::shared_ptr<OrvaneCore::LayerModel> activeLayer() const;
    // The first unlocked and visible layer, else the first layer, else none.
    static std::shared_ptr<OrvaneCore::LayerModel> preferredLayer(
        const OrvaneCore::AlternateModel& alternate);

    // The presented weight, scale and colours, the guides drawn from them and the margin drag.
    CanvasPresentation& presentation() { return m_presentation; }
    const CanvasPresentation& presentation() const override { return m_presentation; }

    // The current tool and the shape tools' defaults.
    ToolState& tools() { return m_tools; }
    const ToolState& tools() const { return m_tools; }

    // Model mutation by the view model itself: observers skip their incremental work meanwhile.
    bool isMutating() const override { return m_isMutating; }
    void setMutating(bool mutating) override { m_isMutating = mutating; }
    void announceModelChange() override { m_modelDidChange.send(); }
    std::int64_t variablePreviewGeneration() const { return m_variablePreviewGeneration; }

    // Announces warningsRaised with the texts as titles, when there are any.
    void raiseWarnings(const std::vector<std::string>& warnings);

    // Canvas rebuild.

    // Recreates every item and layer of the active alternate, keeping the selection and the path
    // being edited; announces modelDidChange.
    void rebuild() override;
    // Selects the items found, not extending; nothing found changes nothing.
    void selectItems(const std::unordered_set<KQFile::ModelID>& modelIDs);
    // The shape's item alone, or nothing selected.
    void selectInCanvas(const std::shared_ptr<OrvaneCore::ShapeModel>& shape);
    void removeShapeItemAndModel(const std::shared_ptr<ShapeItem>& item);

    // Engine observation.

    void engineDidChange(const KQCanvasCore::LayoutContext& context);
    // Commits items changed outside a named edit through the edit committer, as when the engine
    // finishes an edit without a name.
    void commitModifiedItems(const KQCanvasCore::LayoutItems& items);
    // The one committer of finished edits, connected to the engine's didFinishEdit; set when the
    // editor is assembled, so it stores each edit before the views that connect later hear of it.
    void setEditCommitter(std::shared_ptr<KQCanvasCore::EditCommitter> committer);

    // ShapeItemEditingDelegate: writes the item's path into its model when it differs, as one
    // change group named "Edit Path".
    void commitPathEdit(ShapeItem& item) override;
    // Maps whole subpaths of the item's model at the presented weight, as one change group named
    // "Transform Subpath"; the identity changes nothing.
    void transformSubpaths(const std::vector<platform::UUID>& subpaths, ShapeItem& item,
        const platform::AffineTransform& transform) override;

    // Variants. Each command is one undo step and announces modelDidChange.

    enum class NewVariantKind { badge, slash, enclosure, custom, blank };
    // The primary variant first, then by z-order, ties in collection order.
    std::vector<std::shared_ptr<OrvaneCore::VariantModel>> orderedVariants() const;
    // The base, or the base with ".2", ".3" … when another variant has it as its suffix already.
    std::string uniqueVariantSuffix(std::string_view base) const;
    // A variant of the kind with a primary alternate on the primary variant's metrics, its layers,
    // and a proxy of the primary variant on its symbol layer; named "Add Variant".
    std::shared_ptr<OrvaneCore::VariantModel> addVariant(NewVariantKind kind, bool activate = true);
    // The same, the badge, slash or enclosure taken from the preset's seed document when given.
    std::shared_ptr<OrvaneCore::VariantModel> addVariant(
        NewVariantKind kind, const AdornmentSeedLibrary::Preset* preset, bool activate);
    // A separate copy with all alternates, layers and content; nothing for a variant without
    // alternates. Named "Duplicate Variant".
    std::shared_ptr<OrvaneCore::VariantModel> duplicateVariant(const OrvaneCore::VariantModel& source);
    // To a position in variant order, never before the primary variant; "Reorder Variants".
    bool moveVariant(const OrvaneCore::VariantModel& variant, std::int64_t position);
    // With all its alternates; the primary variant stays. "Delete Variant".
    void deleteVariant(const std::shared_ptr<OrvaneCore::VariantModel>& variant);
    // With its layers and everything on them; no change group of its own.
    void deleteAlternate(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate);
    // The other variants with a proxy of this one anywhere in their layers.
    std::vector<std::shared_ptr<OrvaneCore::VariantModel>> variantsDependingOn(
        const OrvaneCore::VariantModel& variant) const;

    // For every shape reached from the container at the weight, its stored coordinates to the
    // alternate's: its own rotation and shear, then its containers' placements, then the parent.
    // Entries of other weights and shapes stay.
    void collectContainerTransforms(const OrvaneCore::LayerModel& layer,
        const platform::AffineTransform& parent, OrvaneCore::Weight weight, WeightTransforms& table) const;
    void collectContainerTransforms(const OrvaneCore::GroupModel& group,
        const platform::AffineTransform& parent, OrvaneCore::Weight weight,
        WeightTransforms& table) const override;
    void collectContainerTransforms(const OrvaneCore::ClipMaskModel& clip,
        const platform::AffineTransform& parent, OrvaneCore::Weight weight, WeightTransforms& table) const;

    // The compiles the editor needs at once, with the canvas's transforms and text outlines.
    const PreviewCompiler& previewCompile() const override { return m_previewCompile; }
    std::weak_ptr<const PreviewCompileSource> weakPreviewSource() const override { return weak_from_this(); }
    // The document's background compile, when the document has one; held weakly.
    std::shared_ptr<CompiledSymbolStore> compiledSymbolStore() const override
    {
        return m_compiledSymbolStore.lock();
    }
    void setCompiledSymbolStore(const std::shared_ptr<CompiledSymbolStore>& store)
    {
        m_compiledSymbolStore = store;
    }

    // A threshold of 0 is reached by any value above 0, any other by values at or above it; NaN
    // by none.
    static bool isVariableThresholdActive(double threshold, double value);
    // The preview hides inactive items and some value-driven shape is inactive at its value.
    bool variablePreviewHidesItems() const;
    // An object that forms a value-driven step, with the name the step list shows.
    struct VariableStepObject {
        KQFile::ModelID id;
        std::string name;
        friend bool operator==(const VariableStepObject&, const VariableStepObject&) = default;
    };
    // The active alternate's steps in build order, from the background compile while it is
    // current, else compiled now; empty unless the document shades by value and has steps.
    std::vector<VariableStepObject> variableStepObjects() const;
    // The active alternate while the document shades by value in colour and has some step.
    std::shared_ptr<OrvaneCore::AlternateModel> variablePreviewAlternate() const;
    // Stores the thresholds in the engine unless a newer request took another generation; an
    // equal table is not stored again, so that nothing redraws for nothing.
    bool applyVariableThresholds(
        const std::unordered_map<KQFile::ModelID, double>& thresholds, std::int64_t generation);
    // A finished background compile: only the preview alternate's result counts.
    void updateVariableThresholds(const CompiledSymbol& symbol);
    // After a model change that may move thresholds: cleared when no preview applies, else asked
    // of the background compile, or compiled at once when the document has none.
    void requestVariableThresholds();
    // Whether a change of the document object touches what decides the preview: a document
    // inserted or deleted, or its shading-by-value switch or default style changed.
    static bool changeAffectsVariablePreview(
        const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change);
    // Removes groups left empty; made with the view model and follows its document.
    const std::shared_ptr<EmptyGroupPruning>& emptyGroupPruning() const { return m_emptyGroupPruning; }

    // Proxies. A proxy may target another variant, or another alternate of its own variant, only
    // when nothing it shows leads back into the alternate that holds it.

    // The proxies on the alternate's layers, each layer's own first, then its groups' depth first.
    std::vector<std::shared_ptr<OrvaneCore::ProxyModel>> proxies(
        const OrvaneCore::AlternateModel& alternate) const;
    // The alternate and every alternate reached through proxies, transitively.
    std::unordered_set<KQFile::ModelID> proxyReachableAlternateIDs(
        const OrvaneCore::AlternateModel& start) const override;
    // In variant order, the variants none of whose alternates reach the host variant.
    std::vector<std::shared_ptr<OrvaneCore::VariantModel>> validProxyTargets(
        const OrvaneCore::VariantModel& host) const;
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> proxyableSiblingAlternates(
        const OrvaneCore::AlternateModel& alternate) const;
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> validSiblingTargets(
        const OrvaneCore::ProxyModel& proxy) const;
    // Moved, scaled, rotated or flipped at some weight, by its placement or a layer override.
    static bool proxyHasTransform(const OrvaneCore::ProxyModel& proxy);
    bool canInsertProxy(const OrvaneCore::VariantModel& target) const;
    bool canInsertProxy(const OrvaneCore::AlternateModel& target) const;
    // On the active layer, named "Insert Proxy"; without a target, of the primary variant unless
    // that is the active one. A target that would lead back is refused.
    std::shared_ptr<OrvaneCore::ProxyModel> insertProxyObject(
        const std::shared_ptr<OrvaneCore::VariantModel>& target);
    std::shared_ptr<OrvaneCore::ProxyModel> insertProxyObject(const OrvaneCore::AlternateModel& target);
    bool retargetProxy(OrvaneCore::ProxyModel& proxy, const OrvaneCore::VariantModel& target);
    bool retargetProxy(OrvaneCore::ProxyModel& proxy, const OrvaneCore::AlternateModel& target);
    // Replaces the proxy by one group per layer of the alternate it shows, holding a copy of that
    // layer's content; with `applyTransform` the placement and layer overrides are baked in,
    // otherwise the copies keep the target's coordinates. False, and nothing changed, for a proxy
    // without a target or one showing its own alternate. Named "Detach Proxy".
    bool detachProxy(OrvaneCore::ProxyModel& proxy, bool applyTransform);

    // Names. A name is lower-case words of any cased script, or numbers, joined by ".".

    // The file's name without its extension, lower-cased, keeping runs of ASCII letters and digits
    // joined by "."; none when nothing is left.
    static std::optional<std::string> sanitisedSymbolName(const std::filesystem::path& fileName);
    // Typed text lower-cased: name characters kept, spaces, ".", "-" and "_" become one ".",
    // everything else dropped; none when nothing is left.
    static std::optional<std::string> sanitisedNameText(std::string_view text);
    static bool isValidNameComponent(std::string_view component);
    // Every dot-separated component valid; the suffix is given without its leading ".".
    static bool isValidSuffix(std::string_view suffix);
    std::string fullSymbolName(const OrvaneCore::VariantModel& variant) const;
    void copySymbolName(const OrvaneCore::VariantModel& variant, platform::Pasteboard& pasteboard) const;
    // False for the primary variant, an invalid suffix or one another variant has; one undo step
    // named "Rename Variant" when the suffix changes.
    bool renameVariant(OrvaneCore::VariantModel& variant, std::string_view suffix);
    // False for an invalid name; one undo step named "Rename Symbol" when the name changes.
    bool renameBaseName(std::string_view name);

    // Selection and path commands.

    // Turns every selected item by the angle in radians; an item not yet turned turns about its
    // frame's centre. One undo step named "Rotate".
    void rotateSelection(double angle);
    // Mirrors the selection left-right (horizontal) or top-bottom; named "Flip".
    void flipSelection(bool horizontal);
    bool isShearMode() const { return m_contextFactory->shearMode; }
    bool canEnterShearMode() const;
    void toggleShearMode();
    // The single selected proxy, adornment or slash whose model is alive.
    std::optional<DetachSelection> detachSelection() const;
    std::optional<std::string> detachMenuTitle() const;
    // The model of the first selected item when that item is a shape.
    std::shared_ptr<OrvaneCore::ShapeModel> selectedShapeModel() const;
    struct SubpathTarget {
        std::shared_ptr<ShapeItem> item;
        std::shared_ptr<OrvaneCore::ShapeModel> model;
        platform::UUID subpath;
    };
    // The one subpath that the selected elements of the path being edited belong to.
    std::optional<SubpathTarget> selectedSubpathTarget() const;
    bool canReverseSelectedSubpath() const { return selectedSubpathTarget().has_value(); }
    // One undo step named "Reverse Path Direction".
    void reverseSelectedSubpath();

private:
    std::shared_ptr<OrvaneCore::ProxyModel> makeProxy(
        std::optional<KQFile::ModelID> targetID, std::optional<KQFile::ModelID> targetAlternateID);
    std::shared_ptr<OrvaneCore::VariantModel> makeSeparateVariant(
        std::string_view suffixBase, std::optional<OrvaneCore::VariantDirectionSetting> direction);
    void wire();
    void subscribeToModel();
    void subscribeToDocumentStreams();
    void subscribeToChangeGroupClosing();
    // Builds the canvas again for the alternate it falls back to once the shown one is deleted.
    void followDeletedShownAlternate(const KQFile::ModelCollectionChange<OrvaneCore::AlternateModel>& change);
    void applyCanvasPreferences();
    void materialiseMembers(std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes,
        std::vector<std::shared_ptr<OrvaneCore::GroupModel>> groups,
        std::vector<std::shared_ptr<OrvaneCore::ImageModel>> images,
        std::vector<std::shared_ptr<OrvaneCore::ClipMaskModel>> clips, const platform::UUID& parentID);
    // Where an object's item belongs on the canvas: its group's item, else its layer's canvas
    // layer; none while that does not exist.
    std::optional<platform::UUID> canvasParent(const OrvaneCore::LayerChildModel& object) const;
    bool isOnActiveCanvas(const OrvaneCore::LayerChildModel& object) const;
    std::shared_ptr<ShapeItem> makeShapeItem(
        const std::shared_ptr<OrvaneCore::ShapeModel>& shape, const platform::UUID& parentID);
    // A published change of shapes, groups or images: the canvas items first, then the container
    // bounds, the selection, the compile and the notification.
    template<class Model> void handleMemberChange(const KQFile::ModelCollectionChange<Model>& change);
    void handleClipMaskChange(const KQFile::ModelCollectionChange<OrvaneCore::ClipMaskModel>& change);
    void handleDocumentChange(const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change);
    void materialiseClipMasks(
        std::vector<std::shared_ptr<OrvaneCore::ClipMaskModel>> clips, const platform::UUID& parentID);
    void updateContainerBounds();
    // Answers whether the selection was restored (rather than path editing).
    bool rebuildInBatch(const std::unordered_set<KQFile::ModelID>& selectedModelIDs);
    // Takes locked or hidden items out of the selection after a change of lock or visibility.
    void dropUnselectableItems(bool locked, bool hidden);

    std::shared_ptr<PresentingEngine> m_engine;
    std::shared_ptr<OrvaneCore::OrvaneModelController> m_controller;
    std::shared_ptr<ToolContextFactory> m_contextFactory;
    std::shared_ptr<OrvaneGuideSnapProvider> m_guideSnapProvider
        = std::make_shared<OrvaneGuideSnapProvider>();
    std::shared_ptr<const CanvasPreferences> m_preferences;
    std::shared_ptr<OrvaneCore::ShapeModel> m_drawingAttributes;
    CanvasItemRegistry m_items;
    std::shared_ptr<ShapeSyncBinding> m_shapeSyncBinding;
    std::shared_ptr<TextSyncBinding> m_textSyncBinding;
    std::shared_ptr<GroupSyncBinding> m_groupSyncBinding;
    std::shared_ptr<ImageSyncBinding> m_imageSyncBinding;
    std::shared_ptr<AdornmentSyncBinding> m_adornmentSyncBinding;
    std::optional<ProxyScopeState> m_proxyScope;
    ProxySourcePaletteNodes m_proxySourcePaletteNodesByID;
    // What a rebuild has made and not yet added to the engine, and its containers in the order
    // their bounds are brought up to date.
    KQCanvasCore::LayoutItems m_materialised;
    std::vector<std::shared_ptr<KQCanvasCore::ContainerItem>> m_materialisedContainers;
    std::unique_ptr<LayerMirror> m_layerSync;
    std::shared_ptr<ModelChangeHandler> m_modelChangeHandler;
    std::shared_ptr<KQCanvasCore::EditCommitter> m_editCommitter;
    platform::Cancellable m_editCommitConnection;
    std::vector<platform::Cancellable> m_cancellables;
    mutable platform::Signal<> m_modelDidChange;
    mutable platform::Signal<> m_structureDidChange;
    mutable platform::Signal<> m_activeVariantDidChange;
    mutable platform::Signal<> m_activeLayerDidChange;
    mutable platform::Signal<> m_animationPaletteSettingsDidChange;
    mutable platform::Signal<> m_canvasSelectionDidChange;
    mutable platform::Signal<const std::shared_ptr<ShapeItem>&> m_editingHostDidRebake;
    mutable platform::Signal<const std::vector<OrvaneWarning>&> m_warningsRaised;
    mutable platform::Signal<> m_rebuildWillBegin;
    mutable platform::Signal<> m_rebuildDidEnd;
    bool m_isMutating = false;
    std::int64_t m_variablePreviewGeneration = 0;
    ToolState m_tools;
    PreviewCompiler m_previewCompile {*this};
    CanvasPresentation m_presentation;
    std::optional<KQFile::ModelID> m_activeLayerID;
    std::optional<KQFile::ModelID> m_activeAlternateID;
    // The alternate whose layers the canvas was last built from. It outlives that alternate when
    // something deletes it, while activeAlternate() already falls back to the primary's.
    std::optional<KQFile::ModelID> m_shownAlternateID;
    std::weak_ptr<CompiledSymbolStore> m_compiledSymbolStore;
    std::shared_ptr<EmptyGroupPruning> m_emptyGroupPruning;
};

} // namespace OrvaneAppKit
