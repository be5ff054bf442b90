// Parameter sets written out: a node that starts from a set is given the
// set's parameters in full, so that the form shows them and edits go over
// them. The node then names no set: its parameters alone are the same
// block the set would give.
import { fetchSetTree } from "./server.js";
import { describedClass } from "./state.js";
import { isNode, isPattern, isPlainObject, mergeParameters } from "./tree.js";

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

// A node of the class as its first set shows it.
export async function firstSetNode(className) {
  const setTree = await fetchSetTree(className, describedClass(className).sets[0]);
  return resolveNode(setTree.shader);
}
