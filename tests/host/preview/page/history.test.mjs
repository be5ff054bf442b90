// The history of steps (host/preview/page/history.js), without a browser:
// `node --test`.
import assert from "node:assert/strict";
import { test } from "node:test";

import { pageModule } from "./pageModule.mjs";

const { History, kHistorySteps } = await pageModule("history.js");

const step = (key) => ({ key });

test("undo goes back a step at a time to the first, redo forward to the last", () => {
  const history = new History();
  assert.equal(history.canUndo, false);
  for (const key of ["a", "b", "c"]) history.record(step(key));
  assert.deepEqual([history.undo(), history.undo(), history.undo()], [step("b"), step("a"), undefined]);
  assert.equal(history.present.key, "a");
  assert.deepEqual([history.redo(), history.redo(), history.redo()], [step("b"), step("c"), undefined]);
  assert.equal(history.canRedo, false);
  assert.equal(history.canUndo, true);
});

test("a new step after undoing drops the steps undone", () => {
  const history = new History();
  for (const key of ["a", "b", "c"]) history.record(step(key));
  history.undo();
  history.undo();
  history.record(step("d"));
  assert.equal(history.canRedo, false);
  assert.deepEqual([history.undo(), history.undo()], [step("a"), undefined]);
});

test("a step of the present key replaces it, keeping the steps around it", () => {
  const history = new History();
  for (const key of ["a", "b", "c"]) history.record(step(key));
  history.undo();
  const fresher = { key: "b", nodes: { "/shader": {} } };
  history.record(fresher);
  assert.equal(history.present, fresher);
  assert.equal(history.canRedo, true);
  assert.deepEqual(history.redo(), step("c"));
  assert.equal(history.undo(), fresher);
});

test("the history keeps its last steps, at least 100, the oldest dropped", () => {
  assert.ok(kHistorySteps >= 100);
  const history = new History();
  const recorded = kHistorySteps + 50;
  for (let index = 0; index < recorded; ++index) history.record(step(index));
  let undone = 0;
  while (history.undo()) ++undone;
  assert.equal(undone, kHistorySteps);
  assert.equal(history.present.key, recorded - 1 - kHistorySteps);
});
