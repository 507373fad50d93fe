// A model controller with every document collection and an undo manager that makes each
// registration a step of its own, and a recorder of the change reports one collection sends.
#pragma once

#include "KQFile/ModelCollection.h"
#include "KQFile/ModelController.h"
#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Document/ImportAttribution.h"
#include "platform/foundation/UndoManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrvaneCore::DocumentTesting {

class TestController final : public KQFile::ModelController {
public:
    platform::UndoManager* undoManager() const override { return m_undoManager.get(); }

    // Registers every document collection but the shapes'; defined apart, so that a test
    // includes only the models it uses.
    static std::shared_ptr<TestController> make();

    template<class Model> std::shared_ptr<Model> make(const std::function<void(Model&)>& setup = {})
    {
        return collection<Model>()->newObject(std::nullopt, setup);
    }

    platform::UndoManager& undo() { return *m_undoManager; }

private:
    std::unique_ptr<platform::UndoManager> m_undoManager;
};

inline ImportAttribution attributionFrom(
    std::string sourceName, std::optional<std::string> usageRestrictions = {})
{
    ImportAttribution attribution;
    attribution.sourceName = std::move(sourceName);
    attribution.usageRestrictions = std::move(usageRestrictions);
    return attribution;
}

// The keys of the `changed` reports a collection sends, in order.
template<class Model> struct ReportedKeys {
    explicit ReportedKeys(KQFile::ModelCollection<Model>& collection)
        : subscription(collection.changePublisher().subscribe(
            [this](const KQFile::ModelCollectionChange<Model>& change) {
                if (change.kind == KQFile::ModelCollectionChange<Model>::Kind::changed)
                    keys.push_back(change.key);
            }))
    {
    }
    std::vector<std::string> keys;
    platform::Cancellable subscription;
};

} // namespace OrvaneCore::DocumentTesting
