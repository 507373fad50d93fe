#pragma once

// A document's cache of scripting facades: at most one facade per model identifier, made by the
// factory that picks the facade class for an object's type, dropped when its identifier is found
// to resolve no more. Holds the model controller weakly; without it no facade is made.

#include "KQFileScripting/ModelFacade.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KQFileScripting {

class FacadeRegistry {
public:
    using Factory
        = std::function<std::shared_ptr<ModelFacade>(const std::shared_ptr<KQFile::CollectableModelObject>&,
            const std::shared_ptr<KQFile::ModelController>&)>;

    FacadeRegistry(const std::shared_ptr<KQFile::ModelController>& controller, Factory factory);

    // The cached facade of the object's identifier, or a new one from the factory (cached).
    std::shared_ptr<ModelFacade> facade(const std::shared_ptr<KQFile::CollectableModelObject>& object);
    // The facade of the live object with the identifier; drops the cache entry when there is none.
    std::shared_ptr<ModelFacade> facadeForID(const KQFile::ModelID& id);
    // The facade of the object of the type whose unique identifier (UUID text) scripts give.
    std::shared_ptr<ModelFacade> facadeForUniqueID(std::string_view uniqueID, const KQFile::ModelType& type);
    // The facades of the objects in order, leaving out objects without one.
    std::vector<std::shared_ptr<ModelFacade>> facades(
        const std::vector<std::shared_ptr<KQFile::CollectableModelObject>>& objects);

    void purgeAll() { m_cache.clear(); }
    // Drops the facade of one identifier, so that the next request makes a new one.
    void forget(const KQFile::ModelID& id) { m_cache.erase(id); }
    std::size_t cachedCount() const { return m_cache.size(); }

private:
    std::weak_ptr<KQFile::ModelController> m_controller;
    Factory m_factory;
    std::unordered_map<KQFile::ModelID, std::shared_ptr<ModelFacade>> m_cache;
};

} // namespace KQFileScripting
