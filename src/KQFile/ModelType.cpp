#include "KQFile/ModelType.h"

#include "platform/foundation/Coding.h"

void platform::Coding<KQFile::ModelType>::encode(Encoder& encoder, const KQFile::ModelType& type)
{
    encoder.encode(type.rawValue);
}

KQFile::ModelType platform::Coding<KQFile::ModelType>::decode(const Decoder& decoder)
{
    return KQFile::ModelType(decoder.decode<std::string>());
}
