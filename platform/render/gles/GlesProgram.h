#pragma once
// A linked GLSL ES 3.00 program. Needs a current GL ES 3.0 context.
#include "platform/core/Result.h"
#include "platform/render/gles/ProgramStore.h"

#include <GLES3/gl3.h>
#include <string>

namespace sq {

class GlesProgram {
public:
    GlesProgram() = default;
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;
    ~GlesProgram();

    // Compiles and links; a failure carries `name` and the driver's log. With a store, the binary
    // kept by an earlier run is loaded instead, and a program compiled here is kept.
    Status build(const char* name, const char* vertexSource, const char* fragmentSource,
                 const ProgramStore& store = {});
    // Whether the last build() loaded a kept binary rather than compiling.
    bool loadedKept() const { return loadedKept_; }

    GLuint id() const { return program_; }
    // -1 when the program has no such uniform (the driver may drop unused ones).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    bool loadKept(const std::string& madeFrom, const ProgramStore& store);
    void keep(const std::string& madeFrom, const ProgramStore& store) const;

    GLuint program_ = 0;
    bool loadedKept_ = false;
};

} // namespace sq
