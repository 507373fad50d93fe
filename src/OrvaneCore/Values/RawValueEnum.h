// The stored enumerations' lookups under the model's own names, for the model code that calls
// them unqualified (the tables specialise platform::RawValueCases).
#pragma once

#include "platform/foundation/RawValueEnum.h"

namespace OrvaneCore {

using platform::allCases;
using platform::caseIndex;
using platform::fromRawValue;
using platform::rawValue;
using platform::RawValueCases;
using platform::RawValueEnum;
using platform::RawValueEnumCoding;
using platform::RawValueHash;

} // namespace OrvaneCore
