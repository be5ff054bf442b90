#!/usr/bin/env python3
"""Writes the fuzz target's seeds, and checks that every seed names a class
or function the target still has.

    tests/fuzz/make_seeds.py

A seed names what it runs at its end (the name, then its length in one
byte), so it keeps its class however rows are added or moved. This writes,
for every row of kFuzzedClasses in FuzzedClasses.cpp, "<Class>-defaults"
(the block as the class makes it) and "<Class>-ones" (its first bytes the
real 1.0), and for every function of FresnelFunctions.cpp "<Name>-ones" and
"<Name>-mixed"; then the seeds below that need more than that. The other
seeds in the corpus were written by hand and stay as they are.

The scene seeds spell names of the fuzzed scene (tests/fuzz/FuzzScene.h) in
a block and shade points on it, the scene at its fixed places: "S" shaded at
the origin, "L" a light, "T" a sphere of radius 2 whose top is at the origin,
"F" the plane z = -1, whose hits carry a completion. The Corners seeds shade a
few cells near each other so that the lines find cached normals. Input
layout: see ModuleFuzzTarget.cpp.
"""
import pathlib
import re
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def class_names():
    text = (HERE / "FuzzedClasses.cpp").read_text()
    table = text[text.index("kFuzzedClasses{"):]
    table = table[: table.index("};")]
    return re.findall(r'^\s*\{"(\w+)"', table, re.M)


def function_names():
    return re.findall(r'FuzzedFunction\{"([^"]+)"', (HERE / "FresnelFunctions.cpp").read_text())


def tail(name):
    """What ends an input that runs `name`: the name, then its length."""
    return name.encode() + bytes([len(name)])


def named(data, names):
    """The name an input's tail spells, or None."""
    if not data:
        return None
    length = data[-1]
    text = data[-1 - length : -1]
    if length == 0 or len(text) != length:
        return None
    return next((name for name in names if name.encode() == text), None)


def fourcc(code):
    return struct.pack("<I", int.from_bytes(code.encode(), "big"))


def name255(text):
    return text.encode().ljust(280, b"\0")


def reals(*values):
    return b"".join(struct.pack("<f", v) for v in values)


DEFAULT_KEYS = b"".join(
    reals(*colour, 0.0, 15.0 * i, 3.0)
    for i, colour in enumerate(
        [(0.5, 0, 1), (0, 0, 1), (0, 1, 1), (0, 1, 0), (1, 1, 0), (1, 0.5, 0), (1, 0, 0)]
    )
)


class Back:
    """The values a run reads from the input's back, in the order it reads
    them; they are stored from the end towards the front."""

    def __init__(self):
        self.items = []

    def fixed_scene(self):
        """The fuzzed scene with every offset zero: no renderer, and both
        lights of type 0 with a brightness of 1."""
        light = 1 + 3 * 4 + 4 * 4 + 1 + 4
        self.items.append(bytes(1 + 10 * 4 + 3 * 4 + light + 3 * 4 + 6 * 4 + light + 3 * 4 + 4 * 4 + 6 * 4))
        return self

    def byte(self, value):
        self.items.append(bytes([value]))
        return self

    def real(self, value):
        self.items.append(struct.pack("<f", value))
        return self

    def word(self, value, size=4):
        self.items.append(value.to_bytes(size, "little"))
        return self

    def child(self, kinds, value=0.0, colour=(0, 0, 0, 1), shading_colour=(0.5, 0.25, 0.75, 1)):
        """A scripted child in a block's slot: its kinds, its value and colour,
        a full shading of the default record with `shading_colour` and a
        brighter third colour; it leaves fullArea alone."""
        self.byte(1).byte(kinds).word(0).real(value)
        for channel in colour:
            self.real(channel)
        shading = [*shading_colour, 0, 0, 0, 0.5, 1, 1, 0, 0.2, 0.4, 0.6, 0, 0, 0, 0] + [0.0] * 9 + [0.85, 0, 1, 0]
        shading += [0.0] * 3 + [0.85, 1, 0] + [0.0] * 6 + [0, 0, 1] + [0.0] * 6
        for value in shading:
            self.real(value)
        return self.byte(0)

    def shading_in(self, point=(0, 0, 0), normal=(0, 0, 1), uv=(0, 0), local_normal=None, instance=0, flags=1):
        """One context: its reals (the points, the normals and the UV, zero
        up to fIsoV, the two trailing directions +X), its words, the byte
        choosing fInstance (0 the shaded element, 1 none, 2 one refusing the
        tree, 3 one outside the scene) and one fullArea flag per evaluation
        that takes one."""
        values = [*point, *normal, *point, *(local_normal or normal), *uv] + [0.0] * 34 + [1, 0, 0, 1, 0, 0]
        for value in values:
            self.real(value)
        self.word(0, 8).word(0xFFFFF).word(0).word(0, 8)
        self.byte(instance)
        for _ in range(flags):
            self.byte(0)
        return self


def seed(name, cls, block, back, finite=True):
    """A seed of class `cls`. `block`: the block's bytes up to its first
    child slot; `back`: the scene, then from that slot's flag on."""
    read = [bytes([1 if finite else 0])] + back.items
    (CORPUS / name).write_bytes(block + b"".join(reversed(read)) + tail(cls))


