// What the page holds: the tree it edits and its choices, and what it knows
// of each node beyond the tree.
import { element } from "./dom.js";
import { isNode, treeLayout } from "./tree.js";

// Size of each node's own swatch.
export const kSwatchSize = 128;

export const page = {
  catalogue: null, // the answer of GET /classes
  classes: new Map(), // class name -> its description
  tree: null, // the tree file being edited
  pinned: null, // the node the main preview shows; the root when null
  kind: "colour", // the kind the root shows in
  pinnedKind: "colour", // the kind the main preview shows a pinned node in
  // The tree the server accepted last since the tree was opened; null
  // until it accepts one.
  accepted: null,
};

export function describedClass(name) {
  return page.classes.get(name);
}

// A picture that follows the tree: each request is numbered, so that an
// answer older than one already shown is dropped.
export class PictureTarget {
  constructor(slot) {
    this.slot = slot; // the server's slot: a newer request replaces a waiting one
    this.requested = 0;
    this.answered = 0;
  }
}

export const mainTarget = new PictureTarget("main");

// What the page knows of a node beyond the tree. Kept by the node object,
// so that it lasts while the node stays in the tree, whatever the form
// does; the form sets the node's place each time it lays it out.
export class NodeState {
  constructor() {
    // Its place: the JSON pointer, the node holding it (null for the root)
    // and what the parent reads from the slot it fills.
    this.pointer = "/shader";
    this.parent = null;
    this.reads = undefined;
    // Its own swatch and the caption saying its kind.
    this.image = element("img", { class: "swatch", width: kSwatchSize, height: kSwatchSize });
    this.caption = element("figcaption");
    this.swatch = null; // a PictureTarget, once it is first rendered
    // What the module's editor said of it: derived values, slider ranges
    // and notes by the name of the field whose part sent the event, and the
    // state its last answer gave, for the next event to send back.
    this.derived = {};
    this.ranges = {};
    this.notes = {};
    this.editor = undefined;
    // Its editor events, numbered: only the latest one's answer is taken.
    this.events = 0;
    // The set it started from, as {name, parameters}, the parameters as the
    // set gave them; null for a node of no set.
    this.set = null;
  }

  // Forgets what the module's editor said, of a block now replaced.
  forgetEditor() {
    Object.assign(this, { derived: {}, ranges: {}, notes: {}, editor: undefined });
  }

  // What a step of the history keeps of it, to give a node of the tree the
  // step brings back.
  kept() {
    const { set, derived, ranges, notes, editor } = this;
    return structuredClone({ set, derived, ranges, notes, editor });
  }
}

const states = new WeakMap();

export function stateOf(node) {
  if (!states.has(node)) states.set(node, new NodeState());
  return states.get(node);
}

// A node starts from the set `name`, as it now gives it.
export function markSet(node, name) {
  stateOf(node).set = { name, parameters: structuredClone(node.parameters ?? {}) };
}

// What the page knows of each node of a tree beyond it, by the node's pointer.
export function nodeStatesOf(root) {
  const kept = {};
  for (const { value, pointer } of treeLayout(root)) if (isNode(value)) kept[pointer] = stateOf(value).kept();
  return kept;
}

// Gives each node of a tree what nodeStatesOf kept of the node at its pointer.
export function restoreNodeStates(root, kept) {
  for (const { value, pointer } of treeLayout(root))
    if (isNode(value) && pointer in kept) Object.assign(stateOf(value), structuredClone(kept[pointer]));
}
