#pragma once

// The element keys of the placed instances a layer or group holds: proxies, adornments and
// slashes, frontmost first, found anywhere in the document by unique ID, and removed by index.

#include "KQFileScripting/ScriptClass.h"

#include <functional>
#include <memory>
#include <vector>

namespace OrvaneCore {
class ProxyModel;
class AdornmentModel;
class SlashModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class ORVFacade;

struct PlacedInstanceLists {
    std::vector<std::shared_ptr<OrvaneCore::ProxyModel>> proxies;
    std::vector<std::shared_ptr<OrvaneCore::AdornmentModel>> adornments;
    std::vector<std::shared_ptr<OrvaneCore::SlashModel>> slashes;
};

// The three element entries over a container facade whose lists the function answers (none when
// the container is gone).
std::vector<KQFileScripting::ScriptElement> placedInstanceElements(
    std::function<std::optional<PlacedInstanceLists>(ORVFacade&)> lists);

} // namespace OrvaneAppKit
