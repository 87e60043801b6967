// Renderers share materials until one writes: then it works on its own copy.
#include "engine/render/Material.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

// Checks that renderers share one material until one of them writes. The fixture puts a glass
// material into the asset database, and its helper builds renderers whose only slot points at that
// material. Each test then writes through one renderer and compares pointers and values on the
// other holders. Because the database is a single instance that outlives a test, the destructor
// clears it, so the next test creates its material afresh.
class MaterialTest : public RenderFixture {
protected:
    MaterialTest() {
        shared = AssetDatabase::Instance().Create<Material>("TestSharedGlass");
        shared->color = {0.2f, 0.8f, 0.3f, 0.4f};
        shared->texture = "label.png";
        shared->textureScale = {2, 1};
        shared->glass = true;
    }
    ~MaterialTest() override { AssetDatabase::Instance().Clear(); }

    MeshRenderer& Renderer(const char* name) {
        MeshRenderer& r = Add<MeshRenderer>(name);
        r.gameObject().AddComponent<MeshFilter>();
        r.materials = {shared};
        return r;
    }

    Material* shared = nullptr;
};

TEST_F(MaterialTest, TextureOffsetIsCopiedOnWrite) {
    MeshRenderer& a = Renderer("A");
    MeshRenderer& b = Renderer("B");
    EXPECT_EQ(&a.sharedMaterial(0), shared);

    // The write gives slot 0 of this renderer its own copy, so the offset (0.5, 0.25) appears
    // there while the other renderer and the shared material stay at zero.
    a.SetTextureOffset(0, {0.5f, 0.25f});
    EXPECT_EQ(a.textureOffset(0), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(b.textureOffset(0), glm::vec2(0.0f));
    EXPECT_EQ(shared->textureOffset, glm::vec2(0.0f));

    // The copy keeps every other field and stays the same object on later writes.
    Material* own = a.material(0);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.material(0), own);
    EXPECT_EQ(&a.sharedMaterial(0), own);
    EXPECT_EQ(own->color, shared->color);
    EXPECT_EQ(own->texture, "label.png");
    EXPECT_EQ(own->textureScale, glm::vec2(2, 1));
    EXPECT_TRUE(own->glass);

    // Changes to the shared material still reach renderers that never wrote.
    shared->color = {1, 0, 0, 1};
    EXPECT_EQ(b.sharedMaterial(0).color, glm::vec4(1, 0, 0, 1));
    EXPECT_NE(a.sharedMaterial(0).color, glm::vec4(1, 0, 0, 1));
}

TEST_F(MaterialTest, SlotsBeyondTheListAreRefusedAndEmptyListsDrawWhite) {
    MeshRenderer& a = Renderer("A");
    log::Capture capture;
    EXPECT_EQ(a.material(3), nullptr);
    a.SetTextureOffset(-1, {1, 1});
    EXPECT_TRUE(capture.Contains("has no material 3", LogLevel::Error));

    MeshRenderer& plain = Add<MeshRenderer>("Plain");
    EXPECT_EQ(plain.materialCount(), 1);
    EXPECT_EQ(&plain.sharedMaterial(0), &Material::Default());
    // This renderer has an empty list, yet it reports one slot that shows the default material.
    // The write has to copy that default first, or every renderer without materials would turn
    // blue with it.
    plain.SetColor({0, 0, 1, 1});
    EXPECT_EQ(plain.sharedMaterial(0).color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(Material::Default().color, glm::vec4(1));
}

}  // namespace
}  // namespace gf::test
