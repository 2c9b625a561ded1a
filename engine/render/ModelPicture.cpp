#include "engine/render/ModelPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr int kTurntableSteps = 24;  // points on each rim of the turntable cylinder

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// Screen positions are fixed point, kSubpixel steps per sample: edge functions are then exact
// integers, so two faces sharing an edge agree on every sample (no cracks, no double cover).
constexpr std::int64_t kSubpixel = 256;
constexpr std::int64_t kHalfSample = kSubpixel / 2;
constexpr float kFixedLimit = float(1 << 29);  // keeps every product of two coordinates in 64 bits

std::int64_t ToFixed(float v) {
    return static_cast<std::int64_t>(std::llround(std::clamp(v * float(kSubpixel), -kFixedLimit, kFixedLimit)));
}

// Edge function of the line a -> b at p: positive on the left of it (y up).
std::int64_t Edge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t px, std::int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left rule for a counter-clockwise triangle with y up: a sample exactly on an edge belongs
// to the triangle only for left edges (going down) and top edges (horizontal, going left), so
// two triangles sharing an edge never both cover a sample, nor both miss it.
bool OwnsEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    return by < ay || (by == ay && bx < ax);
}

// Narrows [from, to) (sample offsets from the row's start) to where w + step * i >= 0 may hold,
// a sample wider on each side than the estimate (the exact test decides); false when it holds
// nowhere.
bool Span(std::int64_t w, std::int64_t step, int& from, int& to) {
    if (step > 0) {
        const double first = std::ceil(double(-w) / double(step)) - 1.0;
        if (first >= double(to)) return false;
        if (first > double(from)) from = static_cast<int>(first);
    } else if (step < 0) {
        const double last = std::floor(double(w) / double(-step)) + 1.0;
        if (last < double(from)) return false;
        if (last + 1.0 < double(to)) to = static_cast<int>(last) + 1;
    } else if (w < 0) {
        return false;
    }
    return from < to;
}

}  // namespace

void ModelPicture::Gather(const Object& root) {
    items_.clear();
    const Transform& rt = root.transform;
    const Matrix4 toRoot = glm::inverse(TRS(rt.Position(), rt.Rotation(), Vector3(1.0f)));
    stack_.clear();
    stack_.push_back(&root);
    while (!stack_.empty()) {
        const Object* o = stack_.back();
        stack_.pop_back();
        // A model replaced this frame (destroyed, gone at the frame's end) is not shown beside its
        // successor.
        if (!o->ActiveInHierarchy() || o->IsDestroyQueued()) continue;
        o->ForEachComponent<MeshRenderer>([&](MeshRenderer* r) {
            if (!r->IsDrawn() || r->GetMesh()->indices.empty()) return;
            const Matrix4 model = toRoot * r->GetTransform().LocalToWorldMatrix();
            const Material* m = r->DrawnMaterial();
            const Vector4 tint = m ? m->Color() : Vector4(1.0f);
            const Vector3 emission = m ? Vector3(m->Emission()) : Vector3(0.0f);
            items_.push_back(Item{r->GetMesh().get(), model, tint, emission, glm::determinant(model) < 0.0f,
                                  tint.a < 1.0f, 0.0f, 0u});
        });
        // Children in reverse so that they come off the stack in their sibling order.
        const auto& children = o->transform.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack_.push_back(*it);
    }
}

void ModelPicture::TurntableAxis(const Object& root) {
    // The children's own origins, not the drawn parts': a turning model's parts swing about its
    // origin, its origin stays put.
    const Transform& rt = root.transform;
    const Quaternion inverse = Inverse(rt.Rotation());
    Vector3 sum(0.0f);
    int count = 0;
    for (const Object* child : rt.Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyQueued()) continue;
        sum += inverse * (child->transform.Position() - rt.Position());
        ++count;
    }
    turntableAxis_ = count > 0 ? sum / float(count) : Vector3(0.0f);
}

