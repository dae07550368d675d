// KelvoApplication: the bridges game's application: installs the bridges factory at launch,
// shows the bridges board layer and has no dark overlay. On the generic application, the bridges
// factory and the bridges board.
#pragma once

#include "generic/app/GenericApplication.h"

class KelvoApplication : public GenericApplication {
public:
    KelvoApplication();
    // The bridges factory first: the first puzzle opens right after launch.
    bool didFinishLaunching() override;
    ZTGenGuiBoard* createGuiBoard() override;
};
