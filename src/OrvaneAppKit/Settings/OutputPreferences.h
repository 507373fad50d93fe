// What exports and syncs write (template version, master set) and whether the canvas warns that
// medium and large sizes are approximate: the keys, their factory values, readers, setters that
// announce the change, and the sync format stored with an asset-catalog link.
#pragma once

#include "OrvaneCore/Template/SFMasterSet.h"
#include "OrvaneCore/Template/SFTemplateVersion.h"
#include "OrvaneCore/Values/Scale.h"
#include "platform/foundation/DefaultsValue.h"
#include "platform/foundation/UserDefaults.h"

#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

struct OutputPreferences {
    static constexpr std::string_view templateVersionKey = "Orvane.export.templateVersion";
    static constexpr std::string_view masterSetKey = "Orvane.export.masterSet";
    static constexpr std::string_view warnsApproximateSizesKey = "Orvane.export.warnsApproximateSizes";
    // Posted with no sender and no user info by each setter, after the value is written.
    static constexpr std::string_view didChange = "Orvane.OutputPreferences.didChange";

    struct Notice {
        std::string title;
        std::string message;
        friend bool operator==(const Notice&, const Notice&) = default;
    };

    // While one lives, the calling thread's output preferences are those of the named suite
    // (when it can be opened); scopes nest.
    class SuiteOverride {
    public:
        explicit SuiteOverride(std::optional<std::string> suiteName);
        ~SuiteOverride();
        SuiteOverride(const SuiteOverride&) = delete;
        SuiteOverride& operator=(const SuiteOverride&) = delete;

    private:
        std::optional<std::string> m_previous;
    };

    static platform::DefaultsValue::Dictionary factoryDefaults();

    // The suite bound on this thread when it can be opened, else the standard defaults. Every
    // output-preference read and write goes through it.
    static platform::UserDefaults& defaults();

    // sfSymbols6 only for the exact text "sfSymbols6".
    static OrvaneCore::SFTemplateVersion templateVersion();
    // threeSmallWeights only for the exact text "threeSmallWeights".
    static OrvaneCore::SFMasterSet masterSet();
    static bool approximateSizesWarningEnabled();

    static void setTemplateVersion(OrvaneCore::SFTemplateVersion version);
    static void setMasterSet(OrvaneCore::SFMasterSet set);
    static void setApproximateSizesWarningEnabled(bool enabled);

    // The notice for medium and large sizes while three small weights are written.
    static std::optional<Notice> warnsApproximateSizes(OrvaneCore::Scale scale);

    // "sfSymbols7/allWeights" and the three other combinations.
    static std::string syncFormat();
};

} // namespace OrvaneAppKit
