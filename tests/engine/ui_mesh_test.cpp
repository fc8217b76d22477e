/*
 * Checks the triangles that mesh-based UI components hand to the draw list. Each test puts a
 * component under a screen canvas, steps the app once so that the list is built, and looks up the
 * MeshCmd by its owner's name. Positions are expected in screen pixels and colours as floats,
 * although the UI vertices themselves carry colour bytes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "engine/ui/ui_rect.hpp"

using namespace eng;

namespace {

// Adds nothing of its own, so what gets drawn is the base class's mesh: one quad over the
// rectangle.
struct Plain : ComponentT<Plain, MeshGraphic> {};

// Turns every vertex red.
struct Redden : ComponentT<Redden, MeshEffect> {
    void modifyMesh(UiMesh& mesh) const override {
        std::vector<UiVertex> stream;
        // The stream has three vertices per triangle, without indices: a quad's 4 become 6. Adding
        // it back replaces the old mesh, so 6 are drawn and not 10.
        mesh.getUIVertexStream(stream);
        for (auto& v : stream) v.color = {255, 0, 0, 255};
        mesh.addUIVertexTriangleStream(stream);
    }
};

struct UiMeshDrawing : ::testing::Test {
    TestApp app;
    GameObject* canvas = nullptr;
    void SetUp() override {
        canvas = create("UICanvas", nullptr, true);
        canvas->add<Canvas>();
    }
    // Null means that the owner drew no mesh. The pointer leads into the last built list, so look
    // it up again after each step.
    const MeshCmd* meshOf(const std::string& owner) {
        for (auto& it : RenderSystem::lastList().items)
            if (it.owner == owner)
                if (auto* m = std::get_if<MeshCmd>(&it.cmd)) return m;
        return nullptr;
    }
};

TEST_F(UiMeshDrawing, VertexGraphicsDrawTheirMeshAfterTheEffectsInScreenPixels) {
    GameObject* g = create("Swatch", &canvas->transform(), true);
    uiRectOf(*g)->setLayout({0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40});
    auto& plain = g->add<Plain>();
    plain.color = Color{0, 1, 0, 1};
    app.step();
    const MeshCmd* m = meshOf("Swatch");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->vertices.size(), 4u);
    EXPECT_EQ(m->indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(m->vertices[0].pos, (Vec2{10, 20}));
    // The opposite corner: (10 + 30, 20 + 40).
    EXPECT_EQ(m->vertices[2].pos, (Vec2{40, 60}));
    EXPECT_EQ(m->vertices[0].color, (Color{0, 1, 0, 1}));

    g->add<Redden>();
    plain.canvasAlpha = 0.5f;
    app.step();
    m = meshOf("Swatch");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertices.size(), 6u);
    // The effect wrote full alpha, so the 0.5 comes from canvasAlpha, applied after the effects.
    EXPECT_EQ(m->vertices[0].color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(UiMeshDrawing, ACanvasRendererDrawsEveryFourVerticesAsAQuad) {
    GameObject* g = create("Fed", &canvas->transform(), true);
    auto& cr = g->add<CanvasRenderer>();
    std::vector<UiVertex> verts(8);
    cr.setVertices(verts);
    app.step();
    const MeshCmd* m = meshOf("Fed");
    ASSERT_NE(m, nullptr);
    // Two quads of two triangles each: 2 * 6 indices.
    EXPECT_EQ(m->indices.size(), 12u);
    cr.clear();
    app.step();
    EXPECT_EQ(meshOf("Fed"), nullptr);
    // Rounds to the nearest byte: 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(Rgba8::from(Color{1, 0.5f, 0, 1}), (Rgba8{255, 128, 0, 255}));
}

TEST_F(UiMeshDrawing, APolygonPutsEachVertexAtItsFractionOfTheRadiusClockwiseFromTheTop) {
    GameObject* g = create("Radar", &canvas->transform(), true);
    // 200 wide and 100 high: the radius is half the smaller side, 50.
    uiRectOf(*g)->setLayout({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    auto& poly = g->add<PolygonGraphic>();
    poly.color = Color{0, 0, 1, 1};
    // Corners are numbered clockwise: 0 is the top, 1 the right, 2 the bottom and 3 the left.
    for (size_t i = 0; i < 4; ++i) poly.setRadius(i, 1.0f);
    poly.setRadius(1, 0.5f);
    poly.setRadius(2, 0.05f);
    app.step();
    const MeshCmd* m = meshOf("Radar");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->vertices.size(), 5u);  // the centre, then the four corners of the polygon
    EXPECT_EQ(m->indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
    auto near = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; };
    // The centre of the rectangle: (100 + 200 / 2, 100 + 100 / 2).
    EXPECT_TRUE(near(m->vertices[0].pos, {200, 150}));
    EXPECT_TRUE(near(m->vertices[1].pos, {200, 200}));   // up, the full radius
    EXPECT_TRUE(near(m->vertices[2].pos, {225, 150}));   // right, half of it
    // 0.05 of the radius 50 is 2.5, taken off the centre's y of 150.
    EXPECT_TRUE(near(m->vertices[3].pos, {200, 147.5f}));  // down, a small point
    EXPECT_TRUE(near(m->vertices[4].pos, {150, 150}));
    EXPECT_EQ(m->vertices[1].color, (Color{0, 0, 1, 1}));
    EXPECT_NE(app.listing().find("PolygonGraphic(rect=(100,100,200,100) radii=1.00,0.50,0.05,1.00)"), std::string::npos)
        << app.listing();

    // Two vertices make no area.
    poly.radii = {1, 1};
    app.step();
    EXPECT_EQ(meshOf("Radar"), nullptr);
}

}  // namespace
