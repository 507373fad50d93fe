// Keyed archives of attributed strings as older documents stored them, written for these tests in
// the binary property-list form.
#pragma once

#include "platform/foundation/Base64.h"
#include "platform/foundation/Data.h"

namespace OrvaneAppKit::Testing {

// "Hello" in DejaVuSans-Bold at 30 points with a kern of 2.
inline platform::Data oneRunArchive()
{
    return *platform::Base64::decode(
        "YnBsaXN0MDDUAQIDBAUGMjVZJGFyY2hpdmVyWCRvYmplY3RzVCR0b3BYJHZlcnNpb25fEA9OU0tleWVkQXJjaGl2ZXKtBwgP"
        "EBobHCQlKissL1UkbnVsbNMJCgsMDQ5WJGNsYXNzXE5TQXR0cmlidXRlc1hOU1N0cmluZ4AMgAOAAlVIZWxsb9MJERITFBdX"
        "TlMua2V5c1pOUy5vYmplY3RzgAuiFRaABIAFohgZgAaACVZOU0ZvbnRWTlNLZXJu1AkdHh8gISIjVk5TTmFtZVZOU1NpemVY"
        "TlNmRmxhZ3OACIAHI0A+AAAAAAAAEBBfEA9EZWphVnVTYW5zLUJvbGTSJicoGlgkY2xhc3Nlc1okY2xhc3NuYW1lohopWE5T"
        "T2JqZWN0I0AAAAAAAAAAVnVudXNlZNImJy0uoi4pXE5TRGljdGlvbmFyedImJzAxojEpXxASTlNBdHRyaWJ1dGVkU3RyaW5n"
        "0TM0VHJvb3SAARIAAYagAAgAEQAbACQAKQAyAEQAUgBYAF8AZgBzAHwAfgCAAIIAiACPAJcAogCkAKcAqQCrAK4AsACyALkA"
        "wADJANAA1wDgAOIA5ADtAO8BAQEGAQ8BGgEdASYBLwE2ATsBPgFLAVABUwFoAWsBcAFyAAAAAAAAAgEAAAAAAAAANgAAAAAA"
        "AAAAAAAAAAAAAXc=");
}

// "H\u00e9llo": two characters in DejaVuSerif at 12, then three underlined in Helvetica-Bold (not
// installed) at 14, in a mutable string and with the run table of several runs.
inline platform::Data twoRunArchive()
{
    return *platform::Base64::decode(
        "YnBsaXN0MDDUAQIDBAUGVFdZJGFyY2hpdmVyWCRvYmplY3RzVCR0b3BYJHZlcnNpb25fEA9OU0tleWVkQXJjaGl2ZXKvEBUH"
        "CBEVGx8mLi8wNjo7PD0+Q0ZKTVBVJG51bGzUCQoLDA0ODxBWJGNsYXNzXxAPTlNBdHRyaWJ1dGVJbmZvXE5TQXR0cmlidXRl"
        "c1hOU1N0cmluZ4AUgASAA4AC0gkSExRZTlMuc3RyaW5ngBNlAEgA6QBsAGwAb9IJFhcYWk5TLm9iamVjdHOAEqIZGoAFgAbS"
        "CRwdHlhOUy5ieXRlc4ARRAIAAwHTCSAWISIkV05TLmtleXOAEKEjgAehJYAJ0wkgFicoK4AQoikqgAeACKIsLYAKgAxWTlNG"
        "b250W05TVW5kZXJsaW5l0wkxMjM0NVZOU05hbWVWTlNTaXplgA+ACyNAKAAAAAAAANMJMTI3ODmAD4ANI0AsAAAAAAAAW0Rl"
        "amFWdVNlcmlmEAFeSGVsdmV0aWNhLUJvbGRWdW51c2Vk0j9AQS5YJGNsYXNzZXNaJGNsYXNzbmFtZaIuQlhOU09iamVjdNI/"
        "QERFokVCXE5TRGljdGlvbmFyedI/QEdIo0hJQl1OU011dGFibGVEYXRhVk5TRGF0YdI/QEtMokxCV05TQXJyYXnSP0BOT6NP"
        "DEJfEA9OU011dGFibGVTdHJpbmfSP0BRUqNSU0JfEBlOU011dGFibGVBdHRyaWJ1dGVkU3RyaW5nXxASTlNBdHRyaWJ1dGVk"
        "U3RyaW5n0VVWVHJvb3SAARIAAYagAAgAEQAbACQAKQAyAEQAXABiAGsAcgCEAJEAmgCcAJ4AoACiAKcAsQCzAL4AwwDOANAA"
        "0wDVANcA3ADlAOcA7ADzAPsA/QD/AQEBAwEFAQwBDgERARMBFQEYARoBHAEjAS8BNgE9AUQBRgFIAVEBWAFaAVwBZQFxAXMB"
        "ggGJAY4BlwGiAaUBrgGzAbYBwwHIAcwB2gHhAeYB6QHxAfYB+gIMAhECFQIxAkYCSQJOAlAAAAAAAAACAQAAAAAAAABYAAAA"
        "AAAAAAAAAAAAAAACVQ==");
}

// An attributed string with no characters.
inline platform::Data emptyArchive()
{
    return *platform::Base64::decode(
        "YnBsaXN0MDDUAQIDBAUGFBdZJGFyY2hpdmVyWCRvYmplY3RzVCR0b3BYJHZlcnNpb25fEA9OU0tleWVkQXJjaGl2ZXKkBwgN"
        "DlUkbnVsbNIJCgsMViRjbGFzc1hOU1N0cmluZ4ADgAJQ0g8QERJYJGNsYXNzZXNaJGNsYXNzbmFtZaISE18QEk5TQXR0cmli"
        "dXRlZFN0cmluZ1hOU09iamVjdNEVFlRyb290gAESAAGGoAgRGyQpMkRJT1RbZGZoaW53goWao6arrQAAAAAAAAEBAAAAAAAA"
        "ABgAAAAAAAAAAAAAAAAAAACy");
}

} // namespace OrvaneAppKit::Testing
