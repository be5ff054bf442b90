// The preview page: builds a shader tree from the classes the server
// describes, edits it in a form and shows it rendered live.
//
// The tree the page holds is exactly the tree file it sends: the form reads
// every value it shows from it and writes every edit into it, so that what
// the page shows renders the same with `fennowick_render --tree`. A value
// the tree leaves out is the block's default, which the server lists with
// the class: its control shows it dimmed, as not set, until the user or the
// module sets it, and a reset button leaves a value out again. The tree
// panel and "Download tree" show the tree as the server last accepted it
// (accepted.js), and undo and redo go through those trees (undo.js).
//
// This module is the page as a whole: the tree opened, the choices above the
// form. The class list (classlist.js) opens sets, the form (form.js) edits
// the tree, the pictures (pictures.js) follow it.
import { setAccepted, treeAccepted, treeRefused } from "./accepted.js";
import { listClasses } from "./classlist.js";
import { element } from "./dom.js";
import { updateForm } from "./form.js";
import { clearErrors, clearRefused, showGeneral } from "./messages.js";
import { followWholeTree, kDefaultSize, offeredKinds, pinnedNode, renderMain, renderRoot, rerenderAll }
  from "./pictures.js";
import { countPending, fetchCatalogue, fetchSetTree, parseTreeText, tracked } from "./server.js";
import { resolveNode, setTreeOrNone } from "./sets.js";
import { markSet, page, restoreNodeStates, stateOf } from "./state.js";
import { formatNumber, isNode, isPlainObject, parseNumber, treeKind, treeLayout } from "./tree.js";
import { wireUndo } from "./undo.js";

// Shows a tree: a file opened, a set chosen (named by `setName`). Its
// subject, kind and size become the page's; a root set gives them where
// the tree does not.
async function loadTree(given, setName) {
  if (!isPlainObject(given)) throw new Error("a tree file is an object with \"shader\"");
  const root = given.shader;
  const setTree = (isNode(root) && typeof root.set === "string" && (await setTreeOrNone(root.class, root.set))) || {};
  const shader = await resolveNode(structuredClone(given.shader));
  if (setName) markSet(shader, setName);
  const tree = { ...structuredClone(given), shader };
  tree.subject = given.subject ?? setTree.subject ?? page.catalogue.subjects[0];
  const kind = treeKind(given.kinds, setTree.kinds, offeredKinds(shader));
  tree.kinds = [kind];
  tree.size = given.size ?? setTree.size ?? kDefaultSize;
  // The server has yet to accept this tree: the panel shows the last until it does.
  page.accepted = null;
  showTree(tree, null);
}

// Shows `tree` in the form and the pictures, `pinned` (a node of it, or
// null for the root) in the main preview.
function showTree(tree, pinned) {
  page.tree = tree;
  page.kind = tree.kinds[0];
  page.pinned = pinned;
  clearErrors();
  showTopChoices();
  updateForm();
  rerenderAll();
}

// A step of the history shown again: its tree, what the page knew of its
// nodes, and the node pinned at the same place, if it is still there.
function restoreStep({ key, nodes }) {
  const tree = JSON.parse(key);
  restoreNodeStates(tree.shader, nodes);
  const pinnedPointer = page.pinned ? stateOf(page.pinned).pointer : null;
  const pinned = treeLayout(tree.shader).find(({ pointer }) => pointer === pinnedPointer)?.value;
  setAccepted(key);
  showTree(tree, isNode(pinned) && pinned.class === page.pinned.class ? pinned : null);
}

function showTopChoices() {
  document.getElementById("subject").value = page.tree.subject;
  document.getElementById("size").value = formatNumber(page.tree.size);
}

function fillMenu(menu, names) {
  menu.replaceChildren(...names.map((name) => element("option", { value: name, text: name })));
}

function openSet(className, setName) {
  return tracked(async () => {
    try {
      await loadTree(await fetchSetTree(className, setName), setName);
    } catch (failure) {
      showGeneral(`${className} ${setName}: ${failure.message}`);
    }
  });
}

function openFile(file) {
  const reader = new FileReader();
  countPending(1);
  reader.addEventListener("load", async () => {
    try {
      await loadTree(await parseTreeText(reader.result));
    } catch (failure) {
      showGeneral(`${file.name}: ${failure.message}`);
    } finally {
      countPending(-1);
    }
  });
  reader.addEventListener("error", () => {
    showGeneral(`${file.name} cannot be read`);
    countPending(-1);
  });
  reader.readAsText(file);
}

// A change of the tree's own values above the form.
function changeTree(change, render) {
  change(page.tree);
  updateForm();
  render();
}

// The kind menu chooses the kind of the node the main preview shows: the
// root's is the tree's, a pinned child's the preview's alone.
function chooseKind(kind) {
  if (pinnedNode() !== page.tree.shader) {
    page.pinnedKind = kind;
    renderMain(false);
    return;
  }
  page.kind = kind;
  changeTree((tree) => (tree.kinds = [kind]), renderRoot);
}

function wireTopChoices() {
  document.getElementById("kind").addEventListener("change", (event) => chooseKind(event.target.value));
  document.getElementById("subject").addEventListener("change", (event) => {
    changeTree((tree) => (tree.subject = event.target.value), rerenderAll);
  });
  document.getElementById("size").addEventListener("change", (event) => {
    clearRefused("/size");
    // The root's swatch has the server check the tree's new size.
    changeTree((tree) => (tree.size = parseNumber(event.target.value)), renderRoot);
  });
  document.getElementById("open-tree").addEventListener("change", (event) => {
    const [file] = event.target.files;
    if (file) openFile(file);
    event.target.value = "";
  });
  document.getElementById("tree-form").addEventListener("open-set", (event) => {
    openSet(event.detail.className, event.detail.setName);
  });
}

async function start() {
  try {
    page.catalogue = await fetchCatalogue();
  } catch (failure) {
    showGeneral(failure.message);
    return;
  }
  for (const described of page.catalogue.classes) page.classes.set(described.name, described);
  fillMenu(document.getElementById("kind"), page.catalogue.kinds);
  fillMenu(document.getElementById("subject"), page.catalogue.subjects);
  listClasses(openSet);
  wireTopChoices();
  followWholeTree({ accepted: treeAccepted, refused: treeRefused });
  wireUndo(restoreStep);
  const first = page.catalogue.classes[0];
  if (first) await openSet(first.name, first.sets[0]);
}

tracked(start);
