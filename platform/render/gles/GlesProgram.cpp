#include "platform/render/gles/GlesProgram.h"

#include <string>

namespace sq {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

Status compile(const char* name, GLenum stage, const char* source, GLuint* shader) {
    *shader = glCreateShader(stage);
    glShaderSource(*shader, 1, &source, nullptr);
    glCompileShader(*shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = shaderLog(*shader);
        glDeleteShader(*shader);
        *shader = 0;
        return Status::failure(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                               " shader does not compile (fix its source in platform/render/gles): " + log);
    }
    return Status::success();
}

} // namespace

GlesProgram::~GlesProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

Status GlesProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = 0, fragment = 0;
    if (Status status = compile(name, GL_VERTEX_SHADER, vertexSource, &vertex); !status.ok()) {
        return status;
    }
    if (Status status = compile(name, GL_FRAGMENT_SHADER, fragmentSource, &fragment); !status.ok()) {
        glDeleteShader(vertex);
        return status;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        glDeleteProgram(program_);
        program_ = 0;
        return Status::failure(std::string(name) + " program does not link: " + log.c_str());
    }
    return Status::success();
}

} // namespace sq
