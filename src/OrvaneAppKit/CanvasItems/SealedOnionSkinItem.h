// A ghost of sealed content (a proxy, a source layer, a slash, an adornment) at another master
// weight: the compiled ink of that weight, baked once when the onion skin is built and drawn in the
// ghost's tint at half opacity. Afterwards it only follows its target: a linked ghost keeps its
// offset and scales with the target, an unlinked one switches on once the target moves away from
// where it was baked.
#pragma once

#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "OrvaneAppKit/CanvasItems/EditorItemRole.h"
#include "OrvaneAppKit/CanvasItems/SealedOnionInkProviding.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Color.h"

namespace OrvaneAppKit {

// The ink of a sealed ghost in the ghost's tint, as one transparency layer at the ghost's alpha, so
// that erasing steps cut holes only into the ghost.
class SealedGhostDescription final : public KQCanvasCore::RenderDescription {
public:
    SealedGhostDescription(SealedInk steps, platform::Color tint, double alpha, platform::Rect bounds);

    const SealedInk& steps() const { return m_steps; }
    const platform::Color& tint() const { return m_tint; }
    double alpha() const { return m_alpha; }

    void draw(platform::GraphicsContext& in) const override;
    platform::Rect bounds() const override { return m_bounds; }
    KQCanvasCore::RenderDescriptionRef applying(
        const KQCanvasCore::CanvasTransform& transform) const override;

private:
    SealedInk m_steps;
    platform::Color m_tint;
    double m_alpha;
    platform::Rect m_bounds;
};

class SealedOnionSkinItem final : public KQCanvasCore::LayoutItem,
                                  public KQCanvasCore::RenderDescribable,
                                  public KQCanvasCore::LayoutDependent,
                                  public EditorItemRoleProviding {
public:
    struct Baking {
        platform::UUID targetID;
        OrvaneCore::Weight weight = OrvaneCore::Weight::regular;
        bool linked = false;
        // The target's ink at the weight, in the target's frame space.
        SealedInk ink;
        platform::Color tint = platform::Color::black();
        bool bakedDifference = false;
        platform::Rect bakedTargetBox;
        platform::UUID parentContainerID;
    };

    // A ghost with the ink moved to its own frame, the union of the ink's boxes; none for ink that
    // covers nothing.
    static std::shared_ptr<SealedOnionSkinItem> make(Baking baking);

    const platform::UUID& targetID() const { return m_targetID; }
    OrvaneCore::Weight weight() const { return m_weight; }
    bool linked() const { return m_linked; }
    const SealedInk& steps() const { return m_steps; }
    const platform::Color& tint() const { return m_tint; }
    double alpha() const { return 0.5; }
    bool bakedDifference() const { return m_bakedDifference; }
    const platform::Rect& bakedTargetBox() const { return m_bakedTargetBox; }
    const platform::Rect& bakedFrame() const { return m_bakedFrame; }
    bool liveDivergence() const { return m_liveDivergence; }

    bool drawsSelectionOutline() const override { return false; }
    EditorItemRole editorItemRole() const override { return EditorItemRole::sealedOnionGhost; }

    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    KQCanvasCore::UUIDSet layoutDependencies() const override { return {m_targetID}; }
    bool layoutDependenciesAreFixed() const override { return true; }
    void layoutDependenciesDidUpdate(KQCanvasCore::BaseLayoutEngine& engine) override;
    void layoutDependencyRemoved(const KQCanvasCore::UUIDSet&, KQCanvasCore::BaseLayoutEngine&) override { }

private:
    SealedOnionSkinItem(Baking baking, platform::Rect bakedFrame);

    platform::UUID m_targetID;
    OrvaneCore::Weight m_weight;
    bool m_linked;
    SealedInk m_steps;
    platform::Color m_tint;
    bool m_bakedDifference;
    platform::Rect m_bakedTargetBox;
    platform::Rect m_bakedFrame;
    bool m_liveDivergence = false;
};

} // namespace OrvaneAppKit
