#pragma once
// Vertex-built UI graphics. A MeshGraphic fills a UiMesh with vertices in its element's local UI
// units (relative to the pivot) whenever it is drawn; the MeshEffect components of its object
// (gradients, outlines) then rewrite the mesh in component order. A CanvasRenderer is fed a ready
// vertex list (four vertices per quad) and a material by code.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

struct UiVertex {
    Vec3 position;
    Vec3 normal{0, 0, -1};
    Vec4 tangent{1, 0, 0, -1};
    Rgba8 color;
    Vec4 uv0, uv1, uv2, uv3;
    // The toolkit's default vertex: at the origin, white, facing the viewer, no texture coordinate.
    static UiVertex simpleVert() { return {}; }
    constexpr bool operator==(const UiVertex&) const = default;
};

// The vertices and triangles of one graphic.
class UiMesh {
public:
    void clear();
    int currentVertCount() const { return int(verts_.size()); }
    int currentIndexCount() const { return int(indices_.size()); }
    void addVert(const UiVertex& v) { verts_.push_back(v); }
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Four corners in order; triangles (0, 1, 2) and (2, 3, 0).
    void addUIVertexQuad(const UiVertex (&quad)[4]);
    // The triangles as a flat list, three vertices each.
    void getUIVertexStream(std::vector<UiVertex>& out) const;
    // Replaces the mesh with a flat triangle list.
    void addUIVertexTriangleStream(const std::vector<UiVertex>& stream);
    const std::vector<UiVertex>& vertices() const { return verts_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<UiVertex> verts_;
    std::vector<uint32_t> indices_;
};

class MeshEffect : public Component {
public:
    virtual void modifyMesh(UiMesh& mesh) const = 0;
};

class MeshGraphic : public Graphic {
public:
    // Fills the mesh; the default is the element's rectangle in the graphic's colour.
    virtual void populateMesh(UiMesh& mesh) const;
    // The texture the mesh is drawn with; null: plain white.
    virtual const Sprite* mainTexture() const { return nullptr; }
    // The mesh as drawn: populateMesh, then the object's enabled mesh effects.
    UiMesh buildMesh() const;
    void emit(DrawContext& ctx) const override;

    // Asks the toolkit to rebuild the vertices or the material; counted so callers can see it.
    void setVerticesDirty() { ++verticesDirtyCount_; }
    void setMaterialDirty() { ++materialDirtyCount_; }
    int verticesDirtyCount() const { return verticesDirtyCount_; }
    int materialDirtyCount() const { return materialDirtyCount_; }

private:
    int verticesDirtyCount_ = 0;
    int materialDirtyCount_ = 0;
};

// A filled polygon inside the element's rectangle: one vertex per entry of radii, the first straight
// up from the centre and the others clockwise at equal angles, each at its fraction of the radius
// (half the smaller side of the rectangle). Drawn as a fan of triangles around the centre in the
// graphic's colour; fewer than three vertices draw nothing.
class PolygonGraphic : public ComponentT<PolygonGraphic, MeshGraphic> {
public:
    std::vector<float> radii;
    void setRadius(size_t vertex, float fraction);
    // Vertex i in the element's local units (relative to the pivot).
    Vec2 vertexPosition(size_t i) const;
    void populateMesh(UiMesh& mesh) const override;
    std::string describe() const override;
};

// Draws a vertex list handed to it: every four vertices are one quad.
class CanvasRenderer : public ComponentT<CanvasRenderer, Graphic> {
public:
    void clear();
    void setMaterial(const Material* m, const Sprite* texture);
    void setVertices(std::vector<UiVertex> v) { vertices_ = std::move(v); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const Sprite* texture() const { return texture_; }
    void emit(DrawContext& ctx) const override;

private:
    std::vector<UiVertex> vertices_;
    const Sprite* texture_ = nullptr;
};

}  // namespace eng
