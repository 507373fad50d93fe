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

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace OrvaneBench {

std::vector<std::string> distinctIconNames(std::size_t count)
{
    const std::filesystem::path fixtures = std::filesystem::path(ORVANE_FIXTURES_DIR);
    std::vector<std::string> files;
    for (const char* folder : {"icons", "icon-sources"}) {
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(fixtures / folder, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            const std::string relative = entry->path().lexically_relative(fixtures).generic_string();
            if (entry->is_regular_file() && entry->path().extension() == ".svg"
                && relative.find("/held-out/") == std::string::npos)
                files.push_back(relative);
        }
    }
    std::ranges::sort(files);
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const std::string& file : files) {
        std::ifstream stream(fixtures / file, std::ios::binary);
        std::ostringstream read;
        read << stream.rdbuf();
        const std::string text = read.str();
        // Icons that differ only in their markup draw the same: compare their path data alone.
        std::string data;
        for (std::size_t at = text.find(" d=\""); at != std::string::npos; at = text.find(" d=\"", at)) {
            const std::size_t begin = at + 4;
            const std::size_t end = text.find('"', begin);
            if (end == std::string::npos)
                break;
            data += text.substr(begin, end - begin) + '\n';
            at = end;
        }
        if (data.empty() || text.find("viewBox=\"") == std::string::npos || !seen.insert(data).second)
            continue;
        names.push_back(std::filesystem::path(file).lexically_relative("icons").generic_string());
        if (names.size() == count)
            break;
    }
    return names;
}

IconDragDocument::IconDragDocument(bool stroked, bool onion, DragIcons icons, int count)
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(OrvaneAppKit::OnionSkinPreferences::enabledKey, platform::DefaultsValue(onion));
    defaults.remove(OrvaneAppKit::OnionSkinPreferences::modeKey);
    std::vector<OrvaneCore::PathGeometry> outlines;
    const std::vector<std::string> names = icons == DragIcons::distinct
        ? distinctIconNames()
        : std::vector<std::string> {"material-symbols-400/settings.svg", "phosphor-bold/gear-bold.svg",
            "material-symbols-400/pets.svg", "adwaita-symbolic/folder-symbolic.svg",
            "material-symbols-700/face.svg"};
    for (const std::string& name : names) {
        if (auto icon = KQCanvasCore::TestSupport::loadIcon(name))
            outlines.push_back(OrvaneCore::pathGeometryFromKQPath(icon->path));
    }
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "drag");
    for (int index = 0; index < count && !outlines.empty(); ++index) {
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 takes the string of the empty identifier for read uninitialised once inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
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
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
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
