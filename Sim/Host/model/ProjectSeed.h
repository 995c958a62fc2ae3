// The project the host opens with: a small template in the host's language.
#ifndef HOSTSIM_MODEL_PROJECTSEED_H
#define HOSTSIM_MODEL_PROJECTSEED_H

#include <string>

#include "GuidSource.h"
#include "Project.h"

namespace hostsim {

// "GER" gives the German template, every other language code the international one.
Project makeSeedProject(const std::string& language, GuidSource& guids);

} // namespace hostsim

#endif
