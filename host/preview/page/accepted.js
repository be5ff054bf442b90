// The tree the server accepted last (in a full picture: a coarse one is of
// a tree on the way). The tree panel and "Download tree" show it, each one
// is a step of the history, and a value the server refuses leaves the tree:
// the value the accepted tree gives takes its place, and the refused one
// stays only in its control, marked, with the server's message, until the
// user changes it.
import { updateForm } from "./form.js";
import { holderOf, refuse } from "./messages.js";
import { rerenderAll } from "./pictures.js";
import { nodeStatesOf, page } from "./state.js";
import { acceptedValue, formatJson, getAt, keysOf, sameValue, setAt } from "./tree.js";
import { recordStep } from "./undo.js";

// The server accepted the tree of this text.
export function treeAccepted(text) {
  setAccepted(text);
  recordStep({ key: text, nodes: nodeStatesOf(page.tree.shader) });
}

// Takes the text as the tree the server accepted last, and shows it.
export function setAccepted(text) {
  page.accepted = JSON.parse(text);
  const shown = formatJson(page.accepted) + "\n";
  document.getElementById("tree-json").textContent = shown;
  document.getElementById("download").href = "data:application/json;charset=utf-8," + encodeURIComponent(shown);
}

// The server refused the tree of this text at `path`. Where a control holds
// the value, and the tree still gives it, the value goes back to the
// accepted tree's and the pictures follow.
export function treeRefused(text, path, message) {
  const holder = holderOf(path)?.dataset.path;
  if (holder === undefined) return;
  const valueAt = (tree) => getAt(tree, keysOf(tree, holder));
  const refused = valueAt(JSON.parse(text));
  const restored = acceptedValue(page.accepted, page.tree, holder);
  // Gone since, or nothing to put back in its place.
  if (refused === undefined || !sameValue(valueAt(page.tree), refused) || sameValue(restored, refused)) return;
  setAt(page.tree, keysOf(page.tree, holder), restored);
  refuse(holder, refused, message);
  updateForm();
  rerenderAll();
}
