#include "BenchSymbols.h"

#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <string>
#include <vector>

namespace OrvaneBench {

void populateSample(OrvaneCore::OrvaneModelController& model)
{
    OrvaneCore::SampleSymbol::populate(model, "sample");
}

void populateFiftyShapes(OrvaneCore::OrvaneModelController& model)
{
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(model, "grid");
    for (int index = 0; index < 50; ++index) {
        model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setName("Shape " + std::to_string(index));
            shape.setParentLayerID(skeleton.layer->id());
            shape.setZOrder(index);
            const double x = (index % 10) * 9.0;
            const double y = (index / 10) * 14.0;
            shape.setGeometry(index % 3 == 0
                    ? OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(x, y, 7, 7))
                    : OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(x, y, 7, 10)));
            if (index % 2 == 0) {
                auto stroke = OrvaneCore::ShapeModel::defaultStroke();
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                stroke.setWidth(OrvaneCore::Weighted<double>(1.0));
                shape.setStroke(stroke);
            }
        });
    }
}

OrvaneCore::SFSymbolExporter::MasterInput masterInput(Populate populate)
{
    auto model = OrvaneCore::OrvaneModelController::create();
    populate(*model);
    const auto snapshot = OrvaneCore::compileSnapshot(model->alternates()->all().front());
    std::vector<std::string> warnings;
    auto layers = OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), snapshot, warnings);
    const OrvaneCore::SFSymbolExporter exporter(
        OrvaneCore::defaultTemplateVersion, OrvaneCore::SFMasterSet::allWeights);
    return *exporter.masterInput(
        std::move(layers), snapshot.alternate, OrvaneCore::SFSymbolExporter::neutralDefaults(), warnings);
}

} // namespace OrvaneBench
