/*
 * Solves fillets in the background before drawing asks for them. warm collects inputs from the
 * canvas on the calling thread, leaves out those the store already holds, and runs the remaining
 * solves at low priority. Results go into the store one by one as they arrive. A new call first
 * cancels the run before it, so at most one run is current.
 */
#include "OrvaneAppKit/CompileStore/InnerFilletsWarmer.h"

#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

struct Solved {
    KQFile::ModelID id;
    InnerFilletsKey key;
    InnerFilletsSolution solution;
};

// A group whose weights differ moves the shapes inside it per weight, which the canvas item of a
// shape does not know about; warming them would cache inputs no drawing asks for.
bool containersMayBeWarmed(const OrvaneCore::OrvaneModelController& controller)
{
    // One diverging group without an owning definition instance is enough to keep the contained
    // shapes of the whole document from being warmed.
    const auto groups = controller.groups()->all();
    return std::none_of(groups.begin(), groups.end(), [](const auto& group) {
        return group->hasGeometryDivergence() && !group->owningDefinitionInstance();
    });
}

bool strokeWantsFillets(const OrvaneCore::StrokeStyle& stroke)
{
    return stroke.minimumInnerRadius() && !stroke.dash()
        && stroke.alignment != OrvaneCore::StrokeAlignment::outside;
}

} // namespace

// Clearing m_task also tells the cancelled run's completion that it is no longer the current one.
void InnerFilletsWarmer::cancel()
{
    if (m_task)
        m_task->cancel();
    m_task.reset();
}

void InnerFilletsWarmer::warm(
    const InnerFilletsWarmSource& source, const OrvaneCore::OrvaneModelController& controller)
{
    // Comes before the store check, so an earlier run stops even when there is nothing to warm
    // now.
    cancel();
    auto store = source.innerFilletsStore();
    if (!store) {
        m_lastJobCount = 0;
        return;
    }
    const auto displayed = source.displayedWeight();
    const bool containers = containersMayBeWarmed(controller);

    std::vector<BackgroundSymbolWork::Job<std::optional<Solved>>> jobs;
    for (const auto& candidate : source.innerFilletCandidates()) {
        if (!candidate.model || !candidate.input)
            continue;
        if (!containers && candidate.insideContainer)
            continue;
        const auto& shape = *candidate.model;
        if (!strokeWantsFillets(shape.stroke()))
            continue;
        for (const auto weight : OrvaneCore::allWeights) {
            // Another weight is warmed only if the shape has the same geometry and transform there
            // as at the displayed weight. If regular is shown and bold has a wider outline, bold
            // is skipped.
            const bool qualifies = weight == displayed
                || (shape.geometry(weight) == shape.geometry(displayed)
                    && shape.transform(weight) == shape.transform(displayed));
            if (!qualifies)
                continue;
            auto input = candidate.input(weight);
            // Checked before the key is moved into the job below.
            if (!input || store->contains(input->first, shape.id()))
                continue;
            jobs.push_back([id = shape.id(), key = std::move(input->first),
                               solve = std::move(input->second)]() -> std::optional<Solved> {
                return Solved {id, key, solve ? solve() : InnerFilletsSolution {}};
            });
        }
    }
    m_lastJobCount = jobs.size();
    if (jobs.empty())
        return;

    auto task = std::make_shared<platform::CancellationSource>();
    m_task = task;
    std::weak_ptr<InnerFilletsStore> weakStore = store;
    std::weak_ptr<InnerFilletsWarmer> weakWarmer = weak_from_this();
    BackgroundSymbolWork::Options options;
    options.priority = WorkPriority::low;
    options.token = task->token();
    BackgroundSymbolWork::runIndexed<std::optional<Solved>>(
        std::move(jobs), options,
        [weakStore](std::size_t, std::optional<Solved> solved) {
            auto store = weakStore.lock();
            if (!solved || !store)
                return;
            // Not tied to the run that made it: the key alone decides the solution, so a late
            // result is still valid for its key.
            store->insertWarmed(solved->id, solved->key, std::move(solved->solution));
        },
        [weakWarmer, task](std::expected<void, BackgroundSymbolWork::Failure>) {
            auto warmer = weakWarmer.lock();
            // The callback holds its own task, so the comparison tells whether a newer run has
            // taken over; that run's task must stay.
            if (warmer && warmer->m_task == task)
                warmer->m_task.reset();
        });
}

} // namespace OrvaneAppKit
