// The owner of one document's model: a collection for each of the eleven model classes, the
// document's settings and undo manager, the nesting of change groups, and the z-orders for
// objects put on top of or below everything. It also writes the document package at the current
// format version and reads older ones through the migration table, the upgrades after reading and
// the load report. Main thread only; it lives in a std::shared_ptr (create()).
#pragma once

#include "KQFile/ModelCollection.h"
#include "KQFile/ModelController.h"
#include "KQFile/ModelMigration.h"
#include "KQFile/ModelReader.h"
#include "KQFile/ModelWriter.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/ContentBudget.h"
#include "OrvaneCore/Package/ColorOverrideContainer.h"
#include "OrvaneCore/Shape/ShapeCollection.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/ChangeStream.h"
#include "platform/foundation/FileWrapper.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace OrvaneCore {

class OrvaneModelController final : public KQFile::ModelController {
    struct CreationToken { };

public:
    using PostReadNormaliser = std::function<void(OrvaneModelController&)>;
    template<class E> using Collection = std::shared_ptr<KQFile::ModelCollection<E>>;

    // The format version written into every package and the one older packages are brought up to.
    static constexpr std::int64_t formatVersion = 13;

    // The knockout, animation flags, Magic Replace tags and Variable Rendering step flag that a
    // colour-overriding container owns for everything it draws.
    struct UnitSettings {
        Knockout knockout = Knockout::none();
        bool canPulse = false;
        bool canRotate = false;
        std::vector<std::string> tags;
        bool isValueDrivenShadingStep = false;

        friend bool operator==(const UnitSettings&, const UnitSettings&) = default;
    };

    // Where unit settings come from or go to: a shape with its own settings, or a nested
    // colour-overriding container that carries those of everything below it.
    struct Source {
        std::variant<std::shared_ptr<ShapeModel>, ColorOverrideContainer> value;

        static Source shape(std::shared_ptr<ShapeModel> shape) { return {std::move(shape)}; }
        static Source unit(ColorOverrideContainer container) { return {std::move(container)}; }
        UnitSettings settings() const;
        std::string name() const;

        friend bool operator==(const Source&, const Source&) = default;
    };

    OrvaneModelController(CreationToken, platform::UndoManager* undoManager);
    // The controller does not own the undo manager; without one nothing is registered for undo.
    static std::shared_ptr<OrvaneModelController> create(platform::UndoManager* undoManager = nullptr);

    platform::UndoManager* undoManager() const override { return m_undoManager; }

    const Collection<DocumentModel>& documents() const { return m_documents; }
    const Collection<VariantModel>& variants() const { return m_variants; }
    const Collection<AlternateModel>& alternates() const { return m_alternates; }
    const Collection<LayerModel>& layers() const { return m_layers; }
    const Collection<GroupModel>& groups() const { return m_groups; }
    const Collection<ShapeModel>& shapes() const { return m_shapes; }
    const Collection<ClipMaskModel>& clipMasks() const { return m_clipMasks; }
    const Collection<ImageModel>& images() const { return m_images; }
    const Collection<ProxyModel>& proxies() const { return m_proxies; }
    const Collection<AdornmentModel>& adornments() const { return m_adornments; }
    const Collection<SlashModel>& slashes() const { return m_slashes; }

    // The stored collection of one of the eleven classes; nothing for any other class, even one
    // whose collection was registered later.
    template<KQFile::ModelClass E> Collection<E> collection() const;

    // The document's settings object, made on first use when the document has none. Making it is
    // not an undoable step: undoing the first edit after opening must not delete the settings.
    std::shared_ptr<DocumentModel> document();
    std::shared_ptr<DocumentModel> documentIfLoaded() const;

    void pushChangeGroup() override;
    void popChangeGroup() override;
    std::int64_t changeGroupDepth() const { return m_changeGroupDepth; }
    // Fires once each time the outermost change group closes, after every collection has popped.
    platform::ChangeStream<void>& changeGroupDidClose() { return m_changeGroupDidClose; }

    const std::function<void()>& onDidFinishLoading() const { return m_onDidFinishLoading; }
    void setOnDidFinishLoading(std::function<void()> callback) { m_onDidFinishLoading = std::move(callback); }
    void didFinishLoading() override;

    // One above the highest, one below the lowest z-order of every shape, group, clip mask, image,
    // proxy, adornment and slash; 0 without any. Saturates at the integer limits.
    std::int64_t nextTopZOrder() const;
    std::int64_t nextBottomZOrder() const;

    // Notes of the upgrades run by the last successful read.
    const std::vector<std::string>& overrideUnitLiftNotes() const { return m_overrideUnitLiftNotes; }
    const std::vector<std::string>& topologyConformNotes() const { return m_topologyConformNotes; }

    // The document package.

    // Installed once at launch; every read runs them after its own upgrades.
    static std::vector<PostReadNormaliser>& postReadNormalisers();
    static std::vector<KQFile::ModelMigration> migrationTable();

