// Text rendering time against the length of the text, in a box of fixed size: laying a text
// out into lines must grow with the text, not with its square (hostile names and strings are
// long). Fonts come from the build's asset folder.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace engine;

// One word of the text, or one long word when words is false.
void textInBox(benchmark::State& state, bool words)
{
    FileUtils::shared().addSearchPath(KELVO_ASSET_DIR);
    FontDefinition font;
    font.fontName = "fonts/Arial.ttf";
    font.fontSize = 20;
    font.dimensions = SizeF{2000, 200};
    const int64_t length = state.range(0);
    std::string text;
    for (int64_t i = 0; i < length; ++i)
        text += words && i % 5 == 4 ? ' ' : 'm';
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextRenderer::renderText(text, font));
        AutoreleasePool::shared().drain();
    }
    state.SetComplexityN(length);
}

BENCHMARK_CAPTURE(textInBox, words, true)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK_CAPTURE(textInBox, oneWord, false)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace
