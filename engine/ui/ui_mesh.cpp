#include "engine/ui/ui_mesh.hpp"

#include <cmath>

#include "engine/render/draw_list.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

namespace {
// Emits vertices given in the element's local space as one mesh command.
void emitLocal(const Graphic& g, DrawContext& ctx, const std::vector<UiVertex>& verts,
               const std::vector<uint32_t>& indices, const Sprite* tex) {
    UiRect* rt = g.rectTransform();
    if (!rt || verts.empty() || indices.empty()) return;
    MeshCmd m;
    m.sprite = tex;
    const Material& mat = g.effectiveMaterial();
    m.mode = mat.mode;
    m.fillColor = mat.fillColor;
    float alpha = g.canvasAlpha * ctx.alpha;
    for (const UiVertex& v : verts) {
        Color c = v.color.toColor();
        c.a *= alpha;
        m.vertices.push_back({ctx.toScreen(rt->transformPoint(v.position)), c, {v.uv0.x, v.uv0.y}});
    }
    m.indices = indices;
    ctx.list.add(std::move(m), g.gameObject().name());
}
}  // namespace

void UiMesh::clear() {
    verts_.clear();
    indices_.clear();
}

void UiMesh::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void UiMesh::addUIVertexQuad(const UiVertex (&quad)[4]) {
    uint32_t base = uint32_t(verts_.size());
    for (const auto& v : quad) verts_.push_back(v);
    addTriangle(base, base + 1, base + 2);
    addTriangle(base + 2, base + 3, base);
}

void UiMesh::getUIVertexStream(std::vector<UiVertex>& out) const {
    out.clear();
    for (uint32_t i : indices_)
        if (i < verts_.size()) out.push_back(verts_[i]);
}

void UiMesh::addUIVertexTriangleStream(const std::vector<UiVertex>& stream) {
    clear();
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        uint32_t base = uint32_t(verts_.size());
        verts_.push_back(stream[i]);
        verts_.push_back(stream[i + 1]);
        verts_.push_back(stream[i + 2]);
        addTriangle(base, base + 1, base + 2);
    }
}

void MeshGraphic::populateMesh(UiMesh& mesh) const {
    mesh.clear();
    UiRect* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    UiVertex q[4];
    Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = Vec3{corners[i].x, corners[i].y, 0};
        q[i].color = Rgba8::from(color);
    }
    mesh.addUIVertexQuad(q);
}

UiMesh MeshGraphic::buildMesh() const {
    UiMesh mesh;
    populateMesh(mesh);
    for (auto* fx : gameObject().getAll<MeshEffect>())
        if (fx->enabled()) fx->modifyMesh(mesh);
    return mesh;
}

void MeshGraphic::emit(DrawContext& ctx) const {
    UiMesh mesh = buildMesh();
    emitLocal(*this, ctx, mesh.vertices(), mesh.indices(), mainTexture());
}

void CanvasRenderer::clear() {
    vertices_.clear();
    material = nullptr;
    texture_ = nullptr;
}

void CanvasRenderer::setMaterial(const Material* m, const Sprite* tex) {
    material = m;
    texture_ = tex;
}

void CanvasRenderer::emit(DrawContext& ctx) const {
    std::vector<uint32_t> indices;
    for (uint32_t q = 0; q + 3 < vertices_.size(); q += 4)
        for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(q + k);
    emitLocal(*this, ctx, vertices_, indices, texture_);
}

}  // namespace eng