void ModelPicture::Light() {
    verts_.clear();
    const Vector3 toLight = -Normalized(light.direction);
    for (Item& item : items_) {
        item.first = static_cast<std::uint32_t>(verts_.size());
        const Mesh& mesh = *item.mesh;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vector3 p = Vector3(item.model * Vector4(mesh.positions[i], 1.0f));
            const Vector3 n = i < mesh.normals.size() ? Normalized(normalMatrix * mesh.normals[i]) : Vector3(0.0f);
            const Vector4 base = (i < mesh.colors.size() ? mesh.colors[i] : Vector4(1.0f)) * item.tint;
            const Vector3 lit = light.ambient + light.color * std::max(Dot(n, toLight), 0.0f);
            const Vector3 rgb = glm::clamp(Vector3(base) * lit + item.emission, Vector3(0.0f), Vector3(1.0f));
            verts_.push_back(Vertex{p, Vector4(rgb, std::clamp(base.a, 0.0f, 1.0f)), 0, 0, 0.0f});
        }
    }
}

bool ModelPicture::Fit(float aspect) {
    const Quaternion rotation = Euler(view.pitchDegrees, view.yawDegrees, 0.0f);
    const Quaternion inverse = Inverse(rotation);
    const float tanY = std::tan(std::clamp(view.fieldOfView, 1.0f, 170.0f) * kDeg2Rad * 0.5f);
    const float tanX = tanY * aspect;
    const float usable = std::clamp(1.0f - 2.0f * view.margin, 0.05f, 1.0f);
    const float tx = tanX * usable, ty = tanY * usable;

    fitPoints_.clear();
    if (view.framing == PictureFraming::Tight) {
        for (const Vertex& v : verts_) fitPoints_.push_back(v.position);
    } else {
        // The axis stands at the centre of the root's children (the models placed on it), or at
        // the root itself; the cylinder's rim passes outside every vertex at any turn.
        const Vector3 axis = turntableAxis_;
        float radius = 0.0f, bottom = 0.0f, top = 0.0f;
        if (!verts_.empty()) bottom = top = verts_.front().position.y;
        for (const Vertex& v : verts_) {
            const float dx = v.position.x - axis.x, dz = v.position.z - axis.z;
            radius = std::max(radius, std::sqrt(dx * dx + dz * dz));
            bottom = std::min(bottom, v.position.y);
            top = std::max(top, v.position.y);
        }
        // Points on the polygon's rim lie inside the circle; push them out to hold it.
        radius /= std::cos(kPi / kTurntableSteps);
        for (int i = 0; i < kTurntableSteps; ++i) {
            const float a = 2.0f * kPi * float(i) / float(kTurntableSteps);
            const Vector3 rim(axis.x + radius * std::cos(a), 0.0f, axis.z + radius * std::sin(a));
            fitPoints_.push_back(Vector3(rim.x, bottom, rim.z));
            fitPoints_.push_back(Vector3(rim.x, top, rim.z));
        }
    }
    if (fitPoints_.empty()) return false;

    // In the camera's orientation, a point q is in view from c when |q.x - c.x| <= tx (q.z - c.z)
    // and the same for y. The nearest camera that holds every point centres each axis between its
    // two extreme constraint lines; the axis that needs the larger distance decides it.
    float a = 1e30f, b = 1e30f, c = 1e30f, d = 1e30f;
    float nearest = 1e30f, farthest = -1e30f;
    for (const Vector3& p : fitPoints_) {
        const Vector3 q = inverse * p;
        a = std::min(a, q.z - q.x / tx);
        b = std::min(b, q.z + q.x / tx);
        c = std::min(c, q.z - q.y / ty);
        d = std::min(d, q.z + q.y / ty);
        nearest = std::min(nearest, q.z);
        farthest = std::max(farthest, q.z);
    }
    const Vector3 camera((b - a) * tx * 0.5f, (d - c) * ty * 0.5f,
                         std::min((a + b) * 0.5f, (c + d) * 0.5f) - 1e-3f * std::max(farthest - nearest, 1e-3f));
    eye_.rotation = rotation;
    eye_.position = rotation * camera;
    eye_.tanHalfWidth = tanX;
    eye_.tanHalfHeight = tanY;
    return true;
}

