#pragma once
// Simple shapes inside the UI: a disc or ring filled like a circular gauge (UIDrawCircle), a plain
// rectangle (UIDrawShape), a mesh shown through a canvas renderer (UIMeshRenderer) and a straight
// line (MyDrawUILine). Designers place and configure them; they only make vertices.
#include <array>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/mesh.hpp"
#include "engine/ui/ui_mesh.hpp"

class UIDrawCircle : public eng::ComponentT<UIDrawCircle, eng::MeshGraphic> {
public:
    const eng::Sprite* m_Texture = nullptr;
    int fillPercent = 0;  // of a full turn
    bool fill = false;    // on: a disc; off: a ring
    int thikness = 5;
    int segments = 360;

    // The texture drawn: m_Texture, or plain white (null) when there is none.
    const eng::Sprite* mainTexture() const override { return m_Texture; }
    const eng::Sprite* texture() const { return m_Texture; }
    // A different texture is stored and the vertices and material are rebuilt.
    void setTexture(const eng::Sprite* t);
    std::array<eng::UiVertex, 4> SetVbo(const eng::Vec2 (&vertices)[4], const eng::Vec2 (&uvs)[4]) const;
    void OnPopulateMesh(eng::UiMesh& toFill) const;
    void populateMesh(eng::UiMesh& mesh) const override { OnPopulateMesh(mesh); }
    void onFrame() override;
};

class UIDrawShape : public eng::ComponentT<UIDrawShape, eng::MeshGraphic> {
public:
    void OnPopulateMesh(eng::UiMesh& vh) const;
    void populateMesh(eng::UiMesh& mesh) const override { OnPopulateMesh(mesh); }
};

class UIMeshRenderer : public eng::ComponentT<UIMeshRenderer> {
public:
    const eng::Mesh* mesh = nullptr;
    const eng::Material* material = nullptr;
    float scale = 1;
    eng::Ref<eng::CanvasRenderer> canvasRenderer;

    void SetMesh();
    std::vector<eng::UiVertex> ConvertMesh() const;
    void onCreate() override;
    void onEnabled() override { SetMesh(); }
    void onDisabled() override;
    void visitRefs(const eng::RefVisitor& v) override { v(canvasRenderer); }
};

class MyDrawUILine : public eng::ComponentT<MyDrawUILine> {
public:
    eng::Vec2 pointA, pointB;
    float lineWidth = 3;
    void onStart() override;
};
