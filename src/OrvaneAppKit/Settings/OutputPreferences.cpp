/*
 * Reads and writes the export settings, in the standard defaults or in a named suite bound for the
 * current thread. Every read and write goes through defaults(), which picks the store anew each
 * time, so an override takes effect at once. Each setter stores first and then posts the change.
 * Unknown stored text reads as the factory choice.
 */
#include "OrvaneAppKit/Settings/OutputPreferences.h"

#include "platform/foundation/NotificationCenter.h"

#include <utility>

namespace OrvaneAppKit {

namespace {

// One per thread, so an override on one thread leaves the settings seen by the others alone.
thread_local std::optional<std::string> boundSuite;

void postDidChange()
{
    platform::NotificationCenter::defaultCenter().post(std::string(OutputPreferences::didChange));
}

} // namespace

// Keeps the name bound before, so overrides can nest: with "a" bound and then "b", the end of the
// second brings back "a". They must end in reverse order of creation, on the thread that made
// them. Passing no name returns to the standard defaults for the duration.
OutputPreferences::SuiteOverride::SuiteOverride(std::optional<std::string> suiteName)
    : m_previous(std::exchange(boundSuite, std::move(suiteName)))
{
}

OutputPreferences::SuiteOverride::~SuiteOverride()
{
    boundSuite = std::move(m_previous);
}

platform::DefaultsValue::Dictionary OutputPreferences::factoryDefaults()
{
    return {
        {std::string(templateVersionKey), "sfSymbols7"},
        {std::string(masterSetKey), "allWeights"},
        {std::string(warnsApproximateSizesKey), true},
    };
}

platform::UserDefaults& OutputPreferences::defaults()
{
    if (boundSuite) {
        // A suite that cannot be had falls through to the standard defaults.
        if (auto suite = platform::UserDefaults::suite(*boundSuite))
            return *suite;
    }
    return platform::UserDefaults::standard();
}

OrvaneCore::SFTemplateVersion OutputPreferences::templateVersion()
{
    return defaults().stringValue(templateVersionKey) == "sfSymbols6"
        ? OrvaneCore::SFTemplateVersion::sfSymbols6
        : OrvaneCore::SFTemplateVersion::sfSymbols7;
}

OrvaneCore::SFMasterSet OutputPreferences::masterSet()
{
    return defaults().stringValue(masterSetKey) == "threeSmallWeights"
        ? OrvaneCore::SFMasterSet::threeSmallWeights
        : OrvaneCore::SFMasterSet::allWeights;
}

bool OutputPreferences::approximateSizesWarningEnabled()
{
    const auto value = defaults().object(warnsApproximateSizesKey);
    return value ? value->asBool().value_or(true) : true;
}

void OutputPreferences::setTemplateVersion(OrvaneCore::SFTemplateVersion version)
{
    // Any version other than sfSymbols7 is stored as sfSymbols6, so a new case in the enumeration
    // needs its own text here and in the reader.
    defaults().set(templateVersionKey,
        version == OrvaneCore::SFTemplateVersion::sfSymbols7 ? "sfSymbols7" : "sfSymbols6");
    postDidChange();
}

void OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet set)
{
    defaults().set(
        masterSetKey, set == OrvaneCore::SFMasterSet::allWeights ? "allWeights" : "threeSmallWeights");
    postDidChange();
}

void OutputPreferences::setApproximateSizesWarningEnabled(bool enabled)
{
    defaults().set(warnsApproximateSizesKey, enabled);
    postDidChange();
}

// Gives a notice only when the warning is on, three small weights are stored and the scale is not
// small; a missing master set counts as all weights.
std::optional<OutputPreferences::Notice> OutputPreferences::warnsApproximateSizes(OrvaneCore::Scale scale)
{
    if (!approximateSizesWarningEnabled())
        return std::nullopt;
    if (defaults().stringValue(masterSetKey) != "threeSmallWeights")
        return std::nullopt;
    if (scale == OrvaneCore::Scale::small)
        return std::nullopt;
    return Notice {"Medium/Large canvas view is approximate",
        "When Orvane is configured to output three small weights (in Settings -> Output), your exported "
        "symbol will be interpolated by Apple's algorithms within your app. The medium and large sizes will "
        "not be a pure scaling of the small symbol, and as such this canvas view should be treated as an "
        "approximate guide only. If you prefer linear scaling, configure Orvane to output all 27 "
        "weight/size combinations."};
}

// Built from the typed readers rather than the stored text, so missing or unknown values come out
// as the factory names. With nothing stored the result is "sfSymbols7/allWeights".
std::string OutputPreferences::syncFormat()
{
    std::string format(
        templateVersion() == OrvaneCore::SFTemplateVersion::sfSymbols6 ? "sfSymbols6" : "sfSymbols7");
    format += '/';
    format += masterSet() == OrvaneCore::SFMasterSet::threeSmallWeights ? "threeSmallWeights" : "allWeights";
    return format;
}

} // namespace OrvaneAppKit
