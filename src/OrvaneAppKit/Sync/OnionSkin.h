// Ghosts of the selected (or all) shapes, texts and sealed content at the two other master
// weights, kept in a locked canvas layer of their own and thrown away and rebuilt on every
// refresh. The ghost items draw and follow their targets themselves; this decides which objects
// get ghosts and sets them up from the model, the presentation and the onion-skin settings.
#pragma once

#include "OrvaneAppKit/CanvasItems/OnionSkinItem.h"
#include "OrvaneAppKit/CanvasItems/SealedOnionSkinItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "platform/foundation/Cancellable.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace OrvaneAppKit {

class OnionSkin {
public:
    // The model behind a sealed ghost, whose link flag and placement apply to it.
    struct SealedModel {
        struct ScopeLayer {
            std::shared_ptr<OrvaneCore::ProxyModel> proxy;
            KQFile::ModelID layerID;
        };
        std::variant<std::shared_ptr<OrvaneCore::ProxyModel>, std::shared_ptr<OrvaneCore::AdornmentModel>,
            std::shared_ptr<OrvaneCore::SlashModel>, ScopeLayer>
            model;

        bool isLinked() const;
        // Whether the placement (a slash: its segment; a source layer: its override, then the
        // proxy's placement) differs between the two weights, compared exactly.
        bool differs(OrvaneCore::Weight weight, OrvaneCore::Weight current) const;
    };
    struct ShapeTarget {
        KQCanvasCore::LayoutItemRef item;
        std::shared_ptr<OrvaneCore::ShapeModel> model;
        bool pathHost = false;
    };
    struct SealedTarget {
        KQCanvasCore::LayoutItemRef mirror;
        SealedModel sealed;
    };
    using AncestorTable = std::map<platform::UUID, std::map<OrvaneCore::Weight, platform::AffineTransform>>;

    static constexpr const char* layerName = "Onion";

    // Refreshes inside an onion-maintenance batch when the onion settings or only the presented
    // rendering mode change.
    explicit OnionSkin(OrvaneViewModel& viewModel);

    // Replaces every ghost; the caller runs it inside an onion-maintenance batch.
    void refresh();
    // Both ghost lists leave the engine in one call; the layer stays.
    void removeItems();
    // refresh() inside an onion-maintenance batch of the engine.
    void refreshInBatch();

    const std::vector<std::shared_ptr<OnionSkinItem>>& items() const { return m_items; }
    const std::vector<std::shared_ptr<SealedOnionSkinItem>>& sealedItems() const { return m_sealedItems; }
    const KQCanvasCore::CanvasLayerRef& layer() const { return m_layer; }

    std::vector<ShapeTarget> shapeTargets() const;
    std::vector<SealedTarget> sealedTargets() const;
    std::optional<SealedTarget> sealedTarget(const KQCanvasCore::LayoutItemRef& item) const;
    // The shapes and texts selected, also those inside selected groups and the content slot of
    // selected clip masks, each once.
    KQCanvasCore::LayoutItems selectedShapeAndTextItems() const;
    AncestorTable ancestorTransforms(const std::vector<ShapeTarget>& targets) const;

    static platform::Color tint(OrvaneCore::Weight weight);
    static platform::Rect inkBounds(const SealedInk& ink);
    // Within 0.5 % of the largest side (at least 1) in origin and size; a null box matches only
    // another.
    static bool boxesMatch(const platform::Rect& a, const platform::Rect& b);

private:
    const KQCanvasCore::CanvasLayerRef& ensureLayer();
    // The inked areas of the ghosts a refresh replaces, by target and weight.
    using InkMemos = std::map<std::pair<platform::UUID, OrvaneCore::Weight>, OnionSkinItem::InkMemo>;

    void buildShapeGhosts(const ShapeTarget& target, const AncestorTable& ancestors, InkMemos& replacedInk,
        bool divergingGeometry, bool strokeThickness, OrvaneCore::Weight current);
    void buildSealedGhosts(const SealedTarget& target, bool divergingGeometry, bool strokeThickness,
        OrvaneCore::Weight current, OrvaneCore::RenderMode renderMode, std::int64_t& zIndex);

    OrvaneViewModel& m_viewModel;
    std::vector<std::shared_ptr<OnionSkinItem>> m_items;
    std::vector<std::shared_ptr<SealedOnionSkinItem>> m_sealedItems;
    KQCanvasCore::CanvasLayerRef m_layer;
    OrvaneCore::RenderMode m_lastRenderMode;
    // The canvas selection the ghosts were last made for, compared by identity only.
    std::vector<const KQCanvasCore::LayoutItem*> m_lastSelection;
    std::vector<platform::Cancellable> m_observers;
};

} // namespace OrvaneAppKit
