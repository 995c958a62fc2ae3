// Where the host's new guids come from. Seeded, so that the same script makes
// the same guids in every run and two dumps of it can be compared.
#ifndef HOSTSIM_MODEL_GUIDSOURCE_H
#define HOSTSIM_MODEL_GUIDSOURCE_H

#include <cstdint>
#include <random>

#include "APIdefs_Base.h"

namespace hostsim {

class GuidSource {
public:
    explicit GuidSource(std::uint64_t seed = 0x4b55'5354'4f4e'0023ULL) : engine(seed) {}

    // A version-4 shaped guid, never the null guid.
    API_Guid next();

private:
    std::mt19937_64 engine;
};

} // namespace hostsim

#endif
