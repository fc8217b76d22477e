/*
 * Builds vertex and index lists in an element's local space and turns them into mesh draw
 * commands. A mesh graphic starts from an empty mesh at each emit, fills it, lets the enabled
 * effects rewrite it and hands the result to emitLocal; nothing is kept between draws. The canvas
 * renderer skips those steps and sends its stored vertices down the same last step.
 */
#include "engine/ui/ui_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.hpp"
#include "engine/render/listing_format.hpp"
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
    // Vertices are transformed and faded here, one by one, so the mesh itself stays in local units
    // with its own colours.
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
    // Taken before the corners are added, so the indices stay right when the mesh already holds
    // vertices: with 4 present, the new triangles are (4, 5, 6) and (6, 7, 4).
    uint32_t base = uint32_t(verts_.size());
    for (const auto& v : quad) verts_.push_back(v);
    addTriangle(base, base + 1, base + 2);
    addTriangle(base + 2, base + 3, base);
}

// Shared vertices are written out once per use, so a quad of 4 vertices gives 6.
void UiMesh::getUIVertexStream(std::vector<UiVertex>& out) const {
    out.clear();
    for (uint32_t i : indices_)
        if (i < verts_.size()) out.push_back(verts_[i]);
}

void UiMesh::addUIVertexTriangleStream(const std::vector<UiVertex>& stream) {
    // The mesh is emptied before the stream is read, so the stream must not be this mesh's own
    // vertex list.
    clear();
    // One or two vertices left over at the end are dropped: 7 vertices make two triangles.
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
    // Bottom left, top left, top right, bottom right: the order addUIVertexQuad needs for its two
    // triangles to cover the rectangle.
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

void PolygonGraphic::setRadius(size_t vertex, float fraction) {
    // Growing the list fills the gap with 0, which puts those vertices on the centre, and changes
    // the angle between all vertices, since it depends on the count.
    if (vertex >= radii.size()) radii.resize(vertex + 1, 0.0f);
    radii[vertex] = fraction;
    setVerticesDirty();
}

Vec2 PolygonGraphic::vertexPosition(size_t i) const {
    UiRect* rt = rectTransform();
    if (!rt || radii.empty() || i >= radii.size()) return {};
    const Rect r = rt->rect();
    const Vec2 centre = r.center();
    const float full = std::min(r.width, r.height) / 2;
    const double step = 2 * 3.14159265358979323846 / double(radii.size());
    // Starts at a quarter turn (straight up) and subtracts, which runs clockwise. With 4 radii in
    // a 100 by 60 rectangle, full is 30 and vertex 1 has angle 0, so it lies 30 * radii[1] to the
    // right of the centre.
    const double a = 3.14159265358979323846 / 2 - step * double(i);
    const float d = full * radii[i];
    return {centre.x + d * float(std::cos(a)), centre.y + d * float(std::sin(a))};
}

void PolygonGraphic::populateMesh(UiMesh& mesh) const {
    mesh.clear();
    UiRect* rt = rectTransform();
    if (!rt || radii.size() < 3) return;
    const Rgba8 c = Rgba8::from(color);
    UiVertex centre;
    const Vec2 mid = rt->rect().center();
    centre.position = {mid.x, mid.y, 0};
    centre.color = c;
    // The centre must go in first: the fan below counts on it being index 0 and on radii[i] being
    // index i + 1.
    mesh.addVert(centre);
    for (size_t i = 0; i < radii.size(); ++i) {
        UiVertex v;
        const Vec2 p = vertexPosition(i);
        v.position = {p.x, p.y, 0};
        v.color = c;
        mesh.addVert(v);
    }
    const uint32_t n = uint32_t(radii.size());
    // The modulo closes the fan: for n = 3 the triangles are (0, 1, 2), (0, 2, 3) and (0, 3, 1).
    for (uint32_t i = 1; i <= n; ++i) mesh.addTriangle(0, i, i % n + 1);
}

std::string PolygonGraphic::describe() const {
    std::string out = Graphic::describe();
    out += out.empty() ? "radii=" : " radii=";
    for (size_t i = 0; i < radii.size(); ++i) out += (i ? "," : "") + listing::num2(radii[i]);
    return out;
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
    // Only full groups of four are drawn; with 6 vertices the last two get no indices.
    for (uint32_t q = 0; q + 3 < vertices_.size(); q += 4)
        for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(q + k);
    emitLocal(*this, ctx, vertices_, indices, texture_);
}

}  // namespace eng
