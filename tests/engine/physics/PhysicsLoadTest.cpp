/*
 * Parses a small level from JSON, loads it as a template, instantiates it and then inspects the
 * copy. The checks go from stored fields to derived bounds and tile outlines, and at last to how
 * the copy moves and answers queries. A field lost in loading or in copying shows up in one of
 * them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectLoader.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using testing_support::PhysicsScene;
using testing_support::Pos;

// Physics components come from level data by their editor field names, and survive Instantiate.
TEST(PhysicsLoad, ComponentsLoadFromDataAndCopyThroughInstantiate) {
    PhysicsScene s;
    const Json data = Json::parse(R"({
        "name": "Level", "children": [
          {"name": "Lift", "layer": "Platform", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "velocity": [1, 0]},
            {"type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 0.25]},
            {"type": "PlatformEffector2D", "surfaceArc": 120}]},
          {"name": "Bumper", "position": [6, 0, 0], "components": [
            {"type": "CapsuleCollider2D", "size": [1, 0.5], "direction": 1, "isTrigger": true}]},
          {"name": "Floor", "layer": "Ground", "components": [
            {"type": "TilemapCollider2D", "width": 3, "height": 1, "cellSize": [2, 1], "origin": [-3, -1],
             "cells": [1, 0, 1]}]}]})");
    // The loaded tree stays in a scene of its own kind, apart from the active one where physics
    // runs.
    Scene templates(*s.engine, "Templates", Scene::Kind::TEMPLATES);
    LoadContext ctx(*s.engine, "inline");
    GameObject& original = ObjectLoader(*s.engine, ctx).Load(data, templates);
    // Runs after the load and before the copy, so that Instantiate starts from a fully resolved
    // original.
    ctx.ResolveAll();
    GameObject& level = s.engine->Instantiate(original);

    GameObject& lift = level.transform().Find("Lift")->gameObject();
    auto& body = *lift.GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(lift.GetComponent<BoxCollider2D>()->size, (Vector2{2, 0.5f}));
    EXPECT_FLOAT_EQ(lift.GetComponent<PlatformEffector2D>()->surfaceArc, 120);
    const Bounds b = lift.GetComponent<BoxCollider2D>()->bounds();
    // The lift is at y = 3 and its box is offset by 0.25.
    EXPECT_NEAR(b.center.y, 3.25f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);

    GameObject& bumper = level.transform().Find("Bumper")->gameObject();
    const Bounds pill = bumper.GetComponent<CapsuleCollider2D>()->bounds();
    EXPECT_NEAR(pill.size().x, 1.0f, 1e-5f);  // lying down: 1 wide, 0.5 high
    EXPECT_NEAR(pill.size().y, 0.5f, 1e-5f);

    auto& tiles = *level.transform().Find("Floor")->gameObject().GetComponent<TilemapCollider2D>();
    EXPECT_TRUE(tiles.IsSolid(0, 0));
    EXPECT_FALSE(tiles.IsSolid(1, 0));
    // The empty middle cell separates the two solid ones, so each gets an outline of its own.
    EXPECT_EQ(tiles.outlines().size(), 2u);

    s.Steps(50);  // one second
    // Velocity 1 for 50 steps of 0.02 s gives one unit. Gravity scale 0 keeps the height as it
    // was.
    EXPECT_NEAR(Pos(lift).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Pos(lift).y, 3.0f, 1e-5f);
    EXPECT_EQ(s.physics().OverlapCircleAll({-2, -0.5f}, 0.1f, 1 << 7).size(), 1u);  // tile (0, 0) spans x -3..-1
    // The empty cell (1, 0) spans x -1..1, right around this probe.
    EXPECT_TRUE(s.physics().OverlapCircleAll({0, -0.5f}, 0.1f, 1 << 7).empty());
    // The pill reaches from 5.5 to 6.5. Exactly one hit also means that the template's own pill is
    // not in this world.
    EXPECT_EQ(s.physics().OverlapCircleAll({6.4f, 0}, 0.05f).size(), 1u);
}
