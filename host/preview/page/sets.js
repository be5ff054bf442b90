// Parameter sets written out: a node that starts from a set is given the
// set's parameters in full, so that the form shows them and edits go over
// them. The node then names no set: its parameters alone are the same
// block the set would give, and the page remembers the set it came from.
import { postRender, fetchSetTree } from "./server.js";
import { showsSomething } from "./pixels.js";
import { describedClass, markSet, page } from "./state.js";
import { isNode, isPattern, isPlainObject, mergeParameters } from "./tree.js";

// Size of the pictures that find whether a set shows anything.
const kProbeSize = 16;

// A set's tree; none for a class or set the server does not know, which
// stays in the tree for the server to name when it renders.
export async function setTreeOrNone(className, setName) {
  if (!describedClass(className)?.sets.includes(setName)) return null;
  return fetchSetTree(className, setName);
}

// The node with its set's parameters and its children's written out.
export async function resolveNode(node) {
  if (!isNode(node)) return node;
  let resolved = node;
  const setTree = typeof node.set === "string" ? await setTreeOrNone(node.class, node.set) : null;
  if (setTree) {
    const base = await resolveNode(setTree.shader);
    const { set, ...rest } = node;
    resolved = { ...rest, parameters: mergeParameters(base.parameters ?? {}, node.parameters) };
  }
  if (isPlainObject(resolved.parameters)) resolved.parameters = await resolveChildren(resolved.parameters);
  if (setTree) markSet(resolved, node.set);
  return resolved;
}

async function resolveChildren(value) {
  if (isNode(value)) return resolveNode(value);
  if (Array.isArray(value)) return Promise.all(value.map(resolveChildren));
  if (isPlainObject(value) && !isPattern(value)) {
    const resolved = {};
    for (const [key, member] of Object.entries(value)) resolved[key] = await resolveChildren(member);
    return resolved;
  }
  return value;
}

// A node of the class as the set shows it.
async function setNode(className, setName) {
  const node = await resolveNode((await fetchSetTree(className, setName)).shader);
  markSet(node, setName);
  return node;
}

// Whether the node alone, in the page's scene, shows anything in `kind`.
async function showsAnything(node, kind) {
  const answer = await postRender(JSON.stringify({ shader: node, subject: page.tree.subject }), kind, kProbeSize);
  if (!answer.ok) return false;
  const picture = await createImageBitmap(await answer.blob());
  const canvas = new OffscreenCanvas(picture.width, picture.height);
  const context = canvas.getContext("2d");
  context.drawImage(picture, 0, 0);
  return showsSomething(context.getImageData(0, 0, picture.width, picture.height).data);
}

// A node made in the page: its class's first set that shows something in
// the page's scene, in the kind its swatch shows, else its first set. (A
// set made for another subject may show nothing in this one: Curvature's
// first set, made for the torus, shades a ball black.)
export async function newNodeOf(className, kind) {
  const { sets } = describedClass(className);
  const first = await setNode(className, sets[0]);
  if (sets.length === 1 || (await showsAnything(first, kind))) return first;
  for (const setName of sets.slice(1)) {
    const node = await setNode(className, setName);
    if (await showsAnything(node, kind)) return node;
  }
  return first;
}
