// The page's pure tree functions (host/preview/page/tree.js), without a
// browser: `node --test`.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { pageModule } from "./pageModule.mjs";

const tree = await pageModule("tree.js");

const ramp = { pattern: "ramp", colours: [[0, 0, 0, 1], [1, 1, 1, 1]] };
const checker = { pattern: "checker", colours: [[1, 0, 0, 1], [0, 0, 1, 1]], cells: 8 };

describe("mergeParameters lays a tree's parameters over its set's, as the reader does", () => {
  test("a null element of a list leaves the set's element, any other replaces it", () => {
    const set = { fShaders: [ramp, null, checker], fCount: 3 };
    const merged = tree.mergeParameters(set, { fShaders: [null, checker] });
    assert.deepEqual(merged, { fShaders: [ramp, checker, checker], fCount: 3 });
  });

  test("a list longer than the set's adds elements", () => {
    assert.deepEqual(tree.mergeParameters({ fList: [1] }, { fList: [null, 2, 3] }), { fList: [1, 2, 3] });
  });

  test("a group takes only the fields it names; a child or pattern is replaced whole", () => {
    const set = { fMixing: { fRangeLayout: "AUDI", fBlend: false }, fShader: checker };
    const over = { fMixing: { fBlend: true }, fShader: { class: "Spoke", parameters: { fSpokeCount: 4 } } };
    assert.deepEqual(tree.mergeParameters(set, over), {
      fMixing: { fRangeLayout: "AUDI", fBlend: true },
      fShader: { class: "Spoke", parameters: { fSpokeCount: 4 } },
    });
    assert.deepEqual(tree.mergeParameters({ fShader: checker }, { fShader: { pattern: "ramp" } }),
      { fShader: { pattern: "ramp" } });
  });

  test("the set's parameters come out as a copy, however little the tree gives", () => {
    const set = { fMixing: { fBlend: false } };
    const merged = tree.mergeParameters(set, undefined);
    merged.fMixing.fBlend = true;
    assert.equal(set.fMixing.fBlend, false);
  });
});

test("treeKind: the tree's own first kind, else its set's, else the first its class offers", () => {
  const cases = [
    [["value", "colour"], ["colour"], ["colour", "value"], "value"],
    [undefined, ["value"], ["colour", "value"], "value"],
    [undefined, undefined, ["vector", "colour"], "vector"],
    [[7], ["value"], ["colour"], "colour"],
  ];
  for (const [given, fromSet, offered, expected] of cases)
    assert.equal(tree.treeKind(given, fromSet, offered), expected, JSON.stringify([given, fromSet, offered]));
});

test("swatchKind: colour where it is wanted and given, else the first kind wanted and given, else the first given", () => {
  const cases = [
    // A parent reading value, colour or shading from a child giving value and colour.
    [["value", "colour", "shading"], ["value", "colour"], "colour"],
    [["value", "colour", "shading"], ["value", "vector"], "value"],
    [["shading", "value"], ["value", "shading"], "shading"],
    [["value", "colour"], ["shading"], "shading"],
    // A class the server does not list.
    [["value"], [], "value"],
    [[], [], "colour"],
  ];
  for (const [wanted, offered, expected] of cases)
    assert.equal(tree.swatchKind(wanted, offered, "colour"), expected, JSON.stringify([wanted, offered]));
});

describe("setAt and getAt reach a value inside a node's parameters", () => {
  test("the groups and lists on the way are made, a list padded with null", () => {
    const parameters = {};
    tree.setAt(parameters, ["fMixing", "fLevels", 2], 0.5);
    assert.deepEqual(parameters, { fMixing: { fLevels: [null, null, 0.5] } });
    assert.equal(tree.getAt(parameters, ["fMixing", "fLevels", 2]), 0.5);
    assert.equal(tree.getAt(parameters, ["fMixing", "fLevels", 0]), undefined);
    assert.equal(tree.getAt(parameters, ["fMixing", "fLevels", 2, "deeper"]), undefined);
  });

  test("undefined leaves a value out: a member goes, a list's last elements are trimmed", () => {
    const parameters = { fSoftness: 0.3, fLevels: [1, 2, 3] };
    tree.setAt(parameters, ["fSoftness"], undefined);
    tree.setAt(parameters, ["fLevels", 2], undefined);
    tree.setAt(parameters, ["fLevels", 0], undefined);
    assert.deepEqual(parameters, { fLevels: [null, 2] });
    tree.setAt(parameters, ["fLevels", 1], undefined);
    assert.deepEqual(parameters, { fLevels: [] });
  });
});

test("parseNumber: numbers as numbers, nothing as undefined, any other text as it is", () => {
  const cases = [["  2.5 ", 2.5], ["-.5", -0.5], ["1e3", 1000], ["", undefined], ["   ", undefined], ["abc", "abc"],
    ["1e39", 1e39], ["1e400", "1e400"], ["0x10", "0x10"], ["2.", 2]];
  for (const [text, expected] of cases) assert.equal(tree.parseNumber(text), expected, JSON.stringify(text));
});

test("formatNumber rounds to six places and shows other values as they are", () => {
  assert.equal(tree.formatNumber(1.51673 + 0.05), "1.56673");
  assert.equal(tree.formatNumber(1 / 3), "0.333333");
  assert.equal(tree.formatNumber(undefined), "");
  assert.equal(tree.formatNumber("abc"), "abc");
});

