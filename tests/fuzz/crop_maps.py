#!/usr/bin/env python3
"""Cuts Tiled maps into screen-sized windows, to seed the map and scene fuzzers.

A whole shipped level is 80 to 140 KB of JSON, and under the sanitizers a fuzzer spends most of
each input reading it again; a window of a level keeps what the level is made of (its layers,
tiles, objects, properties and references) at a twentieth of the size. Objects keep their ids,
so a reference to an object outside the window stays as a dangling reference: also worth fuzzing.

    crop_maps.py OUT_DIR MAP.tmj...
    crop_maps.py --scenes MAPS_DIR OUT_DIR SCENE.json...

The second form copies scene files into OUT_DIR with their "map" turned to the window (in
MAPS_DIR, made by the first form) where the map's player starts, so a scene fuzzer spends its
inputs on the scene's own objects rather than on reading a whole level each time.
"""
import json
import os
import sys

WIDTH, HEIGHT = 24, 16  # tiles; a little more than one screen


def crop_layers(layers, left, top, width, height, tile_w, tile_h):
    cropped = []
    for layer in layers:
        layer = dict(layer)
        kind = layer.get("type")
        if kind == "tilelayer" and isinstance(layer.get("data"), list):
            full_w = layer.get("width", 0)
            data = layer["data"]
            rows = []
            for y in range(top, top + height):
                rows.extend(data[y * full_w + left:y * full_w + left + width])
            layer.update(data=rows, width=width, height=height)
        elif kind == "objectgroup":
            x0, y0 = left * tile_w, top * tile_h
            x1, y1 = x0 + width * tile_w, y0 + height * tile_h
            kept = []
            for thing in layer.get("objects", []):
                x, y = thing.get("x", 0), thing.get("y", 0)
                if x0 <= x < x1 and y0 <= y < y1:
                    thing = dict(thing, x=x - x0, y=y - y0)
                    kept.append(thing)
            layer["objects"] = kept
        elif kind == "group":
            layer["layers"] = crop_layers(layer.get("layers", []), left, top, width, height, tile_w, tile_h)
        cropped.append(layer)
    return cropped


def crop(path, out_dir):
    with open(path, encoding="utf-8") as file:
        whole = json.load(file)
    map_w, map_h = whole["width"], whole["height"]
    tile_w, tile_h = whole["tilewidth"], whole["tileheight"]
    name = os.path.splitext(os.path.basename(path))[0]
    for top in range(0, max(map_h - HEIGHT, 0) + 1, HEIGHT):
        for left in range(0, max(map_w - WIDTH, 0) + 1, WIDTH):
            width, height = min(WIDTH, map_w), min(HEIGHT, map_h)
            window = dict(whole, width=width, height=height,
                          layers=crop_layers(whole["layers"], left, top, width, height, tile_w, tile_h))
            with open(os.path.join(out_dir, f"{name}-{left}-{top}.tmj"), "w", encoding="utf-8") as file:
                json.dump(window, file, separators=(",", ":"))


def player_window(map_path):
    """The name of the window holding the object named Player (or the first window)."""
    with open(map_path, encoding="utf-8") as file:
        whole = json.load(file)
    left = top = 0

    def find(layers):
        nonlocal left, top
        for layer in layers:
            for thing in layer.get("objects", []):
                if thing.get("name") == "Player":
                    column, row = int(thing["x"] // whole["tilewidth"]), int(thing["y"] // whole["tileheight"])
                    left = min(column // WIDTH * WIDTH, max(whole["width"] - WIDTH, 0) // WIDTH * WIDTH)
                    top = min(row // HEIGHT * HEIGHT, max(whole["height"] - HEIGHT, 0) // HEIGHT * HEIGHT)
                    return True
            if find(layer.get("layers", [])):
                return True
        return False

    find(whole["layers"])
    return f"{os.path.splitext(os.path.basename(map_path))[0]}-{left}-{top}.tmj"


def scenes(maps_dir, out_dir, paths):
    for path in paths:
        with open(path, encoding="utf-8") as file:
            scene = json.load(file)
        source = scene.get("map") if isinstance(scene, dict) else None
        map_path = os.path.join(os.path.dirname(path), "..", source) if isinstance(source, str) else None
        if map_path and os.path.isfile(map_path):
            window = player_window(map_path)
            if os.path.isfile(os.path.join(maps_dir, window)):
                scene["map"] = "levels/" + window
        with open(os.path.join(out_dir, os.path.basename(path)), "w", encoding="utf-8") as file:
            json.dump(scene, file, indent=1)


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "--scenes":
        os.makedirs(sys.argv[3], exist_ok=True)
        scenes(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif len(sys.argv) >= 3 and not sys.argv[1].startswith("-"):
        os.makedirs(sys.argv[1], exist_ok=True)
        for path in sys.argv[2:]:
            crop(path, sys.argv[1])
    else:
        sys.exit(__doc__.strip())


if __name__ == "__main__":
    main()
