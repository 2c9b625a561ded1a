/*
 * Draws sky, meshes, effects and interface into an offscreen framebuffer, which is then copied to
 * the window or read back as pixels. Init must succeed with a current GL context first, and
 * BeginFrame binds and clears the target that the draw methods fill. Meshes and textures are
 * uploaded on first use and cached by address, with a weak reference to spot a freed source and a
 * version to spot a changed one. The draw methods set the depth, blend and culling state they need
 * instead of relying on the one before.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/Renderer.h"
#include "engine/render/RendererShaders.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// The attribute offsets in Init and Upload are plain byte numbers. These checks catch a changed
// size but not reordered fields, so a change of layout has to be carried over to those offsets by
// hand.
static_assert(sizeof(MeshInstance) == 96, "instance attributes assume a tightly packed layout");
static_assert(sizeof(EffectVertex) == 36, "effect attributes assume a tightly packed layout");
static_assert(sizeof(UiVertex) == 32, "interface attributes assume a tightly packed layout");

// Floats per mesh vertex: position 3, normal 3, colour 4.
constexpr int kMeshVertexFloats = 10;

// On success the caller owns the shader. On failure it is already deleted and set to 0, and error
// holds the driver's log.
bool Compile(GLenum stage, const std::string& source, GLuint& shader, std::string& error) {
    shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    shader = 0;
    return false;
}

// On success the caller owns program. On failure no GL object is left behind, and error begins
// with name to tell which program was at fault.
bool Link(const char* name, const char* vertex, const char* fragment, GLuint& program, std::string& error,
          shaders::Dialect dialect = shaders::Dialect::Desktop330) {
    GLuint vs = 0, fs = 0;
    if (!Compile(GL_VERTEX_SHADER, shaders::ShaderSource(vertex, dialect), vs, error) ||
        !Compile(GL_FRAGMENT_SHADER, shaders::ShaderSource(fragment, dialect), fs, error)) {
        // Compile zeroes what it deletes, so a nonzero vs here means the fragment stage failed and
        // the vertex shader is still alive.
        if (vs) glDeleteShader(vs);
        error = std::string(name) + " " + error;
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it along with the program, so both
    // stages are dealt with here whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
    error = std::string(name) + " program: " + log;
    glDeleteProgram(program);
    program = 0;
    return false;
}

GLint Loc(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// While a buffer is bound, GL reads these pointer arguments as byte offsets into it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Builds and discards each program for the given dialect, stopping at the first failure and
// leaving the members alone. A program added to Init belongs in this list too.
bool GlBackend::CheckShaders(shaders::Dialect dialect, std::string& error) {
    const char* const programs[][3] = {{"mesh", shaders::kMeshVertex, shaders::kMeshFragment},
                                       {"effect", shaders::kEffectVertex, shaders::kEffectFragment},
                                       {"sky", shaders::kSkyVertex, shaders::kSkyFragment},
                                       {"interface", shaders::kUiVertex, shaders::kUiFragment}};
    for (const auto& p : programs) {
        GLuint program = 0;
        if (!Link(p[0], p[1], p[2], program, error, dialect)) return false;
        glDeleteProgram(program);
    }
    return true;
}

GlBackend::~GlBackend() {
    // Without this flag no GL call is made, so a backend whose Init never ran can be destroyed
    // without a context. Otherwise the context must still be current here.
    if (!initialized_) return;
    for (auto& [key, m] : meshes_) ReleaseMesh(m);
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    const GLuint programs[] = {meshProgram_, effectProgram_, skyProgram_, uiProgram_};
    for (GLuint p : programs)
        if (p) glDeleteProgram(p);
    const GLuint buffers[] = {instanceVbo_, effectVbo_, skyVbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {effectVao_, skyVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &whiteTexture_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // These exist only once ResizeTarget has run; GL ignores zero names when deleting.
    const GLuint rbs[] = {colorRb_, depthRb_};
    glDeleteRenderbuffers(2, rbs);
}

bool GlBackend::Init(std::string& error) {
    // Epoxy reports the version as major * 10 + minor, so 3.0 is 30 and a 2.1 context shows as 21
    // in the message.
    if (epoxy_gl_version() < 30) {
        error = "OpenGL 3.3 or GLES 3.0 is needed, the context offers " + std::to_string(epoxy_gl_version());
        return false;
    }
    // An error another user of the context left pending (a renderer before this one, ImGui's GL
    // half shutting down) is not ours: clear it, so the check below sees only this set-up's.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (!Link("mesh", shaders::kMeshVertex, shaders::kMeshFragment, meshProgram_, error) ||
        !Link("effect", shaders::kEffectVertex, shaders::kEffectFragment, effectProgram_, error) ||
        !Link("sky", shaders::kSkyVertex, shaders::kSkyFragment, skyProgram_, error) ||
        !Link("interface", shaders::kUiVertex, shaders::kUiFragment, uiProgram_, error))
        return false;
    // Set before the buffers are made, so the destructor frees them even if the error check at the
    // end makes Init fail.
    initialized_ = true;

    // One buffer carries the instance data of all meshes. Upload records its name in each mesh's
    // vertex array, so it must exist before the first upload and keep that name.
    glGenBuffers(1, &instanceVbo_);

    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectVbo_);
    // The vertex array remembers each attribute's layout and the buffer bound when it was set, so
    // drawing only needs the array bound. The GL_ARRAY_BUFFER binding itself is not remembered,
    // which is why DrawEffects binds effectVbo_ again before filling it.
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), Offset(0));
    glEnableVertexAttribArray(1);
    // Three floats take bytes 0 to 11, these two take 12 to 19, and the four at 20 end at 36, the
    // size asserted above.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), Offset(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), Offset(20));

    // The long edge runs along x + y = 2 and so touches the corner (1, 1), which leaves the whole
    // -1..1 square inside the triangle.
    const float sky[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};  // one triangle over the whole screen
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(sky), sky, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // Unlike the array buffer, the index buffer binding is part of the vertex array, so it must be
    // made while uiVao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(16));
    // Unbinding keeps later index buffer binds from changing the interface's vertex array.
    glBindVertexArray(0);

    // Texture returns this single pixel for a missing or unusable image, so DrawUi can bind
    // something for each command without a special case.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    if (glGetError() != GL_NO_ERROR) {
        error = "GL buffers could not be created";
        return false;
    }
    return true;
}

// Names and attachments are made once, and storage is reallocated only when the size changes. New
// storage has undefined contents, so a clear has to follow, as it does in BeginFrame.
void GlBackend::ResizeTarget(int width, int height) {
    if (fbo_ && width == targetWidth_ && height == targetHeight_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    targetWidth_ = width;
    targetHeight_ = height;
}

void GlBackend::BeginFrame(int width, int height, const Vector4& clearColor) {
    // A window can shrink to zero size, and a zero-sized attachment would make the framebuffer
    // incomplete.
    ResizeTarget(std::max(1, width), std::max(1, height));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, targetWidth_, targetHeight_);
    // glClear obeys the scissor box and the write masks, so settings left over from earlier
    // drawing must be undone first or parts of the old frame would survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Covers the whole target without testing or writing depth, so it has to come before the meshes,
// which it would otherwise paint over. Returns the number of draw calls, like the other draw
// methods.
int GlBackend::DrawSky(const SkyUniforms& sky) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniform3fv(Loc(skyProgram_, "uForward"), 1, &sky.forward.x);
    glUniform3fv(Loc(skyProgram_, "uRight"), 1, &sky.right.x);
    glUniform3fv(Loc(skyProgram_, "uUp"), 1, &sky.up.x);
    glUniform2fv(Loc(skyProgram_, "uTanHalf"), 1, &sky.tanHalf.x);
    glUniform3fv(Loc(skyProgram_, "uTop"), 1, &sky.top.x);
    glUniform3fv(Loc(skyProgram_, "uHorizon"), 1, &sky.horizon.x);
    glUniform3fv(Loc(skyProgram_, "uBottom"), 1, &sky.bottom.x);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    return 1;
}

// glUniform calls write to the program in use, so program must already be current when this is
// called.
void GlBackend::SetFrameUniforms(GLuint program, const FrameUniforms& f) {
    glUniformMatrix4fv(Loc(program, "uViewProjection"), 1, GL_FALSE, &f.viewProjection[0][0]);
    glUniform3fv(Loc(program, "uCameraPosition"), 1, &f.cameraPosition.x);
    // The on/off flag travels as a float: fog from 45 to 140 is sent as (45, 140, 1, 0), and with
    // fog off the third value is 0.
    const float fog[4] = {f.fogStart, f.fogEnd, f.fog ? 1.0f : 0.0f, 0.0f};
    glUniform4fv(Loc(program, "uFog"), 1, fog);
    glUniform3fv(Loc(program, "uFogColor"), 1, &f.fogColor.x);
}

// Finds or creates the GPU copy of a mesh and refills it when its version has changed; nullptr
// when there is nothing to draw. The result points into meshes_, so it must not be kept across
// CollectGarbage, which may erase the entry.
GlBackend::GpuMesh* GlBackend::Upload(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.source.lock() != mesh) {
        // The address was reused by a new mesh after the old one was freed.
        ReleaseMesh(it->second);
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it == meshes_.end()) {
        GpuMesh m;
        m.source = mesh;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        const GLsizei stride = kMeshVertexFloats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(24));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            // The first 64 bytes of an instance go to locations 3 to 6, 16 bytes each: column 2 is
            // location 5 at byte 32. The divisor of 1 steps them once per instance instead of once
            // per vertex.
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(16 * column));
            glVertexAttribDivisor(3 + column, 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(64));
        glVertexAttribDivisor(7, 1);
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(80));
        glVertexAttribDivisor(8, 1);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBindVertexArray(0);
        it = meshes_.emplace(mesh.get(), m).first;
    }
    GpuMesh& m = it->second;
    // Vertices and indices are compared by version only, so a mesh edited in place must report a
    // new Version() or its old shape goes on being drawn.
    if (m.version != mesh->Version()) {
        const size_t n = mesh->positions.size();
        std::vector<float> data(n * kMeshVertexFloats);
        for (size_t i = 0; i < n; ++i) {
            float* v = &data[i * kMeshVertexFloats];
            const Vector3& p = mesh->positions[i];
            // The normal and colour arrays may be shorter than the positions: the remaining
            // vertices get a normal pointing up and opaque white.
            const Vector3 nrm = i < mesh->normals.size() ? mesh->normals[i] : Vector3(0.0f, 1.0f, 0.0f);
            const Vector4 c = i < mesh->colors.size() ? mesh->colors[i] : Vector4(1.0f);
            const float values[kMeshVertexFloats] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, c.a};
            std::memcpy(v, values, sizeof(values));
        }
        // With another vertex array still bound, the index buffer bind below would replace that
        // array's own index buffer.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(mesh->indices.size());
        m.version = mesh->Version();
    }
    return &m;
}

// Draws each usable batch with one instanced call, in the order given. Transparent batches test
// depth but do not write it, so they belong after the opaque ones and should arrive sorted back to
// front, as nothing here sorts them.
int GlBackend::DrawMeshes(const std::vector<MeshBatch>& batches, const FrameUniforms& f, bool transparent) {
    if (batches.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over an opaque target gives 0.5
        // + 1 * 0.5 = 1. With the colour factors it would give 0.25 + 0.5 = 0.75 and leave the
        // target partly transparent.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glUseProgram(meshProgram_);
    SetFrameUniforms(meshProgram_, f);
    glUniform3fv(Loc(meshProgram_, "uAmbient"), 1, &f.ambient.x);
    glUniform3fv(Loc(meshProgram_, "uLightDirection"), 1, &f.lightDirection.x);
    glUniform3fv(Loc(meshProgram_, "uLightColor"), 1, &f.lightColor.x);
    // Lights beyond kMaxPointLights are dropped from the end of the list, so the ones that matter
    // most must come first.
    const int count = std::min<int>(static_cast<int>(f.pointLights.size()), kMaxPointLights);
    glUniform1i(Loc(meshProgram_, "uPointCount"), count);
    if (count > 0) {
        float posRange[kMaxPointLights * 4] = {}, color[kMaxPointLights * 3] = {};
        for (int i = 0; i < count; ++i) {
            const QueuedPointLight& l = f.pointLights[i];
            // Each light takes four floats here, its range last, and three in color: light 2
            // starts at float 8 in posRange and at float 6 in color.
            std::memcpy(&posRange[i * 4], &l.position.x, 3 * sizeof(float));
            posRange[i * 4 + 3] = std::max(l.range, 1e-4f);
            std::memcpy(&color[i * 3], &l.color.x, 3 * sizeof(float));
        }
        glUniform4fv(Loc(meshProgram_, "uPointPositionRange"), count, posRange);
        glUniform3fv(Loc(meshProgram_, "uPointColor"), count, color);
    }
    int calls = 0;
    for (const MeshBatch& batch : batches) {
        GpuMesh* m = Upload(batch.mesh);
        if (!m || batch.instances.empty()) continue;
        // Our front faces wind clockwise on screen; a mirrored transform turns them round.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        // Upload may have bound a different array buffer, so this bind must come after it. Each
        // batch replaces the whole content; GL keeps the old data for draws already issued.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.instances.size() * sizeof(MeshInstance)), batch.instances.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(m->vao);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++calls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Back to GL's default, since the last batch may have left clockwise faces in front.
    glFrontFace(GL_CCW);
    return calls;
}

// Draws all the triangles in one call, blended in list order. Depth is tested but not written, so
// meshes drawn earlier hide the effects behind them while effects do not cut holes in one another.
// Culling is off, which makes both sides visible.
int GlBackend::DrawEffects(const std::vector<EffectVertex>& triangles, const FrameUniforms& f, bool round) {
    if (triangles.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(effectProgram_);
    SetFrameUniforms(effectProgram_, f);
    glUniform1f(Loc(effectProgram_, "uRound"), round ? 1.0f : 0.0f);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(EffectVertex)), triangles.data(), GL_STREAM_DRAW);
    // There is no index buffer, so each run of three vertices is one triangle and a quad takes
    // six.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return 1;
}

// Gives the GL name for an image, uploading it when it is new or its version has changed. The
// early returns bind nothing, so the caller must bind the result itself, as DrawUi does.
unsigned GlBackend::Texture(const std::shared_ptr<const UiTexture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return whiteTexture_;
    const bool alpha = texture->format == UiTexture::Format::Alpha8;
    // Widened before multiplying so a large image cannot overflow int. An 8 by 4 image needs 32
    // bytes as Alpha8 and 128 otherwise.
    const size_t needed = size_t(texture->width) * size_t(texture->height) * (alpha ? 1 : 4);
    if (texture->pixels.size() < needed) return whiteTexture_;  // a short image would read past its end
    auto it = textures_.find(texture.get());
    // As in Upload, a new image can land on a freed one's address; without this check it could
    // show the old picture when the versions happen to match.
    if (it != textures_.end() && it->second.source.lock() != texture) {
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        GpuTexture t;
        t.source = texture;
        glGenTextures(1, &t.id);
        it = textures_.emplace(texture.get(), t).first;
    }
    GpuTexture& t = it->second;
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version != texture->version) {
        // Rows are packed without padding. The default alignment of 4 would take a 5-pixel Alpha8
        // row as 8 bytes, skewing the picture and reading past its end.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture->width, texture->height, 0,
                     alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Keeps linear filtering at a border from blending in pixels of the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Glyph atlases are coverage only: sample them as white with that alpha.
        const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE,
                                  alpha ? GL_RED : GL_ALPHA};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        t.version = texture->version;
    }
    return t.id;
}

// Uploads the vertices and indices once, then draws a range of indices per command with its own
// clip rectangle and texture. There is no depth test, so later commands cover earlier ones.
int GlBackend::DrawUi(const UiDrawList& list, int width, int height) {
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(uiProgram_);
    glUniform2f(Loc(uiProgram_, "uScreen"), float(std::max(1, width)), float(std::max(1, height)));
    glUniform1i(Loc(uiProgram_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    // The range check subtracts from this instead of adding, which could wrap; firstIndex is
    // already known to be below it. With 12 indices, a command starting at 9 with a count of 6 is
    // skipped because 6 > 3.
    const std::uint32_t total = static_cast<std::uint32_t>(list.indices.size());
    for (const UiDrawCommand& cmd : list.commands) {
        // A command reaching past the index list is the toolkit's bug; drawing it would read garbage.
        if (cmd.indexCount == 0 || cmd.firstIndex >= total || cmd.indexCount > total - cmd.firstIndex) continue;
        // Converting a float beyond int's range is undefined, so very large clip values are cut to
        // a million pixels first.
        const auto clampPx = [](float v) { return static_cast<GLint>(std::clamp(v, -1.0e6f, 1.0e6f)); };
        const GLint w = std::max(0, clampPx(cmd.clip.z)), h = std::max(0, clampPx(cmd.clip.w));
        if (w == 0 || h == 0) continue;
        // glScissor counts from the bottom left, and nothing is flipped here, so the clip
        // rectangle must already be in that frame.
        glScissor(clampPx(cmd.clip.x), clampPx(cmd.clip.y), w, h);
        glBindTexture(GL_TEXTURE_2D, Texture(cmd.texture));
        // The last argument is a byte offset into uiIbo_: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       Offset(cmd.firstIndex * sizeof(std::uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    // Left on, the last clip rectangle would also cut the copy made by BlitToWindow.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    return calls;
}

// Copies colour only, stretching with nearest sampling when the sizes differ. The window stays
// bound with a full viewport, so later drawing lands on top of the copied picture until BeginFrame
// binds the target again.
void GlBackend::BlitToWindow(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

// Returns the offscreen target's pixels, or an empty picture when no frame has been begun yet. It
// changes the read binding only, so drawing can go on into the same target.
PixelBuffer GlBackend::Read() const {
    PixelBuffer image;
    if (!fbo_) return image;
    image.width = targetWidth_;
    image.height = targetHeight_;
    std::vector<std::uint8_t> bottomUp(size_t(targetWidth_) * size_t(targetHeight_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, targetWidth_, targetHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL hands rows bottom-up; pictures are stored top-down.
    image.rgba.resize(bottomUp.size());
    const size_t row = size_t(targetWidth_) * 4;
    // With a height of 4, picture row 0 comes from GL row 3 and row 3 from GL row 0.
    for (int y = 0; y < targetHeight_; ++y)
        std::memcpy(&image.rgba[size_t(y) * row], &bottomUp[size_t(targetHeight_ - 1 - y) * row], row);
    return image;
}

// Reads the back buffer, so it must run after the window is drawn and before the buffers are
// swapped, when its contents become undefined. An empty size leaves out untouched. Both pixel
// buffers keep their memory, so repeated captures at one size need no new allocation.
void GlBackend::ReadWindow(int width, int height, PixelBuffer& out) {
    if (width <= 0 || height <= 0) return;
    out.width = width;
    out.height = height;
    const size_t row = size_t(width) * 4;
    windowScratch_.resize(row * size_t(height));
    out.rgba.resize(windowScratch_.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, windowScratch_.data());
    for (int y = 0; y < height; ++y)
        std::memcpy(&out.rgba[size_t(y) * row], &windowScratch_[size_t(height - 1 - y) * row], row);
    // The window's alpha is whatever the panels left; a picture of the screen is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
}

// Frees the mesh's own GL objects but leaves its map entry, which the caller must erase or refill.
// The shared instance buffer is not touched.
void GlBackend::ReleaseMesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m.vao = m.vbo = m.ibo = 0;
}

// Frees the GPU copies of meshes and textures that no longer exist, since the cache's weak
// references do not keep a source alive. It deletes GL objects, so the context must be current.
void GlBackend::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            ReleaseMesh(it->second);
            // erase returns the next entry, so the iterator is advanced by hand only when nothing
            // was removed.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
