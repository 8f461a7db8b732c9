/*
 * Turns a vertex and a fragment source into a linked GL program, reusing a driver binary from an
 * earlier run when the store has one that still links. build() makes a key text from the name,
 * sources and driver strings, then tries loadKept(); only if that fails does it compile, link and
 * hand the result to keep(). Both paths leave the program in program_, and a failed build leaves
 * it 0 if it was 0 before. The store's read and write callbacks are optional, and trouble with
 * them does not fail a build.
 */
#include "platform/render/gles/GlesProgram.h"

#include <cstring>
#include <string>

namespace sq {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so data() has room for a terminator even when the driver reports no log.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // Going through c_str() cuts the string at the first NUL, dropping the terminator that the
    // reported length counts.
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
        // On failure nothing is left for the caller to delete but shaders it compiled earlier.
        glDeleteShader(*shader);
        *shader = 0;
        return Status::failure(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                               " shader does not compile (fix its source in platform/render/gles): " + log);
    }
    return Status::success();
}

// What a kept binary was made from: the program, its sources and the driver that linked it.
std::string madeFromText(const char* name, const char* vertexSource, const char* fragmentSource) {
    const auto text = [](GLenum which) {
        const auto* value = reinterpret_cast<const char*>(glGetString(which));
        // A std::string must not be built from a null pointer, which glGetString may return.
        return std::string(value != nullptr ? value : "");
    };
    return std::string(name) + "\n" + vertexSource + "\n" + fragmentSource + "\n" + text(GL_VENDOR) + "\n" +
           text(GL_RENDERER) + "\n" + text(GL_VERSION);
}

} // namespace

GlesProgram::~GlesProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

// Kept bytes: the binary's format, then the binary.
bool GlesProgram::loadKept(const std::string& madeFrom, const ProgramStore& store) {
    std::vector<uint8_t> bytes;
    GLenum format = 0;
    // The size check also keeps the subtraction below from wrapping: 1004 bytes give a 4-byte
    // format and a 1000-byte binary, while 4 or fewer hold no binary.
    if (!store.read || !store.read(madeFrom, bytes) || bytes.size() <= sizeof format) {
        return false;
    }
    std::memcpy(&format, bytes.data(), sizeof format);
    program_ = glCreateProgram();
    glProgramBinary(program_, format, bytes.data() + sizeof format,
                    static_cast<GLsizei>(bytes.size() - sizeof format));
    GLint linked = GL_FALSE;
    // A driver that refuses a binary reports it through the link status, as for a failed link.
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        return true;
    }
    // Refused (another driver build, a damaged file): the error it left is not the setup's
    while (glGetError() != GL_NO_ERROR) {
    }
    glDeleteProgram(program_);
    // Back to 0, so the destructor does not delete the name again and build() can compile afresh.
    program_ = 0;
    return false;
}

void GlesProgram::keep(const std::string& madeFrom, const ProgramStore& store) const {
    GLint length = 0;
    glGetProgramiv(program_, GL_PROGRAM_BINARY_LENGTH, &length);
    if (!store.write || length <= 0) {
        return;
    }
    GLenum format = 0;
    std::vector<uint8_t> bytes(sizeof format + static_cast<size_t>(length));
    GLsizei written = 0;
    glGetProgramBinary(program_, length, &written, &format, bytes.data() + sizeof format);
    if (glGetError() != GL_NO_ERROR || written <= 0) {
        return;
    }
    std::memcpy(bytes.data(), &format, sizeof format);
    // The driver may write fewer bytes than it announced; the unused tail is not stored.
    bytes.resize(sizeof format + static_cast<size_t>(written));
    store.write(madeFrom, bytes);
}

Status GlesProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                          const ProgramStore& store) {
    // Without callbacks the key stays empty, as neither loadKept() nor keep() then uses it.
    const std::string madeFrom =
        store.read || store.write ? madeFromText(name, vertexSource, fragmentSource) : std::string();
    loadedKept_ = loadKept(madeFrom, store);
    if (loadedKept_) {
        return Status::success();
    }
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
    if (store.write) {
        // The hint takes effect at the next link, so it must come before glLinkProgram.
        glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them once the program is deleted.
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
    keep(madeFrom, store);
    return Status::success();
}

} // namespace sq
