#include "IconDragDocument.h"

#include "support/SvgPathData.h"

#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/ViewModel/CanvasPreferences.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/AffineTransform.h"

#include <string>
#include <vector>

namespace OrvaneBench {

IconDragDocument::IconDragDocument(bool stroked, bool onion)
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(OrvaneAppKit::OnionSkinPreferences::enabledKey, platform::DefaultsValue(onion));
    defaults.remove(OrvaneAppKit::OnionSkinPreferences::modeKey);
    std::vector<OrvaneCore::PathGeometry> outlines;
    for (const char* name :
        {"material-symbols-400/settings.svg", "phosphor-bold/gear-bold.svg", "material-symbols-400/pets.svg",
            "adwaita-symbolic/folder-symbolic.svg", "material-symbols-700/face.svg"}) {
        if (auto icon = KQCanvasCore::TestSupport::loadIcon(name))
            outlines.push_back(OrvaneCore::pathGeometryFromKQPath(icon->path));
    }
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "drag");
    for (int index = 0; index < 1000 && !outlines.empty(); ++index) {
        controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setName("Icon " + std::to_string(index));
            shape.setParentLayerID(skeleton.layer->id());
            shape.setZOrder(index);
            // Each icon is drawn in a 100-unit square; the grid places them 110 apart at a tenth.
            const auto geometry = OrvaneCore::ShapeGeometry::path(outlines[index % outlines.size()]);
            const double x = (index % 40) * 11.0;
            const double y = (index / 40) * 11.0;
            shape.setGeometry(geometry.applying(platform::AffineTransform::scale(0.1, 0.1).concatenating(
                platform::AffineTransform::translation(x, y))));
            if (stroked) {
                auto stroke = OrvaneCore::ShapeModel::defaultStroke();
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                // Thinner at Ultralight and thicker at Black, as strokes drawn across the weights
                // are: every ghost then shows its own stroke band.
                stroke.setWidth(OrvaneCore::Weighted<double>(true, 0.25, 0.5, 1));
                shape.setStroke(stroke);
            }
        });
    }
    OrvaneAppKit::OrvaneViewModel::Services services;
    services.preferences = std::make_shared<OrvaneAppKit::FixedCanvasPreferences>();
    viewModel = OrvaneAppKit::OrvaneViewModel::make(controller, services);
    queue->runUntilIdle();
    for (const auto& shape : controller->shapes()->all()) {
        if (auto item = viewModel->items().item(*shape))
            selected.push_back(item);
    }
    viewModel->engine()->selection().select(selected, false);
    queue->runUntilIdle();
}

IconDragDocument::~IconDragDocument()
{
    platform::UserDefaults::standard().remove(OrvaneAppKit::OnionSkinPreferences::enabledKey);
    platform::MainQueue::install(previousQueue);
}

} // namespace OrvaneBench