    std::expected<platform::FileWrapper, KQFile::ModelWriter::Error> makeFileWrapper();
    // The load report's messages for the user, empty when there is nothing to show. A document
    // past the content budget is refused (TooLarge) once its objects are read and before anything
    // lays them out; the controller then holds them, and the caller throws it away.
    std::expected<std::vector<std::string>, KQFile::ModelReader::Error> read(
        const platform::FileWrapper& package);
    std::expected<std::vector<std::string>, KQFile::ModelReader::Error> read(
        const platform::FileWrapper& package, const std::vector<PostReadNormaliser>& normalisers);
    // The "version" of the package's "data.json" as stored; nothing for anything unreadable.
    static std::optional<std::int64_t> storedFormatVersion(const platform::FileWrapper& package);
    std::optional<std::string> overrideBehaviourChangeWarning(std::int64_t fileVersion) const;
    // Folds the legacy proxy rotation into each proxy's fit, then runs the normalisers, with undo
    // registration off.
    void applyPostReadNormalisers(const std::vector<PostReadNormaliser>& normalisers);
    // One line for every stored JSON field that does not read, and for every proxy whose
    // alternate lies outside its target variant. Changes nothing.
    std::vector<std::string> storedJSONWarnings() const;
    // What the document holds of the content the content budget counts: every object, and the
    // text and outline of every shape at the Regular weight (the other weights share its
    // structure).
    ContentTally contentTally() const;

    // Unit settings of colour-overriding containers. A damaged document can make a container its
    // own ancestor; every walk treats a container met again as absent.

    // Every shape the container draws, in drawing order, nested containers expanded.
    static std::vector<std::shared_ptr<ShapeModel>> drawnShapes(const ColorOverrideContainer& container);
    static std::vector<Source> settingsSources(const ColorOverrideContainer& container, bool shownOnly);
    // Writes the agreed (or chosen) settings of the sources into the container; the notes say
    // where they disagreed.
    static std::vector<std::string> takeUnitSettings(
        const std::vector<Source>& sources, const ColorOverrideContainer& container);
    static void giveUnitSettings(const ColorOverrideContainer& container);
    // Gives every outermost colour-overriding container the settings of its shapes; one message
    // per container whose shapes disagreed. Used when reading documents older than version 10.
    std::vector<std::string> liftUnitSettings();
    // Whether the last lift met a container that contains itself.
    bool liftMetContainerLoop() const { return m_liftMetContainerLoop; }

private:
    // The collections are made and registered in four groups, each in a file of its own: one
    // translation unit instantiating the collection machinery for all eleven classes needs more
    // memory and time to compile than any other file of the project.
    template<class E> void makeStored(Collection<E>& collection);
    void makeDocumentCollections();
    void makeContainerCollections();
    void makeShapeCollections();
    void makePlacedCollections();
    std::vector<std::int64_t> allZOrders() const;

    platform::UndoManager* m_undoManager;
    std::vector<std::string> m_overrideUnitLiftNotes;
    std::vector<std::string> m_topologyConformNotes;
    Collection<DocumentModel> m_documents;
    Collection<VariantModel> m_variants;
    Collection<AlternateModel> m_alternates;
    Collection<LayerModel> m_layers;
    Collection<GroupModel> m_groups;
    Collection<ShapeModel> m_shapes;
    Collection<ClipMaskModel> m_clipMasks;
    Collection<ImageModel> m_images;
    Collection<ProxyModel> m_proxies;
    Collection<AdornmentModel> m_adornments;
    Collection<SlashModel> m_slashes;
    std::int64_t m_changeGroupDepth = 0;
    platform::ChangeStream<void> m_changeGroupDidClose;
    std::function<void()> m_onDidFinishLoading;
    bool m_liftMetContainerLoop = false;
};

template<KQFile::ModelClass E> OrvaneModelController::Collection<E> OrvaneModelController::collection() const
{
    if constexpr (std::is_same_v<E, DocumentModel>)
        return m_documents;
    else if constexpr (std::is_same_v<E, VariantModel>)
        return m_variants;
    else if constexpr (std::is_same_v<E, AlternateModel>)
        return m_alternates;
    else if constexpr (std::is_same_v<E, LayerModel>)
        return m_layers;
    else if constexpr (std::is_same_v<E, GroupModel>)
        return m_groups;
    else if constexpr (std::is_same_v<E, ShapeModel>)
        return m_shapes;
    else if constexpr (std::is_same_v<E, ClipMaskModel>)
        return m_clipMasks;
    else if constexpr (std::is_same_v<E, ImageModel>)
        return m_images;
    else if constexpr (std::is_same_v<E, ProxyModel>)
        return m_proxies;
    else if constexpr (std::is_same_v<E, AdornmentModel>)
        return m_adornments;
    else if constexpr (std::is_same_v<E, SlashModel>)
        return m_slashes;
    else
        return nullptr;
}

} // namespace OrvaneCore
