// The matrix stacks, with GLM doing the arithmetic.
#include "engine/render/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

MatrixStack& MatrixStack::shared()
{
    static MatrixStack stacks;
    return stacks;
}

MatrixStack::MatrixStack()
{
    reset();
}

// Leaves one matrix on each stack, which every back() in this class relies on.
void MatrixStack::reset()
{
    modelView_.assign(1, glm::mat4(1.0f));
    projection_.assign(1, glm::mat4(1.0f));
}

std::vector<glm::mat4>& MatrixStack::stack(MatrixMode mode)
{
    return mode == MatrixMode::ModelView ? modelView_ : projection_;
}

const std::vector<glm::mat4>& MatrixStack::stack(MatrixMode mode) const
{
    return mode == MatrixMode::ModelView ? modelView_ : projection_;
}

// Duplicates the top, so later changes build on the parent's transform and pop brings that back
// unchanged.
void MatrixStack::push(MatrixMode mode)
{
    std::vector<glm::mat4>& matrices = stack(mode);
    matrices.push_back(matrices.back());
}

void MatrixStack::pop(MatrixMode mode)
{
    std::vector<glm::mat4>& matrices = stack(mode);
    // An unmatched pop leaves the last matrix with its current value; it does not reset it to
    // identity.
    if (matrices.size() > 1)
        matrices.pop_back();
}

void MatrixStack::loadIdentity(MatrixMode mode)
{
    stack(mode).back() = glm::mat4(1.0f);
}

void MatrixStack::load(MatrixMode mode, const glm::mat4& matrix)
{
    stack(mode).back() = matrix;
}

// Multiplying on the right applies the newest transform to a point first. After translate by 10
// and then scale by 2, x = 3 becomes 3 * 2 + 10 = 16. translate, scale and rotateZ compose the
// same way.
void MatrixStack::multiply(MatrixMode mode, const glm::mat4& matrix)
{
    glm::mat4& top = stack(mode).back();
    top = top * matrix;
}

void MatrixStack::translate(MatrixMode mode, float x, float y, float z)
{
    glm::mat4& top = stack(mode).back();
    top = glm::translate(top, glm::vec3(x, y, z));
}

void MatrixStack::scale(MatrixMode mode, float x, float y, float z)
{
    glm::mat4& top = stack(mode).back();
    top = glm::scale(top, glm::vec3(x, y, z));
}

void MatrixStack::rotateZ(MatrixMode mode, float degrees)
{
    glm::mat4& top = stack(mode).back();
    // GLM takes radians. At 90 degrees the point (1, 0) goes to (0, 1).
    top = glm::rotate(top, glm::radians(degrees), glm::vec3(0, 0, 1));
}

const glm::mat4& MatrixStack::top(MatrixMode mode) const
{
    return stack(mode).back();
}

size_t MatrixStack::depth(MatrixMode mode) const
{
    return stack(mode).size();
}

glm::mat4 MatrixStack::modelViewProjection() const
{
    // The order matters: a point goes through the model-view matrix first, then the projection.
    return projection_.back() * modelView_.back();
}

}  // namespace engine
