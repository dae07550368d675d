// The matrix stacks: transforms compose in push order, pops restore, a stack is never empty.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MatrixStack.h"

namespace {

using engine::MatrixMode;
using engine::MatrixStack;

// With w = 1 translations take effect; the affine and orthographic matrices used here keep w at 1,
// so x and y can be read without dividing.
glm::vec4 apply(const glm::mat4& matrix, float x, float y)
{
    return matrix * glm::vec4(x, y, 0, 1);
}

TEST(MatrixStackTest, TransformsComposeAndPopsRestore)
{
    MatrixStack& matrices = MatrixStack::shared();
    // The stacks are shared by the whole process, so matrices left by another test must go first.
    matrices.reset();
    matrices.translate(MatrixMode::ModelView, 10, 0, 0);
    matrices.push(MatrixMode::ModelView);
    matrices.rotateZ(MatrixMode::ModelView, 90);
    matrices.scale(MatrixMode::ModelView, 2, 2, 1);
    // Traced: (1, 0) scales to (2, 0), turns by 90 degrees to (0, 2) and moves to (10, 2).
    glm::vec4 point = apply(matrices.top(MatrixMode::ModelView), 1, 0);  // scaled, turned, then moved
    EXPECT_NEAR(point.x, 10, 1e-5);
    EXPECT_NEAR(point.y, 2, 1e-5);
    matrices.pop(MatrixMode::ModelView);
    point = apply(matrices.top(MatrixMode::ModelView), 1, 0);
    EXPECT_NEAR(point.x, 11, 1e-5);
    matrices.load(MatrixMode::Projection, glm::ortho(0.0f, 100.0f, 0.0f, 50.0f));
    // The translation by 10 is still on the model-view stack, so x = 40 becomes 50, which the
    // projection maps to 0.
    point = apply(matrices.modelViewProjection(), 40, 25);  // (50, 25) in a 100 x 50 view: the centre
    EXPECT_NEAR(point.x, 0, 1e-5);
    EXPECT_NEAR(point.y, 0, 1e-5);
}

TEST(MatrixStackTest, PoppingTheLastMatrixKeepsIt)
{
    MatrixStack& matrices = MatrixStack::shared();
    matrices.reset();
    matrices.translate(MatrixMode::Projection, 3, 0, 0);
    // The stack is already at depth 1, so both pops must leave the translation by 3 in place.
    matrices.pop(MatrixMode::Projection);
    matrices.pop(MatrixMode::Projection);
    EXPECT_EQ(matrices.depth(MatrixMode::Projection), 1u);
    EXPECT_NEAR(apply(matrices.top(MatrixMode::Projection), 0, 0).x, 3, 1e-6);
    matrices.loadIdentity(MatrixMode::Projection);
    EXPECT_EQ(matrices.top(MatrixMode::Projection), glm::mat4(1.0f));
}

}  // namespace