void ModelPicture::Project(int sampleWidth, int sampleHeight) {
    const Quaternion inverse = Inverse(eye_.rotation);
    const float sx = 0.5f * float(sampleWidth) / eye_.tanHalfWidth, sy = 0.5f * float(sampleHeight) / eye_.tanHalfHeight;
    const float cx = 0.5f * float(sampleWidth), cy = 0.5f * float(sampleHeight);
    for (Vertex& v : verts_) {
        v.position = inverse * (v.position - eye_.position);
        const float z = v.position.z;
        if (z <= 1e-6f) {
            v.invZ = 0.0f;  // behind the eye: triangles using it are skipped
            continue;
        }
        v.invZ = 1.0f / z;
        v.x = ToFixed(cx + v.position.x * v.invZ * sx);
        v.y = ToFixed(cy + v.position.y * v.invZ * sy);
    }
    for (Item& item : items_) {
        const Vector3 origin = inverse * (Vector3(item.model[3]) - eye_.position);
        item.depth = origin.z;
    }
}

int ModelPicture::Rasterize(const Item& item, bool blend) {
    const std::vector<std::uint32_t>& indices = item.mesh->indices;
    const std::size_t vertexCount = item.mesh->positions.size();
    int drawn = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= vertexCount || indices[t + 1] >= vertexCount || indices[t + 2] >= vertexCount) continue;
        const Vertex* v0 = &verts_[item.first + indices[t]];
        const Vertex* v1 = &verts_[item.first + indices[t + 1]];
        const Vertex* v2 = &verts_[item.first + indices[t + 2]];
        if (v0->invZ <= 0.0f || v1->invZ <= 0.0f || v2->invZ <= 0.0f) continue;
        // Front faces wind clockwise on screen (negative area with y up); mirrored ones the other way.
        std::int64_t area = Edge(v0->x, v0->y, v1->x, v1->y, v2->x, v2->y);
        if (item.mirrored ? area <= 0 : area >= 0) continue;
        if (area < 0) {
            std::swap(v1, v2);
            area = -area;
        }
        // Samples whose centre (i + 0.5) may lie inside.
        auto first = [](std::int64_t v) { return static_cast<int>((v - kHalfSample + kSubpixel - 1) / kSubpixel); };
        auto last = [](std::int64_t v) { return static_cast<int>((v - kHalfSample) / kSubpixel) + 1; };
        const int x0 = std::max(0, first(std::max<std::int64_t>(0, std::min({v0->x, v1->x, v2->x}))));
        const int y0 = std::max(0, first(std::max<std::int64_t>(0, std::min({v0->y, v1->y, v2->y}))));
        const int x1 = std::min(sampleWidth_, last(std::max({v0->x, v1->x, v2->x})));
        const int y1 = std::min(sampleHeight_, last(std::max({v0->y, v1->y, v2->y})));
        if (x0 >= x1 || y0 >= y1) continue;
        ++drawn;
        dirtyX0_ = std::min(dirtyX0_, x0);
        dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyX1_ = std::max(dirtyX1_, x1);
        dirtyY1_ = std::max(dirtyY1_, y1);

        const float inv = 1.0f / float(area);
        const bool own0 = OwnsEdge(v1->x, v1->y, v2->x, v2->y);
        const bool own1 = OwnsEdge(v2->x, v2->y, v0->x, v0->y);
        const bool own2 = OwnsEdge(v0->x, v0->y, v1->x, v1->y);
        // Steps of the edge functions per sample along x.
        const std::int64_t step0 = -(v2->y - v1->y) * kSubpixel, step1 = -(v0->y - v2->y) * kSubpixel,
                           step2 = -(v1->y - v0->y) * kSubpixel;
        // A flat face (the look is flat-shaded: its corners share normal and colour) writes one
        // colour; only faces with differing corners interpolate.
        const bool flat = v0->color == v1->color && v0->color == v2->color;
        const std::uint32_t flatColor =
            Pack(ToByte(v0->color.r), ToByte(v0->color.g), ToByte(v0->color.b), 255u);
        const float alpha0 = std::clamp(v0->color.a, 0.0f, 1.0f);
        for (int y = y0; y < y1; ++y) {
            const std::int64_t py = std::int64_t(y) * kSubpixel + kHalfSample, px = std::int64_t(x0) * kSubpixel + kHalfSample;
            const std::int64_t e0 = Edge(v1->x, v1->y, v2->x, v2->y, px, py);
            const std::int64_t e1 = Edge(v2->x, v2->y, v0->x, v0->y, px, py);
            const std::int64_t e2 = Edge(v0->x, v0->y, v1->x, v1->y, px, py);
            // The span of the row inside all three edges: long thin faces (the bat) skip most of
            // their box.
            int xs = 0, xe = x1 - x0;
            if (!Span(e0, step0, xs, xe) || !Span(e1, step1, xs, xe) || !Span(e2, step2, xs, xe)) continue;
            std::int64_t w0 = e0 + step0 * xs, w1 = e1 + step1 * xs, w2 = e2 + step2 * xs;
            const std::size_t row = std::size_t(y) * std::size_t(sampleWidth_);
            for (int x = x0 + xs; x < x0 + xe; ++x, w0 += step0, w1 += step1, w2 += step2) {
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
                const float b0 = float(w0) * inv, b1 = float(w1) * inv, b2 = float(w2) * inv;
                const float invZ = b0 * v0->invZ + b1 * v1->invZ + b2 * v2->invZ;
                const std::size_t s = row + std::size_t(x);
                if (invZ <= depth_[s]) continue;
                if (!blend) {
                    depth_[s] = invZ;
                    if (flat) {
                        color_[s] = flatColor;
                    } else {
                        const Vector4 c = v0->color * b0 + v1->color * b1 + v2->color * b2;
                        color_[s] = Pack(ToByte(c.r), ToByte(c.g), ToByte(c.b), 255u);
                    }
                    continue;
                }
                // Premultiplied "over": what lies behind shows through by 1 - alpha.
                const Vector4 c = flat ? v0->color : v0->color * b0 + v1->color * b1 + v2->color * b2;
                const float alpha = flat ? alpha0 : std::clamp(c.a, 0.0f, 1.0f), keep = 1.0f - alpha;
                const std::uint32_t d = color_[s];
                const float dr = float(d & 255u), dg = float((d >> 8) & 255u), db = float((d >> 16) & 255u),
                            da = float(d >> 24);
                color_[s] = Pack(ToByte((c.r * alpha * 255.0f + dr * keep) / 255.0f),
                                 ToByte((c.g * alpha * 255.0f + dg * keep) / 255.0f),
                                 ToByte((c.b * alpha * 255.0f + db * keep) / 255.0f),
                                 ToByte((alpha * 255.0f + da * keep) / 255.0f));
            }
        }
    }
    return drawn;
}

