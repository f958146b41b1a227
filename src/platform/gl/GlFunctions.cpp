/*
 * Looks up the GL entry points at run time and builds shader programs with them. loadFunctions has
 * to succeed with a current context before anything else here is used: until then the function
 * pointers are null and the choice between desktop GL and ES, which picks the shader header, has
 * not been made. Failures are logged and reported as false or as program 0.
 */
#include "platform/gl/GlFunctions.h"

#include <SDL.h>

#include <cstring>

#include "platform/log.h"

namespace q3d::gl {

#define Q3D_GL_DEFINE(type, name) type name = nullptr;
// One list expands both here and in loadFunctions, so a function added to it is defined and loaded
// together.
Q3D_GL_FUNCTIONS(Q3D_GL_DEFINE)
#undef Q3D_GL_DEFINE

namespace {
bool gLoaded = false;
bool gEs = false;

// True when the shader or program reached `status`; otherwise logs its info log.
template <class GetIv, class GetLog>
bool succeeded(GLuint object, GLenum status, GetIv getIv, GetLog getLog, const std::string& name) {
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return true;
    char info[2048] = {};
    getLog(object, sizeof info, nullptr, info);
    log::system("GL shader " + name + ": " + info);
    return false;
}

GLuint compile(const std::string& name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // GL joins the two strings, and the version directive must come first, so sources passed in
    // must not carry their own.
    const char* parts[2] = {shaderHeader(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    if (succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, name)) return shader;
    glDeleteShader(shader);
    return 0;
}
}  // namespace

bool loadFunctions() {
    // Cleared first, because a missing entry point returns early and must not leave an earlier
    // success standing.
    gLoaded = false;
// A type in a cast cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define Q3D_GL_LOAD(type, name)                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!name) {                                                 \
        log::system("GL entry point missing: " #name);           \
        return false;                                            \
    }
    // NOLINTEND(bugprone-macro-parentheses)
    Q3D_GL_FUNCTIONS(Q3D_GL_LOAD)
#undef Q3D_GL_LOAD
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    gEs = version && std::strstr(version, "OpenGL ES") != nullptr;
    gLoaded = true;
    return true;
}

bool loaded() { return gLoaded; }
bool isEs() { return gEs; }

const char* shaderHeader() {
    return gEs ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint buildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them once the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, name)) return program;
    glDeleteProgram(program);
    return 0;
}

}  // namespace q3d::gl
