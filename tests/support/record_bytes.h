#pragma once
// Repetition records as p.b holds them: 60 bytes each, no header.
#include <string>
#include <vector>

#include "core/repetitions.h"

namespace testsupport {

inline std::string record_bytes(const TPowtorka& r) {
    unsigned char b[ROZMIAR_POWTORKI];
    r.encode(b);
    return std::string(reinterpret_cast<const char*>(b), ROZMIAR_POWTORKI);
}

inline std::string file_of(const std::vector<TPowtorka>& records) {
    std::string s;
    for (const TPowtorka& r : records)
        s += record_bytes(r);
    return s;
}

} // namespace testsupport
