#include "OrvaneCore/Package/OrvaneModelController.h"

#include <algorithm>
#include <limits>

namespace OrvaneCore {

OrvaneModelController::OrvaneModelController(CreationToken, platform::UndoManager* undoManager)
    : m_undoManager(undoManager)
{
}

std::shared_ptr<OrvaneModelController> OrvaneModelController::create(platform::UndoManager* undoManager)
{
    auto controller = std::make_shared<OrvaneModelController>(CreationToken {}, undoManager);
    controller->makeDocumentCollections();
    controller->makeContainerCollections();
    controller->makeShapeCollections();
    controller->makePlacedCollections();
    return controller;
}

std::shared_ptr<DocumentModel> OrvaneModelController::document()
{
    if (auto existing = documentIfLoaded())
        return existing;
    return disableUndo([this] { return m_documents->newObject(); });
}

std::shared_ptr<DocumentModel> OrvaneModelController::documentIfLoaded() const
{
    auto all = m_documents->all();
    return all.empty() ? nullptr : all.front();
}

void OrvaneModelController::pushChangeGroup()
{
    if (m_changeGroupDepth < std::numeric_limits<std::int64_t>::max())
        ++m_changeGroupDepth;
    ModelController::pushChangeGroup();
}

void OrvaneModelController::popChangeGroup()
{
    ModelController::popChangeGroup();
    m_changeGroupDepth = std::max<std::int64_t>(0, m_changeGroupDepth - 1);
    if (m_changeGroupDepth == 0)
        m_changeGroupDidClose.send();
}

void OrvaneModelController::didFinishLoading()
{
    if (m_onDidFinishLoading)
        m_onDidFinishLoading();
}

std::vector<std::int64_t> OrvaneModelController::allZOrders() const
{
    std::vector<std::int64_t> zOrders;
    const auto gather = [&zOrders](const auto& collection) {
        for (const auto& object : collection->all())
            zOrders.push_back(object->storedFields().zOrder);
    };
    gather(m_shapes);
    gather(m_groups);
    gather(m_clipMasks);
    gather(m_images);
    gather(m_proxies);
    gather(m_adornments);
    gather(m_slashes);
    return zOrders;
}

std::int64_t OrvaneModelController::nextTopZOrder() const
{
    const auto zOrders = allZOrders();
    if (zOrders.empty())
        return 0;
    const std::int64_t top = *std::max_element(zOrders.begin(), zOrders.end());
    return top == std::numeric_limits<std::int64_t>::max() ? top : top + 1;
}

std::int64_t OrvaneModelController::nextBottomZOrder() const
{
    const auto zOrders = allZOrders();
    if (zOrders.empty())
        return 0;
    const std::int64_t bottom = *std::min_element(zOrders.begin(), zOrders.end());
    return bottom == std::numeric_limits<std::int64_t>::min() ? bottom : bottom - 1;
}

} // namespace OrvaneCore
