// The application base: the product's application derives from it and answers the engine's
// launch, background and foreground calls. The one instance made becomes the shared one.
#pragma once

namespace engine {

class Application {
public:
    // The last application made, or none.
    static Application* shared();
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called once by run; returns whether the application started.
    virtual bool didFinishLaunching() = 0;
    // The host stopped drawing (the application left the screen).
    virtual void didEnterBackground() = 0;
    // The host draws again.
    virtual void willEnterForeground() = 0;

    // Starts the application: calls the launch handler and returns its answer.
    bool run();
};

}  // namespace engine
