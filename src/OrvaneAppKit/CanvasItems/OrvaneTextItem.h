// The canvas item of a text shape at one master weight: the text laid out by a text engine, its
// frame following the measured text and the alignment's anchor on the first baseline, read back
// into a text geometry and written for every weight or for the one shown. It is typed into in
// place, stretched by its scales (never by its font size), moved, rotated, sheared, duplicated and
// drawn as live text or, when it knocks out or erases, as the outline of its glyphs.
#pragma once

#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQText/TextEngine.h"
#include "OrvaneAppKit/CanvasItems/CanvasRootTranslatable.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/WeightLiveGeometryProviding.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/TextAlignment.h"

#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneTextItem final : public KQCanvasCore::LayoutItem,
                             public KQCanvasCore::Movable,
                             public KQCanvasCore::Resizable,
                             public KQCanvasCore::Rotatable,
                             public KQCanvasCore::Shearable,
                             public KQCanvasCore::HandleProvider,
                             public KQCanvasCore::NaturalSizable,
                             public KQCanvasCore::RenderDescribable,
                             public KQCanvasCore::PartRenderable,
                             public KQCanvasCore::Duplicatable,
                             public KQCanvasCore::Deletable,
                             public KQCanvasCore::GroupableItem,
                             public KQCanvasCore::TextEditable,
                             public KQCanvasCore::SnapFeatureProviding,
                             public CanvasRootTranslatable,
                             public WeightLiveGeometryProviding,
                             public ModelMembership<OrvaneCore::ShapeModel>,
                             public ModelWritingItem {
public:
    static constexpr double defaultFontSize = 64;

    struct ResolvedFill {
        std::optional<OrvaneCore::Paint> fill;
        std::optional<platform::Color> colour;
        friend bool operator==(const ResolvedFill&, const ResolvedFill&) = default;
    };

    OrvaneTextItem(const std::shared_ptr<OrvaneCore::ShapeModel>& model, platform::UUID parentContainerID,
        OrvaneCore::Weight weight);
    // A new, empty text whose first baseline starts at the point, over a model that belongs to no
    // document until the item is committed.
    static std::shared_ptr<OrvaneTextItem> makeFresh(platform::Point point, platform::UUID parentContainerID);

    std::shared_ptr<OrvaneCore::ShapeModel> model() const { return m_model.lock(); }
    // The model a fresh or duplicated item keeps alive until it is committed.
    const std::shared_ptr<OrvaneCore::ShapeModel>& ownedClone() const { return m_ownedClone; }
    bool isFreshCreation() const { return m_isFreshCreation; }
    const KQText::TextEngine& textEngine() const { return *m_textEngine; }
    KQText::TextEngine& textEngine() { return *m_textEngine; }
    OrvaneCore::TextAlignment alignment() const { return m_alignment; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    OrvaneCore::Weight composedWeight() const { return m_composedWeight; }

    // Reloads from the model at the weight; a weight whose geometry is not text changes only the
    // lock and visibility.
    void update(const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight);
    // Resizes the frame to the measured text, keeping the anchor end and the top.
    void fitFrameToText();
    // Stretches the text by new scales about its anchor point, the frame fitted to it.
    void setScales(double x, double y);
    // Keeps the anchor point; the text moves around it.
    void setAlignment(OrvaneCore::TextAlignment alignment);
    platform::Font currentFont() const;
    OrvaneCore::TextGeometry textGeometry(OrvaneCore::Weight weight) const;
    // The current geometry with the plain string and no styling.
    OrvaneCore::TextGeometry liveTextGeometry() const;
    OrvaneCore::ShapeGeometry liveGeometry() const override;
    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<std::string> provisionalActionName() const override;
    bool restoreIfFrozen(OrvaneCore::Weight weight) override;
    void translateModel(platform::Point delta) override;
    // The frame's box features and the anchor point on the first baseline.
    std::vector<KQCanvasCore::SnapFeature> snapFeatures(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // The glyphs placed on the frame.
    platform::GraphicsPath glyphOutlinePath() const;

    // Drawing.
    ResolvedFill resolvedFill(const OrvaneCore::PresentationContext& presentation) const;
    // The foreground of the whole text; black for none. Unchanged colours are not rewritten.
    void applyTextColour(const std::optional<platform::Color>& colour) const;
    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    double renderOutset(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // PartRenderable: inside a group or clip mask that draws its content as one colour unit, the
    // glyphs are drawn in the unit's fill passes; the text being typed into draws itself.
    bool participatesInRenderParts(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::RenderPart& part) const override;

    // In-place editing. Line breaks typed or pasted become spaces: a text item is one line.
    std::size_t length() const override;
    platform::TextRange selectedRange() const override;
    void setSelectedRange(platform::TextRange range) override;
    std::optional<platform::TextRange> markedRange() const override;
    bool acceptsNewlines() const override { return false; }
    std::optional<std::string> attributedSubstring(platform::TextRange range) const override;
    void insertText(const std::string& text, std::optional<platform::TextRange> replacementRange) override;
    void setMarkedText(const std::string& text, platform::TextRange selectedRange,
        std::optional<platform::TextRange> replacementRange) override;
    void unmarkText() override;
    void deleteBackward() override;
    void deleteForward() override;
    void deleteWordBackward() override;
    void deleteWordForward() override;
    void deleteToBeginningOfLine() override;
    void deleteToEndOfLine() override;
    void moveCaret(KQCanvasCore::TextMovement movement, bool extending) override;
    platform::Rect caretRect(std::size_t characterOffset) const override;
    std::vector<platform::Rect> selectionRects() const override;
    std::size_t characterOffset(platform::Point point) const override;
    platform::TextRange wordRange(std::size_t offset) const override;
    platform::TextRange paragraphRange(std::size_t offset) const override;

    // Handles and gestures. Resizing changes the scales only.
    std::vector<KQCanvasCore::HandleRef> handles(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::unordered_set<KQCanvasCore::ResizeHandle> supportedResizeHandles() const override;
    std::optional<platform::Rect> proposeResize(const platform::Rect& frame,
        KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine& engine) override;
    void revertResize(const platform::Rect& frame, KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<KQCanvasCore::ShearFactors> proposeShear(
        KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine& engine) override;
    bool isAtNaturalSize() const override;
    void resetToNaturalSize() override;

    std::shared_ptr<KQCanvasCore::LayoutItem> duplicate(KQCanvasCore::BaseLayoutEngine& engine) override;
    void prepareForDeletion(KQCanvasCore::BaseLayoutEngine& engine) override;
    // Folds the container's transform into the text's rotation, shear and scales; a transform that
    // collapses the text changes nothing.
    bool bakeContainerTransform(const platform::AffineTransform& transform) override;

    // The attributes every text engine starts from: the system font at 64 points, black.
    static KQText::TextAttributes defaultTextAttributes();
    static OrvaneCore::TextGeometry defaultGeometry();
    // The engine of a text shape at a weight: the shared string with the styling shown at that
    // weight, or the weight's own geometry when there is no styling.
    static std::shared_ptr<KQText::TextEngine> makeTextEngine(const OrvaneCore::ShapeModel& model,
        OrvaneCore::Weight weight, const OrvaneCore::TextGeometry& geometry);
    static std::shared_ptr<KQText::TextEngine> makeTextEngine(const OrvaneCore::TextGeometry& geometry);
    // The frame the text shape has at the weight; none when that weight's geometry is not text.
    static std::optional<platform::Rect> textFrame(
        const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight);
    // The glyphs of the text shape at the weight in the object's own space, before its rotation
    // and shear.
    static platform::GraphicsPath outlinePath(const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight,
        const OrvaneCore::TextGeometry& geometry);

protected:
    std::shared_ptr<OrvaneCore::ShapeModel> membershipModel() const override { return m_model.lock(); }

private:
    OrvaneTextItem(platform::UUID id, platform::UUID parentContainerID);

    void load(
        const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight, const OrvaneCore::TextGeometry& text);
    void placeFrame(platform::Point baseline);
    platform::Point anchorPoint() const;
    double alignmentFactor() const;
    bool isBeingEdited(const KQCanvasCore::BaseLayoutEngine& engine) const;
    std::optional<OrvaneCore::Knockout> knockoutInfo() const;
    platform::Rect scaledRect(platform::Rect rect) const;

    std::weak_ptr<OrvaneCore::ShapeModel> m_model;
    std::shared_ptr<OrvaneCore::ShapeModel> m_ownedClone;
    std::shared_ptr<KQText::TextEngine> m_textEngine;
    double m_scaleX = 1;
    double m_scaleY = 1;
    OrvaneCore::TextAlignment m_alignment = OrvaneCore::TextAlignment::left;
    std::optional<OrvaneCore::Paint> m_provisionalFill;
    bool m_isFreshCreation = false;
    mutable std::optional<platform::Color> m_appliedColour;
    OrvaneCore::Weight m_composedWeight = OrvaneCore::Weight::regular;
};

} // namespace OrvaneAppKit
