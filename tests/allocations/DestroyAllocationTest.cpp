// Heap allocations of destroying objects: once warm, the frame that destroys trees of objects only
// frees memory, whatever the depth of the trees and the hooks their behaviours run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::allocations;

namespace {

// Counts its hooks into room set aside before the frame, so its own record allocates nothing.
struct Witness : Behaviour {
    std::vector<char>* log = nullptr;
    char mark = '?';
    void OnDisable() override { log->push_back(static_cast<char>(mark + 'a' - 'A')); }
    void OnDestroy() override { log->push_back(mark); }
};

// Three trees: a body at the root, two branches each with a leaf; every object has a witness.
std::vector<GameObject*> MakeForest(Scene& scene, std::vector<char>& log) {
    std::vector<GameObject*> roots;
    for (int t = 0; t < 3; ++t) {
        GameObject& root = scene.CreateGameObject("Tree");
        root.transform().SetPosition({10.0f * static_cast<float>(t), 0});
        root.AddComponent<Rigidbody2D>();
        root.AddComponent<BoxCollider2D>();
        auto witness = [&](GameObject& g, char mark) {
            auto& w = g.AddComponent<Witness>();
            w.log = &log;
            w.mark = mark;
        };
        witness(root, 'R');
        for (char branch : {'A', 'B'}) {
            GameObject& b = scene.CreateGameObject("Branch", &root.transform());
            witness(b, branch);
            witness(scene.CreateGameObject("Leaf", &b.transform()), static_cast<char>(branch + 2));
        }
        roots.push_back(&root);
    }
    return roots;
}

}  // namespace

TEST(DestroyAllocations, AFrameThatDestroysTreesAllocatesNothingOnceWarm) {
    auto e = testing_support::MakeTestEngine();
    std::vector<char> log;
    log.reserve(256);
    long destroyingFrame = -1;
    // The first rounds warm the engine's lists (the destroy queue and the batch trade places, so
    // both need their room); the last is counted.
    for (int round = 0; round < 3; ++round) {
        log.clear();
        std::vector<GameObject*> roots = MakeForest(e->activeScene(), log);
        const Ref<GameObject> leaf(&roots[0]->transform().GetChild(0).GetChild(0).gameObject());
        e->RunFrames(2, testing_support::FRAME);
        const int objects = e->activeScene().objectCount();
        const long before = allocations.load();
        for (GameObject* root : roots) e->Destroy(*root);
        e->RunFrames(1, testing_support::FRAME);
        destroyingFrame = allocations.load() - before;
        EXPECT_EQ(e->activeScene().objectCount(), objects - 15);
        EXPECT_FALSE(leaf) << "a destroyed child reads as gone";
    }
    EXPECT_EQ(destroyingFrame, 0);
    // Each tree's hooks ran as they always have: the root, then its children from the last, each
    // with its subtree; disabled before told it is going.
    EXPECT_EQ(std::string(log.begin(), log.begin() + 12), "rRbBdDaAcC" "rR");
}
