// KelvoApplication: the bridges game's application: installs the bridges factory at launch and
// has no dark overlay. On the generic application and the bridges factory.
#pragma once

#include "generic/app/GenericApplication.h"

class KelvoApplication : public GenericApplication {
public:
    KelvoApplication();
    // The bridges factory first: the first puzzle opens right after launch.
    bool didFinishLaunching() override;
};
