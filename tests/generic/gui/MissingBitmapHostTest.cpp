// A host whose bitmap class has none of the rendering methods: every texture function gives
// none, quietly, and leaves no pixels behind.
#include "BitmapCases.h"
#include "generic/gui/BitmapDC.h"

namespace {

using MissingBitmapHostTest = BitmapFixture<TestHost::Variant::Bare>;

TEST_F(MissingBitmapHostTest, EveryTextureIsNoneAndNothingIsLogged)
{
    for (const TextureCase& c : textureCases()) {
        EXPECT_EQ(c.make(), nullptr) << c.method;
        EXPECT_TRUE(BitmapDC::shared().data.empty()) << c.method;
    }
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

}  // namespace
