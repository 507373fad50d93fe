// Model sync of one property change in a document of 1,000 objects, each shown by a canvas item:
// the binding's update, reparent and modification notice, as one change and as a change group.
#include "KQCanvasModelSync/ModelSyncBinding.h"
#include "KQFile/ModelObject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KQCanvasModelSync;
using KQFile::ModelID;

class Object final : public KQFile::CollectableModelObject {
public:
    using CollectableModelObject::CollectableModelObject;
    static KQFile::ModelType modelType() { return KQFile::ModelType("Object"); }
    std::shared_ptr<KQFile::CollectableModelObject> clone() const override
    {
        return std::make_shared<Object>(ModelID::random(modelType()));
    }
    double x = 0;
};

class Item final : public KQCanvasCore::LayoutItem {
public:
    using LayoutItem::LayoutItem;
};

using Binding = ModelSyncBinding<Object, Item>;
using Change = KQFile::ModelCollectionChange<Object>;

struct Document {
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine
        = std::make_shared<KQCanvasCore::BaseLayoutEngine>();
    std::shared_ptr<Binding> binding;
    std::vector<std::shared_ptr<Object>> objects;

    Document()
    {
        binding = Binding::make(
            engine, std::make_shared<Binding::Map>(), [](const Object&) { return true; }, nullptr,
            [this](const Object& object) {
                return std::make_shared<Item>(platform::UUID::random(),
                    platform::Rect::make(object.x, 0, 10, 10), engine->defaultLayer()->id());
            },
            [](Item& item, const Object& object, const std::optional<std::string>&) {
                item.setFrame(platform::Rect::make(object.x, 0, 10, 10));
            },
            [](const Item&) { return SyncParent::unchanged(); });
        std::vector<Change> inserts;
        for (int i = 0; i < 1000; ++i) {
            objects.push_back(std::make_shared<Object>(ModelID::random(Object::modelType())));
            objects.back()->x = i * 12;
            inserts.push_back(Change::inserted(objects.back()));
        }
        binding->apply(Change::group(std::move(inserts)));
    }
};

void onePropertyChange(benchmark::State& state)
{
    Document document;
    const auto& object = document.objects[500];
    const bool grouped = state.range(0) != 0;
    for (auto _ : state) {
        object->x += 1;
        if (grouped)
            document.binding->apply(Change::group({Change::changed(object, "x")}));
        else
            document.binding->apply(Change::changed(object, "x"));
    }
}
BENCHMARK(onePropertyChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
