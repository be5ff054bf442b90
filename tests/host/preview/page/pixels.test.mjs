// What a picture shows (host/preview/page/pixels.js), without a browser:
// `node --test`.
import assert from "node:assert/strict";
import { test } from "node:test";

import { pageModule } from "./pageModule.mjs";

const { showsSomething } = await pageModule("pixels.js");

// RGBA bytes of the pixels given as [red, green, blue], alpha opaque.
const picture = (...pixels) => Uint8ClampedArray.from(pixels.flatMap((pixel) => [...pixel, 255]));
const backdrop = [40, 44, 52];

test("a picture shows something where a pixel is neither the backdrop nor black", () => {
  const cases = [
    ["the backdrop and black", picture(backdrop, [0, 0, 0], backdrop, [0, 0, 0]), false],
    ["the backdrop alone", picture(backdrop, backdrop), false],
    ["a dark grey", picture(backdrop, [0, 0, 0], [11, 11, 11]), true],
    ["one channel off black", picture(backdrop, [0, 0, 1]), true],
    ["one channel off the backdrop", picture(backdrop, [40, 44, 53]), true],
  ];
  for (const [name, pixels, expected] of cases) assert.equal(showsSomething(pixels), expected, name);
});
