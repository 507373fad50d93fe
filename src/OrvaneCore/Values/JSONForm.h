// Whether a value can be stored as model JSON text. Edits test their new values with it first, so
// that an edit holding a non-finite number is refused as a whole instead of being stored in part.
#pragma once

#include "OrvaneCore/Values/ValueJSON.h"

namespace OrvaneCore {

template<platform::Encodable T> bool hasJSONForm(const T& value)
{
    try {
        encodeValueJSON(value);
        return true;
    } catch (const platform::EncodingError&) {
        return false;
    }
}

} // namespace OrvaneCore
