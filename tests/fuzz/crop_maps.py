#!/usr/bin/env python3
"""Cuts Tiled maps into screen-sized windows, to seed the map fuzzer.

A whole shipped level is 80 to 140 KB of JSON, and under the sanitizers a fuzzer spends most of
each input reading it again; a window of a level keeps what the level is made of (its layers,
tiles, objects, properties and references) at a twentieth of the size. Objects keep their ids,
so a reference to an object outside the window stays as a dangling reference: also worth fuzzing.

    crop_maps.py OUT_DIR MAP.tmj...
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


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for path in sys.argv[2:]:
        crop(path, out_dir)


if __name__ == "__main__":
    main()