# How many bytes of the real 1.0 start a class's "-ones" seed: 384, and for
# Fresnel enough to fill its whole block (432 bytes) and more.
ONES = {"Fresnel": 576}
# A function's arguments: values in the ranges they take (chromaticities, a
# wavelength, an index, a temperature), four times over.
MIXED = reals(0.3, 0.6, 0.2, 550, 1.5, 0, 6500, 0.9, 0.33, 0.31, -0.2, 2) * 4


def main():
    classes = class_names()
    functions = function_names()

    for cls in classes:
        (CORPUS / f"{cls}-defaults").write_bytes(bytes([1]) + tail(cls))
        (CORPUS / f"{cls}-ones").write_bytes(reals(1.0) * (ONES.get(cls, 384) // 4) + bytes([1]) + tail(cls))
    for function in functions:
        stem = function.replace(" ", "-")
        (CORPUS / f"{stem}-ones").write_bytes(reals(1.0) * 48 + tail(function))
        (CORPUS / f"{stem}-mixed").write_bytes(MIXED + tail(function))

    # Curvature: the light, and a target the rays meet at the shaded point.
    keys_and_options = DEFAULT_KEYS + bytes([0, 1, 0, 0]) + reals(0, 0) + fourcc("SHMX") + bytes(8)
    back = Back().fixed_scene().byte(0)  # no child
    back.shading_in().shading_in(instance=1).shading_in(point=(0, 0, 0.5)).shading_in(normal=(0, 0, 2))
    seed("Curvature-sphere", "Curvature", name255("L") + name255("T") + keys_and_options, back)
    back = Back().fixed_scene().byte(0)
    back.shading_in(point=(0, 0, -1)).shading_in(point=(0, 0, -1), instance=2).shading_in(point=(0, 0, 0.5))
    seed("Curvature-plane", "Curvature", name255("L") + name255("F") + keys_and_options, back)

    # Corners: an opposite normal where the lines of the next point look,
    # then a seam at u = 1 and a point far outside.
    for code, resolution in (("Opt1", 256), ("Opt4", 2048)):
        radius = int(0.05 * resolution)
        corners = reals(5, 5, 50) + fourcc("INSD") + fourcc(code) + bytes(4)
        cell = lambda c: (c + 0.5) / resolution
        middle = resolution // 2
        back = Back().fixed_scene().byte(0)
        back.shading_in(uv=(cell(middle - radius), cell(middle)), local_normal=(-1, 0, 0))
        back.shading_in(uv=(cell(middle), cell(middle)), local_normal=(1, 0, 0))
        back.shading_in(uv=(1.0, cell(middle)), local_normal=(0, 1, 0))
        back.shading_in(uv=(-3.0, 7.0), local_normal=(0, 0, 0))
        seed(f"Corners-{code.lower()}", "Corners", corners, back)

    # Iridescent and Coordinate_Shift follow an element by name.
    iridescent = name255("L") + DEFAULT_KEYS + bytes([0, 1, 0, 0]) + reals(0, 0) + fourcc("SMMX") + fourcc("OBJT")
    iridescent += bytes(4)
    back = Back().fixed_scene().byte(0).shading_in().shading_in(instance=1).shading_in(instance=2)
    seed("Iridescent-scene", "Iridescent", iridescent, back)
    shift = fourcc("OBJM") + bytes(4) + name255("T") + reals(0, 0, 0) + bytes([1, 1, 1, 1, 1, 1]) + bytes(6)
    back = Back().fixed_scene().byte(0).shading_in(flags=0).shading_in(instance=1, flags=0)
    seed("Coordinate_Shift-scene", "Coordinate_Shift", shift, back)

    # The range mixers: every child slot filled, the control percent (45,
    # shifted by 2) inside the fades of blended ranges, added, or averaged
    # over spread ranges.
    colour_kinds = [4, 2, 6, 16, 4, 4, 8, 2, 4, 4]
    shading_kinds = [16, 4, 2, 16, 20, 16, 0, 16, 16, 16]
    for name, mix, kinds, blend, layout in (
        ("Super_mixer-blended", "MXMD", colour_kinds, True, "MADI"),
        ("Super_mixer-adding", "ADMD", colour_kinds, False, "AUDI"),
        ("Super_mixer_top-blended", None, shading_kinds, True, "MADI"),
        ("Super_mixer_top-averaged", None, shading_kinds, False, "AUDI"),
    ):
        block = fourcc("SHMX") + (fourcc(mix) if mix else b"")
        block += b"".join(reals(10 * k, 10 * k + 10) for k in range(10))
        block += bytes([blend, 0, 1, 0]) + struct.pack("<i", 20) + fourcc(layout) + struct.pack("<ii", 10, 0)
        block += reals(0.2, 0.4, 0.6, 1) + bytes([0])
        block = block.ljust(128, b"\0")  # up to the child slots
        back = Back().fixed_scene()
        back.child(2, value=0.45).child(4, colour=(0.7, 0.7, 0.7, 1))
        for i, child_kinds in enumerate(kinds):
            back.child(child_kinds, value=0.1 * i, colour=(0.1 * i, 0.5, 1 - 0.1 * i, 0.5))
        # The colour evaluation takes a fullArea flag, the full shading none.
        flags = 1 if mix else 0
        back.shading_in(flags=flags).shading_in(instance=1, flags=flags)
        seed(name, name.rsplit("-", 1)[0], block, back)

    stale = [path.name for path in sorted(CORPUS.iterdir()) if named(path.read_bytes(), classes + functions) is None]
    if stale:
        sys.exit("These seeds name no class or function of the fuzz target: " + ", ".join(stale))


if __name__ == "__main__":
    main()
