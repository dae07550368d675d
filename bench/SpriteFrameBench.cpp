// Frame time and draw calls of a scene of N sprites sharing one texture, drawn headless on the
// software rasteriser; N = 0 is the empty frame the others compare with.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

const SizeF frame{480, 320};

RefPtr<Texture2D> sharedTexture()
{
    RefPtr<Image> image(Image::create(std::vector<uint8_t>(16 * 16 * 4, 200), 16, 16, 8, true, true));
    RefPtr<Texture2D> texture(autoreleased(new Texture2D()));
    texture->initWithImage(image);
    return texture;
}

void spriteFrame(benchmark::State& state)
{
    SceneManager& manager = SceneManager::shared();
    manager.end();
    manager.setOpenGLView(&GLView::shared());
    manager.setFrameSize(frame);
    manager.setDesignResolutionSize(frame, ResolutionPolicy::ShowAll);
    RefPtr<Texture2D> texture = sharedTexture();
    Scene* scene = Scene::create();
    const int64_t count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        // Spread over the frame on a fixed pattern, so every run draws the same picture.
        sprite->setPosition(PointF{static_cast<float>(i * 37 % 480), static_cast<float>(i * 53 % 320)});
        scene->addChild(sprite);
    }
    manager.runWithScene(scene);
    for (auto _ : state)
        manager.mainLoop();
    state.counters["sprites"] = static_cast<double>(count);
    state.counters["draw_calls"] = Renderer::shared().getLastFrameDrawCalls();
    manager.end();
    AutoreleasePool::shared().drain();
}

}  // namespace

BENCHMARK(spriteFrame)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
