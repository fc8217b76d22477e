#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "engine/ui/ui_rect.hpp"

using namespace eng;

namespace {

struct Plain : ComponentT<Plain, MeshGraphic> {};

// Turns every vertex red.
struct Redden : ComponentT<Redden, MeshEffect> {
    void modifyMesh(UiMesh& mesh) const override {
        std::vector<UiVertex> stream;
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
    EXPECT_EQ(m->vertices[2].pos, (Vec2{40, 60}));
    EXPECT_EQ(m->vertices[0].color, (Color{0, 1, 0, 1}));

    g->add<Redden>();
    plain.canvasAlpha = 0.5f;
    app.step();
    m = meshOf("Swatch");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertices.size(), 6u);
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
    EXPECT_EQ(m->indices.size(), 12u);
    cr.clear();
    app.step();
    EXPECT_EQ(meshOf("Fed"), nullptr);
    EXPECT_EQ(Rgba8::from(Color{1, 0.5f, 0, 1}), (Rgba8{255, 128, 0, 255}));
}

}  // namespace
