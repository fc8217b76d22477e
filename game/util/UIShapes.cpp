/*
 * Turns a few settings into UI geometry. The disc and the rectangle fill a mesh on request,
 * working from the size and pivot of their rectangle with the pivot as local origin. The mesh
 * renderer pushes its vertices to the canvas renderer whenever it is enabled and clears them when
 * disabled. The line is no mesh of its own but a stretched and turned image object, created once
 * at the start.
 */
#include "game/util/UIShapes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsFactory.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsResources.hpp"

// ---- UIDrawCircle ---------------------------------------------------------------------------

void UIDrawCircle::setTexture(const eng::Sprite* t) {
    // Setting the same texture again costs no rebuild.
    if (m_Texture == t) return;
    m_Texture = t;
    setVerticesDirty();
    setMaterialDirty();
}

void UIDrawCircle::onFrame() {
    eng::UiRect* rt = rectTransform();
    float half = rt ? rt->rect().width / 2 : 0;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. At a
    // width of 41 the bound is 20.5, so a thikness of 30 becomes 20; without a rectangle it
    // becomes 0.
    thikness = int(std::clamp(float(thikness), 0.0f, std::max(0.0f, half)));
}

std::array<eng::UiVertex, 4> UIDrawCircle::SetVbo(const eng::Vec2 (&vertices)[4], const eng::Vec2 (&uvs)[4]) const {
    std::array<eng::UiVertex, 4> vbo;
    eng::Rgba8 c = eng::Rgba8::from(color);
    for (size_t i = 0; i < 4; ++i) {
        eng::UiVertex v = eng::UiVertex::simpleVert();
        v.color = c;
        v.position = eng::Vec3{vertices[i].x, vertices[i].y, 0};
        v.uv0 = {uvs[i].x, uvs[i].y, 0, 0};
        vbo[i] = v;
    }
    return vbo;
}

void UIDrawCircle::OnPopulateMesh(eng::UiMesh& toFill) const {
    toFill.clear();
    eng::UiRect* rt = rectTransform();
    if (!rt) return;
    float W = rt->rect().width;
    float p = rt->pivot().x;
    // Both radii are negative, so angle 0 lies at the left edge and the shape grows from there
    // through the bottom. With W 100, pivot 0.5 and thikness 5 they are -50 and -45. Height plays
    // no part.
    float outer = -p * W;
    float inner = float(thikness) - p * W;
    // The fill is a real fraction of a turn: 50 % of 361 quads is 180.
    int count = int(float(fillPercent) / 100.0f * float(segments + 1));
    // Leaves the mesh empty and protects the division by segments below.
    if (count < 1 || segments <= 0) return;
    float step = 360.0f / float(segments);
    const eng::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<eng::UiVertex> made;
    // The first quad starts from these zeros and lies on a single line, so it covers no area and
    // only supplies the first edge. That is why a full turn takes segments + 1 quads: with 360
    // segments, the quad at i = 360 closes the circle.
    eng::Vec2 prevOuter{0, 0}, prevInner{0, 0};
    for (int i = 0; i < count; ++i) {
        float a = float(i) * step * 0.017453292f;
        float c = std::cos(a), s = std::sin(a);
        eng::Vec2 o{outer * c, outer * s};
        // For a disc the inner corners fall together in the centre, which turns each quad into a
        // slice.
        eng::Vec2 in = fill ? eng::Vec2{0, 0} : eng::Vec2{inner * c, inner * s};
        const eng::Vec2 corners[4] = {prevOuter, o, in, prevInner};
        for (const auto& v : SetVbo(corners, uvs)) made.push_back(v);
        prevOuter = o;
        prevInner = in;
    }
    if (made.size() <= 3) return;
    for (size_t q = 0; q + 3 < made.size(); q += 4) {
        const eng::UiVertex quad[4] = {made[q], made[q + 1], made[q + 2], made[q + 3]};
        toFill.addUIVertexQuad(quad);
    }
}

// ---- UIDrawShape ----------------------------------------------------------------------------

