// The drawing attributes: the fill and stroke the next shape drawn with a tool or the pen takes.
// They follow the last selected shape and the style changes of selected shapes, and shapes still
// being drawn follow them. Lines and waves never take or give a fill.
#pragma once

#include "KQFile/ModelCollectionChange.h"

#include <memory>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class ShapeItem;

class DrawingAttributeSeed {
public:
    // The attributes live in a shape model that belongs to no collection.
    DrawingAttributeSeed(std::shared_ptr<OrvaneCore::ShapeModel> attributes,
        std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine);

    const std::shared_ptr<OrvaneCore::ShapeModel>& attributes() const { return m_attributes; }

    void seedDrawingStyle(ShapeItem& item) const;
    // Every shape item still being drawn (provisional, without a model) takes the attributes and is
    // redrawn.
    void applyDrawingAttributesToProvisionalItems() const;
    // The style of the last selected shape in selection order becomes the drawing style.
    void adoptDrawingAttributesFromSelection() const;
    // A fill or stroke change of a selected shape becomes the drawing style.
    void adoptDrawingAttributes(const KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>& change) const;

private:
    void adopt(const OrvaneCore::ShapeModel& shape) const;

    std::shared_ptr<OrvaneCore::ShapeModel> m_attributes;
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> m_engine;
};

} // namespace OrvaneAppKit
