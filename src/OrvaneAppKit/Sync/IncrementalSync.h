// Keeps the canvas items of the active alternate in step with the model one object at a time:
// each published change creates, updates, re-parents or removes only the items of the objects it
// names. Children whose group or clip mask has no item yet wait, parked once, until it is bound;
// clip masks come and go with their two slot items; dependent adornment instances are refreshed
// and the onion skin is told when a change can move what the other weights show.
#pragma once

#include "KQCanvasModelSync/ModelSyncBinding.h"
#include "OrvaneAppKit/Sync/GuideItems.h"
#include "OrvaneAppKit/Sync/OnionSkin.h"
#include "OrvaneAppKit/Sync/ProxyScopeSync.h"
#include "OrvaneAppKit/Sync/ProxySync.h"
#include "OrvaneAppKit/Sync/SlashSync.h"
#include "OrvaneAppKit/ViewModel/ModelChangeHandler.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

namespace OrvaneAppKit {

class IncrementalSync final : public ModelChangeHandler,
                              public ProxyScopeSync,
                              public std::enable_shared_from_this<IncrementalSync> {
public:
    using KeySet = std::unordered_set<std::string>;

    // Makes the sync with its onion skin and hands it to the view model, which keeps it for its own
    // lifetime.
    static std::shared_ptr<IncrementalSync> install(OrvaneViewModel& viewModel);

    // Keys whose change alone leaves what the other weights show as it was.
    static const KeySet& shapeOnionIgnoredKeys();
    static const KeySet& containerOnionIgnoredKeys();

    template<class Model>
    static bool needsOnionRefresh(const KQFile::ModelCollectionChange<Model>& change, const KeySet& ignoring)
    {
        using Kind = typename KQFile::ModelCollectionChange<Model>::Kind;
        switch (change.kind) {
        case Kind::inserted:
        case Kind::deleted:
            return true;
        case Kind::changed:
            return !ignoring.contains(change.key);
        case Kind::group:
            for (const auto& nested : change.changes) {
                if (needsOnionRefresh(nested, ignoring))
                    return true;
            }
            return false;
        }
        return false;
    }

    // Whether an object gets a canvas item at all.
    bool isSyncCandidate(const OrvaneCore::LayerChildModel& object) const;
    bool isGroupSyncCandidate(const OrvaneCore::GroupModel& group) const;
    // Where an item of a shape, text, group, image or clip mask belongs.
    KQCanvasModelSync::SyncParent contentSyncParent(const KQCanvasCore::LayoutItem& item) const;

    // Runs, inside an engine batch marked as onion maintenance, after changes that can move what
    // the other weights show.
    void setOnionSkinRefresh(std::function<void()> refresh) { m_onionSkinRefresh = std::move(refresh); }
    // Takes the selection and the editing scopes away from what a change locked (the first
    // argument) or hid (the second); insertions and deletions never count. Set by whoever
    // assembles the editor, since the rules live with the lock and visibility commands.
    using LeaveFrozen = std::function<void(bool locked, bool hidden)>;
    void setLeaveFrozen(LeaveFrozen leave) { m_leaveFrozen = std::move(leave); }

    void syncShapeChange(const KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>& change) override;
    void syncGroupChange(const KQFile::ModelCollectionChange<OrvaneCore::GroupModel>& change) override;
    void syncImageChange(const KQFile::ModelCollectionChange<OrvaneCore::ImageModel>& change) override;
    void syncClipMaskChange(const KQFile::ModelCollectionChange<OrvaneCore::ClipMaskModel>& change) override;
    // Brings the canvas layer of each changed layer up to date, adds and drops canvas layers and
    // puts them back in layer order; a layer moved to another alternate asks for a rebuild.
    bool syncLayerChange(const KQFile::ModelCollectionChange<OrvaneCore::LayerModel>& change) override;
    // Out of a proxy opened in place first: what stays selected then is the alternate's own.
    void canvasWillBeginRebuild() override;
    // The ghosts leave before a rebuild and are made again after it, with the guide items.
    void canvasWillRebuild() override;
    void canvasDidRebuild() override;
    void guideSelectionDidEnd() override;
    // None until installed.
    OnionSkin* onionSkin() const override { return m_onionSkin.get(); }
    GuideItems* guideItems() const { return m_guideItems.get(); }
    SlashSync* slashSync() const { return m_slashSync.get(); }
    ProxySync* proxySync() const { return m_proxySync.get(); }
    void materialiseProxyItem(const OrvaneCore::ProxyModel& proxy) override;

    void makeClipMaskItem(const std::shared_ptr<OrvaneCore::ClipMaskModel>& clip);
    void reparentClipMaskItem(const std::shared_ptr<OrvaneClipMaskItem>& item);

    explicit IncrementalSync(OrvaneViewModel& viewModel);

private:
    using ShapeBinding = OrvaneViewModel::ShapeSyncBinding;
    using TextBinding = OrvaneViewModel::TextSyncBinding;
    using GroupBinding = OrvaneViewModel::GroupSyncBinding;
    using ImageBinding = OrvaneViewModel::ImageSyncBinding;

    ShapeBinding& shapeBinding();
    TextBinding& textBinding();
    GroupBinding& groupBinding();
    ImageBinding& imageBinding();

    void applyShapeChange(const KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>& change);
    void updateShapeItem(ShapeItem& item, const OrvaneCore::ShapeModel& shape);
    void rebakeEditingHost(ShapeItem& item, const OrvaneCore::ShapeModel& shape);
    void applyClipMaskChange(const KQFile::ModelCollectionChange<OrvaneCore::ClipMaskModel>& change);
    bool applyLayerChange(const KQFile::ModelCollectionChange<OrvaneCore::LayerModel>& change, bool& reorder,
        std::unordered_set<KQFile::ModelID>& repainted);
    void orderCanvasLayers();
    // Nothing stays selected, entered or path-edited in a layer that is locked or hidden.
    void leaveUnusableLayers();
    void refreshDependentAdornments(const std::unordered_set<KQFile::ModelID>& adornments);
    template<class Model> void refreshDependentProxies(const KQFile::ModelCollectionChange<Model>& change);
    void refreshOnionSkinIfNeeded(bool needed);

    // The view model owns this sync, so it outlives every call made here.
    OrvaneViewModel& m_viewModel;
    std::shared_ptr<ShapeBinding> m_shapeBinding;
    std::shared_ptr<TextBinding> m_textBinding;
    std::shared_ptr<GroupBinding> m_groupBinding;
    std::shared_ptr<ImageBinding> m_imageBinding;
    LeaveFrozen m_leaveFrozen;
    std::function<void()> m_onionSkinRefresh;
    std::unique_ptr<OnionSkin> m_onionSkin;
    std::unique_ptr<GuideItems> m_guideItems;
    std::unique_ptr<SlashSync> m_slashSync;
    std::unique_ptr<ProxySync> m_proxySync;
};

} // namespace OrvaneAppKit