void UIDrawShape::OnPopulateMesh(eng::UiMesh& vh) const {
    vh.clear();
    eng::UiRect* rt = rectTransform();
    if (!rt) return;
    eng::Vec2 size = rt->size(), p = rt->pivot();
    float W = size.x, H = size.y;
    // The corners run bottom left, top left, top right, bottom right; the triangle indices below
    // rely on this order and on the mesh having been cleared. A 100 by 40 rectangle with pivot
    // (0.5, 0) spans -50 to 50 across and 0 to 40 up.
    const eng::Vec2 corners[4] = {
        {-p.x * W, -p.y * H}, {-p.x * W, (1 - p.y) * H}, {(1 - p.x) * W, (1 - p.y) * H}, {(1 - p.x) * W, -p.y * H}};
    eng::Rgba8 c = eng::Rgba8::from(color);
    for (const auto& corner : corners) {
        eng::UiVertex v = eng::UiVertex::simpleVert();
        v.color = c;
        v.position = eng::Vec3{corner.x, corner.y, 0};
        vh.addVert(v);
    }
    vh.addTriangle(0, 1, 2);
    vh.addTriangle(2, 3, 0);
}

// ---- UIMeshRenderer -------------------------------------------------------------------------

void UIMeshRenderer::onCreate() { canvasRenderer = gameObject().get<eng::CanvasRenderer>(); }

void UIMeshRenderer::onDisabled() {
    if (canvasRenderer) canvasRenderer->clear();
}

void UIMeshRenderer::SetMesh() {
    // Clearing comes before the checks, so a missing mesh or material leaves nothing of the former
    // picture. A change of mesh, material or scale while enabled shows only after another call of
    // SetMesh.
    if (canvasRenderer) canvasRenderer->clear();
    if (!mesh) {
        MyUtils::logWarning("Mesh is null.");
        return;
    }
    if (!material) {
        MyUtils::logWarning("Material is null.");
        return;
    }
    if (!canvasRenderer) return;
    canvasRenderer->setMaterial(material, nullptr);
    canvasRenderer->setVertices(ConvertMesh());
}

std::vector<eng::UiVertex> UIMeshRenderer::ConvertMesh() const {
    std::vector<eng::UiVertex> out;
    if (!mesh) return out;
    // Subtracting the centre of the bounds puts the middle of the mesh at the local origin, and
    // scale then works around that point.
    eng::Vec3 centre = mesh->bounds().center;
    for (size_t k = 0; k < mesh->triangles.size(); ++k) {
        uint32_t idx = mesh->triangles[k];
        eng::UiVertex v{};
        v.normal = {};
        v.tangent = {};
        v.color = {0, 0, 0, 0};
        // An index outside an array leaves zeros in that field, but the vertex is still added, so
        // the groups of four stay aligned.
        if (idx < mesh->vertices.size()) v.position = (mesh->vertices[idx] - centre) * scale;
        if (idx < mesh->normals.size()) v.normal = mesh->normals[idx];
        if (idx < mesh->uv.size()) v.uv0 = {mesh->uv[idx].x, mesh->uv[idx].y, 0, 0};
        out.push_back(v);
        // Doubling the first corner makes each triangle a quad with two equal corners: indices 0,
        // 1, 2 come out as 0, 0, 1, 2, and 36 indices give 48 vertices.
        if (k % 3 == 0) out.push_back(v);
    }
    return out;
}

// ---- MyDrawUILine ---------------------------------------------------------------------------

void MyDrawUILine::onStart() {
    eng::Vec2 d = pointB - pointA;
    eng::GameObject* line = MyUtils::createImageObject(MyUtils::getSpriteFromSheet("white_block"));
    if (!line) return;
    if (eng::UiRect* rt = eng::uiRectOf(*line)) {
        RectTransformExtensions::SetSize(*rt, {d.length(), lineWidth});
        // The pivot in the middle of the left end makes the image stretch and turn from the line's
        // starting end.
        rt->setPivot({0, 0.5f});
    }
    // atan2 copes with vertical lines and gives the full range of directions. A difference of (30,
    // 40) gives length 50 and about 53.13 degrees.
    line->transform().localRotationZ = std::atan2(d.y, d.x) * 57.29578f;
    line->transform().setPosition({pointA.x, pointA.y, 0});
    line->transform().setParent(&transform());
    line->transform().localPosition = {0, 0, 0};
}
