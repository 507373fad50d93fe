// Moving unit settings between shapes and the colour-overriding groups and clip masks that own
// them, and the upgrade that gives old documents' containers the settings of their shapes.

#include "OrvaneCore/Package/OrvaneModelController.h"

#include <algorithm>
#include <unordered_set>

namespace OrvaneCore {

namespace {

using Source = OrvaneModelController::Source;
using UnitSettings = OrvaneModelController::UnitSettings;

struct Child {
    std::shared_ptr<ShapeModel> shape;
    std::optional<ColorOverrideContainer> container;
    std::int64_t zOrder = 0;
};

// The shapes, groups and clip masks a container draws, stably sorted by z-order; a clip mask's
// members in the mask role are not drawn.
std::vector<Child> childrenInDrawingOrder(const ColorOverrideContainer& container)
{
    std::vector<Child> children;
    const auto gather = [&](const auto& owner, std::string_view link, bool contentOnly) {
        for (auto& shape : owner->template inverse<ShapeModel>(link)) {
            if (!contentOnly || shape->clipRole() != 0)
                children.push_back({shape, std::nullopt, shape->zOrder()});
        }
        for (auto& group : owner->template inverse<GroupModel>(link)) {
            if (!contentOnly || group->clipRole() != 0)
                children.push_back({nullptr, ColorOverrideContainer(group), group->zOrder()});
        }
        for (auto& clip : owner->template inverse<ClipMaskModel>(link)) {
            if (!contentOnly || clip->clipRole() != 0)
                children.push_back({nullptr, ColorOverrideContainer(clip), clip->zOrder()});
        }
    };
    if (const auto* group = container.group())
        gather(*group, "parentGroup", false);
    else if (const auto* clip = container.clip())
        gather(*clip, "clipMask", true);
    std::stable_sort(
        children.begin(), children.end(), [](const Child& a, const Child& b) { return a.zOrder < b.zOrder; });
    return children;
}

// One walk over a document's containers. A container entered a second time can only be reached
// through a loop of parent links in damaged data; it is treated as absent and the loop noted.
class ContainerWalk {
public:
    bool metLoop() const { return m_metLoop; }

    void drawnShapes(
        const ColorOverrideContainer& container, std::vector<std::shared_ptr<ShapeModel>>& shapes)
    {
        if (!enter(container.id()))
            return;
        for (const Child& child : childrenInDrawingOrder(container)) {
            if (child.shape)
                shapes.push_back(child.shape);
            else
                drawnShapes(*child.container, shapes);
        }
    }

    void sources(const ColorOverrideContainer& container, std::vector<Source>& sources)
    {
        if (!enter(container.id()))
            return;
        for (const Child& child : childrenInDrawingOrder(container)) {
            if (child.shape)
                sources.push_back(Source::shape(child.shape));
            else if (child.container->isColourUnit())
                sources.push_back(Source::unit(*child.container));
            else
                this->sources(*child.container, sources);
        }
    }

    // Whether an object with this parent group and clip mask shows inside the container: no
    // hidden group or clip mask lies between them.
    bool isShown(std::shared_ptr<GroupModel> group, std::shared_ptr<ClipMaskModel> clip,
        const ColorOverrideContainer& within)
    {
        std::unordered_set<KQFile::ModelID> visited;
        while (group || clip) {
            const KQFile::ModelID& id = group ? group->id() : clip->id();
            if (!visited.insert(id).second) {
                m_metLoop = true;
                return true;
            }
            if (group) {
                if (within.group() && *within.group() == group)
                    return true;
                if (!group->isVisible())
                    return false;
                auto next = group->parentGroup();
                clip = group->clipMask();
                group = std::move(next);
            } else {
                if (within.clip() && *within.clip() == clip)
                    return true;
                if (!clip->isVisible())
                    return false;
                group = clip->parentGroup();
                clip = clip->clipMask();
            }
        }
        return true;
    }