void ModelPicture::Resolve(UiTexture& texture, int width, int height) {
    texture.width = width;
    texture.height = height;
    texture.format = UiTexture::Format::RGBA8;
    texture.pixels.assign(std::size_t(width) * std::size_t(height) * 4u, 0u);
    ++texture.version;
    if (dirtyX0_ >= dirtyX1_ || dirtyY0_ >= dirtyY1_) return;
    const int n = ss_ * ss_;
    const int px0 = dirtyX0_ / ss_, py0 = dirtyY0_ / ss_;
    const int px1 = std::min(width, (dirtyX1_ + ss_ - 1) / ss_), py1 = std::min(height, (dirtyY1_ + ss_ - 1) / ss_);
    for (int y = py0; y < py1; ++y) {
        for (int x = px0; x < px1; ++x) {
            std::uint8_t* out = &texture.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4u];
            // Inside a face (most pixels) every sample is the same: no averaging needed.
            const std::size_t corner = std::size_t(y * ss_) * std::size_t(sampleWidth_) + std::size_t(x * ss_);
            const std::uint32_t first = color_[corner];
            bool same = true;
            for (int sy = 0; sy < ss_ && same; ++sy) {
                const std::uint32_t* row = &color_[corner + std::size_t(sy) * std::size_t(sampleWidth_)];
                for (int sx = 0; sx < ss_ && same; ++sx) same = row[sx] == first;
            }
            if (same && ((first >> 24) == 255u || first == 0u)) {
                out[0] = static_cast<std::uint8_t>(first & 255u);
                out[1] = static_cast<std::uint8_t>((first >> 8) & 255u);
                out[2] = static_cast<std::uint8_t>((first >> 16) & 255u);
                out[3] = static_cast<std::uint8_t>(first >> 24);
                continue;
            }
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss_; ++sy) {
                const std::size_t row = std::size_t(y * ss_ + sy) * std::size_t(sampleWidth_) + std::size_t(x * ss_);
                for (int sx = 0; sx < ss_; ++sx) {
                    const std::uint32_t c = color_[row + std::size_t(sx)];
                    r += c & 255u;
                    g += (c >> 8) & 255u;
                    b += (c >> 16) & 255u;
                    a += c >> 24;
                }
            }
            if (a == 0) continue;
            // Average of premultiplied samples, back to straight alpha for the interface.
            out[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255u + a / 2u) / a));
            out[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255u + a / 2u) / a));
            out[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255u + a / 2u) / a));
            out[3] = static_cast<std::uint8_t>((a + std::uint32_t(n) / 2u) / std::uint32_t(n));
        }
    }
    // Transparent pixels next to the model take its colour (their alpha stays 0): the interface
    // samples textures linearly, and black around the figure would show as a dark rim wherever
    // the picture is drawn smaller or larger than its size.
    const int bx0 = std::max(0, px0 - 1), by0 = std::max(0, py0 - 1);
    const int bx1 = std::min(width, px1 + 1), by1 = std::min(height, py1 + 1);
    const std::size_t stride = std::size_t(width) * 4u;
    for (int y = by0; y < by1; ++y) {
        for (int x = bx0; x < bx1; ++x) {
            std::uint8_t* out = &texture.pixels[std::size_t(y) * stride + std::size_t(x) * 4u];
            if (out[3] != 0) continue;
            unsigned r = 0, g = 0, b = 0, count = 0;
            auto take = [&](const std::uint8_t* p) {
                if (p[3] == 0) return;
                r += p[0];
                g += p[1];
                b += p[2];
                ++count;
            };
            if (x > 0) take(out - 4);
            if (x + 1 < width) take(out + 4);
            if (y > 0) take(out - stride);
            if (y + 1 < height) take(out + stride);
            if (count == 0) continue;
            out[0] = static_cast<std::uint8_t>((r + count / 2u) / count);
            out[1] = static_cast<std::uint8_t>((g + count / 2u) / count);
            out[2] = static_cast<std::uint8_t>((b + count / 2u) / count);
        }
    }
}

