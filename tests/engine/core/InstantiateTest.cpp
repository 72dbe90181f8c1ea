/*
 * Checks how Instantiate copies an object tree and how Transform converts between local and world
 * space. The first test links a component to its own child, to an object outside the tree and to
 * itself, then looks at where the copy's references lead. The second follows a child through
 * placing, reordering and detaching.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::MakeTestEngine;

namespace {

// Holds one reference of each kind that a copy must treat differently, plus a plain value.
class Linker : public Behaviour {
public:
    Ref<Transform> inside;
    Ref<GameObject> outside;
    Ref<Linker> self;
    int value = 0;
    static void Describe(TypeBuilder<Linker>& t) {
        t.Field("inside", &Linker::inside).Field("outside", &Linker::outside).Field("self", &Linker::self).Field("value", &Linker::value);
    }
};

}  // namespace

TEST(Instantiate, CopiesHierarchyAndRemapsInnerReferences) {
    auto e = MakeTestEngine();
    // Registers the component with its described fields before an object that carries it is
    // copied.
    e->types.Add<Linker, Behaviour>("Linker");
    Scene& s = e->activeScene();
    GameObject& world = s.CreateGameObject("World");
    GameObject& root = s.CreateGameObject("Enemy");
    GameObject& hand = s.CreateGameObject("Hand", &root.transform());
    hand.transform().localPosition = {0.5f, 1, 0};
    root.tag = "Enemy";
    root.layer = 6;
    Linker& link = root.AddComponent<Linker>();
    link.inside = &hand.transform();
    link.outside = world;
    link.self = link;
    link.value = 7;

    GameObject& copy = e->Instantiate(root, {10, 0, 0}, Quaternion::Euler(0, 0, 90));
    Linker* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy.tag, "Enemy");
    EXPECT_EQ(copy.layer, 6);
    EXPECT_EQ(copied->value, 7);
    ASSERT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copied->inside.get(), &copy.transform().GetChild(0)) << "points at the copy's own hand";
    EXPECT_EQ(copied->outside.get(), &world) << "references outside the copy stay";
    EXPECT_EQ(copied->self.get(), copied);
    // The hand sits at (0.5, 1) in its parent. Turned by 90 degrees about z that becomes (-1,
    // 0.5), and the copy's position of (10, 0) moves it to (9, 0.5).
    Vector3 handWorld = copy.transform().GetChild(0).position();
    EXPECT_NEAR(handWorld.x, 9, 1e-4f);
    EXPECT_NEAR(handWorld.y, 0.5f, 1e-4f);
}

TEST(Transform, LocalWorldConversionAndSiblingOrder) {
    auto e = MakeTestEngine();
    Scene& s = e->activeScene();
    GameObject& parent = s.CreateGameObject("P");
    parent.transform().localPosition = {1, 2, 0};
    parent.transform().localScale = {2, 2, 1};
    GameObject& child = s.CreateGameObject("C", &parent.transform());
    child.transform().SetPosition({3, 2, 0});
    // World x 3 less the parent's 1, divided by its scale of 2, gives local x 1.
    EXPECT_NEAR(child.transform().localPosition.x, 1, 1e-5f);
    // A round trip: (0.25, -1) becomes (1.5, 0) in the world and must come back unchanged.
    Vector3 back = parent.transform().InverseTransformPoint(parent.transform().TransformPoint({0.25f, -1, 0}));
    EXPECT_NEAR(back.x, 0.25f, 1e-5f);
    EXPECT_NEAR(back.y, -1, 1e-5f);

    GameObject& second = s.CreateGameObject("D", &parent.transform());
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(second.transform().GetSiblingIndex(), 0);
    // Moving D to the front pushes C from index 0 to 1.
    EXPECT_EQ(child.transform().GetSiblingIndex(), 1);
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 3, 1e-5f) << "world position kept when re-parented";
    EXPECT_EQ(parent.transform().childCount(), 1);
}
