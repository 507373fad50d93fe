// The canvas item of a text shape at one master weight: the text laid out by a text engine, its
// frame following the measured text and the alignment's anchor on the first baseline, read back
// into a text geometry and written for every weight or for the one shown.
#pragma once

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQText/TextEngine.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/TextAlignment.h"

#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneTextItem final : public KQCanvasCore::LayoutItem,
                             public KQCanvasCore::Movable,
                             public ModelMembership<OrvaneCore::ShapeModel>,
                             public ModelWritingItem {
public:
    static constexpr double defaultFontSize = 64;

    OrvaneTextItem(const std::shared_ptr<OrvaneCore::ShapeModel>& model, platform::UUID parentContainerID,
        OrvaneCore::Weight weight);

    std::shared_ptr<OrvaneCore::ShapeModel> model() const { return m_model.lock(); }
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
    // Keeps the anchor point; the text moves around it.
    void setAlignment(OrvaneCore::TextAlignment alignment);
    platform::Font currentFont() const;
    OrvaneCore::TextGeometry textGeometry(OrvaneCore::Weight weight) const;
    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    // The glyphs placed on the frame.
    platform::GraphicsPath glyphOutlinePath() const;

    // The attributes every text engine starts from: the system font at 64 points, black.
    static KQText::TextAttributes defaultTextAttributes();
    static OrvaneCore::TextGeometry defaultGeometry();
    static std::unique_ptr<KQText::TextEngine> makeTextEngine(const OrvaneCore::TextGeometry& geometry);
    // The frame the text shape has at the weight; none when that weight's geometry is not text.
    static std::optional<platform::Rect> textFrame(
        const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight);

protected:
    std::shared_ptr<OrvaneCore::ShapeModel> membershipModel() const override { return m_model.lock(); }

private:
    void load(
        const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight, const OrvaneCore::TextGeometry& text);
    void placeFrame(platform::Point baseline);
    double alignmentFactor() const;

    std::weak_ptr<OrvaneCore::ShapeModel> m_model;
    std::unique_ptr<KQText::TextEngine> m_textEngine;
    double m_scaleX = 1;
    double m_scaleY = 1;
    OrvaneCore::TextAlignment m_alignment = OrvaneCore::TextAlignment::left;
    OrvaneCore::Weight m_composedWeight = OrvaneCore::Weight::regular;
};

} // namespace OrvaneAppKit
