// The shared application.
#include "engine/scene/Application.h"

namespace engine {
namespace {
// Remembers the most recently constructed application; a destructor clears the pointer only while
// it still names the application being destroyed.
Application* sharedApplication = nullptr;
}  // namespace

Application* Application::shared()
{
    return sharedApplication;
}

Application::Application()
{
    sharedApplication = this;
}

Application::~Application()
{
    if (sharedApplication == this)
        sharedApplication = nullptr;
}

bool Application::run()
{
    return didFinishLaunching();
}

}  // namespace engine
