#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneCore {

std::string_view displayName(VariantDirectionSetting setting)
{
    switch (setting) {
    case VariantDirectionSetting::fixed:
        return "Fixed";
    case VariantDirectionSetting::leftToRight:
        return "Left to Right (auto-mirror)";
    case VariantDirectionSetting::rightToLeft:
        return "Right to Left (auto-mirror)";
    case VariantDirectionSetting::both:
        break;
    }
    return "Both";
}

const FieldTable<VariantFields>& VariantModel::fieldTable()
{
    using F = VariantFields;
    static const FieldTable<F> table {
        field("roleRaw", &F::roleRaw),
        field("nameSuffix", &F::nameSuffix),
        field("zOrder", &F::zOrder),
        field("directionSettingRaw", &F::directionSettingRaw),
    };
    return table;
}

} // namespace OrvaneCore
