#pragma once
// A linked GLSL ES 3.00 program. Needs a current GL ES 3.0 context.
#include "platform/core/Result.h"

#include <GLES3/gl3.h>

namespace sq {

class GlesProgram {
public:
    GlesProgram() = default;
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;
    ~GlesProgram();

    // Compiles and links; a failure carries `name` and the driver's log.
    Status build(const char* name, const char* vertexSource, const char* fragmentSource);

    GLuint id() const { return program_; }
    // -1 when the program has no such uniform (the driver may drop unused ones).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

} // namespace sq