test("pointerOf spells keys as a JSON pointer; relocated moves a node's path to where it lies", () => {
  assert.equal(tree.pointerOf("/shader/parameters", ["a/b", "c~d", 3]), "/shader/parameters/a~1b/c~0d/3");
  assert.equal(tree.relocated("/shader/parameters/fTilesU", "/shader/parameters/fShaders/3"),
    "/shader/parameters/fShaders/3/parameters/fTilesU");
  assert.equal(tree.relocated("/shader", "/shader/parameters/fShader"), "/shader/parameters/fShader");
  assert.equal(tree.relocated("/size", "/shader/parameters/fShader"), "/size");
  assert.equal(tree.relocated("/shaders", "/shader/parameters/fShader"), "/shaders");
});

test("treeLayout lists the nodes and patterns with their pointers, parents first", () => {
  const spoke = { class: "Spoke" };
  const weave = { class: "Weave", parameters: { fGapShader: checker } };
  const root = { class: "Super_mixer", parameters: { fShaders: [ramp, null, spoke, weave], fMixing: { fBlend: true } } };
  const layout = tree.treeLayout(root).map(({ value, pointer }) => [value, pointer]);
  assert.deepEqual(layout, [
    [root, "/shader"],
    [ramp, "/shader/parameters/fShaders/0"],
    [spoke, "/shader/parameters/fShaders/2"],
    [weave, "/shader/parameters/fShaders/3"],
    [checker, "/shader/parameters/fShaders/3/parameters/fGapShader"],
  ]);
  assert.deepEqual(tree.nodesOf(root), [root, spoke, weave]);
  assert.deepEqual(tree.treeLayout({ pattern: "ramp" }), []);
});

test("childChoice names what a slot holds as the child menu does", () => {
  const cases = [[undefined, "none"], [null, "none"], [ramp, "pattern:ramp"], [{ class: "Weave" }, "class:Weave"],
    [4, "other"]];
  for (const [value, expected] of cases) assert.equal(tree.childChoice(value), expected);
});

test("formatJson reads back as the same value, a list of numbers on one line", () => {
  const value = { shader: { class: "Gray", parameters: { fShader: ramp, fName: "a \"b\"", fList: [] } }, kinds: ["colour"], size: 256 };
  const text = tree.formatJson(value);
  assert.deepEqual(JSON.parse(text), value);
  assert.match(text, /^ {8}"colours": \[\n {10}\[0, 0, 0, 1\],$/m);
  assert.match(text, /"kinds": \["colour"\]/);
  assert.match(text, /"fList": \[\]/);
});

test("keysOf reads a JSON pointer's keys, an index into an array as a number", () => {
  const value = { shader: { parameters: { fShaders: [null, { class: "Spoke" }], "a/b~c": { "0": 1 } } } };
  assert.deepEqual(tree.keysOf(value, "/shader/parameters/fShaders/1/class"), ["shader", "parameters", "fShaders", 1, "class"]);
  // "0" names a member of an object, and the keys go on past what the value holds.
  assert.deepEqual(tree.keysOf(value, "/shader/parameters/a~1b~0c/0/x"), ["shader", "parameters", "a/b~c", "0", "x"]);
  assert.deepEqual(tree.keysOf(value, ""), []);
  assert.deepEqual(tree.keysOf(value, "/size"), ["size"]);
});

test("sameValue: equal JSON whatever the order of keys, a list's order counting", () => {
  const cases = [
    [{ a: 1, b: [1, { c: null }] }, { b: [1, { c: null }], a: 1 }, true],
    [[1, 2], [2, 1], false],
    [{ a: 1 }, { a: 1, b: undefined }, false],
    [{ a: [] }, { a: {} }, false],
    [null, {}, false],
    ["1", 1, false],
    [0.5, 0.5, true],
  ];
  for (const [first, second, same] of cases) {
    assert.equal(tree.sameValue(first, second), same, JSON.stringify([first, second]));
    assert.equal(tree.sameValue(second, first), same, JSON.stringify([second, first]));
  }
});

describe("acceptedValue gives back what the accepted tree holds where the page's tree was refused", () => {
  const accepted = {
    shader: { class: "Super_mixer", parameters: { fShaders: [{ class: "Weave", parameters: { fTilesU: 4 } }, ramp] } },
    size: 256,
  };
  const edited = () => {
    const copy = structuredClone(accepted);
    copy.shader.parameters.fShaders[0].parameters.fTilesU = 2.5;
    copy.size = 5;
    return copy;
  };

  test("the accepted value, as a copy", () => {
    const page = edited();
    assert.equal(tree.acceptedValue(accepted, page, "/shader/parameters/fShaders/0/parameters/fTilesU"), 4);
    assert.equal(tree.acceptedValue(accepted, page, "/size"), 256);
    const colours = tree.acceptedValue(accepted, page, "/shader/parameters/fShaders/1/colours");
    colours[0][0] = 9;
    assert.equal(accepted.shader.parameters.fShaders[1].colours[0][0], 0);
  });

  test("nothing where the accepted tree gives nothing, or another node or no pattern stands", () => {
    const page = edited();
    assert.equal(tree.acceptedValue(accepted, page, "/shader/parameters/fShaders/0/parameters/fTilesV"), undefined);
    assert.equal(tree.acceptedValue(null, page, "/size"), undefined);
    page.shader.parameters.fShaders[0].class = "Spoke";
    assert.equal(tree.acceptedValue(accepted, page, "/shader/parameters/fShaders/0/parameters/fTilesU"), undefined);
    page.shader.parameters.fShaders[1] = { pattern: "checker", cells: 2.5 };
    const swapped = structuredClone(accepted);
    swapped.shader.parameters.fShaders[1] = { class: "Gray", parameters: { cells: 3 } };
    assert.equal(tree.acceptedValue(swapped, page, "/shader/parameters/fShaders/1/cells"), undefined);
  });
});
