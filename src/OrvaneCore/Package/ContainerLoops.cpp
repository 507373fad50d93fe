#include "OrvaneCore/Package/ContainerLoops.h"

#include "OrvaneCore/Package/OrvaneModelController.h"

#include <algorithm>
#include <unordered_map>

namespace OrvaneCore {

std::size_t containersOnLoops(const OrvaneModelController& controller)
{
    std::vector<const CanvasChildModel*> containers;
    for (const auto& group : controller.groups()->all())
        containers.push_back(group.get());
    for (const auto& clip : controller.clipMasks()->all())
        containers.push_back(clip.get());

    // Every container has at most one link up, so each walk either ends, meets a container an
    // earlier walk settled, or closes a loop on its own path; every container is walked once.
    enum class State { onPath, settled };
    std::unordered_map<const CanvasChildModel*, State> states;
    std::size_t onLoops = 0;
    std::vector<const CanvasChildModel*> path;
    for (const CanvasChildModel* start : containers) {
        path.clear();
        const CanvasChildModel* current = start;
        while (current && !states.contains(current)) {
            states.emplace(current, State::onPath);
            path.push_back(current);
            current = current->nextContainerUp();
        }
        if (current && states.at(current) == State::onPath)
            onLoops += static_cast<std::size_t>(path.end() - std::find(path.begin(), path.end(), current));
        for (const CanvasChildModel* walked : path)
            states[walked] = State::settled;
    }
    return onLoops;
}

} // namespace OrvaneCore
