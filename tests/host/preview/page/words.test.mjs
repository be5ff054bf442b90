// The fields in words (host/preview/page/words.js), without a browser:
// `node --test`.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { pageModule } from "./pageModule.mjs";

const words = await pageModule("words.js");

// A class as GET /classes describes it, with words given to some fields only.
const spoke = {
  name: "Spoke",
  fields: [
    { name: "fSpokeCount", type: "int32", label: "Spoke count", help: "How many spokes", unit: "",
      range: { min: 1, max: 64, soft: true } },
    { name: "fRotation", type: "real32", label: "Rotation", unit: "degrees", range: [0, 360] },
    { name: "fSoftness", type: "real32" },
    { name: "fMixing", type: "group", label: "Mixing",
      fields: [{ name: "fBlendWidth", type: "real32", label: "Blend width" }] },
    { name: "fShaders", type: "array", label: "Layer", count: 3, element: { name: "", type: "child", role: "layer" } },
    { name: "fOverUnder", type: "array", count: 2,
      element: { name: "", type: "array", count: 2, element: { name: "", type: "bool" } } },
  ],
};

describe("wordsOf: a field's own words, else those it inherits, else its name", () => {
  test("the server's words", () => {
    assert.deepEqual(words.wordsOf(spoke.fields[0]), { label: "Spoke count", help: "How many spokes", unit: "" });
    assert.deepEqual(words.wordsOf(spoke.fields[1]), { label: "Rotation", help: "", unit: "degrees" });
  });

  test("none given: the name, no help, no unit; an empty word counts as none", () => {
    assert.deepEqual(words.wordsOf(spoke.fields[2]), { label: "fSoftness", help: "", unit: "" });
    assert.deepEqual(words.wordsOf({ name: "fX", label: "", help: "" }), { label: "fX", help: "", unit: "" });
  });

  test("an array's element takes its array's words where it has none", () => {
    const array = words.wordsOf({ name: "fLevels", label: "Level", help: "A level", unit: "percent" });
    assert.deepEqual(words.wordsOf({ name: "", unit: "degrees" }, array), { label: "Level", help: "A level", unit: "degrees" });
  });
});

test("unitSymbol: each unit as it shows beside its number; one it does not know as it is", () => {
  const cases = [["degrees", "°"], ["percent", "%"], ["kelvin", "K"], ["nanometres", "nm"], ["scene units", "units"],
    ["", ""], ["furlongs", "furlongs"]];
  for (const [unit, symbol] of cases) assert.equal(words.unitSymbol(unit), symbol, unit);
});

test("elementLabel counts from 1, an element of an element after its own", () => {
  assert.equal(words.elementLabel("Layer", 0, false), "Layer 1");
  assert.equal(words.elementLabel("Over under 2", 3, true), "Over under 2, 4");
});

describe("editorRange and sliderSpan", () => {
  test("a range as a pair or as an object; none else", () => {
    const cases = [
      [[0, 360], { min: 0, max: 360, soft: false }],
      [{ min: 1, max: 64, soft: true }, { min: 1, max: 64, soft: true }],
      [{ min: -100, max: 100 }, { min: -100, max: 100, soft: false }],
      [undefined, undefined],
      [[1], undefined],
      [{ min: 1 }, undefined],
    ];
    for (const [range, expected] of cases) assert.deepEqual(words.editorRange({ range }), expected, JSON.stringify(range));
  });

  test("a soft range takes in a value past it; a hard one does not", () => {
    const soft = { min: 1, max: 32, soft: true };
    const hard = { min: 0, max: 100, soft: false };
    const cases = [[soft, 4, [1, 32]], [soft, 48, [1, 48]], [soft, -2, [-2, 32]], [soft, "abc", [1, 32]],
      [hard, 150, [0, 100]]];
    for (const [range, value, span] of cases)
      assert.deepEqual(words.sliderSpan(range, value), span, JSON.stringify([range, value]));
  });
});

test("fieldLabels lists every label once, a group's members and an array's element included", () => {
  assert.deepEqual(words.fieldLabels(spoke.fields),
    ["Spoke count", "Rotation", "fSoftness", "Mixing", "Blend width", "Layer", "fOverUnder"]);
});

describe("classMatch finds a class by its name or its fields' labels", () => {
  test("every word of the search, in any case, in the name or a label", () => {
    const cases = [
      ["", []],
      ["spo", []],
      ["  SPOKE  ", []],
      ["rot", ["Rotation"]],
      ["spoke count", ["Spoke count"]],
      ["blend", ["Blend width"]],
      ["softness width", ["fSoftness", "Blend width"]],
    ];
    for (const [query, fields] of cases) assert.deepEqual(words.classMatch(spoke, query), { fields }, query);
  });

  test("a word in neither leaves the class out", () => {
    for (const query of ["fres", "spoke fres", "rotations"]) assert.equal(words.classMatch(spoke, query), null, query);
  });
});