int ModelPicture::Render(const Object& root, UiTexture& texture, int width, int height) {
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    ss_ = std::clamp(supersample, 1, 4);
    // A very large picture takes fewer samples rather than gigabytes of buffers.
    constexpr std::size_t kMaxSamples = std::size_t(1) << 24;
    while (ss_ > 1 && std::size_t(width) * std::size_t(height) * std::size_t(ss_ * ss_) > kMaxSamples) --ss_;
    const int sw = width * ss_, sh = height * ss_;
    const std::size_t samples = std::size_t(sw) * std::size_t(sh);
    if (sw != sampleWidth_ || sh != sampleHeight_ || depth_.size() != samples) {
        sampleWidth_ = sw;
        sampleHeight_ = sh;
        depth_.assign(samples, 0.0f);
        color_.assign(samples, 0u);
    } else if (dirtyX0_ < dirtyX1_ && dirtyY0_ < dirtyY1_) {
        for (int y = dirtyY0_; y < dirtyY1_; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(sw);
            std::fill(depth_.begin() + std::ptrdiff_t(row + std::size_t(dirtyX0_)),
                      depth_.begin() + std::ptrdiff_t(row + std::size_t(dirtyX1_)), 0.0f);
            std::fill(color_.begin() + std::ptrdiff_t(row + std::size_t(dirtyX0_)),
                      color_.begin() + std::ptrdiff_t(row + std::size_t(dirtyX1_)), 0u);
        }
    }
    dirtyX0_ = sw;
    dirtyY0_ = sh;
    dirtyX1_ = 0;
    dirtyY1_ = 0;

    Gather(root);
    TurntableAxis(root);
    Light();
    int drawn = 0;
    if (Fit(float(width) / float(height))) {
        Project(sw, sh);
        order_.clear();
        for (std::uint32_t i = 0; i < items_.size(); ++i) {
            if (items_[i].transparent) order_.push_back(i);
            else drawn += Rasterize(items_[i], false);
        }
        std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return items_[a].depth != items_[b].depth ? items_[a].depth > items_[b].depth : a < b;
        });
        for (std::uint32_t i : order_) drawn += Rasterize(items_[i], true);
    }
    Resolve(texture, width, height);
    return drawn;
}

}  // namespace engine
