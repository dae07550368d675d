// KelvoApplication: the bridges game's application: installs the bridges factory at launch and
// has no dark overlay, and its board is the bridges board. On the generic application, the
// bridges factory and the bridges board layer.
#pragma once

#include "generic/app/GenericApplication.h"

class KelvoApplication : public GenericApplication {
public:
    KelvoApplication();
    // The bridges factory first: the first puzzle opens right after launch.
    bool didFinishLaunching() override;
    // The bridges board layer; none when the open puzzle has no bridges board.
    ZTGenGuiBoard* createGuiBoard() override;
};
