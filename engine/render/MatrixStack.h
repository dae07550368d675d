// The model-view and projection matrix stacks the scene graph pushes its transforms on and
// every shader reads its MVP matrix from. GLM matrices, column-major as GL takes them.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {

enum class MatrixMode { ModelView, Projection };

class MatrixStack {
public:
    static MatrixStack& shared();

    // Back to one identity matrix on each stack.
    void reset();
    void push(MatrixMode mode);
    // Popping the last matrix keeps it: a stack is never empty.
    void pop(MatrixMode mode);
    void loadIdentity(MatrixMode mode);
    void load(MatrixMode mode, const glm::mat4& matrix);
    // top = top * matrix.
    void multiply(MatrixMode mode, const glm::mat4& matrix);
    void translate(MatrixMode mode, float x, float y, float z);
    void scale(MatrixMode mode, float x, float y, float z);
    // Degrees, about the z axis (counter-clockwise with y up).
    void rotateZ(MatrixMode mode, float degrees);
    const glm::mat4& top(MatrixMode mode) const;
    size_t depth(MatrixMode mode) const;
    // projection top * model-view top.
    glm::mat4 modelViewProjection() const;

private:
    MatrixStack();
    std::vector<glm::mat4>& stack(MatrixMode mode);
    const std::vector<glm::mat4>& stack(MatrixMode mode) const;

    std::vector<glm::mat4> modelView_;
    std::vector<glm::mat4> projection_;
};

}  // namespace engine
