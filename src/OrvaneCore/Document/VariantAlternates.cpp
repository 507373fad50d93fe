// A variant's alternates, and the choice among them by direction and locales, are defined beside
// the alternate model, which links each alternate to its variant, so that the variant model stays
// below the alternates it holds.
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <set>

namespace OrvaneCore {

std::vector<std::shared_ptr<AlternateModel>> VariantModel::alternates() const
{
    return inverse<AlternateModel>("parentVariant");
}

std::vector<std::shared_ptr<AlternateModel>> VariantModel::orderedAlternates() const
{
    auto result = alternates();
    std::stable_sort(
        result.begin(), result.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return result;
}

std::shared_ptr<AlternateModel> VariantModel::primaryAlternate() const
{
    auto ordered = orderedAlternates();
    return ordered.empty() ? nullptr : ordered.front();
}

std::shared_ptr<AlternateModel> VariantModel::defaultAlternate(AlternateDirection direction) const
{
    for (auto& candidate : orderedAlternates()) {
        if (candidate->direction() == direction && candidate->localeSet().empty())
            return candidate;
    }
    return nullptr;
}

std::shared_ptr<AlternateModel> VariantModel::alternate(
    AlternateDirection direction, std::vector<std::string> localeSet) const
{
    std::sort(localeSet.begin(), localeSet.end());
    for (auto& candidate : orderedAlternates()) {
        if (candidate->direction() == direction && candidate->localeSet() == localeSet)
            return candidate;
    }
    return nullptr;
}

std::vector<std::vector<std::string>> VariantModel::localeSets() const
{
    std::vector<std::vector<std::string>> result;
    std::set<std::vector<std::string>> seen;
    for (const auto& candidate : orderedAlternates()) {
        auto locales = candidate->localeSet();
        if (locales.empty())
            continue;
        if (seen.insert(locales).second)
            result.push_back(std::move(locales));
    }
    return result;
}

} // namespace OrvaneCore
