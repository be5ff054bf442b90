// Rendering: each node's swatch and the main preview, asked of the server
// as the tree changes. A full picture of the page's whole tree (the root's
// swatch, the main preview of the root) is also the server's word on the
// tree: whoever follows the whole tree hears what it accepted or refused.
// A coarse one is of a tree on the way, while a value is dragged or typed.
import { clearError, showError, showGeneral } from "./messages.js";
import { errorOf, postRender, tracked } from "./server.js";
import { PictureTarget, describedClass, kSwatchSize, mainTarget, page, stateOf } from "./state.js";
import { kindsRead, nodesOf, relocated, swatchKind } from "./tree.js";

// Size of the coarse pictures asked for while a slider is dragged.
export const kCoarseSize = 64;
// The main preview's size when a tree gives none.
export const kDefaultSize = 256;

// Hears the server's word on the whole tree: accepted(text) with the
// tree's text, refused(text, path, message) with the value at fault.
let wholeTree = { accepted: () => {}, refused: () => {} };

export function followWholeTree(listener) {
  wholeTree = listener;
}

// Asks for a picture of `tree` (rooted at the node at `pointer` of the
// page's tree) and shows it, unless a newer one was asked for since.
function renderInto(target, image, tree, kind, pointer, size, coarse) {
  return tracked(() => fetchPicture(target, image, { tree, kind, pointer, size: coarse ? kCoarseSize : size, coarse }));
}

async function fetchPicture(target, image, request) {
  const { tree, kind, pointer, size, coarse } = request;
  const seq = ++target.requested;
  // The tree as it is now: the picture is of this text, whatever edits follow.
  const text = JSON.stringify(tree);
  // A tree opened or brought back since is another tree, of which this says nothing.
  const speaksForTree = () => !coarse && tree === page.tree;
  let answer;
  try {
    answer = await postRender(text, kind, size, target.slot);
  } catch (failure) {
    showGeneral(`The server did not answer: ${failure.message}`);
    return;
  }
  // 409: a request of this slot that reached the server later took this
  // one's place before it began. Requests race on their connections, so
  // that one may be older: the newest asked asks again.
  if (answer.status === 409) {
    if (seq === target.requested) await fetchPicture(target, image, request);
    return;
  }
  // An answer older than one already taken is stale: a refusal comes back
  // sooner than a picture asked for before it.
  if (seq <= target.answered) return;
  if (!answer.ok) {
    const { message, path } = await errorOf(answer);
    if (seq <= target.answered) return;
    target.answered = seq;
    showError(target.slot, relocated(path, pointer), message);
    if (speaksForTree()) wholeTree.refused(text, path, message);
    return;
  }
  const picture = await answer.blob();
  if (seq <= target.answered) return;
  target.answered = seq;
  clearError(target.slot);
  showPicture(image, picture, text, kind, size);
  if (speaksForTree()) wholeTree.accepted(text);
}

function showPicture(image, picture, treeText, kind, size) {
  if (image.src.startsWith("blob:")) URL.revokeObjectURL(image.src);
  image.src = URL.createObjectURL(picture);
  image.dataset.kind = kind;
  image.dataset.size = size;
  image.dataset.tree = treeText;
  // A coarse picture is shown at the full size, its pixels blocky.
  image.classList.toggle("coarse", size === kCoarseSize && Number(image.dataset.fullSize) !== kCoarseSize);
}

// The kind a node's swatch shows: the root's is the chosen kind, a child's
// what its parent reads from it.
export function kindShown(node) {
  const state = stateOf(node);
  const wanted = state.parent ? kindsRead(state.reads) : [page.kind];
  return swatchKind(wanted, describedClass(node.class)?.kinds ?? [], page.kind);
}

// The tree of a node alone, in the page's scene.
function treeOfNode(node) {
  return { shader: node, subject: page.tree.subject };
}

function renderSwatch(node, coarse) {
  const state = stateOf(node);
  // A node the form does not show (under a class the server does not
  // know) has no swatch.
  if (!state.image.isConnected) return;
  const kind = kindShown(node);
  state.image.dataset.fullSize = kSwatchSize;
  state.caption.textContent = state.parent ? `gives ${kind}` : `the root, ${kind}`;
  state.swatch ??= new PictureTarget("swatch" + state.pointer);
  // The root's swatch is of the whole tree, so that the server checks it all.
  const tree = state.parent ? treeOfNode(node) : page.tree;
  renderInto(state.swatch, state.image, tree, kind, state.pointer, kSwatchSize, coarse);
}

export function pinnedNode() {
  return page.pinned ?? page.tree.shader;
}

// The kinds a class offers; every kind for a class the server does not list.
export function offeredKinds(node) {
  return describedClass(node?.class)?.kinds ?? page.catalogue.kinds;
}

// The kind menu names the kind the main preview shows, of those its node offers.
function showKindMenu(node, kind) {
  const menu = document.getElementById("kind");
  const offered = offeredKinds(node);
  for (const option of menu.options) option.disabled = !offered.includes(option.value);
  menu.value = kind;
}

export function renderMain(coarse) {
  const node = pinnedNode();
  const isRoot = node === page.tree.shader;
  // A root that is no node has no state; the server names what is wrong.
  const pointer = isRoot ? "/shader" : stateOf(node).pointer;
  const tree = isRoot ? page.tree : treeOfNode(node);
  const kind = isRoot ? page.kind : page.pinnedKind;
  const size = typeof page.tree.size === "number" ? page.tree.size : kDefaultSize;
  const image = document.getElementById("main-image");
  image.dataset.fullSize = size;
  image.style.width = image.style.height = `${Math.min(Math.max(size, 8), 512)}px`;
  document.getElementById("main-caption").textContent =
    `${node?.class ?? "?"} at ${pointer}, ${kind}, ${page.tree.subject}, ${size} px`;
  showKindMenu(node, kind);
  renderInto(mainTarget, image, tree, kind, pointer, size, coarse);
}

// The root's swatch and the main preview, after a change of the root's own
// values (its kind, its size).
export function renderRoot() {
  renderSwatch(page.tree.shader, false);
  renderMain(false);
}

// A node changed: its swatch, its ancestors' and the main preview follow.
export function rerenderFrom(node, coarse) {
  for (let current = node; current; current = stateOf(current).parent) renderSwatch(current, coarse);
  renderMain(coarse);
}

export function rerenderAll() {
  for (const node of nodesOf(page.tree.shader)) renderSwatch(node, false);
  renderMain(false);
}
