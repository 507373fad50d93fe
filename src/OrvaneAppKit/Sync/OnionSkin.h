// Ghosts of the selected (or all) shapes, texts and sealed content at the two other master
// weights, kept in a locked canvas layer of their own. A refresh keeps the shape ghosts whose setup
// and values are unchanged, applies the new values to those whose setup is, and rebuilds the rest;
// sealed ghosts are rebuilt. The inked areas of shape ghosts are worked out on the compile
// executor, and each shows when it arrives (during a drag, when the drag ends) unless its ghost has
// had another outline since. The ghost items draw and follow their targets themselves; this decides
// which objects get ghosts and sets them up from the model, the presentation and the onion-skin
// settings.
#pragma once

#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/CanvasItems/OnionSkinItem.h"
#include "OrvaneAppKit/CanvasItems/SealedOnionSkinItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/CancellationToken.h"
#include "platform/graphics/GraphicsPath.h"

#include <chrono>
#include <cstdint>
#include <deque>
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
    // The change that shows inked areas which arrived from the background.
    static KQCanvasCore::LayoutChangeReason inkArrivedReason() { return {"orvane.onionInkArrived"}; }

    // Refreshes inside an onion-maintenance batch when the onion settings or only the presented
    // rendering mode change.
    explicit OnionSkin(OrvaneViewModel& viewModel);
    // Areas still being worked out are no longer wanted.
    ~OnionSkin();
    OnionSkin(const OnionSkin&) = delete;
    OnionSkin& operator=(const OnionSkin&) = delete;

    // Brings every ghost up to date; the caller runs it inside an onion-maintenance batch.
    void refresh();
    // Both ghost lists leave the engine in one call; the layer stays.
    void removeItems();
    // refresh() inside an onion-maintenance batch of the engine.
    void refreshInBatch();

    const std::vector<std::shared_ptr<OnionSkinItem>>& items() const { return m_items; }
    const std::vector<std::shared_ptr<SealedOnionSkinItem>>& sealedItems() const { return m_sealedItems; }
    const KQCanvasCore::CanvasLayerRef& layer() const { return m_layer; }
    // How many shape ghosts still wait for their inked area.
    std::size_t ghostsAwaitingInk() const;
    // How many inked areas have arrived and wait to be shown: those of the last second while the
    // work goes on, and all of them while a drag goes on.
    std::size_t arrivedInkWaiting() const { return m_arrivedInk.size(); }
    // How many times a ghost was asked for the area it waits for, over the onion skin's life.
    std::size_t ghostsAskedForInk() const { return m_ghostsAskedForInk; }
    // Whether inked areas are worked out in the background (the default) or at once.
    void setWorksOutInkInBackground(bool background) { m_inkInBackground = background; }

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
    // The ghosts a refresh starts from, by target and weight.
    using GhostsByTarget
        = std::map<std::pair<platform::UUID, OrvaneCore::Weight>, std::shared_ptr<OnionSkinItem>>;
    // What a refresh does with the shape ghosts: those it keeps in order, those new to the engine
    // and those it applied new values to.
    struct ShapeGhostPass {
        GhostsByTarget previous;
        std::vector<std::shared_ptr<OnionSkinItem>> items;
        KQCanvasCore::LayoutItems added;
        bool reapplied = false;
    };
    struct ArrivedInk {
        std::weak_ptr<OnionSkinItem> ghost;
        std::uint64_t revision = 0;
        std::shared_ptr<const KQCanvasCore::Path> area;
        // The area's drawing elements, made with it by the lane.
        platform::GraphicsPath outline;
    };

    void buildShapeGhosts(const ShapeTarget& target, const AncestorTable& ancestors, ShapeGhostPass& pass,
        bool divergingGeometry, bool strokeThickness, OrvaneCore::Weight current);
    // Removes the sealed ghosts and the shape ghosts the pass does not keep, and adds the new ones.
    void replaceShapeGhosts(ShapeGhostPass& pass);
    struct QueuedInk {
        std::weak_ptr<OnionSkinItem> ghost;
        OnionSkinItem::InkJob job;
    };
    // Queues the inked areas the ghosts wait for, and starts them.
    void startInkJobs();
    // Starts queued areas on the lanes that are free.
    void runInkLanes();
    void inkArrived(ArrivedInk arrived);
    // Shows every area that arrived, in one change of the engine.
    void showArrivedInk();
    // While a drag lasts, or a press whose move's picture was drawn ahead, areas wait and no more
    // are worked out.
    bool canvasHeld() const;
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
    bool m_inkInBackground = true;
    // Cancelled when the onion skin goes, so that no result reaches it afterwards.
    platform::CancellationSource m_inkWork;
    std::deque<QueuedInk> m_inkQueue;
    // OnionSkinItem::inkJobsMade when the ghosts were last asked for their areas: every canvas
    // change asks, and a drag step of thousands of ghosts that follow their targets makes none.
    std::optional<std::uint64_t> m_inkJobsAskedFor;
    std::size_t m_ghostsAskedForInk = 0;
    std::size_t m_inkLanesBusy = 0;
    std::vector<ArrivedInk> m_arrivedInk;
    std::chrono::steady_clock::time_point m_inkLastShown;
};

} // namespace OrvaneAppKit