    // Whether a colour-overriding container encloses the object `start`, which has this parent
    // group and clip mask; reaching `start` again is a loop, not an enclosing container.
    bool hasEnclosingColourUnit(
        const KQFile::ModelID& start, std::shared_ptr<GroupModel> group, std::shared_ptr<ClipMaskModel> clip)
    {
        std::unordered_set<KQFile::ModelID> visited {start};
        while (group || clip) {
            const ColorOverrideContainer container
                = group ? ColorOverrideContainer(group) : ColorOverrideContainer(clip);
            if (!visited.insert(container.id()).second) {
                m_metLoop = true;
                return false;
            }
            if (container.isColourUnit())
                return true;
            if (group) {
                auto next = group->parentGroup();
                clip = group->clipMask();
                group = std::move(next);
            } else {
                group = clip->parentGroup();
                clip = clip->clipMask();
            }
        }
        return false;
    }

private:
    bool enter(const KQFile::ModelID& id)
    {
        if (m_entered.insert(id).second)
            return true;
        m_metLoop = true;
        return false;
    }

    std::unordered_set<KQFile::ModelID> m_entered;
    bool m_metLoop = false;
};

std::pair<std::shared_ptr<GroupModel>, std::shared_ptr<ClipMaskModel>> placeOf(const Source& source)
{
    if (const auto* shape = std::get_if<std::shared_ptr<ShapeModel>>(&source.value))
        return {(*shape)->parentGroup(), (*shape)->clipMask()};
    const auto& container = std::get<ColorOverrideContainer>(source.value);
    if (const auto* group = container.group())
        return {(*group)->parentGroup(), (*group)->clipMask()};
    return {(*container.clip())->parentGroup(), (*container.clip())->clipMask()};
}

bool isVisible(const Source& source)
{
    if (const auto* shape = std::get_if<std::shared_ptr<ShapeModel>>(&source.value))
        return (*shape)->isVisible();
    return std::get<ColorOverrideContainer>(source.value).isVisible();
}

std::vector<Source> shownSources(
    std::vector<Source> sources, const ColorOverrideContainer& container, ContainerWalk& walk)
{
    std::vector<Source> shown;
    for (const Source& source : sources) {
        auto [group, clip] = placeOf(source);
        if (isVisible(source) && walk.isShown(std::move(group), std::move(clip), container))
            shown.push_back(source);
    }
    return shown.empty() ? sources : shown;
}

void writeSettings(const UnitSettings& settings, const ColorOverrideContainer& container)
{
    const auto write = [&](const auto& target) {
        target->setKnockout(settings.knockout);
        target->setCanPulse(settings.canPulse);
        target->setCanRotate(settings.canRotate);
        target->setTags(settings.tags);
        target->setValueDrivenShadingStep(settings.isValueDrivenShadingStep);
    };
    if (const auto* group = container.group())
        write(*group);
    else if (const auto* clip = container.clip())
        write(*clip);
}

std::string joinedNotes(const std::vector<std::string>& notes)
{
    std::string text;
    for (std::size_t index = 0; index < notes.size(); ++index) {
        if (index > 0)
            text += index + 1 == notes.size() ? " and " : ", ";
        text += notes[index];
    }
    return text;
}

} // namespace

UnitSettings OrvaneModelController::Source::settings() const
{
    if (const auto* shape = std::get_if<std::shared_ptr<ShapeModel>>(&value)) {
        const ShapeModel& s = **shape;
        return {decodeCachedJSON<Knockout>(s.knockoutJSON()).value_or(Knockout::none()), s.canPulse(),
            s.canRotate(), s.tags(), s.isValueDrivenShadingStep()};
    }
    const auto& container = std::get<ColorOverrideContainer>(value);
    return {container.knockout(), container.canPulse(), container.canRotate(), container.tags(),
        container.isValueDrivenShadingStep()};
}

std::string OrvaneModelController::Source::name() const
{
    if (const auto* shape = std::get_if<std::shared_ptr<ShapeModel>>(&value))
        return (*shape)->name();
    return std::get<ColorOverrideContainer>(value).displayName();
}

std::vector<std::shared_ptr<ShapeModel>> OrvaneModelController::drawnShapes(
    const ColorOverrideContainer& container)
{
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    ContainerWalk().drawnShapes(container, shapes);
    return shapes;
}

std::vector<Source> OrvaneModelController::settingsSources(
    const ColorOverrideContainer& container, bool shownOnly)
{
    ContainerWalk walk;
    std::vector<Source> sources;
    walk.sources(container, sources);
    return shownOnly ? shownSources(std::move(sources), container, walk) : sources;
}

std::vector<std::string> OrvaneModelController::takeUnitSettings(
    const std::vector<Source>& sources, const ColorOverrideContainer& container)
{
    if (sources.empty())
        return {};
    std::vector<UnitSettings> all;
    all.reserve(sources.size());
    for (const Source& source : sources)
        all.push_back(source.settings());

    std::vector<std::string> notes;
    UnitSettings chosen;
    const auto allEqual = [&](auto member) {
        return std::all_of(
            all.begin(), all.end(), [&](const UnitSettings& s) { return s.*member == all.front().*member; });
    };

    if (allEqual(&UnitSettings::knockout)) {
        chosen.knockout = all.front().knockout;
    } else {
        std::size_t pick = 0;
        while (pick < all.size() && !all[pick].knockout.enabled)
            ++pick;
        if (pick == all.size())
            pick = 0;
        chosen.knockout = all[pick].knockout;
        notes.push_back("knockout (it now uses \u201C" + sources[pick].name() + "\u201D's)");
    }

    const auto anyOn = [&](bool UnitSettings::*member, std::string_view note) {
        const bool on = std::any_of(all.begin(), all.end(), [&](const UnitSettings& s) { return s.*member; });
        if (!allEqual(member))
            notes.emplace_back(note);
        return on;
    };
    chosen.canPulse = anyOn(&UnitSettings::canPulse, "Can Pulse (now on)");
    chosen.canRotate = anyOn(&UnitSettings::canRotate, "Can Rotate (now on)");
    chosen.isValueDrivenShadingStep
        = anyOn(&UnitSettings::isValueDrivenShadingStep, "the Variable Rendering step (now on)");

    if (allEqual(&UnitSettings::tags)) {
        chosen.tags = all.front().tags;
    } else {
        std::size_t pick = 0;
        while (pick < all.size() && all[pick].tags.empty())
            ++pick;
        if (pick == all.size())
            pick = 0;
        chosen.tags = all[pick].tags;
        notes.push_back("Magic Replace tags (it now uses \u201C" + sources[pick].name() + "\u201D's)");
    }

    writeSettings(chosen, container);
    return notes;
}

void OrvaneModelController::giveUnitSettings(const ColorOverrideContainer& container)
{
    const UnitSettings settings = Source::unit(container).settings();
    for (const Source& source : settingsSources(container, false)) {
        if (const auto* shape = std::get_if<std::shared_ptr<ShapeModel>>(&source.value)) {
            // A knockout that cannot be written as text is refused by the setter, which keeps the
            // shape's own rather than clearing it.
            (*shape)->setKnockout(settings.knockout);
            (*shape)->setCanPulse(settings.canPulse);
            (*shape)->setCanRotate(settings.canRotate);
            (*shape)->setTags(settings.tags);
            (*shape)->setValueDrivenShadingStep(settings.isValueDrivenShadingStep);
        } else {
            writeSettings(settings, std::get<ColorOverrideContainer>(source.value));
        }
    }
}

std::vector<std::string> OrvaneModelController::liftUnitSettings()
{
    ContainerWalk outward;
    std::vector<ColorOverrideContainer> candidates;
    const auto consider = [&](ColorOverrideContainer container, auto group, auto clip) {
        if (container.isColourUnit()
            && !outward.hasEnclosingColourUnit(container.id(), std::move(group), std::move(clip)))
            candidates.push_back(std::move(container));
    };
    for (const auto& group : m_groups->all())
        consider(ColorOverrideContainer(group), group->parentGroup(), group->clipMask());
    for (const auto& clip : m_clipMasks->all())
        consider(ColorOverrideContainer(clip), clip->parentGroup(), clip->clipMask());
    bool metLoop = outward.metLoop();

    std::vector<std::string> messages;
    for (const ColorOverrideContainer& container : candidates) {
        ContainerWalk walk;
        std::vector<std::shared_ptr<ShapeModel>> shapes;
        walk.drawnShapes(container, shapes);
        if (shapes.empty()) {
            metLoop = metLoop || walk.metLoop();
            continue;
        }
        std::vector<Source> sources;
        for (const auto& shape : shapes)
            sources.push_back(Source::shape(shape));
        const auto notes = takeUnitSettings(shownSources(std::move(sources), container, walk), container);
        metLoop = metLoop || walk.metLoop();
        if (notes.empty())
            continue;
        messages.push_back("\u201C" + container.displayName()
            + "\u201D now owns its shapes' knockout and animation "
            + "settings, and they didn't all agree on " + joinedNotes(notes)
            + ". Check the group's settings in the inspector.");
    }
    m_liftMetContainerLoop = metLoop;
    return messages;
}

} // namespace OrvaneCore
